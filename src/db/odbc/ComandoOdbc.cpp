/*
 * Runs one statement on the plant's server through a Qt ODBC query. The constructor rewrites named
 * parameters as markers, prepares the text and asks the driver for the result columns. ligar
 * stores values by distinct name, executar converts them and binds them marker by marker before
 * running, and proxima converts each row back to the data layer's types. colunas_ is first filled
 * by descrever and is replaced after each run from the query's record. Every failure goes through
 * falhar, which asks the connection whether the session died before it throws.
 */
#include "ComandoOdbc.h"

#include "../Datas.h"
#include "../Error.h"
#include "ConexaoOdbc.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <cmath>
#include <sql.h>
#include <sqlext.h>

namespace db::odbc {

namespace {

// Maps the Qt type of a fetched field; a type not listed is Desconhecido, which daLinha returns as
// text.
Tipo tipoDe(const QSqlField& campo) {
  switch (campo.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
      return Tipo::Data;
    case QMetaType::QByteArray:
      return Tipo::Blob;
    case QMetaType::QString:
      return Tipo::Texto;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
      return Tipo::Numero;
    default:
      return Tipo::Desconhecido;
  }
}

// Maps the SQL type codes that SQLDescribeColW reports; any code not listed here counts as a
// number.
Tipo tipoOdbc(SQLSMALLINT t) {
  switch (t) {
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME:
      return Tipo::Data;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return Tipo::Blob;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
      return Tipo::Texto;
    default:
      return Tipo::Numero;
  }
}

// The diagnostics of a statement handle, as the server's driver words them.
QString diagnostico(SQLHANDLE stmt) {
  QStringList partes;
  SQLWCHAR estado[6];
  SQLWCHAR mensagem[1024];
  SQLINTEGER nativo = 0;
  SQLSMALLINT tamanho = 0;
  // Reads diagnostic records from 1 upward until the driver stops answering SQL_SUCCESS, so a
  // statement without diagnostics gives an empty text.
  for (SQLSMALLINT k = 1; SQLGetDiagRecW(SQL_HANDLE_STMT, stmt, k, estado, &nativo, mensagem, 1024, &tamanho) == SQL_SUCCESS;
       ++k) {
    // The length is capped at 1023 so that a truncated message is never read past the buffer.
    partes << QString::fromUtf16(reinterpret_cast<const char16_t*>(mensagem), std::min<qsizetype>(tamanho, 1023)).trimmed();
  }
  return partes.join(u'\n');
}

}  // namespace

// The columns of the prepared statement, as the server describes them before it runs: a
// caller must know whether a statement is a query before binding and running it.
void ComandoOdbc::descrever() {
  colunas_.clear();
  SQLHANDLE stmt = manipulador(q_.result()->handle());
  // Without a statement handle no columns are known, so retornaLinhas reports false until a run
  // fills them in.
  if (!stmt) return;
  SQLSMALLINT n = 0;
  // A statement that returns no rows reports zero columns, which leaves colunas_ empty.
  if (!SQL_SUCCEEDED(SQLNumResultCols(stmt, &n))) falhar(diagnostico(stmt));
  for (SQLSMALLINT k = 1; k <= n; ++k) {
    SQLWCHAR nome[256] = {};
    SQLSMALLINT tamanho = 0, tipo = 0, casas = 0, nulavel = 0;
    SQLULEN precisao = 0;
    SQLDescribeColW(stmt, k, nome, 256, &tamanho, &tipo, &precisao, &casas, &nulavel);
    colunas_.append(Coluna{QString::fromUtf16(reinterpret_cast<const char16_t*>(nome), std::min<qsizetype>(tamanho, 255)),
                           tipoOdbc(tipo)});
  }
}

namespace {

// A value as the ERP's server takes it: an empty text is NULL.
QVariant paraOdbc(const QVariant& v) {
  // A missing or null value is bound as a null of text type.
  if (!v.isValid() || v.isNull()) return QVariant(QMetaType::fromType<QString>());
  switch (v.typeId()) {
    case QMetaType::QString:
      // Example: QString("") is bound as null, while "A" stays "A".
      return v.toString().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : v;
    case QMetaType::QDate:
      return v.toDate().startOfDay();
    case QMetaType::Bool:
      return QVariant(static_cast<qlonglong>(v.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
      // The smaller integer types are widened to qlonglong.
      return QVariant(v.toLongLong());
    default:
      return v;
  }
}

// A value of a row as the data layer holds it: dates as days, whole numbers as integers.
QVariant daLinha(const QVariant& v, Tipo tipo) {
  if (!v.isValid() || v.isNull()) return {};
  switch (tipo) {
    case Tipo::Data:
      if (v.typeId() == QMetaType::QDate) return datas::paraDias(v.toDate());
      return datas::paraDias(v.toDateTime());
    case Tipo::Numero: {
      if (v.typeId() == QMetaType::QString) {
        // Decimals come as the server writes them ("12.345"), so that none is rounded on
        // the way; a whole one stays an integer.
        const QString t = v.toString();
        bool ok = false;
        // Example: "42" has no point or exponent and becomes qlonglong 42; "12.345" fails this
        // test and becomes double 12.345; "abc" fails both parses and comes back as text.
        if (!t.contains(u'.') && !t.contains(u'e') && !t.contains(u'E')) {
          const qlonglong i = t.toLongLong(&ok);
          if (ok) return i;
        }
        const double d = t.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(t);
      }
      if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // Example: 12.0 becomes qlonglong 12, while 12.5 and 1.0e16 stay doubles.
        if (d == std::trunc(d) && std::fabs(d) < 9.0e15) return static_cast<qlonglong>(d);
        return d;
      }
      return v.toLongLong();
    }
    case Tipo::Blob:
      return v.toByteArray();
    default:
      return v.toString();
  }
}

}  // namespace

ComandoOdbc::ComandoOdbc(std::shared_ptr<ConexaoOdbc> conexao, QString sql)
    : c_(std::move(conexao)), sql_(std::move(sql)), q_(QSqlDatabase::database(c_->nome(), false)) {
  // A name used at several markers, as in "A = :X OR B = :X", gives ordem_ [X, X] but parametros_
  // [X], with one slot in valores_.
  const QString texto = comMarcadores(sql_, &ordem_);
  for (const QString& n : ordem_) {
    if (!parametros_.contains(n)) parametros_.append(n);
  }
  valores_.resize(parametros_.size());
  q_.setForwardOnly(true);
  // With high precision the driver hands numbers over as text, which is why daLinha parses strings
  // for numeric columns.
  q_.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!q_.prepare(texto)) falhar();
  // This runs right after prepare and before any run, so a caller can tell a query from any other
  // statement.
  descrever();
}

ComandoOdbc::~ComandoOdbc() { q_.finish(); }

void ComandoOdbc::ligar(int indice, const QVariant& valor) {
  // The index counts the distinct names in parametros_, not the markers.
  if (indice < 0 || indice >= valores_.size()) throw Error(QStringLiteral("Parâmetro %1 inexistente").arg(indice), sql_);
  valores_[indice] = valor;
}

void ComandoOdbc::falhar() {
  const QSqlError e = q_.lastError();
  // The server's own text is preferred; Qt's generic text is used only when the server's is empty.
  falhar(e.databaseText().trimmed().isEmpty() ? e.text().trimmed() : e.databaseText().trimmed());
}

void ComandoOdbc::falhar(QString mensagem) {
  c_->verificarSessao();
  // The session check comes first, so the message can tell a lost connection from a failed
  // statement.
  if (c_->perdida()) mensagem = QStringLiteral("Conexão com o servidor da planta perdida: ") + mensagem;
  throw Error(mensagem, sql_);
}

void ComandoOdbc::executar() {
  // A result still open from an earlier run is finished before the statement runs again.
  encerrar();
  for (qsizetype k = 0; k < ordem_.size(); ++k) {
    // Each marker takes the value of its name, so one ligar serves every marker that repeats that
    // name.
    q_.bindValue(static_cast<int>(k), paraOdbc(valores_[parametros_.indexOf(ordem_[k])]));
  }
  if (!q_.exec()) falhar();
  afetadas_ = 0;
  if (q_.isSelect()) {
    const QSqlRecord r = q_.record();
    colunas_.clear();
    for (int k = 0; k < r.count(); ++k) colunas_.append(Coluna{r.fieldName(k), tipoDe(r.field(k))});
    aberto_ = true;
  } else {
    colunas_.clear();
    // numRowsAffected gives -1 when the count is unknown, and that is reported as 0.
    afetadas_ = std::max(0, q_.numRowsAffected());
  }
}

bool ComandoOdbc::proxima(QVariant* linha) {
  if (!aberto_) return false;
  // The caller's linha must have room for colunas_.size() values.
  if (!q_.next()) {
    aberto_ = false;
    // next() returns false both at the end of the rows and on a fetch error; only a set error
    // turns it into an exception.
    if (q_.lastError().isValid()) falhar();
    return false;
  }
  for (int k = 0; k < colunas_.size(); ++k) linha[k] = daLinha(q_.value(k), colunas_[k].tipo);
  return true;
}

void ComandoOdbc::encerrar() {
  if (aberto_) q_.finish();
  aberto_ = false;
}

}  // namespace db::odbc
