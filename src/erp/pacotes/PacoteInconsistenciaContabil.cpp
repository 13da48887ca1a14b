/*
 * Keeps a session's list of accounting inconsistencies and writes it to a table on demand.
 * ADICIONA appends one five-field row to the list held in session state under kPendentes. GRAVA
 * inserts each pending row with the current date and then empties the list. ZERA empties the list
 * without writing anything. Rows stay only in the session until GRAVA runs, so an ADICIONA with no
 * later GRAVA never reaches the table.
 */
#include "PacoteInconsistenciaContabil.h"

#include "Apoio.h"

namespace erp::pacotes {

namespace {

const QString kPendentes = QStringLiteral("TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.PENDENTES");

// ADICIONA_INCONSISTENCIA(empresa, chave, especie, documento, descricao).
QVariant adiciona(Sessao& s, const Argumentos& a) {
  QVariantList pendentes = s.estado(kPendentes).toList();
  // The company becomes null when it is not an integer. The other four fields are kept as text in
  // argument order, which is the order GRAVA reads them back by index.
  pendentes.append(QVariant(QVariantList{inteiroOuNulo(argumento(a, 0)), texto(argumento(a, 1)), texto(argumento(a, 2)),
                                         texto(argumento(a, 3)), texto(argumento(a, 4))}));
  s.definirEstado(kPendentes, pendentes);
  return {};
}

QVariant grava(Sessao& s, const Argumentos&) {
  for (const QVariant& p : s.estado(kPendentes).toList()) {
    const QVariantList v = p.toList();
    s.executar(QStringLiteral("INSERT INTO TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO "
                              "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                              "VALUES (:EMPRESA, SYSDATE, :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO)"),
               {{QStringLiteral("EMPRESA"), v[0]},
                {QStringLiteral("CHAVE"), v[1]},
                {QStringLiteral("ESPECIE"), v[2]},
                {QStringLiteral("DOCUMENTO"), v[3]},
                {QStringLiteral("DESCRICAO"), v[4]}});
  }
  // Written once: a second GRAVA of the same failure must not list it twice.
  s.definirEstado(kPendentes, QVariantList());
  return {};
}

QVariant zera(Sessao& s, const Argumentos&) {
  s.definirEstado(kPendentes, QVariantList());
  return {};
}

}  // namespace

void PacoteInconsistenciaContabil::registrar() {
  const QString pacote = QStringLiteral("TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.");
  pacotes::registrar(pacote + QStringLiteral("ADICIONA_INCONSISTENCIA"), db::Tipo::Desconhecido, 5, 5, adiciona);
  pacotes::registrar(pacote + QStringLiteral("GRAVA_INCONSISTENCIA"), db::Tipo::Desconhecido, 0, 0, grava);
  pacotes::registrar(pacote + QStringLiteral("ZERA_INCONSISTENCIA"), db::Tipo::Desconhecido, 0, 0, zera);
}

}  // namespace erp::pacotes
