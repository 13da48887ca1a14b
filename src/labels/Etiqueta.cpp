/*
 * Turns a label's jobs into the bytes its sender writes, and names the result states for reports.
 */
#include "Etiqueta.h"

#include "PaginaAnsi.h"

QByteArray Etiqueta::bytes(qsizetype trabalho) const {
  const QString& texto = trabalhos.at(trabalho);
  if (remetente == Remetente::Estacao) return ansi::codificar(texto);
  // What the label-template sender writes: the raw spool takes the text as it is.
  return porta.trimmed().toUpper() == u"GENERIC" ? texto.toUtf8() : (texto + QStringLiteral("\r\n")).toUtf8();
}

// Encodes each job again, so the count always matches what bytes() returns job by job.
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
  // Any unlisted state gives an empty name.
  return "";
}
