/*
 * Refuses a read with code 20 when its product demands palletised shipping and the box is not
 * shown on a standing pallet. The check uses the product settings and stock record already on the
 * read, plus the box's last pallet log entry.
 */
#include "ObrigacaoPallet.h"

ObrigacaoPallet::ObrigacaoPallet() : consultas_(QStringLiteral("ObrigacaoPallet")) {}

void ObrigacaoPallet::verificar(Leitura& l) {
  // Products without the flag pass untouched.
  if (l.produto.value(QStringLiteral("VALIDA_PALLETIZACAO_EXPEDICAO")).toInt() != 1) return;
  const QString caixa = l.campos.numeroCaixa;
  const QString obriga = QStringLiteral("\rA linha desse produto obriga a montagem de pallet!");
  QString m;
  // A box not in stock has no pallet record, so it is refused outright.
  if (!l.emEstoque()) {
    m = QStringLiteral("Foi obtida a Etiqueta ") + caixa + QStringLiteral(" porém ela não está Palletizada!");
  } else {
    // The last pallet movement is looked up by the box's stock lot id.
    const QVariantMap ultimo =
        consultas_.linha(QStringLiteral("PALLET_LOG"), {{QStringLiteral("ID_LOTE_ENTRADA"), l.lote.value(QStringLiteral("ID_LOTE_ENTRADA"))}});
    const QString pallet = ultimo.value(QStringLiteral("ID_PALLET")).toString();
    const int operacao = ultimo.value(QStringLiteral("OPERACAO")).toInt();
    if (ultimo.isEmpty()) {
      m = QStringLiteral("A Etiqueta ") + caixa + QStringLiteral(" não está Palletizada!");
    } else if (operacao == 2) {
      m = QStringLiteral("A Etiqueta ") + caixa + QStringLiteral(" foi retirada do Pallet ") + pallet +
          QStringLiteral(" e neste momento não está Palletizada!");
    } else if (operacao == 3) {
      m = QStringLiteral("A Etiqueta ") + caixa + QStringLiteral(" pertence ao Pallet ") + pallet + QStringLiteral(" desmontado!");
    } else {
      return;
    }
  }
  throw Recusada(Recusa(m + obriga, 20).detalhada());
}
