/*
 * Re-reads one row of a cached list query through the list's own first statement, filtered by the
 * row's key. It then pastes the fresh values into the current cache row under a temporary update
 * object that keeps only the original's insert and delete statements. The original update object
 * is restored afterwards, including when an exception is thrown.
 */
#include "AtualizaLinha.h"

#include "db/Query.h"

bool atualizaLinha(db::Query& tabela, const QString& sqlInicial, const QString& chaveUnica) {
  db::Query leitura;
  leitura.setDatabase(&tabela.database());
  // With key ID the text becomes SELECT * FROM ( <first statement> ) WHERE ID = :pChaveUnica, so
  // the key filter applies even when the inner statement has its own WHERE.
  leitura.setSql(QStringLiteral("SELECT * FROM ( ") + sqlInicial + QStringLiteral(" )") + QStringLiteral(" WHERE ") + chaveUnica +
                 QStringLiteral(" = :pChaveUnica"));
  // The list's own parameters, matched by name (a filtered statement may have more).
  for (db::Param& p : leitura.params()) {
    // The key parameter is not copied from the list; it is filled from the current row below.
    if (p.name().compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) continue;
    if (const db::Param* origem = tabela.findParam(p.name())) {
      p.setValue(origem->value());
      p.setDataType(origem->dataType());
    }
  }
  // The key comes from the list's current row, so the cursor must already be on the row to
  // refresh.
  leitura.paramByName(QStringLiteral("pChaveUnica")).setValue(tabela.fieldByName(chaveUnica).value());
  leitura.open();
  if (leitura.isEmpty()) return false;

  // The copy goes into the cache only: nothing is written back for this row.
  const db::UpdateSql* original = tabela.updateObject();
  db::UpdateSql semGravacao;
  if (original) {
    semGravacao.insertSql = original->insertSql;
    semGravacao.deleteSql = original->deleteSql;
  }
  tabela.setUpdateObject(&semGravacao);
  try {
    tabela.edit();
    // Copies by position, so the wrapped SELECT * must give the list's column order; surplus
    // columns on either side are ignored by the double bound.
    for (int k = 0; k < tabela.fieldCount() && k < leitura.fieldCount(); ++k) tabela.field(k).setValue(leitura.field(k).value());
    tabela.applyUpdates();
    tabela.commitUpdates();
  } catch (...) {
    tabela.setUpdateObject(original);
    throw;
  }
  tabela.setUpdateObject(original);
  return true;
}
