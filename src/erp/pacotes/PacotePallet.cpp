#include "PacotePallet.h"

#include "Apoio.h"

namespace erp::pacotes {

namespace {

// DESMONTAR_PALLET(pallet, modo): every box still on the pallet leaves it, each with a
// "dismantled" movement (3) in the pallet log, and the pallet is dated as dismantled.
// The mode (1 when the station dismantles it as its boxes ship) is not distinguished
// here.
QVariant desmontarPallet(Sessao& s, const Argumentos& a) {
  const qint64 pallet = inteiroObrigatorio(argumento(a, 0), QStringLiteral("Pallet"));
  const QVector<QVariantList> situacao =
      s.consultar(QStringLiteral("SELECT DATA_DESMONTAGEM FROM TAVRO_PCP.PALLET WHERE ID_PALLET = :PALLET"),
                  {{QStringLiteral("PALLET"), pallet}});
  if (situacao.isEmpty()) recusar(QStringLiteral("Pallet %1 não cadastrado.").arg(pallet));
  if (!situacao[0][0].isNull()) recusar(QStringLiteral("Pallet %1 já foi desmontado.").arg(pallet));
  const QVariantMap p{{QStringLiteral("PALLET"), pallet}};
  s.executar(QStringLiteral("INSERT INTO TAVRO_PCP.PALLET_LOG (ID_PALLET_LOG, ID_PALLET, ID_LOTE_ENTRADA, OPERACAO, DATA, USUARIO) "
                            "SELECT TAVRO_PCP.SQ_PALLET_LOG.NEXTVAL, :PALLET, L.ID_LOTE_ENTRADA, 3, SYSDATE, USER "
                            "FROM TAVRO_PCP.LOTE_ENTRADA L WHERE L.ID_PALLET = :PALLET"),
             p);
  s.executar(QStringLiteral("UPDATE TAVRO_PCP.LOTE_ENTRADA SET ID_PALLET = NULL WHERE ID_PALLET = :PALLET"), p);
  s.executar(QStringLiteral("UPDATE TAVRO_PCP.PALLET SET DATA_DESMONTAGEM = SYSDATE WHERE ID_PALLET = :PALLET"), p);
  return {};
}

}  // namespace

void PacotePallet::registrar() {
  pacotes::registrar(QStringLiteral("TAVRO_PCP.PKG_PALLET.DESMONTAR_PALLET"), db::Tipo::Desconhecido, 1, 2, desmontarPallet);
}

}  // namespace erp::pacotes
