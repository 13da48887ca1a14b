#pragma once

#include "Driver.h"
#include "Field.h"

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Database;

struct OpcoesLocate {
  bool semCaixa = false;  // loCaseInsensitive
  bool parcial = false;   // loPartialKey
};

// A query as the ERP's windows use it: SQL as lines with named parameters, a current
// row, fields read by name, navigation, locate and bookmarks, editing with cached
// updates stored through an UpdateSql, and events around opening, scrolling and posting.
// The rows are read when it opens, or, for a query a grid shows (setLeituraGradual), a
// block at a time as they are needed: the grid scrolling, a move past the rows read,
// recordCount(), last(), locate().
class Query : public QObject {
  Q_OBJECT

 public:
  enum class Estado { Inativo, Navegando, Editando, Inserindo };
  enum class Situacao { Inalterada, Modificada, Inserida, Excluida };
  using OpcoesLocate = db::OpcoesLocate;
  using Bookmark = quint64;
  using Evento = std::function<void(Query&)>;

  explicit Query(QObject* parent = nullptr);
  explicit Query(const QString& databaseName, QObject* parent = nullptr);
  ~Query() override;

  // Where it runs: a database by alias ("Data_Base", any case) or a database given.
  void setDatabaseName(const QString& alias) { alias_ = alias; }
  const QString& databaseName() const { return alias_; }
  void setDatabase(Database* database);
  Database& database() const;

  const QStringList& sql() const { return sql_; }
  void setSql(const QStringList& linhas);
  void setSql(const QString& texto) { setSql(texto.split(u'\n')); }
  const QString& sqlText() const { return texto_; }

  QList<Param>& params() { return params_; }
  Param& paramByName(const QString& nome);
  Param* findParam(const QString& nome);

  void open();
  void close();
  void execSql();
  bool active() const { return estado_ != Estado::Inativo; }
  Estado state() const { return estado_; }
  bool emEdicao() const { return estado_ == Estado::Editando || estado_ == Estado::Inserindo; }

  // Navigation
  void first();
  void last();
  void next();
  void prior();
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  bool isEmpty() const { return linhas_.empty(); }
  // Every row of the result: a gradual reading reads what is left first.
  int recordCount() const;

  // Gradual reading (set before open): the statement stays open between blocks.
  void setLeituraGradual(bool sim) { gradual_ = sim; }
  bool leituraGradual() const { return gradual_; }
  int linhasLidas() const { return static_cast<int>(linhas_.size()); }
  bool temLinhasPorLer() const { return pendente_; }
  // Reads up to quantas more rows; returns how many came.
  int lerMais(int quantas = kBlocoLeitura);
  void lerTudo();
  static constexpr int kBlocoLeitura = 100;
  // Before anything writes on a connection, every gradual reading on it reads to its end
  // and closes its statement: on the embedded engine an open read keeps the writes of its
  // connection from committing. The data layer calls it before its writes.
  static void terminarLeituras(const Conexao& conexao);
  int recNo() const { return atual_; }  // 0-based; -1 when empty
  void setRecNo(int linha);
  bool locate(const QString& campos, const QVariantList& valores, OpcoesLocate opcoes = {});
  bool locate(const QString& campo, const QVariant& valor, OpcoesLocate opcoes = {}) {
    return locate(campo, QVariantList{valor}, opcoes);
  }
  Bookmark bookmark() const;
  bool gotoBookmark(Bookmark b);

  // Fields
  int fieldCount() const { return static_cast<int>(fields_.size()); }
  Field& field(int i);
  Field& fieldByName(const QString& nome);
  Field* findField(const QString& nome);
  QStringList fieldNames() const;

  // Editing
  void edit();
  void insert();
  void append();
  void post();
  void cancel();
  void remove();

  bool cachedUpdates() const { return cached_; }
  void setCachedUpdates(bool ligado) { cached_ = ligado; }
  void setUpdateObject(const UpdateSql* u) { update_ = u; }
  const UpdateSql* updateObject() const { return update_; }
  void applyUpdates();
  void commitUpdates();
  void cancelUpdates();
  bool updatesPending() const;

  // Events, as the ERP's windows hook them. A handler that throws stops the action.
  Evento beforeOpen, afterOpen, afterScroll, beforePost;

  // Values of one row (dates as days), for views over the query.
  const QVariant& valor(int linha, int coluna) const;

 Q_SIGNALS:
  void aberta();
  void fechada();
  void rolou(int linha);            // the current row changed
  void linhaAlterada(int linha);    // values of a row changed
  void linhasAlteradas();           // rows added or removed
  void linhasChegando(int primeira, int ultima);  // a gradual reading is about to add these rows
  void linhasChegaram();

 private:
  friend class Field;
  struct Linha {
    QVector<QVariant> valores;
    QVector<QVariant> originais;  // values as read, once the row was changed in the cache
    Situacao situacao = Situacao::Inalterada;
    quint64 id = 0;
  };

  void preparar();
  bool lerLinha(std::vector<Linha>& destino);
  void lerAte(int linha);
  void encerrarLeitura();
  void ligarParametros(Comando& c);
  void moverPara(int linha, bool forcarEvento = false);
  void evento(const Evento& e) {
    if (e) e(*this);
  }
  void verificarAtiva() const;
  void verificarEdicao() const;
  const QVariant& bruto(int coluna) const;
  void gravar(int coluna, const QVariant& valor);
  void aplicar(const QStringList& linhasSql, const QVector<QVariant>& novos, const QVector<QVariant>& antigos);
  void reconstruirCampos(const QVector<Coluna>& colunas);

  QString alias_;
  QPointer<Database> database_;
  QPointer<Database> registradaEm_;  // the database that closes this query with its datasets
  QStringList sql_;
  QString texto_;  // the lines joined, as sent to the server
  QList<Param> params_;
  std::unique_ptr<Comando> cmd_;
  std::shared_ptr<Conexao> conexaoCmd_;
  const Comando* camposDoCmd_ = nullptr;  // the statement the fields were built from
  std::vector<int> mapaParametros_;

  std::deque<Field> fields_;
  QHash<QString, int> indiceCampo_;

  std::vector<Linha> linhas_;
  std::vector<Linha> excluidas_;
  Linha edicao_;
  int atual_ = -1;
  bool eof_ = true;
  bool bof_ = true;
  Estado estado_ = Estado::Inativo;
  quint64 proximoId_ = 1;
  bool cached_ = false;
  const UpdateSql* update_ = nullptr;
  bool gradual_ = false;
  bool pendente_ = false;  // the statement has rows not read yet
};

}  // namespace db
