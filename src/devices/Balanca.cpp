#include "Balanca.h"

#include "NumeroRegional.h"
#include "base/Texto.h"

#include <cmath>

TBalanca::TBalanca() = default;

QString TBalanca::geraStringLeitura(const QString& trecho) {
  const int n = tamanhoQuadro();
  FStringSerial += trecho;
  QString quadro;
  if (FStringSerial.size() >= n) {
    const qsizetype p = FStringSerial.indexOf(QChar(FCaracterInicioString));
    if (p >= 0) {
      if (FStringSerial.size() - (p + 1) >= n) {
        quadro = FStringSerial.mid(p + 1, n);
        FStringSerial.remove(0, p + 1 + n);
      } else {
        // The frame is still arriving: keep it from its start character on.
        FStringSerial.remove(0, p);
      }
    }
  }
  if (FStringSerial.size() > kBufferMaximo) FStringSerial = FStringSerial.right(kBufferMaximo);
  return quadro;
}

namespace {

QString semQuebras(QString texto) {
  texto.remove(u'\r');
  texto.remove(u'\n');
  return texto;
}

}  // namespace

bool TBalanca::lerCampoPeso(const QString& quadro, double* peso) const {
  QString campo = copiar(quadro, FPosicaoInicioPeso, FTamanhoPeso);
  if (const qsizetype v = campo.indexOf(u','); v >= 0) campo.remove(v, 1);
  if (const qsizetype p = campo.indexOf(u'.'); p >= 0) campo.remove(p, 1);
  // Digits only, with blanks around them: a sign, a letter, a blank between digits or a
  // second point is not a weight. Only blanks pad the field; a tab is a glitch.
  qsizetype inicio = 0;
  qsizetype fim = campo.size();
  while (inicio < fim && campo[inicio] == u' ') ++inicio;
  while (fim > inicio && campo[fim - 1] == u' ') --fim;
  const QStringView digitos = QStringView(campo).sliced(inicio, fim - inicio);
  if (digitos.isEmpty()) return false;
  for (QChar c : digitos) {
    if (c < u'0' || c > u'9') return false;
  }
  bool ok = false;
  const double numero = digitos.toDouble(&ok);
  if (!ok) return false;
  *peso = numero / std::pow(10.0, FCasasDecimaisPeso);
  return true;
}

bool TBalanca::estavel(const QString& quadro) const {
  bool resultado = false;
  if (FUtilizaEstabilizacaoBalanca == 1) {
    const int k = FPosicaoCaracterEstabilizacao;
    resultado = k >= 1 && k <= quadro.size() && !FCaracterPesoEstavel.isEmpty() && quadro[k - 1] == FCaracterPesoEstavel[0];
  } else if (FUtilizaEstabilizacaoBalanca == 0) {
    resultado = QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
  }
  if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0) resultado = false;
  if (FUtilizaProtocoloPrt1) resultado = true;
  return resultado;
}

void TBalanca::processarString(const QString& quadroRecebido) {
  FStringProcessada = false;
  QString quadro = quadroRecebido;
  if (FTamanhoBuffer >= 1) {
    if (quadro.size() > FTamanhoBuffer) {
      quadro.truncate(FTamanhoBuffer);
    } else if (quadro.size() < FTamanhoBuffer) {
      FPeso = FPesoAnterior;
      FPesoEstavel = FPesoEstavelAnterior;
      return;
    }
  }
  quadro = semQuebras(quadro);
  double peso = 0;
  if (lerCampoPeso(quadro, &peso)) {
    FPeso = peso;
    QuantidadeVezesPesoVerificado = (FPeso == FPesoAnterior) ? QuantidadeVezesPesoVerificado + 1 : 0;
    FPesoEstavel = estavel(quadro);
  } else {
    // A field that is no weight (a minus sign, a glitch on the line) repeats the previous
    // weight on the display, but is never a stable reading and never counts as a repeat:
    // otherwise a run of garbled frames would make the last weight look stable.
    FPeso = FPesoAnterior;
    QuantidadeVezesPesoVerificado = 0;
    FPesoEstavel = false;
  }
  FPesoAnterior = FPeso;
  FPesoEstavelAnterior = FPesoEstavel;
  FStringProcessada = true;
}
