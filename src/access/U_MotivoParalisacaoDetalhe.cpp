#include "U_MotivoParalisacaoDetalhe.h"

#include "db/Query.h"
#include "forms/EditCampo.h"
#include "host/U_TAVRO.h"

#include <QFormLayout>
#include <QLabel>

namespace {
const QString kCodigo = QStringLiteral("ID_MOTIVO_PARALISACAO");
}

TF_MotivoParalisacaoDetalhe::TF_MotivoParalisacaoDetalhe(QWidget* parent) : TF_DetailGrid2(parent) {
  setObjectName(QStringLiteral("F_MotivoParalisacaoDetalhe"));
  setWindowTitle(tr("Motivo Paralisação Detalhe"));
  auto* form = new QFormLayout(Corpo);
  DBText1 = new QLabel(Corpo);
  DBText1->setObjectName(QStringLiteral("DBText1"));
  DBEdit1 = new EditCampo(Corpo);
  DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
  DBEdit1->setMaiusculas(true);
  DBEdit1->setMinimumWidth(300);
  DBEdit2 = new EditCampo(Corpo);
  DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
  DBEdit2->setMaiusculas(true);
  form->addRow(tr("Código"), DBText1);
  form->addRow(tr("Descrição"), DBEdit1);
  form->addRow(tr("Observação"), DBEdit2);
  FirstTabField = DBEdit1;
}

void TF_MotivoParalisacaoDetalhe::FormShow() {
  TF_DetailGrid2::FormShow();
  DBEdit1->setCampo(MainTable, QStringLiteral("DESCRICAO_MOTIVO"));
  DBEdit2->setCampo(MainTable, QStringLiteral("OBSERVACAO"));
  // A new reason takes its code now; a record left unsaved leaves a gap in the sequence.
  db::Field& codigo = MainTable->fieldByName(kCodigo);
  if (codigo.isNull() || codigo.asFloat() == 0) codigo.setAsInteger(tavro::ProximoValorSequencia(QStringLiteral("TAVRO_PCP.SQ_MOTIVO_PARALISACAO")));
  DBText1->setText(codigo.displayText());
}

// Whatever the record did, the list shows the register as it is now.
void TF_MotivoParalisacaoDetalhe::done(int resultado) {
  TF_DetailGrid2::done(resultado);
  if (isVisible()) return;  // the operator chose to stay
  MainTable->close();
  MainTable->open();
}
