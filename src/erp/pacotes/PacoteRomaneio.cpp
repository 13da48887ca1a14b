#include "PacoteRomaneio.h"

#include "Apoio.h"

namespace erp::pacotes {

namespace {

qint64 romaneioExistente(Sessao& s, const Argumentos& a) {
  const qint64 romaneio = inteiroObrigatorio(argumento(a, 0), QStringLiteral("Romaneio"));
  if (s.valor(QStringLiteral("SELECT 1 FROM TAVRO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
              {{QStringLiteral("ROMANEIO"), romaneio}})
          .isNull()) {
    recusar(QStringLiteral("Romaneio %1 não encontrado.").arg(romaneio));
  }
  return romaneio;
}

// Closing a manifest's shipping closes every item of its orders that are not cancelled:
// the manifest list then counts it as finished. The items it closes carry its mark.
QVariant encerrarExpedicao(Sessao& s, const Argumentos& a) {
  const qint64 romaneio = romaneioExistente(s, a);
  s.executar(QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO I SET EXPEDIDO = 1, ENCERRADO_ROMANEIO = 1 "
                            "WHERE I.EXPEDIDO = 0 AND I.SEQUENCIAL_PEDIDO IN (SELECT P.SEQUENCIAL_PEDIDO "
                            "FROM TAVRO_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.SITUACAO <> 'C')"),
             {{QStringLiteral("ROMANEIO"), romaneio}});
  return {};
}

// Reopening puts back to shipping the items the closing closed; an item an operator had
// closed at the station before stays closed. An invoiced order has left the plant's
// hands: its manifest cannot be reopened.
QVariant desfazEncerramento(Sessao& s, const Argumentos& a) {
  const qint64 romaneio = romaneioExistente(s, a);
  const QVariant faturado =
      s.valor(QStringLiteral("SELECT MIN(NUMERO_PEDIDO) FROM TAVRO_VEN.PEDIDO "
                             "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND SITUACAO = 'F'"),
              {{QStringLiteral("ROMANEIO"), romaneio}});
  if (!faturado.isNull()) {
    recusar(QStringLiteral("O pedido %1 do romaneio %2 já foi faturado; o encerramento não pode ser desfeito.")
                .arg(faturado.toLongLong())
                .arg(romaneio));
  }
  s.executar(QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO I SET EXPEDIDO = 0, ENCERRADO_ROMANEIO = 0 "
                            "WHERE I.EXPEDIDO = 1 AND I.ENCERRADO_ROMANEIO = 1 AND I.SEQUENCIAL_PEDIDO IN (SELECT P.SEQUENCIAL_PEDIDO "
                            "FROM TAVRO_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.SITUACAO <> 'C')"),
             {{QStringLiteral("ROMANEIO"), romaneio}});
  return {};
}

// The sales agents of the manifest's orders, by code, as one comma-separated text.
QVariant concatenaAgente(Sessao& s, const Argumentos& a) {
  const std::optional<qint64> romaneio = inteiro(argumento(a, 0));
  if (!romaneio) return {};
  const QVector<QVariantList> linhas =
      s.consultar(QStringLiteral("SELECT DISTINCT R.CODIGO_REPRESENTANTE, NVL(R.NOME_FANTASIA, R.NOME) "
                                 "FROM TAVRO_VEN.PEDIDO P, TAVRO_FIN.REPRESENTANTE R "
                                 "WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.SITUACAO <> 'C' "
                                 "AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE ORDER BY 1"),
                  {{QStringLiteral("ROMANEIO"), *romaneio}});
  QStringList nomes;
  for (const QVariantList& l : linhas) nomes << l.value(1).toString();
  return nomes.isEmpty() ? QVariant() : QVariant(nomes.join(QStringLiteral(", ")));
}

}  // namespace

void PacoteRomaneio::registrar() {
  const QString pacote = QStringLiteral("TAVRO_VEN.PKG_ROMANEIO.");
  pacotes::registrar(pacote + QStringLiteral("ENCERRAR_EXPEDICAO_ROMANEIO"), db::Tipo::Desconhecido, 1, 1, encerrarExpedicao);
  pacotes::registrar(pacote + QStringLiteral("DESFAZ_ENCERR_EXPED_ROMANEIO"), db::Tipo::Desconhecido, 1, 1, desfazEncerramento);
  pacotes::registrar(pacote + QStringLiteral("CONCATENA_AGENTE"), db::Tipo::Texto, 1, 1, concatenaAgente);
}

}  // namespace erp::pacotes
