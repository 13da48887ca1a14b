#pragma once

namespace erp::pacotes {

// TAVRO_VEN.PKG_ITEM_PEDIDO_LOTE: the bookkeeping behind a shipped box.
//
// ATUALIZA_ITEM_PEDIDO(item [, 1]) ties each new shipped-box row of the item to the box's
// stock record (which then reads as shipped), puts back in stock the boxes whose rows
// were removed, and recomputes the item's shipped units and weight. SET_RECEPCAO_
// TRIANGULAR(1) makes the next update also look for boxes among the goods received for
// the order's triangular export. ATUALIZA_PEDIDO_SIMILAR moves the substitutes shipped
// for an item to items of their own when the load closes; DESFAZER_PEDIDO_SIMILAR puts
// them back.
class PacoteItemPedidoLote {
 public:
  static void registrar();
};

}  // namespace erp::pacotes
