#include "ConexaoOdbc.h"

#include "../Datas.h"
#include "../Error.h"
#include "../embutido/Lexico.h"

#include <QDateTime>
#include <sql.h>
#include <sqlext.h>

namespace db::odbc {

namespace {

QString deWide(const SQLWCHAR* texto, qsizetype tamanho = -1) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(texto), tamanho);
}

void verificar(SQLRETURN rc, short tipo, void* handle, const QString& sql = {}) {
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
  throw Error(diagnostico(tipo, handle), sql);
}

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

class ComandoOdbc final : public Comando {
 public:
  ComandoOdbc(std::shared_ptr<ConexaoOdbc> c, QString sql) : c_(std::move(c)), sql_(std::move(sql)) {
    texto_ = comMarcadores(sql_, &ordem_);
    for (const QString& n : ordem_) {
      if (!parametros_.contains(n)) parametros_.append(n);
    }
    valores_.resize(parametros_.size());
    verificar(SQLAllocHandle(SQL_HANDLE_STMT, c_->dbc(), &stmt_), SQL_HANDLE_DBC, c_->dbc(), sql_);
    const SQLRETURN rc = SQLPrepareW(stmt_, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(texto_.utf16())),
                                     static_cast<SQLINTEGER>(texto_.size()));
    verificar(rc, SQL_HANDLE_STMT, stmt_, sql_);
  }
  ~ComandoOdbc() override {
    if (stmt_) SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
  }

  const QStringList& parametros() const override { return parametros_; }
  void ligar(int indice, const QVariant& valor) override { valores_[indice] = valor; }

  void executar() override {
    encerrar();
    ligados_.clear();
    ligados_.resize(ordem_.size());
    for (int k = 0; k < ordem_.size(); ++k) ligarPosicao(k, valores_[parametros_.indexOf(ordem_[k])]);
    verificar(SQLExecute(stmt_), SQL_HANDLE_STMT, stmt_, sql_);
    SQLLEN linhas = 0;
    SQLRowCount(stmt_, &linhas);
    afetadas_ = linhas;
    SQLSMALLINT n = 0;
    SQLNumResultCols(stmt_, &n);
    colunas_.clear();
    for (SQLSMALLINT k = 1; k <= n; ++k) {
      SQLWCHAR nome[256];
      SQLSMALLINT tamanho = 0, tipo = 0, casas = 0, nulavel = 0;
      SQLULEN precisao = 0;
      SQLDescribeColW(stmt_, k, nome, 256, &tamanho, &tipo, &precisao, &casas, &nulavel);
      colunas_.append(Coluna{deWide(nome, tamanho), tipoOdbc(tipo)});
    }
    aberto_ = n > 0;
  }

  bool retornaLinhas() const override { return !colunas_.isEmpty(); }
  const QVector<Coluna>& colunas() const override { return colunas_; }

  bool proxima(QVariant* linha) override {
    if (!aberto_) return false;
    const SQLRETURN rc = SQLFetch(stmt_);
    if (rc == SQL_NO_DATA) {
      encerrar();
      return false;
    }
    verificar(rc, SQL_HANDLE_STMT, stmt_, sql_);
    for (int k = 0; k < colunas_.size(); ++k) linha[k] = ler(k + 1, colunas_[k].tipo);
    return true;
  }

  qint64 linhasAfetadas() const override { return afetadas_; }
  void encerrar() override {
    if (aberto_) SQLCloseCursor(stmt_);
    aberto_ = false;
  }
  const QString& sql() const override { return sql_; }

 private:
  struct Ligado {
    QByteArray dados;
    SQLLEN indicador = 0;
  };

  void ligarPosicao(int k, const QVariant& v) {
    Ligado& l = ligados_[k];
    const auto posicao = static_cast<SQLUSMALLINT>(k + 1);
    if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) {
      l.indicador = SQL_NULL_DATA;
      SQLBindParameter(stmt_, posicao, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0, &l.indicador);
      return;
    }
    SQLRETURN rc = SQL_SUCCESS;
    switch (v.typeId()) {
      case QMetaType::Int:
      case QMetaType::LongLong:
      case QMetaType::Bool: {
        const qint64 n = v.toLongLong();
        l.dados = QByteArray(reinterpret_cast<const char*>(&n), sizeof n);
        rc = SQLBindParameter(stmt_, posicao, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, l.dados.data(), 0, nullptr);
        break;
      }
      case QMetaType::Double: {
        const double d = v.toDouble();
        l.dados = QByteArray(reinterpret_cast<const char*>(&d), sizeof d);
        rc = SQLBindParameter(stmt_, posicao, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, l.dados.data(), 0, nullptr);
        break;
      }
      case QMetaType::QDate:
      case QMetaType::QDateTime: {
        const QDateTime dh = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        SQL_TIMESTAMP_STRUCT ts{static_cast<SQLSMALLINT>(dh.date().year()), static_cast<SQLUSMALLINT>(dh.date().month()),
                                static_cast<SQLUSMALLINT>(dh.date().day()), static_cast<SQLUSMALLINT>(dh.time().hour()),
                                static_cast<SQLUSMALLINT>(dh.time().minute()), static_cast<SQLUSMALLINT>(dh.time().second()), 0};
        l.dados = QByteArray(reinterpret_cast<const char*>(&ts), sizeof ts);
        rc = SQLBindParameter(stmt_, posicao, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, l.dados.data(),
                              0, nullptr);
        break;
      }
      case QMetaType::QByteArray:
        l.dados = v.toByteArray();
        l.indicador = l.dados.size();
        rc = SQLBindParameter(stmt_, posicao, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY, l.dados.size(), 0,
                              l.dados.data(), l.dados.size(), &l.indicador);
        break;
      default: {
        const QString s = v.toString();
        l.dados = QByteArray(reinterpret_cast<const char*>(s.utf16()), (s.size() + 1) * 2);
        l.indicador = s.size() * 2;
        rc = SQLBindParameter(stmt_, posicao, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, std::max<qsizetype>(s.size(), 1), 0,
                              l.dados.data(), l.dados.size(), &l.indicador);
      }
    }
    verificar(rc, SQL_HANDLE_STMT, stmt_, sql_);
  }

  QVariant ler(SQLUSMALLINT coluna, Tipo tipo) {
    SQLLEN indicador = 0;
    switch (tipo) {
      case Tipo::Data: {
        SQL_TIMESTAMP_STRUCT ts{};
        SQLGetData(stmt_, coluna, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &indicador);
        if (indicador == SQL_NULL_DATA) return {};
        return datas::paraDias(QDateTime(QDate(ts.year, ts.month, ts.day), QTime(ts.hour, ts.minute, ts.second)));
      }
      case Tipo::Numero: {
        double d = 0;
        SQLGetData(stmt_, coluna, SQL_C_DOUBLE, &d, sizeof d, &indicador);
        if (indicador == SQL_NULL_DATA) return {};
        if (d == static_cast<double>(static_cast<qint64>(d))) return QVariant(static_cast<qlonglong>(d));
        return d;
      }
      case Tipo::Blob: {
        QByteArray tudo;
        char parte[8192];
        for (;;) {
          const SQLRETURN rc = SQLGetData(stmt_, coluna, SQL_C_BINARY, parte, sizeof parte, &indicador);
          if (indicador == SQL_NULL_DATA) return {};
          if (rc == SQL_NO_DATA) break;
          const SQLLEN n = (indicador == SQL_NO_TOTAL || indicador > static_cast<SQLLEN>(sizeof parte)) ? sizeof parte : indicador;
          tudo.append(parte, n);
          if (rc == SQL_SUCCESS) break;
        }
        return tudo;
      }
      default: {
        QString tudo;
        SQLWCHAR parte[4096];
        for (;;) {
          const SQLRETURN rc = SQLGetData(stmt_, coluna, SQL_C_WCHAR, parte, sizeof parte, &indicador);
          if (indicador == SQL_NULL_DATA) return {};
          if (rc == SQL_NO_DATA) break;
          tudo += deWide(parte);
          if (rc == SQL_SUCCESS) break;
        }
        return tudo;
      }
    }
  }

  std::shared_ptr<ConexaoOdbc> c_;
  QString sql_;
  QString texto_;
  QStringList ordem_;
  QStringList parametros_;
  QVector<QVariant> valores_;
  std::vector<Ligado> ligados_;
  QVector<Coluna> colunas_;
  SQLHSTMT stmt_ = nullptr;
  bool aberto_ = false;
  qint64 afetadas_ = 0;
};

}  // namespace

QString diagnostico(short tipoHandle, void* handle) {
  SQLWCHAR estado[6];
  SQLWCHAR mensagem[1024];
  SQLINTEGER nativo = 0;
  SQLSMALLINT tamanho = 0;
  QStringList partes;
  for (SQLSMALLINT k = 1; SQLGetDiagRecW(tipoHandle, handle, k, estado, &nativo, mensagem, 1024, &tamanho) == SQL_SUCCESS; ++k) {
    partes << deWide(mensagem, tamanho);
  }
  return partes.isEmpty() ? QStringLiteral("Erro ODBC") : partes.join(u'\n');
}

QString comMarcadores(const QString& sql, QStringList* ordem) {
  QString saida;
  qsizetype desde = 0;
  for (const embutido::Token& t : embutido::analisarLexico(sql)) {
    if (t.tipo != embutido::Token::Tipo::Parametro) continue;
    saida += sql.mid(desde, t.inicio - desde) + u'?';
    desde = t.fim;
    if (ordem) ordem->append(t.texto);
  }
  return saida + sql.mid(desde);
}

std::shared_ptr<ConexaoOdbc> ConexaoOdbc::abrir(const Parametros& p) {
  std::shared_ptr<ConexaoOdbc> c(new ConexaoOdbc());
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &c->env_);
  SQLSetEnvAttr(c->env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, c->env_, &c->dbc_);
  c->usuario_ = p.value(QStringLiteral("USER NAME")).toUpper();
  auto escapar = [](QString v) -> QString { return u'{' + v.replace(u'}', QStringLiteral("}}")) + u'}'; };
  const QString texto = QStringLiteral("DSN=") + escapar(p.value(QStringLiteral("SERVER NAME"))) + QStringLiteral(";UID=") +
                        escapar(p.value(QStringLiteral("USER NAME"))) + QStringLiteral(";PWD=") +
                        escapar(p.value(QStringLiteral("PASSWORD"))) + u';';
  const SQLRETURN rc = SQLDriverConnectW(c->dbc_, nullptr, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(texto.utf16())),
                                         static_cast<SQLSMALLINT>(texto.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  // The message names the data source, never the password.
  if (!SQL_SUCCEEDED(rc)) throw Error(diagnostico(SQL_HANDLE_DBC, c->dbc_));
  return c;
}

ConexaoOdbc::~ConexaoOdbc() {
  if (dbc_) {
    SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
  }
  if (env_) SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

std::unique_ptr<Comando> ConexaoOdbc::preparar(const QString& sql) {
  return std::make_unique<ComandoOdbc>(shared_from_this(), sql);
}

void ConexaoOdbc::iniciarTransacao() {
  if (transacao_) throw Error(QStringLiteral("Já existe uma transação ativa nesta conexão"));
  verificar(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0), SQL_HANDLE_DBC,
            dbc_);
  transacao_ = true;
}

void ConexaoOdbc::terminar(bool confirmar) {
  if (!transacao_) return;
  verificar(SQLEndTran(SQL_HANDLE_DBC, dbc_, confirmar ? SQL_COMMIT : SQL_ROLLBACK), SQL_HANDLE_DBC, dbc_);
  SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  transacao_ = false;
}

void ConexaoOdbc::confirmar() { terminar(true); }
void ConexaoOdbc::desfazer() { terminar(false); }

}  // namespace db::odbc
