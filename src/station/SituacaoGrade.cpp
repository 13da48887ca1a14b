/*
 * Turns a grid row's flags into a Situacao and its legend text, without any widget. Order rows
 * reuse the item rule, and a restriction always takes precedence.
 */
#include "SituacaoGrade.h"

namespace situacao_grade {

bool restrito(const QString& sefazExpedicao, const QString& sefazRemessa) {
  return sefazExpedicao == u"B" || sefazRemessa == u"B";
}

// Checks run in order: restriction, then closed (EXPEDIDO 1) split by liberado, then open split by
// lot rows. For example, expedido 0 with temItemLote 2 gives EmProcesso.
Situacao item(bool restrito, int expedido, double liberado, double temItemLote) {
  if (restrito) return Situacao::Restricao;
  if (expedido == 1) return liberado != 0 ? Situacao::Liberado : Situacao::Concluido;
  return temItemLote > 0 ? Situacao::EmProcesso : Situacao::Pendente;
}

Situacao pedido(bool restrito, int expedido, double liberado, double temItemLote) {
  const Situacao s = item(restrito, expedido, liberado, temItemLote);
  // Only Liberado changes, becoming Padrao.
  return s == Situacao::Liberado ? Situacao::Padrao : s;
}

Situacao componente(bool restrito, double pedido, double expedido) {
  if (restrito) return Situacao::Restricao;
  if (expedido <= 0) return Situacao::Pendente;
  // For example, pedido 10 with expedido 4 gives EmProcesso, expedido 10 or 12 gives Concluido,
  // and 0 gives Pendente.
  return expedido >= pedido ? Situacao::Concluido : Situacao::EmProcesso;
}

QString legenda(Situacao s) {
  switch (s) {
    case Situacao::Pendente: return QStringLiteral("Pendente");
    case Situacao::EmProcesso: return QStringLiteral("Em processo");
    case Situacao::Concluido: return QStringLiteral("Concluído");
    case Situacao::Liberado: return QStringLiteral("Liberado");
    case Situacao::Restricao: return QStringLiteral("Com Restrição");
    case Situacao::Padrao: break;
  }
  // Padrao has no legend entry and yields an empty string.
  return {};
}

}  // namespace situacao_grade
