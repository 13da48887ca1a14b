/*
 * Shared helpers of the packages: registrar hands a routine's name, return type and argument
 * bounds to the embedded engine. The readers convert arguments in a chain (numero, then inteiro,
 * then inteiroObrigatorio or inteiroOuNulo), each treating null through nulo.
 */
#include "Apoio.h"

#include "db/Error.h"
#include "db/embutido/FormatosOracle.h"

namespace erp::pacotes {

void registrar(const QString& nome, db::Tipo retorno, int minimo, int maximo, Corpo corpo) {
  db::embutido::registrarRotina(db::embutido::InfoRotina{nome, retorno, minimo, maximo}, std::move(corpo));
}

QVariant argumento(const Argumentos& a, int k) { return k < a.size() ? a[k] : QVariant(); }

bool nulo(const QVariant& v) {
  // Empty text counts as null, so '' never reaches number parsing.
  return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

std::optional<double> numero(const QVariant& v) {
  if (nulo(v)) return std::nullopt;
  switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::Bool:
      return v.toDouble();
    default:
      break;
  }
  const QString t = v.toString().trimmed();
  if (auto n = db::embutido::formatos::textoParaNumero(t)) return n;
  throw db::Error(QStringLiteral("ORA-01722: número inválido ('%1')").arg(t), {}, 1722);
}

std::optional<qint64> inteiro(const QVariant& v) {
  const std::optional<double> n = numero(v);
  if (!n) return std::nullopt;
  // Truncates toward zero: 12.9 gives 12, -12.9 gives -12.
  return static_cast<qint64>(*n);
}

qint64 inteiroObrigatorio(const QVariant& v, const QString& oQue) {
  const std::optional<qint64> n = inteiro(v);
  // recusar never returns, so *n is read only when a value exists.
  if (!n) recusar(QStringLiteral("%1 não informado.").arg(oQue));
  return *n;
}

QVariant inteiroOuNulo(const QVariant& v) {
  const std::optional<qint64> n = inteiro(v);
  return n ? QVariant(*n) : QVariant();
}

QString texto(const QVariant& v) { return nulo(v) ? QString() : v.toString(); }

void recusar(const QString& mensagem, int codigo) {
  // Example: recusar("X") throws "ORA-20001: X" carrying code 20001.
  throw db::Error(QStringLiteral("ORA-%1: %2").arg(codigo).arg(mensagem), {}, codigo);
}

}  // namespace erp::pacotes
