#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace db {
class Query;
}

// One field of a field-list layout, as Q_Campos reads it: a fixed text, or the value
// of a column of the layout's data query, padded to its width.
struct CampoLayout {
  int ordemRegistro = 0;  // the record (output line) it belongs to
  QString tipo;           // "V": a value; anything else: fixed text
  QString formato;        // the database's mask for numbers and dates
  int tamanho = 0;
  QString conteudo;       // the column's name (exactly as the query returns it) or the text
};

// The field-list engine: the layout's fields become the columns of a select over the
// layout's data query, each aliased after its record, and every row of that select
// becomes the record's lines. The database does the formatting and padding (RPAD cuts
// as well as pads, TO_CHAR with the layout's masks and a decimal comma whatever the
// server's settings), so a label reads as the plant's server would make it.
class LayoutCampos {
 public:
  // Reads the layout's fields (Q_Campos), in record order then field order.
  explicit LayoutCampos(qint64 idLayout);
  explicit LayoutCampos(QList<CampoLayout> campos) : campos_(std::move(campos)) {}

  const QList<CampoLayout>& campos() const { return campos_; }

  // Appends the field's column to TempSQL; the open data query's column types decide
  // the expression (a column of any other type adds nothing).
  static void montarColunaLayout(const CampoLayout& campo, db::Query& Q_SQL, QString& TempSQL);

  // The generated select over the data query's text. A layout that gives no column
  // selects `semColunas` (kSemColunas: one blank line per data row) instead; with none
  // given the select is completed anyway (and fails, as a hook-rack layout with no field
  // does).
  QString gerarSelect(db::Query& Q_SQL, const std::optional<QString>& semColunas) const;

  static constexpr const char* kSemColunas = "SELECT /*PRG #7843*/ NULL LINHA";
  static constexpr const char* kSemColunasPesagem = "SELECT /*PRG #7843*/ ' ' LINHA";
  static constexpr const char* kSemColunasCliente = "SELECT NULL LINHA";

  // The lines of every row of the opened generated select: the columns of one record
  // joined, each record trimmed of blanks on one line, row after row. `aoColetar` sees
  // (and may rewrite) the line being collected after each column.
  static QStringList linhas(db::Query& Q_SQL2, const std::function<void(QString&)>& aoColetar = {});

  // Runs the engine over a data query text with its parameters' values (by name, any
  // letter case; a parameter without a value stays unbound). `valoresDaLinha` names the
  // parameters of the generated select whose values come from the data query's first
  // row instead (parameter -> column). The data query's row count goes to `linhasDados`.
  QStringList gerar(const QString& sql, const QVariantMap& valores, const std::optional<QString>& semColunas,
                    const QMap<QString, QString>& valoresDaLinha = {}, int* linhasDados = nullptr) const;

 private:
  QList<CampoLayout> campos_;
};

// Text as the workstations trimmed it: every character up to the blank off both ends.
QString aparar(const QString& texto);
// The value bound to a parameter of the given name (any letter case), typed as given.
void ligarValores(db::Query& q, const QVariantMap& valores);
