#pragma once

#include "../Driver.h"
#include "CacheLru.h"
#include "Catalogo.h"
#include "Rotinas.h"
#include "Tradutor.h"

#include <QHash>
#include <QSet>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace db::embutido {

struct ArquivoBanco;

// A session on the embedded ERP database (SQLite through its C API).
//
// The database is three files: the main one holds every schema's tables (named
// "SCHEMA.TABLE") so that a transaction commits atomically; "<main>-autonomo" holds the
// tables that sessions of their own write while another session holds a transaction
// open (those created in the tablespace AUTONOMO, such as the integration log); and
// "<main>-sequencias" the sequences, reserved by a session of the process's own. All run
// in WAL mode with full sync.
class ConexaoEmbutida final : public Conexao,
                              public Catalogo,
                              public Sessao,
                              public std::enable_shared_from_this<ConexaoEmbutida> {
 public:
  struct Opcoes {
    QString arquivo;
    QString usuario;               // empty: SYSTEM
    std::optional<QString> senha;  // given: checked against the account; absent: a local, trusted session
    bool criar = false;            // create the files when missing
    // How long a write waits for another station's write on the same plant before it is
    // refused with the server's "resource busy" (ORA-00054).
    int esperaMs = kEsperaPadraoMs;
  };
  static constexpr int kEsperaPadraoMs = 5000;
  static constexpr qsizetype kCapacidadeStmts = 128;

  static std::shared_ptr<ConexaoEmbutida> abrir(const Opcoes& opcoes);
  // The three files of a database: the main one, "-autonomo" and "-sequencias".
  static QStringList arquivos(const QString& principal);
  ~ConexaoEmbutida() override;

  // Conexao
  std::unique_ptr<Comando> preparar(const QString& sql) override;
  void iniciarTransacao() override;
  void confirmar() override;
  void desfazer() override;
  bool emTransacao() const override;
  QString usuario() const override { return usuario_; }
  QString driver() const override { return QStringLiteral("EMBUTIDO"); }

  // Catalogo
  const InfoTabela* tabela(const QString& esquema, const QString& nome) const override;
  const InfoRotina* rotina(const QString& nome) const override;
  bool esquema(const QString& nome) const override;
  QString sequencia(const QString& esquema, const QString& nome) const override;

  // Sessao
  QVector<QVariantList> consultar(const QString& sql, const QVariantMap& parametros = {}) override;
  QVariant valor(const QString& sql, const QVariantMap& parametros = {}) override;
  qint64 executar(const QString& sql, const QVariantMap& parametros = {}) override;
  QVariant estado(const QString& chave) const override { return estado_.value(chave); }
  void definirEstado(const QString& chave, const QVariant& valor) override { estado_.insert(chave, valor); }
  double agora() const override;

  qint64 uid() const { return uid_; }
  const QString& arquivo() const;
  Tradutor& tradutor() { return tradutor_; }
  sqlite3* nativo() const { return db_; }
  qsizetype tamanhoCacheStmts() const { return stmts_.tamanho(); }

  qint64 proximoValor(const QString& sequencia);
  qint64 valorAtual(const QString& sequencia) const;
  // A sequence named several times in one statement: occurrence `ocorrencia` of the
  // statement `instrucao` gives the number of its row, drawn once per row.
  qint64 proximoValorDaLinha(const QString& sequencia, const QString& instrucao, int ocorrencia);

  // Used by the statements of this connection.
  sqlite3_stmt* obterStmt(const QString& sql, const QString& original);
  void devolverStmt(const QString& sql, sqlite3_stmt* stmt);
  void exec(const char* sql);
  [[noreturn]] void falhar(const QString& sql) const;
  void executarEspecial(const Traducao& t, const QString& original);
  void antesDe(const Traducao& t);
  void esquecerCatalogo();

 private:
  ConexaoEmbutida() = default;
  void configurar(const Opcoes& opcoes, bool novo);
  void autenticar(const Opcoes& opcoes);
  void carregarNomes() const;
  void tiposDaVisao(InfoTabela& info) const;
  void conta(const QStringList& argumentos);
  void definirPapel(const QStringList& argumentos);

  sqlite3* db_ = nullptr;
  std::shared_ptr<ArquivoBanco> arquivo_;
  QString usuario_;
  qint64 uid_ = 0;
  Tradutor tradutor_{*this};
  QHash<QString, QVariant> estado_;
  QHash<QString, qint64> atuais_;
  struct LinhaSequencia {
    QSet<int> ocorrencias;  // the occurrences already served by the current row's number
    qint64 valor = 0;
  };
  QHash<QString, LinhaSequencia> linhas_;
  // Prepared statements by their text, the most recently used ones; a statement in use
  // is out of the cache until it is given back.
  CacheLru<std::vector<sqlite3_stmt*>> stmts_{kCapacidadeStmts, finalizarTodos};
  static void finalizarTodos(std::vector<sqlite3_stmt*>& lista);
  int savepoints_ = 0;
  bool escritaPendente_ = false;  // a transaction that has not yet taken the plant's write lock

  // The dictionary, read on demand and forgotten when the schema changes.
  mutable bool nomesCarregados_ = false;
  mutable QHash<QString, QString> bancoDe_;              // "SCHEMA.TABLE" -> main / AUTONOMO
  mutable QHash<QString, QStringList> porNomeCurto_;     // "TABLE" -> ["SCHEMA.TABLE", ...]
  mutable QSet<QString> esquemas_;
  mutable QSet<QString> sequencias_;
  mutable QHash<QString, std::optional<InfoTabela>> infos_;

  friend class ComandoEmbutido;
};

}  // namespace db::embutido
