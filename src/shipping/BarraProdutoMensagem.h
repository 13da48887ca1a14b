#pragma once

#include <QDate>
#include <QStringList>
#include <QVariant>

class LayoutCodigoBarras;

// The message window's product bar: what the code being read stands for, so that an
// operator looking up from the scanner sees which box (or pallet) the message is about.
// A pallet is read from the pallet table; a box from stock, else from what its label
// carries as the plant's layout for that length describes it.
class BarraProdutoMensagem {
 public:
  // `leituraPallet`: the station reads pallets; `empresa`: the company whose stock it ships.
  BarraProdutoMensagem(bool leituraPallet, QVariant empresa);

  // Code, product, weight (",0.000") and date ("dd/mm/yyyy") as the bar shows them; a
  // part the label cannot give stays empty.
  QStringList descrever(const QString& codigo) const;

 private:
  struct Lote {
    bool lido = false;
    QString produto;
    double peso = 0;
    QDate data;
  };

  QStringList pallet(const QString& codigo) const;
  QStringList caixa(const QString& codigo) const;
  Lote loteEmEstoque(const QString& numeroCaixa) const;
  Lote loteDaCaixa(const QString& numeroCaixa) const;
  static QString produtoPorCodigoBarra(const QString& ean);
  static QString peso(const LayoutCodigoBarras& layout, const QString& codigo, const Lote& lote);
  static QString data(const LayoutCodigoBarras& layout, const QString& codigo, const Lote& lote);

  bool leituraPallet_;
  QVariant empresa_;
};
