#include "PacoteQuarteio.h"

#include "Apoio.h"

namespace erp::pacotes {

namespace {

// GERAR_QUARTEIO_AUTOMATICO(registro, banda, tipo de peça, produto): records the quarter
// of that side as made automatically (origin 'A'). A quarter of the same registration,
// side and piece type that is not reversed is kept: calling twice makes one quarter.
QVariant gerarQuarteio(Sessao& s, const Argumentos& a) {
  const qint64 registro = inteiroObrigatorio(argumento(a, 0), QStringLiteral("Registro de abate"));
  const qint64 banda = inteiroObrigatorio(argumento(a, 1), QStringLiteral("Banda"));
  const qint64 tipoPeca = inteiroObrigatorio(argumento(a, 2), QStringLiteral("Tipo de peça"));
  const QVariantMap p{{QStringLiteral("REGISTRO"), registro},
                      {QStringLiteral("BANDA"), banda},
                      {QStringLiteral("TIPO"), tipoPeca},
                      {QStringLiteral("PRODUTO"), inteiroOuNulo(argumento(a, 3))}};
  const QVariant existe = s.valor(QStringLiteral("SELECT 1 FROM TAVRO_PCP.QUARTEIO WHERE ID_REGISTRO_ABATE = :REGISTRO "
                                                 "AND BANDA = :BANDA AND TIPO_PECA = :TIPO AND DATA_ESTORNO IS NULL"),
                                  p);
  if (!existe.isNull()) return {};
  s.executar(QStringLiteral("INSERT INTO TAVRO_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, BANDA, TIPO_PECA, "
                            "SEQUENCIAL_PRODUTO, ORIGEM, USUARIO, DATA_CRIACAO) "
                            "VALUES (TAVRO_PCP.SQ_QUARTEIO.NEXTVAL, :REGISTRO, :BANDA, :TIPO, :PRODUTO, 'A', USER, SYSDATE)"),
             p);
  return {};
}

// ESTORNAR_QUARTEIO_AUTOMATICO(registro, banda): the automatic quarters of that side
// are reversed, by the session's user, now.
QVariant estornarQuarteio(Sessao& s, const Argumentos& a) {
  s.executar(QStringLiteral("UPDATE TAVRO_PCP.QUARTEIO SET DATA_ESTORNO = SYSDATE, USUARIO_ESTORNO = USER "
                            "WHERE ID_REGISTRO_ABATE = :REGISTRO AND BANDA = :BANDA AND ORIGEM = 'A' "
                            "AND DATA_ESTORNO IS NULL"),
             {{QStringLiteral("REGISTRO"), inteiroObrigatorio(argumento(a, 0), QStringLiteral("Registro de abate"))},
              {QStringLiteral("BANDA"), inteiroObrigatorio(argumento(a, 1), QStringLiteral("Banda"))}});
  return {};
}

}  // namespace

void PacoteQuarteio::registrar() {
  const QString pacote = QStringLiteral("TAVRO_PCP.PKG_QUARTEIO.");
  pacotes::registrar(pacote + QStringLiteral("GERAR_QUARTEIO_AUTOMATICO"), db::Tipo::Desconhecido, 3, 4, gerarQuarteio);
  pacotes::registrar(pacote + QStringLiteral("ESTORNAR_QUARTEIO_AUTOMATICO"), db::Tipo::Desconhecido, 2, 2, estornarQuarteio);
}

}  // namespace erp::pacotes
