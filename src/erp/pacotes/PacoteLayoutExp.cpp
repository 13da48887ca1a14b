#include "PacoteLayoutExp.h"

#include "Apoio.h"

namespace erp::pacotes {

namespace {

// Layouts nobody prints any more are found by their last use; an unknown layout is no
// error (the label that used it was printed anyway).
QVariant setarDataUtilizacao(Sessao& s, const Argumentos& a) {
  const std::optional<qint64> layout = inteiro(argumento(a, 0));
  if (!layout) return {};
  s.executar(QStringLiteral("UPDATE TAVRO_VEN.LAYOUT_EXP SET DATA_ULTIMA_UTILIZACAO = SYSDATE WHERE ID_LAYOUT_EXP = :LAYOUT"),
             {{QStringLiteral("LAYOUT"), *layout}});
  return {};
}

}  // namespace

void PacoteLayoutExp::registrar() {
  pacotes::registrar(QStringLiteral("TAVRO_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO"), db::Tipo::Desconhecido, 1, 1,
                     setarDataUtilizacao);
}

}  // namespace erp::pacotes
