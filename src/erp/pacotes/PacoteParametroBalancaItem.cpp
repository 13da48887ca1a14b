#include "PacoteParametroBalancaItem.h"

#include "Apoio.h"

namespace erp::pacotes {

namespace {

// SETAR_PORTA_SERIAL_BALANCA(item, porta): the station found its scale on another port;
// the port is kept in upper case ("COM3") as the station compares it.
QVariant setarPortaSerial(Sessao& s, const Argumentos& a) {
  const qint64 item = inteiroObrigatorio(argumento(a, 0), QStringLiteral("Balança"));
  const qint64 alteradas =
      s.executar(QStringLiteral("UPDATE TAVRO_PCP.PARAMETRO_BALANCA_ITEM SET PORTA = UPPER(:PORTA) "
                                "WHERE ID_PARAMETRO_BALANCA_ITEM = :ITEM"),
                 {{QStringLiteral("PORTA"), texto(argumento(a, 1)).trimmed()}, {QStringLiteral("ITEM"), item}});
  if (alteradas == 0) recusar(QStringLiteral("Balança %1 não cadastrada nos parâmetros da estação.").arg(item));
  return {};
}

}  // namespace

void PacoteParametroBalancaItem::registrar() {
  pacotes::registrar(QStringLiteral("TAVRO_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA"), db::Tipo::Desconhecido,
                     2, 2, setarPortaSerial);
}

}  // namespace erp::pacotes
