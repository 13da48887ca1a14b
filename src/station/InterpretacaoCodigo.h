#pragma once

#include "Leitura.h"

#include <QDate>
#include <optional>

// How the station reads a label code. The kind comes from the first character (pallet
// "P", hook rack "G", carcass "R", anything else a box); a box label is described
// wholly by the plant's layout for its length: where the box number, the plant, the
// quantity, the EAN, the decimals, the net weight and the production date sit. Each
// step writes what it cut into the read and refuses with the plant's message when the
// code cannot give it.
class InterpretacaoCodigo {
 public:
  // `empresa`: the company whose box numbering applies (the session's current one).
  explicit InterpretacaoCodigo(QVariant empresa);

  static Leitura::Tipo tipo(const QString& codigo);
  // A carcass traceability label: the slaughter registration (positions 2-14), the side
  // (position 15: "1" or "A", "2" or "B"; 0 otherwise) and the piece type (16).
  static void carcaca(Leitura& l);

  // At entry: a code that is not a pallet's is cut to its box number by the layout of
  // its length (a length without layout leaves nothing); the layout of the cut code's
  // length is looked up for what follows.
  void cortarEntrada(Leitura& l) const;
  // Neither pallet nor hook rack, and the plant has no layout for the cut code's length.
  std::optional<Recusa> exigirLayout(const Leitura& l) const;

  // The box number (with the plant's digits when the company prints them) and the side.
  std::optional<Recusa> numeroCaixa(Leitura& l);
  // The pieces the code carries, unless the read is manual or a weighing.
  void quantidade(Leitura& l, bool manualOuPesagem) const;
  // A box not in stock: its product by the EAN on the label.
  std::optional<Recusa> produtoPorEan(Leitura& l) const;
  std::optional<Recusa> pesoLiquido(Leitura& l) const;
  // The label's production date; without one, today on the server. A date typed on the
  // station (F2) wins over both.
  std::optional<Recusa> dataProducao(Leitura& l, const QDate& informada = {}) const;
  // The box's own validity date when it has one, else production plus the product's days.
  static void dataValidade(Leitura& l);

  bool imprimeEmpresa();

  static constexpr int kFabricaPesoEmGramas = 90;

 private:
  QVariant empresa_;
  std::optional<bool> imprimeEmpresa_;
};
