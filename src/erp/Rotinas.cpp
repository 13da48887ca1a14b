/*
 * Registers the routines of every ERP package and routine group with the embedded engine, once for
 * the whole process, through a function-local once_flag.
 */
#include "Rotinas.h"

#include "pacotes/PacoteCtePedido.h"
#include "pacotes/PacoteErro.h"
#include "pacotes/PacoteInconsistenciaContabil.h"
#include "pacotes/PacoteItemPedidoLote.h"
#include "pacotes/PacoteLayoutExp.h"
#include "pacotes/PacoteLoteEntrada.h"
#include "pacotes/PacotePallet.h"
#include "pacotes/PacoteParametroBalancaItem.h"
#include "pacotes/PacoteProduto.h"
#include "pacotes/PacoteQuarteio.h"
#include "pacotes/PacoteRomaneio.h"
#include "pacotes/PacoteSaldoEstoque.h"
#include "pacotes/PacoteTavro.h"
#include "pacotes/RotinasFrota.h"
#include "pacotes/RotinasPecuaria.h"

#include <mutex>

namespace erp {

void instalarRotinas() {
  static std::once_flag feito;
  // call_once makes concurrent callers wait for the first run; if a registration throws, the flag
  // stays unset and the next call runs the whole list again.
  std::call_once(feito, [] {
    using namespace pacotes;
    PacoteTavro::registrar();
    PacoteErro::registrar();
    PacoteInconsistenciaContabil::registrar();
    PacoteCtePedido::registrar();
    PacoteRomaneio::registrar();
    PacoteItemPedidoLote::registrar();
    PacoteProduto::registrar();
    PacoteLayoutExp::registrar();
    PacoteSaldoEstoque::registrar();
    PacoteLoteEntrada::registrar();
    PacotePallet::registrar();
    PacoteQuarteio::registrar();
    PacoteParametroBalancaItem::registrar();
    RotinasPecuaria::registrar();
    RotinasFrota::registrar();
  });
}

}  // namespace erp
