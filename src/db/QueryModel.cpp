/*
 * Adapts a Query to Qt's table model. The constructor turns on gradual reading and forwards the
 * query's signals as model notifications: rows added by lerMais() arrive as row insertions, and
 * opening, closing or bulk changes reset the model. Columns map either straight to the query's
 * fields or, after setColunas(), to named fields found by findField. indiceCampo() does that
 * translation for data(), flags() and setData(). data() reads a row by position through valor()
 * without moving the current record, while setData() and setLinhaAtual() do move it.
 */
#include "QueryModel.h"

#include "Query.h"

namespace db {

QueryModel::QueryModel(Query* query, QObject* parent) : QAbstractTableModel(parent), query_(query) {
  query->setLeituraGradual(true);
  // The query announces the range before it appends rows and signals again afterwards, so pairing
  // the two keeps the view's row count in step with linhasLidas().
  connect(query, &Query::linhasChegando, this, [this](int primeira, int ultima) { beginInsertRows({}, primeira, ultima); });
  connect(query, &Query::linhasChegaram, this, [this] { endInsertRows(); });
  auto reiniciar = [this] {
    beginResetModel();
    endResetModel();
  };
  connect(query, &Query::aberta, this, reiniciar);
  connect(query, &Query::fechada, this, reiniciar);
  connect(query, &Query::linhasAlteradas, this, reiniciar);
  connect(query, &Query::linhaAlterada, this, [this](int linha) {
    // A negative row means no single row and nothing is emitted. Otherwise the whole row, from
    // column 0 to the last, is refreshed.
    if (linha >= 0) Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
  });
  // A signal-to-signal connection: linhaAtualMudou is re-emitted with the argument that rolou
  // carries.
  connect(query, &Query::rolou, this, &QueryModel::linhaAtualMudou);
}

void QueryModel::setColunas(const QStringList& campos) {
  beginResetModel();
  colunas_ = campos;
  endResetModel();
}

// Keys are upper-cased so that headerData() finds a title whatever the case of the field name.
void QueryModel::setTitulo(const QString& campo, const QString& titulo) { titulos_.insert(campo.toUpper(), titulo); }

QString QueryModel::campo(int coluna) const {
  // With chosen columns, an out-of-range column gives an empty name through value().
  if (!colunas_.isEmpty()) return colunas_.value(coluna);
  if (!query_ || coluna < 0 || coluna >= query_->fieldCount()) return {};
  return query_->field(coluna).fieldName();
}

int QueryModel::indiceCampo(int coluna) const {
  if (!query_) return -1;
  // Without chosen columns the model column is the field index itself.
  if (colunas_.isEmpty()) return coluna < query_->fieldCount() ? coluna : -1;
  // A chosen name the query lacks gives -1, and data(), flags() and setData() then treat the
  // column as empty and not editable.
  Field* f = query_->findField(colunas_.value(coluna));
  return f ? f->index() : -1;
}

int QueryModel::rowCount(const QModelIndex& pai) const {
  // Only rows already read are counted, which lets canFetchMore() and fetchMore() drive the next
  // reads as the view scrolls. A missing or inactive query shows no rows.
  if (pai.isValid() || !query_ || !query_->active()) return 0;
  return query_->linhasLidas();
}

bool QueryModel::canFetchMore(const QModelIndex& pai) const {
  return !pai.isValid() && query_ && query_->active() && query_->temLinhasPorLer();
}

void QueryModel::fetchMore(const QModelIndex& pai) {
  if (canFetchMore(pai)) query_->lerMais();
}

int QueryModel::columnCount(const QModelIndex& pai) const {
  if (pai.isValid() || !query_) return 0;
  return colunas_.isEmpty() ? query_->fieldCount() : static_cast<int>(colunas_.size());
}

QVariant QueryModel::data(const QModelIndex& indice, int papel) const {
  const int c = indiceCampo(indice.column());
  // query_ is dereferenced only after c is checked, and indiceCampo() gives -1 when there is no
  // query.
  if (!indice.isValid() || c < 0) return {};
  Query& q = *query_;
  Field& f = q.field(c);
  if (papel == Qt::TextAlignmentRole) {
    // Numbers align right; every other type aligns left.
    return f.dataType() == Tipo::Numero ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (papel != Qt::DisplayRole && papel != Qt::EditRole && papel != Qt::UserRole) return {};
  // Fields read the current record: read the row asked for without moving the query.
  const QVariant& bruto = q.valor(indice.row(), c);
  // UserRole returns the stored value unformatted.
  if (papel == Qt::UserRole) return bruto;
  // On the current record, the edit role returns the field's own value rather than the stored row
  // value.
  if (papel == Qt::EditRole && indice.row() == q.recNo()) return f.value();
  // Display, and edit on other rows, use the text formatted with the field's displayFormat.
  return textoDeExibicao(bruto, f.dataType(), f.displayFormat);
}

QVariant QueryModel::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return QAbstractTableModel::headerData(secao, orientacao, papel);
  const QString nome = campo(secao);
  // Precedence is a title set by setTitulo(), then the field's displayLabel, then the bare field
  // name.
  if (titulos_.contains(nome.toUpper())) return titulos_.value(nome.toUpper());
  if (query_) {
    if (Field* f = query_->findField(nome); f && !f->displayLabel.isEmpty()) return f->displayLabel;
  }
  return nome;
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& indice) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(indice);
  const int c = indiceCampo(indice.column());
  // Cells are editable only after setSomenteLeitura(false), since the default is read-only, and
  // only for fields not marked readOnly.
  if (!somenteLeitura_ && c >= 0 && !query_->field(c).readOnly) f |= Qt::ItemIsEditable;
  return f;
}

bool QueryModel::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
  const int c = indiceCampo(indice.column());
  if (papel != Qt::EditRole || c < 0 || somenteLeitura_) return false;
  Query& q = *query_;
  // Fields act on the current record, so the query is moved to the edited row before edit() and
  // setValue().
  if (q.recNo() != indice.row()) q.setRecNo(indice.row());
  q.edit();
  q.field(c).setValue(valor);
  // This method emits no dataChanged itself; refreshing the row is left to the query's
  // linhaAlterada connection.
  return true;
}

void QueryModel::setLinhaAtual(int linha) {
  // Negative rows, such as -1 for a cleared selection, and moves to the row already current are
  // ignored.
  if (query_ && query_->active() && linha >= 0 && linha != query_->recNo()) query_->setRecNo(linha);
}

}  // namespace db
