/*
 * Runs a prepared SQL statement and keeps its result rows in memory, with a current row, fields,
 * navigation and editing. open binds the named parameters, then reads every row, or only a first
 * block when reading is gradual. A query with rows left stays in a shared pending list, and moves,
 * locate, bookmarks and recordCount read more rows as they need them. edit and insert work on a
 * copy of the row; post stores it either in the cache, remembering the original values, or at once
 * through the UpdateSql statements. Every write path first finishes the pending readings on its
 * connection.
 */
#include "Query.h"

#include "Database.h"
#include "Datas.h"
#include "Error.h"
#include "embutido/Lexico.h"

namespace db {

namespace {
// Out-of-range reads return a reference to this, so it must outlive every call.
const QVariant kNulo;

bool ehNulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Compares a stored value with one given to locate: texts as texts, the rest as numbers.
bool confere(const QVariant& guardado, const QVariant& procurado, Tipo tipo, const Query::OpcoesLocate& o) {
  // A null search value matches only a null stored value.
  if (ehNulo(procurado)) return ehNulo(guardado);
  if (ehNulo(guardado)) return false;
  const bool data = procurado.typeId() == QMetaType::QDateTime || procurado.typeId() == QMetaType::QDate;
  if (data) {
    const double d = procurado.typeId() == QMetaType::QDate ? datas::paraDias(procurado.toDate())
                                                           : datas::paraDias(procurado.toDateTime());
    // Dates are stored as days, so the tolerance 0.5/86400 is half a second.
    return qAbs(guardado.toDouble() - d) < 0.5 / 86400.0;
  }
  // The search value's comma becomes a dot, so "12,5" matches a stored 12.5. Number columns that
  // hold text fall through to the text comparison below.
  if (tipo == Tipo::Numero && guardado.typeId() != QMetaType::QString) {
    bool ok = false;
    const double p = procurado.toString().replace(u',', u'.').toDouble(&ok);
    return ok && qAbs(guardado.toDouble() - p) < 1e-9;
  }
  const QString a = guardado.toString();
  const QString b = procurado.toString();
  const Qt::CaseSensitivity cs = o.semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
  return o.parcial ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
}
}  // namespace

Query::Query(QObject* parent) : QObject(parent), alias_(QStringLiteral("Data_Base")) {}

Query::Query(const QString& databaseName, QObject* parent) : QObject(parent), alias_(databaseName) {}

// The queries whose gradual reading has rows left, each with its statement open.
QList<Query*>& leiturasPendentes() {
  static QList<Query*> q;
  return q;
}

Query::~Query() {
  // Leaving the pending list keeps terminarLeituras from reaching a destroyed query.
  leiturasPendentes().removeOne(this);
  if (registradaEm_) registradaEm_->desregistrar(this);
}

void Query::setDatabase(Database* database) {
  database_ = database;
  if (database) alias_ = database->alias();
}

Database& Query::database() const {
  if (database_) return *database_;
  Database* d = Database::porAlias(alias_);
  if (!d) throw Error(QStringLiteral("Banco de dados \"%1\" não encontrado").arg(alias_));
  return *d;
}

void Query::setSql(const QStringList& linhas) {
  // Setting the same lines again keeps the open result and the prepared statement.
  if (linhas == sql_) return;
  close();
  sql_ = linhas;
  texto_ = linhas.join(u'\n');
  cmd_.reset();
  camposDoCmd_ = nullptr;
  QList<Param> novos;
  // Parameters are rebuilt from the new text. Values carry over for names that remain, compared
  // without case, and new names start empty.
  for (const QString& nome : embutido::parametrosDe(sqlText())) {
    Param p(nome);
    if (const Param* antigo = findParam(nome)) p = *antigo;
    novos.append(p);
  }
  params_ = novos;
}

Param* Query::findParam(const QString& nome) {
  for (Param& p : params_) {
    if (p.name().compare(nome, Qt::CaseInsensitive) == 0) return &p;
  }
  return nullptr;
}

Param& Query::paramByName(const QString& nome) {
  if (Param* p = findParam(nome)) return *p;
  throw Error(QStringLiteral("Parâmetro '%1' não encontrado").arg(nome), sqlText());
}

// ---------------------------------------------------------------- running

void Query::preparar() {
  Database& db = database();
  Conexao& c = db.conexao();
  // The prepared statement is kept while the text and the connection stay the same.
  if (cmd_ && conexaoCmd_.get() == &c) return;
  cmd_.reset();
  camposDoCmd_ = nullptr;
  cmd_ = c.preparar(texto_);
  conexaoCmd_ = db.handle();
  mapaParametros_.clear();
  // Each statement parameter position maps to an index in params_, the last match winning. -1
  // means no such parameter, and ligarParametros binds null there.
  for (const QString& nome : cmd_->parametros()) {
    int indice = -1;
    for (int k = 0; k < params_.size(); ++k) {
      if (params_[k].name().compare(nome, Qt::CaseInsensitive) == 0) indice = k;
    }
    mapaParametros_.push_back(indice);
  }
}

void Query::ligarParametros(Comando& c) {
  for (size_t k = 0; k < mapaParametros_.size(); ++k) {
    const int i = mapaParametros_[k];
    c.ligar(static_cast<int>(k), i >= 0 ? params_[i].value() : QVariant());
  }
}

void Query::open() {
  if (active()) return;
  evento(beforeOpen);
  preparar();
  if (!cmd_->retornaLinhas()) throw Error(QStringLiteral("A instrução não retorna linhas"), sqlText());
  ligarParametros(*cmd_);
  cmd_->executar();
  linhas_.clear();
  excluidas_.clear();
  pendente_ = true;
  // A gradual reading stops after kBlocoLeitura rows. If rows remain, the statement stays open and
  // the query joins the pending list.
  if (gradual_) {
    for (int k = 0; k < kBlocoLeitura && lerLinha(linhas_); ++k) {
    }
    if (pendente_) leiturasPendentes().append(this);
  } else {
    while (lerLinha(linhas_)) {
    }
  }
  // After the rows are read, fields are built from the statement's columns. Reopening the same
  // statement only fills in types still unknown.
  reconstruirCampos(cmd_->colunas());
  estado_ = Estado::Navegando;
  registradaEm_ = &database();
  registradaEm_->registrar(this);
  // -1 marks "no current row" for an empty result.
  atual_ = linhas_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = linhas_.empty();
  Q_EMIT aberta();
  evento(afterOpen);
  evento(afterScroll);
  Q_EMIT rolou(atual_);
}

// One row of the open statement into destino; at the end the statement is closed.
bool Query::lerLinha(std::vector<Linha>& destino) {
  if (!pendente_) return false;
  // The row is added first so proxima writes straight into it. It is removed again on failure or
  // at the end.
  Linha& l = destino.emplace_back();
  l.valores.resize(cmd_->colunas().size());
  bool lida = false;
  try {
    lida = cmd_->proxima(l.valores.data());
  } catch (...) {
    destino.pop_back();
    // On error the statement is closed and the query leaves the pending list before the exception
    // goes on.
    encerrarLeitura();
    throw;
  }
  if (!lida) {
    destino.pop_back();
    encerrarLeitura();
    return false;
  }
  // Ids only grow and are shared with inserted rows, so a bookmark names one row. They start at 1,
  // leaving 0 for "no row".
  l.id = proximoId_++;
  return true;
}

void Query::encerrarLeitura() {
  if (pendente_ && cmd_) cmd_->encerrar();
  pendente_ = false;
  leiturasPendentes().removeOne(this);
}

int Query::lerMais(int quantas) {
  if (!pendente_ || quantas <= 0) return 0;
  std::vector<Linha> novas;
  while (static_cast<int>(novas.size()) < quantas && lerLinha(novas)) {
  }
  if (novas.empty()) return 0;
  // The signal gives the range before the rows are added: with 100 read and 100 more coming, it
  // gives 100 to 199.
  const int primeira = linhasLidas();
  const int n = static_cast<int>(novas.size());
  Q_EMIT linhasChegando(primeira, primeira + n - 1);
  linhas_.insert(linhas_.end(), std::make_move_iterator(novas.begin()), std::make_move_iterator(novas.end()));
  // A query that had hit eof on its last row is no longer at eof once more rows arrive.
  if (eof_ && atual_ >= 0) eof_ = false;
  Q_EMIT linhasChegaram();
  return n;
}

void Query::lerTudo() {
  // Each block is at least the rows already read, so the total grows as 100, 200, 400, 800.
  while (lerMais(std::max(kBlocoLeitura, linhasLidas())) > 0) {
  }
}

// Reads until the row exists or the result ends.
void Query::lerAte(int linha) {
  // Example: row 250 with 100 read asks for 151 more, giving 251 rows.
  while (linha >= linhasLidas() && lerMais(std::max(kBlocoLeitura, linha + 1 - linhasLidas())) > 0) {
  }
}

int Query::recordCount() const {
  // Reading what is left changes nothing a caller can see but the rows' arrival.
  if (pendente_) const_cast<Query*>(this)->lerTudo();
  return linhasLidas();
}

void Query::terminarLeituras(const Conexao& conexao) {
  // The list is copied because lerTudo removes each query from it while the loop runs.
  const QList<Query*> pendentes = leiturasPendentes();
  for (Query* q : pendentes) {
    if (q->conexaoCmd_.get() == &conexao) q->lerTudo();
  }
}

void Query::close() {
  if (!active()) return;
  encerrarLeitura();
  // encerrarLeitura closes the statement only while rows remain. This also closes a statement
  // whose rows were all read.
  if (cmd_) cmd_->encerrar();
  linhas_.clear();
  excluidas_.clear();
  estado_ = Estado::Inativo;
  atual_ = -1;
  bof_ = eof_ = true;
  if (registradaEm_) registradaEm_->desregistrar(this);
  registradaEm_ = nullptr;
  Q_EMIT fechada();
}

void Query::execSql() {
  preparar();
  // The statement may write, so readings on its connection must finish first.
  terminarLeituras(*conexaoCmd_);
  ligarParametros(*cmd_);
  cmd_->executar();
  // A statement that returns rows is closed without reading them.
  if (cmd_->retornaLinhas()) cmd_->encerrar();
}

void Query::reconstruirCampos(const QVector<Coluna>& colunas) {
  if (camposDoCmd_ == cmd_.get()) {
    // The same statement: its columns are the same; a type may have become known.
    for (int k = 0; k < colunas.size(); ++k) {
      if (fields_[k].tipo_ == Tipo::Desconhecido) fields_[k].tipo_ = colunas[k].tipo;
    }
    return;
  }
  camposDoCmd_ = cmd_.get();
  // When the column names are unchanged, the Field objects are kept and only their types are
  // updated. References callers hold to them stay in place.
  bool iguais = static_cast<int>(fields_.size()) == colunas.size();
  for (int k = 0; iguais && k < colunas.size(); ++k) iguais = fields_[k].fieldName() == colunas[k].nome;
  if (iguais) {
    for (int k = 0; k < colunas.size(); ++k) fields_[k].tipo_ = colunas[k].tipo;
    return;
  }
  fields_.clear();
  indiceCampo_.clear();
  for (int k = 0; k < colunas.size(); ++k) {
    fields_.emplace_back(this, k, colunas[k].nome, colunas[k].tipo);
    const QString chave = colunas[k].nome.toUpper();
    // Keys are upper case, and the first column with a name wins lookups by that name.
    if (!indiceCampo_.contains(chave)) indiceCampo_.insert(chave, k);
  }
}

// ---------------------------------------------------------------- navigation

void Query::verificarAtiva() const {
  if (!active()) throw Error(QStringLiteral("Operação não permitida: a consulta está fechada"), sqlText());
}

void Query::moverPara(int linha, bool forcarEvento) {
  verificarAtiva();
  // Posting first stores a pending edit; if posting throws, the move does not happen.
  post();
  if (linhas_.empty()) return;
  lerAte(linha);
  // Out-of-range targets are clamped: setRecNo(500) on 120 rows lands on 119.
  linha = std::clamp(linha, 0, linhasLidas() - 1);
  // Without forcing, staying on the same row raises no signal or event. locate and gotoBookmark
  // force them.
  if (linha == atual_ && !forcarEvento) return;
  atual_ = linha;
  Q_EMIT rolou(atual_);
  evento(afterScroll);
}

void Query::first() {
  moverPara(0);
  bof_ = true;
  eof_ = linhas_.empty();
}

void Query::last() {
  // recordCount reads every remaining row first, so this is the true last row.
  moverPara(recordCount() - 1);
  eof_ = true;
  bof_ = linhas_.empty();
}

void Query::next() {
  verificarAtiva();
  // At the last row read, one more block is tried before eof is set.
  if (atual_ + 1 < linhasLidas() || lerMais() > 0) {
    moverPara(atual_ + 1);
    bof_ = false;
  } else {
    post();
    eof_ = true;
  }
}

void Query::prior() {
  verificarAtiva();
  if (atual_ > 0) {
    moverPara(atual_ - 1);
    eof_ = false;
  } else {
    bof_ = true;
  }
}

void Query::setRecNo(int linha) {
  moverPara(linha);
  bof_ = eof_ = false;
}

bool Query::locate(const QString& campos, const QVariantList& valores, OpcoesLocate opcoes) {
  verificarAtiva();
  QVector<int> colunas;
  // Field names are separated by ";". An unknown name throws through fieldByName.
  for (const QString& c : campos.split(u';', Qt::SkipEmptyParts)) colunas.append(fieldByName(c.trimmed()).index());
  if (colunas.size() != valores.size()) throw Error(QStringLiteral("Locate: número de campos e de valores diferentes"));
  post();
  // The condition reads more blocks whenever the scan reaches the rows read so far, so the search
  // covers the whole result.
  for (int linha = 0; linha < linhasLidas() || lerMais() > 0; ++linha) {
    bool ok = true;
    for (int k = 0; ok && k < colunas.size(); ++k) {
      ok = confere(linhas_[linha].valores[colunas[k]], valores[k], fields_[colunas[k]].dataType(), opcoes);
    }
    if (ok) {
      moverPara(linha, true);
      bof_ = eof_ = false;
      return true;
    }
  }
  return false;
}

// 0 never matches a row because ids start at 1.
Query::Bookmark Query::bookmark() const { return atual_ < 0 ? 0 : linhas_[atual_].id; }

bool Query::gotoBookmark(Bookmark b) {
  for (int linha = 0; linha < linhasLidas() || lerMais() > 0; ++linha) {
    if (linhas_[linha].id == b) {
      moverPara(linha, true);
      bof_ = eof_ = false;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- fields

Field& Query::field(int i) {
  if (i < 0 || i >= fieldCount()) throw Error(QStringLiteral("Campo de índice %1 não existe").arg(i), sqlText());
  return fields_[i];
}

Field* Query::findField(const QString& nome) {
  auto it = indiceCampo_.constFind(nome);
  // The exact name is tried first, then its upper case, which is the form every key is stored in.
  if (it == indiceCampo_.constEnd()) it = indiceCampo_.constFind(nome.toUpper());
  return it == indiceCampo_.constEnd() ? nullptr : &fields_[it.value()];
}

Field& Query::fieldByName(const QString& nome) {
  if (Field* f = findField(nome)) return *f;
  throw Error(QStringLiteral("Campo '%1' não encontrado").arg(nome), sqlText());
}

QStringList Query::fieldNames() const {
  QStringList nomes;
  for (const Field& f : fields_) nomes.append(f.fieldName());
  return nomes;
}

const QVariant& Query::bruto(int coluna) const {
  // While editing, the current row's values come from the edit copy, not the stored row.
  if (emEdicao()) return edicao_.valores[coluna];
  if (atual_ < 0 || atual_ >= linhasLidas()) return kNulo;
  return linhas_[atual_].valores[coluna];
}

const QVariant& Query::valor(int linha, int coluna) const {
  // The current row goes through bruto so views show unposted edits.
  if (linha == atual_) return bruto(coluna);
  if (linha < 0 || linha >= linhasLidas() || coluna < 0 || coluna >= fieldCount()) return kNulo;
  return linhas_[linha].valores[coluna];
}

// ---------------------------------------------------------------- editing

void Query::verificarEdicao() const {
  if (!emEdicao()) {
    throw Error(QStringLiteral("A consulta não está em modo de edição ou inserção"), sqlText());
  }
}

void Query::gravar(int coluna, const QVariant& valor) {
  verificarEdicao();
  edicao_.valores[coluna] = valor;
  Q_EMIT linhaAlterada(atual_);
}

void Query::edit() {
  verificarAtiva();
  if (emEdicao()) return;
  // Editing an empty result becomes an insert.
  if (linhas_.empty()) return insert();
  // Only a cached query or one with an UpdateSql may change rows.
  if (!cached_ && !update_) throw Error(QStringLiteral("Não é possível alterar uma consulta somente de leitura"), sqlText());
  // Edits go to this copy until post or cancel.
  edicao_ = linhas_[atual_];
  estado_ = Estado::Editando;
}

void Query::insert() {
  verificarAtiva();
  post();
  if (!cached_ && !update_) throw Error(QStringLiteral("Não é possível incluir numa consulta somente de leitura"), sqlText());
  Linha nova;
  nova.valores.resize(fieldCount());
  nova.situacao = Situacao::Inserida;
  nova.id = proximoId_++;
  // The new row goes before the current one, or at 0 when there is none. append sets the current
  // row to the count first, so its row lands at the end.
  const int posicao = atual_ < 0 ? 0 : atual_;
  linhas_.insert(linhas_.begin() + posicao, nova);
  atual_ = posicao;
  edicao_ = nova;
  estado_ = Estado::Inserindo;
  bof_ = eof_ = false;
  Q_EMIT linhasAlteradas();
  Q_EMIT rolou(atual_);
}

void Query::append() {
  verificarAtiva();
  post();
  atual_ = recordCount();
  insert();
}

void Query::post() {
  verificarAtiva();
  if (!emEdicao()) return;
  evento(beforePost);
  if (!cached_) terminarLeituras(database().conexao());  // before holding a row: reading may move the rows
  Linha& l = linhas_[atual_];
  if (cached_) {
    // Originals are saved only on the first change, so later edits keep the values as read. An
    // inserted row stays Inserida.
    if (estado_ == Estado::Editando && l.situacao == Situacao::Inalterada) {
      l.originais = l.valores;
      l.situacao = Situacao::Modificada;
    }
    l.valores = edicao_.valores;
  } else {
    if (estado_ == Estado::Editando) {
      // The edited values bind as new and the stored row's values as old. If the statement throws,
      // the row and the editing state are left as they were.
      aplicar(update_->modifySql, edicao_.valores, l.valores);
    } else {
      aplicar(update_->insertSql, edicao_.valores, {});
    }
    l.valores = edicao_.valores;
    l.situacao = Situacao::Inalterada;
  }
  estado_ = Estado::Navegando;
  Q_EMIT linhaAlterada(atual_);
}

void Query::cancel() {
  if (!emEdicao()) return;
  if (estado_ == Estado::Inserindo) {
    // Cancelling an insert removes its placeholder row. The current row moves to the previous one
    // if the removed row was last.
    linhas_.erase(linhas_.begin() + atual_);
    if (atual_ >= linhasLidas()) atual_ = linhasLidas() - 1;
    Q_EMIT linhasAlteradas();
  }
  estado_ = Estado::Navegando;
  Q_EMIT linhaAlterada(atual_);
  Q_EMIT rolou(atual_);
}

void Query::remove() {
  verificarAtiva();
  if (estado_ == Estado::Inserindo) return cancel();
  if (linhas_.empty()) throw Error(QStringLiteral("Não há registro para excluir"), sqlText());
  if (!cached_ && !update_) throw Error(QStringLiteral("Não é possível excluir numa consulta somente de leitura"), sqlText());
  if (!cached_) terminarLeituras(database().conexao());
  estado_ = Estado::Navegando;
  // The row is copied because it is erased below.
  Linha l = linhas_[atual_];
  if (cached_) {
    // A row inserted only in the cache just disappears. Any other row is kept in excluidas_ with
    // the values it was read with.
    if (l.situacao != Situacao::Inserida) {
      if (l.originais.isEmpty()) l.originais = l.valores;
      l.situacao = Situacao::Excluida;
      excluidas_.push_back(l);
    }
  } else {
    aplicar(update_->deleteSql, l.valores, l.valores);
  }
  linhas_.erase(linhas_.begin() + atual_);
  // The next row becomes current, or the previous one when the last row went; -1 when none remain.
  if (atual_ >= linhasLidas()) atual_ = linhasLidas() - 1;
  eof_ = linhas_.empty();
  Q_EMIT linhasAlteradas();
  Q_EMIT rolou(atual_);
  evento(afterScroll);
}

// Runs one statement of the update object for a row: ":FIELD" takes the new value,
// ":OLD_FIELD" the value as read.
void Query::aplicar(const QStringList& linhasSql, const QVector<QVariant>& novos, const QVector<QVariant>& antigos) {
  const QString texto = linhasSql.join(u'\n');
  // An empty statement stores nothing, which is how an in-memory list works.
  if (texto.trimmed().isEmpty()) return;
  terminarLeituras(database().conexao());
  std::unique_ptr<Comando> c = database().conexao().preparar(texto);
  const QStringList& nomes = c->parametros();
  auto comoValor = [&](int coluna, const QVariant& v) -> QVariant {
    // Date fields hold days, and they are bound as dates. Text values in date fields are bound
    // unchanged.
    if (fields_[coluna].dataType() == Tipo::Data && !ehNulo(v) && v.typeId() != QMetaType::QString) {
      return datas::deDias(v.toDouble());
    }
    return v;
  };
  for (int k = 0; k < nomes.size(); ++k) {
    const QString& nome = nomes[k];
    QVariant v;
    // The OLD_ prefix counts only when the rest names a field. Otherwise a name binds a field's
    // new value, then a parameter, else null.
    if (nome.startsWith(QStringLiteral("OLD_")) && findField(nome.mid(4))) {
      const int coluna = findField(nome.mid(4))->index();
      // An insert passes no old values, so OLD_ names bind null.
      v = comoValor(coluna, antigos.isEmpty() ? QVariant() : antigos[coluna]);
    } else if (Field* f = findField(nome)) {
      v = comoValor(f->index(), novos[f->index()]);
    } else if (Param* p = findParam(nome)) {
      v = p->value();
    }
    c->ligar(k, v);
  }
  c->executar();
}

void Query::applyUpdates() {
  verificarAtiva();
  post();
  if (!update_) return;
  terminarLeituras(database().conexao());  // before walking the rows: reading may move them
  // Deletions run first, then changes and inserts in row order. The cache keeps its flags until
  // commitUpdates, so a failure midway leaves every change still pending.
  for (const Linha& l : excluidas_) aplicar(update_->deleteSql, l.originais, l.originais);
  for (const Linha& l : linhas_) {
    if (l.situacao == Situacao::Modificada) aplicar(update_->modifySql, l.valores, l.originais);
    if (l.situacao == Situacao::Inserida) aplicar(update_->insertSql, l.valores, {});
  }
}

void Query::commitUpdates() {
  for (Linha& l : linhas_) {
    // Only the flags are cleared; nothing is sent to the database here.
    l.situacao = Situacao::Inalterada;
    l.originais.clear();
  }
  excluidas_.clear();
}

void Query::cancelUpdates() {
  if (!active()) return;
  // A pending edit is cancelled first, dropping an unposted inserted row.
  cancel();
  std::vector<Linha> restantes;
  for (Linha& l : linhas_) {
    if (l.situacao == Situacao::Inserida) continue;
    if (l.situacao == Situacao::Modificada) l.valores = l.originais;
    l.originais.clear();
    l.situacao = Situacao::Inalterada;
    restantes.push_back(l);
  }
  // Restored deleted rows go back at the end, not at their old positions.
  for (Linha& l : excluidas_) {
    l.valores = l.originais;
    l.originais.clear();
    l.situacao = Situacao::Inalterada;
    restantes.push_back(l);
  }
  excluidas_.clear();
  linhas_ = std::move(restantes);
  // The current row is clamped to the rows left; when none are left, it becomes -1.
  atual_ = std::min(std::max(atual_, 0), linhasLidas() - 1);
  eof_ = linhas_.empty();
  Q_EMIT linhasAlteradas();
  Q_EMIT rolou(atual_);
  evento(afterScroll);
}

bool Query::updatesPending() const {
  if (!excluidas_.empty()) return true;
  for (const Linha& l : linhas_) {
    if (l.situacao != Situacao::Inalterada) return true;
  }
  return false;
}

}  // namespace db
