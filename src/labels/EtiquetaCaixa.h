#pragma once

#include "ContextoEtiqueta.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Query;
}

// The values the box label's data query is bound with (each bound only when the query
// asks for it).
struct ValoresEtiquetaCaixa {
  QString numeroCaixa;
  QDateTime dataProducao;
  QDateTime dataValidade;
  double peso = 0;
  double pesoLiquido = 0;
  double pesoBruto = 0;
  double quantidade = 0;
  double taraEmbalagem = 0;
  double taraCaixa = 0;
  qint64 codigoProduto = 0;
  qint64 sequencialProduto = 0;
  int produtoSimilar = 0;
  QVariant sequencialProdutoSimilar;  // none: the product itself

  QVariantMap parametros(const ContextoEtiqueta& c) const;
};

// A label file built and waiting for its box to be written.
struct EtiquetaConstruida {
  qint64 layout = 0;
  QString descricao;    // the layout's
  QString codigoBarra;  // the code of the box the label carries
  int linhasDados = 0;  // rows of the data query: none means no label
};

// The box labels the loading station builds with the product's field-list layout: the
// label of a box read in weighing mode, the box label after a weighing (building only:
// registering the box is the station's) and the reprint of the operator's last box.
// Messages go to the station's message window with the plant's words and sizes.
class EtiquetaCaixa {
 public:
  explicit EtiquetaCaixa(const ContextoEtiqueta& contexto) : c_(contexto) {}

  // The box read in weighing mode, from its stock record on: the label is built whatever
  // "Imprimir Etiqueta" says. Nothing when a message ended the read; Abort (after its
  // error box) when the layout could not be formatted.
  // `layout` replaces the product's (a technician trying another layout on the box).
  std::optional<EtiquetaConstruida> construirCaixaLida(const QString& codigoLido, const QString& numeroCaixa, int produtoSimilar,
                                                       const QVariant& sequencialProdutoSimilar,
                                                       std::optional<qint64> layout = std::nullopt);
  // The box label after a weighing: the product's layout and the file; nothing when a
  // message ended it (the file could not be made: imprimiuEtiqueta stays false).
  std::optional<EtiquetaConstruida> construirPesagem(const ValoresEtiquetaCaixa& valores);
  // The reprint of the operator's last shipped box of the company, with the weighing
  // panel's tare and lot fields; false when refused (the message was shown).
  bool imprimirUltimaEtiqueta(double tara, double lote);

  // Sends the built label through the station's queue and, when asked, marks its layout
  // as used; the file is removed instead when the data query gave no row.
  void enviar(const EtiquetaConstruida& etiqueta, bool marcarUso) const;

  // The box label's values of a stock record (Q_LoteEntrada's current row).
  static ValoresEtiquetaCaixa valoresDoLote(db::Query& lote);
  // Whether the layout is a ZPL template (novo_layout 1).
  static bool layoutZpl(qint64 layout);

  // A box number of stock control 1: the number formatted "00000000" and the factory
  // code formatted "000".
  static QString numeroCaixa(qint64 numero, const QString& codigoFabrica);

 private:
  struct Layout {
    QVariant id;
    bool ativo = false;
    bool zpl = false;
  };
  static Layout layoutDoProduto(qint64 codigoProduto);
  static Layout layoutDado(qint64 layout);
  // The active layout row (Q_Arquivos); nothing when the layout is not active.
  static std::optional<QString> descricaoAtiva(qint64 layout);
  bool fabricaParametrizada() const;
  void layoutInativo(const QVariant& id, const QString& verbo) const;
  // Builds the file; the engine's errors pass.
  EtiquetaConstruida construir(qint64 layout, const QString& descricao, const ValoresEtiquetaCaixa& v,
                               const char* semColunas) const;
  [[noreturn]] void formatoRecusado(const QString& descricao) const;

  const ContextoEtiqueta& c_;
};
