/*
 * Splits a verb's words into declared value options, switches and positional words, recording only
 * the first error and stopping there. The typed readers convert a value option afterwards and
 * record their own error.
 */
#include "Argumentos.h"

Argumentos::Argumentos(const QStringList& argumentos, const QStringList& comValor, const QStringList& chaves) {
  for (int i = 0; i < argumentos.size(); ++i) {
    const QString& a = argumentos[i];
    // Only words starting with "--" are options, so "-x" or "-5" stays positional.
    if (!a.startsWith(QStringLiteral("--"))) {
      posicionais_ << a;
    } else if (comValor.contains(a)) {
      if (i + 1 >= argumentos.size()) {
        erro_ = QStringLiteral("falta o valor de ") + a;
        return;
      }
      valores_.insert(a, argumentos[++i]);
    } else if (chaves.contains(a)) {
      chaves_ << a;
    } else {
      erro_ = QStringLiteral("opção desconhecida: ") + a;
      return;
    }
  }
}

std::optional<qint64> Argumentos::inteiro(const QString& nome, qint64 padrao, qint64 minimo, qint64 maximo) {
  if (!valores_.contains(nome)) return padrao;
  bool ok = false;
  const qint64 v = valores_[nome].toLongLong(&ok);
  if (!ok || v < minimo || v > maximo) {
    erro_ = QStringLiteral("%1 deve ser um número inteiro de %2 a %3").arg(nome).arg(minimo).arg(maximo);
    return std::nullopt;
  }
  return v;
}

std::optional<double> Argumentos::real(const QString& nome, double padrao) {
  if (!valores_.contains(nome)) return padrao;
  bool ok = false;
  // A decimal comma is accepted: "2,5" is read as 2.5.
  const double v = QString(valores_[nome]).replace(u',', u'.').toDouble(&ok);
  if (!ok) {
    erro_ = nome + QStringLiteral(" deve ser um número");
    return std::nullopt;
  }
  return v;
}
