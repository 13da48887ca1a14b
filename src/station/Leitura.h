#pragma once

#include "LayoutCodigoBarras.h"
#include "Recusa.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

// What the label says, as far as the station has cut it. Values nobody cut stay as
// they are here.
struct CamposEtiqueta {
  QString numeroCaixa;
  int banda = 1;           // the side, from the 15th character of a box code
  double quantidade = 1;   // xquantidade
  QString ean;
  QString codigoProduto;   // of a box not in stock, found by its EAN
  int diasValidade = 0;
  QString sexo;            // "MACHO" or "FEMEA"
  double peso = 0;
  QDate dataProducao;
  QDate dataValidade;
  // A carcass traceability label ("R").
  QString registroAbate;
  int tipoPeca = 0;
};

// One read at the station, as it flows from the code to its outcome: the code as it
// arrived and as the plant's layouts cut it, the box's stock record, the order item
// chosen for it, and how it ended.
struct Leitura {
  enum class Tipo { Caixa, Pallet, Gancheira, Carcaca };
  // Where the code came from: the code field, a serial scanner, an operator's manual
  // entry (Ctrl+Shift+E), a warehouse shipment file, a scale confirmation.
  enum class Origem { Campo, Serial, Manual, Arquivo, Pesagem };
  enum class Resultado { Pendente, Registrada, Recusada };

  QString bruto;     // as it arrived
  QString codigo;    // trimmed
  QString CodBarra;  // as cut at entry; the label routine reads it
  Tipo tipo = Tipo::Caixa;
  Origem origem = Origem::Campo;
  LayoutCodigoBarras layout;  // the plant's layout for the length of CodBarra
  CamposEtiqueta campos;
  QVariantMap lote;  // the box's stock record; empty while not read or not in stock
  QVariantMap item;  // the order item chosen for the box
  bool itemSimilar = false;  // the item was found among the order's items that take the product
  QVariantMap caixaEntrada;  // the box as the entry found it (product, shipped or not)
  QVariantMap produto;       // the read product's settings
  QVariantMap componente;    // of a composed item: the component the read stands for

  // Marks the checks leave for the write.
  QVariant idItemPrateleira;  // the box's shelf position, freed once it ships
  bool trocaProduto = false;  // shipped in place of the item's product, by the operator's choice
  bool cargaVerificada = false;  // the truck takes the box

  // What was written: the shipped-box rows, the item, whether the box was accepted and
  // the item closed, the supervisor who released a closed item, and a failure after the
  // box was already committed (the box stays shipped).
  struct Gravacao {
    QList<qint64> linhas;
    qint64 item = 0;
    bool aceita = false;
    bool encerra = false;
    QString aprovador;
    QString erroPosterior;
  };
  Gravacao gravacao;

  Resultado resultado = Resultado::Pendente;
  std::optional<Recusa> recusa;
  QString pendencia;  // the capability this read waits for, while it is not installed

  bool emEstoque() const { return !lote.isEmpty(); }
  QString codigoProduto() const { return campos.codigoProduto; }

  void recusar(Recusa r) {
    resultado = Resultado::Recusada;
    recusa = std::move(r);
  }
  bool encerrada() const { return resultado != Resultado::Pendente || !pendencia.isEmpty(); }
};
