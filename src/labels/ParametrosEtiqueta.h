#pragma once

#include "db/Tipo.h"

#include <QList>
#include <QString>
#include <QVariant>

class FilaEtiquetas;
namespace db {
class Query;
}

// One value a ZPL template's data query may ask for.
struct TParametrosEtiqueta {
  QString nome;
  QVariant valor;
  db::Tipo tipoDados = db::Tipo::Desconhecido;
};

// The values the caller of a ZPL template offers its data query, by name.
class TParametrosEtiquetaList {
 public:
  void Add(const TParametrosEtiqueta& Value) { Items.append(Value); }
  const TParametrosEtiqueta& Get(int Index) const { return Items.at(Index); }
  // The first record of that name, letter case ignored; none when absent.
  const TParametrosEtiqueta* GetParam(const QString& ParamName) const;
  int Count() const { return static_cast<int>(Items.size()); }
  // Every parameter of the query (name, type, value; bound or not).
  static TParametrosEtiquetaList daConsulta(db::Query& consulta);

  // Prints the layout for every row of its data query (`sqlConsulta` replaces the
  // layout's own when not empty), one print job per row, and marks the layout as used.
  // An empty resolution is the station's. With a queue the jobs wait there for the
  // transaction in progress; without one they are sent at once. Errors are raised
  // (ErroEtiqueta, ErroImpressora, db::Error).
  bool ImprimirEtiquetaZPL(const QString& porta, const QString& sqlConsulta, const QString& resolucao, double idLayout,
                           FilaEtiquetas* fila = nullptr) const;

  QList<TParametrosEtiqueta> Items;
};
