/*
 * Register of stoppage reasons shown in a read-only grid over Q_MotivoParalisacao, whose changes
 * are cached and applied through the insert, modify and delete statements of
 * Upd_MotivoParalisacao. Adding, changing and deleting all go through B_NovoClick, which opens a
 * TF_MotivoParalisacaoDetalhe on that same query and picks the operation from the button that sent
 * the signal.
 */
#include "U_MotivoParalisacao.h"

#include "U_MotivoParalisacaoDetalhe.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "forms/Grade.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Every statement of this window comes from the "Paralisacao" set.
QStringList sentenca(const QString& nome) { return db::linhasSentenca(QStringLiteral("Paralisacao"), nome); }
}  // namespace

TF_MotivoParalisacao::TF_MotivoParalisacao(QWidget* parent) : TF_EntryGrid2(parent) {
  setObjectName(QStringLiteral("F_MotivoParalisacao"));
  setWindowTitle(tr("Motivos para Paralisação do Embarque"));
  resize(640, 400);
  Q_MotivoParalisacao = new db::Query(this);
  Q_MotivoParalisacao->setObjectName(QStringLiteral("Q_MotivoParalisacao"));
  Q_MotivoParalisacao->setSql(sentenca(QStringLiteral("Q_MotivoParalisacao")));
  Upd_MotivoParalisacao.insertSql = sentenca(QStringLiteral("Upd_MotivoParalisacao_Insert"));
  Upd_MotivoParalisacao.modifySql = sentenca(QStringLiteral("Upd_MotivoParalisacao_Modify"));
  Upd_MotivoParalisacao.deleteSql = sentenca(QStringLiteral("Upd_MotivoParalisacao_Delete"));
  Q_MotivoParalisacao->setCachedUpdates(true);
  Q_MotivoParalisacao->setUpdateObject(&Upd_MotivoParalisacao);
  MainTable = Q_MotivoParalisacao;

  auto* grade = new Grade(Corpo);
  grade->setObjectName(QStringLiteral("DBGrid1"));
  grade->setQuery(Q_MotivoParalisacao);
  // Read only: records are edited only in the detail window.
  grade->setReadOnly(true);
  grade->setColunas({QStringLiteral("ID_MOTIVO_PARALISACAO"), QStringLiteral("DESCRICAO_MOTIVO"), QStringLiteral("OBSERVACAO")});
  grade->setTitulo(QStringLiteral("ID_MOTIVO_PARALISACAO"), tr("Código"));
  grade->setLargura(QStringLiteral("ID_MOTIVO_PARALISACAO"), 60);
  grade->setTitulo(QStringLiteral("DESCRICAO_MOTIVO"), tr("Descrição"));
  grade->setLargura(QStringLiteral("DESCRICAO_MOTIVO"), 250);
  grade->setTitulo(QStringLiteral("OBSERVACAO"), tr("Observação"));
  grade->setLargura(QStringLiteral("OBSERVACAO"), 250);
  auto* layout = new QVBoxLayout(Corpo);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grade);
  setGrid(grade);

  // Three buttons share one slot; B_NovoClick tells them apart with sender().
  for (QToolButton* b : {B_Novo, B_Altera, B_Exclui}) connect(b, &QToolButton::clicked, this, &TF_MotivoParalisacao::B_NovoClick);
}

void TF_MotivoParalisacao::B_NovoClick() {
  // sender() is null when the slot is called directly; then no branch matches and the detail
  // window is created and deleted unused.
  QObject* botao = sender();
  // Created on each click and deleted as soon as the chosen call returns.
  auto* detalhe = new TF_MotivoParalisacaoDetalhe(this);
  if (botao == B_Novo) {
    detalhe->NovoRegistro(*Q_MotivoParalisacao);
  } else if (botao == B_Altera) {
    detalhe->AlteraRegistro(*Q_MotivoParalisacao);
  } else if (botao == B_Exclui) {
    detalhe->ExcluiRegistro(*Q_MotivoParalisacao);
  }
  delete detalhe;
}
