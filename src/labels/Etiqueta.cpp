#include "Etiqueta.h"

#include "PaginaAnsi.h"

QByteArray Etiqueta::bytes(qsizetype trabalho) const {
  const QString& texto = trabalhos.at(trabalho);
  return remetente == Remetente::Estacao ? ansi::codificar(texto) : texto.toUtf8();
}

qsizetype Etiqueta::totalBytes() const {
  qsizetype total = 0;
  for (qsizetype k = 0; k < trabalhos.size(); ++k) total += bytes(k).size();
  return total;
}

const char* ResultadoEtiqueta::nome(Situacao s) {
  switch (s) {
    case Situacao::Enviada: return "enviada";
    case Situacao::Descartada: return "descartada";
    case Situacao::Falhou: return "falhou";
  }
  return "";
}
