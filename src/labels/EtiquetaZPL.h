#pragma once

#include "ParametrosEtiqueta.h"

#include <QString>
#include <QStringList>

class FilaEtiquetas;
namespace db {
class Query;
}

// The ZPL-template engine: a layout holds a complete printer program per printer
// resolution with placeholders "<<COLUMN>>" and "<<UNICODE COLUMN>>", filled from each
// row of the layout's data query.
class EtiquetaZPL {
 public:
  // The label of every row (the template filled), without sending anything.
  static QStringList compor(const TParametrosEtiquetaList& parametros, const QString& sqlConsulta, const QString& resolucao,
                            qint64 idLayout);
  // RESOLUCAO_IMPRESSORA_ZEBRA of this station's row for the current company; "1" when
  // the station has no row.
  static QString resolucaoEstacao();
  // The template with the row's columns in place of their placeholders.
  static QString preencher(const QString& modelo, db::Query& linha);
};

// Copies every parameter of the query (name, type, value; bound or not) into a list and
// prints the layout with it at the station's resolution.
bool ImprimirEtiquetaZPLConsulta(db::Query& consulta, const QString& porta, const QString& sqlConsulta, double idLayout,
                                 FilaEtiquetas* fila = nullptr);
