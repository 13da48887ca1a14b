/*
 * Window for recording a stoppage: on each show it reads the order's manifest, date and user
 * through Q_Paralisacao into four labels, the operator gives a reason code in NumEdit1 (typed,
 * searched with F3, or registered first with F4), and Grava inserts the row through
 * paralisacao::registrarParalisacao with the values the query read. The labels in dados_ are kept
 * in the same order as kCampos, which FormShow relies on when filling them.
 */
#include "U_ExpedicaoParalisacao.h"

#include "Paralisacao.h"
#include "U_MotivoParalisacao.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/NumEdit.h"
#include "host/U_TAVRO.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {
const QString kArquivo = QStringLiteral("Paralisacao");
// Same order as the titles built in the constructor; index k pairs each field with its label.
const QStringList kCampos = {QStringLiteral("ROMANEIO"), QStringLiteral("PEDIDO"), QStringLiteral("DATA"), QStringLiteral("USUARIO")};
}  // namespace

TF_ExpedicaoParalisacao::TF_ExpedicaoParalisacao(QWidget* parent) : TF_DetailGrid2(parent) {
  setObjectName(QStringLiteral("F_ExpedicaoParalisacao"));
  setWindowTitle(tr("Paralisação"));
  // The new-record button and Novo1 are hidden; the window records from the order given in
  // vSequencialPedido.
  B_Novo->hide();
  Novo1->setVisible(false);
  Q_Paralisacao = new db::Query(this);
  Q_Paralisacao->setSql(db::linhasSentenca(kArquivo, QStringLiteral("Q_Paralisacao")));

  auto* form = new QFormLayout(Corpo);
  const QStringList titulos{tr("Romaneio"), tr("Pedido"), tr("Data"), tr("Usuário")};
  // One label per title, appended to dados_ in this order.
  for (const QString& t : titulos) {
    auto* l = new QLabel(Corpo);
    dados_ << l;
    form->addRow(t, l);
  }
  auto* linha = new QWidget(Corpo);
  auto* lm = new QHBoxLayout(linha);
  lm->setContentsMargins(0, 0, 0, 0);
  NumEdit1 = new NumEdit(linha);
  NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
  NumEdit1->setDecimals(0);
  NumEdit1->setFixedWidth(90);
  lblDescricaoMotivo = new QLabel(QStringLiteral("-"), linha);
  btnPesquisaMotivo = new QToolButton(linha);
  btnPesquisaMotivo->setText(QStringLiteral("..."));
  btnPesquisaMotivo->setToolTip(tr("Pesquisa Motivos (F3)"));
  btnCadastraMotivo = new QToolButton(linha);
  btnCadastraMotivo->setText(QStringLiteral("+"));
  btnCadastraMotivo->setToolTip(tr("Cadastra um Novo Motivo (F4)"));
  lm->addWidget(NumEdit1);
  lm->addWidget(btnPesquisaMotivo);
  lm->addWidget(btnCadastraMotivo);
  lm->addWidget(lblDescricaoMotivo, 1);
  form->addRow(tr("Motivo"), linha);
  FirstTabField = NumEdit1;
  // Leaving the code field refreshes the reason's description.
  connect(NumEdit1, &NumEdit::saiu, this, &TF_ExpedicaoParalisacao::NumEdit1Exit);
  connect(btnPesquisaMotivo, &QToolButton::clicked, this, &TF_ExpedicaoParalisacao::btnPesquisaMotivoClick);
  connect(btnCadastraMotivo, &QToolButton::clicked, this, &TF_ExpedicaoParalisacao::btnCadastraMotivoClick);
}

void TF_ExpedicaoParalisacao::FormShow() {
  TF_DetailGrid2::FormShow();
  // The start is the server's time now, when the window opens.
  Q_Paralisacao->close();
  Q_Paralisacao->paramByName(QStringLiteral("PEDIDO")).setAsFloat(vSequencialPedido);
  Q_Paralisacao->open();
  // Label k takes the display text of field kCampos[k] from the current row.
  for (int k = 0; k < kCampos.size(); ++k) dados_[k]->setText(Q_Paralisacao->fieldByName(kCampos[k]).displayText());
}

void TF_ExpedicaoParalisacao::NumEdit1Exit() {
  // The code is formatted without decimals (12.0 becomes "12") to look up DESCRICAO_MOTIVO by
  // ID_MOTIVO_PARALISACAO in TAVRO_PCP.MOTIVO_PARALISACAO.
  lblDescricaoMotivo->setText(tavro::BuscaValor(QStringLiteral("TAVRO_PCP.MOTIVO_PARALISACAO"), QStringLiteral("DESCRICAO_MOTIVO"),
                                                QStringLiteral("ID_MOTIVO_PARALISACAO"), QString::number(NumEdit1->value(), 'f', 0))
                                  .toString());
}

void TF_ExpedicaoParalisacao::btnPesquisaMotivoClick() {
  const QVariant codigo =
      F_PesquisaGlobal2->Open(db::sentenca(kArquivo, QStringLiteral("PesquisaMotivos")), 1, 2, 1, pgWordSearch);
  // A null result means the search closed without a choice; the code field keeps what it had.
  if (codigo.isNull()) return;
  NumEdit1->setValue(codigo.toDouble());
  NumEdit1Exit();
}

void TF_ExpedicaoParalisacao::btnCadastraMotivoClick() {
  // The register runs modally on the stack; a reason added there is not copied into NumEdit1, so
  // the operator types or searches its code afterwards.
  TF_MotivoParalisacao lista;
  lista.exec();
}

bool TF_ExpedicaoParalisacao::FormKeyPress(QKeyEvent* e) {
  // F3 and F4 act only while the code field has focus; other keys go to the base handling.
  if (NumEdit1->hasFocus() && e->key() == Qt::Key_F3) {
    btnPesquisaMotivoClick();
    return true;
  }
  if (NumEdit1->hasFocus() && e->key() == Qt::Key_F4) {
    btnCadastraMotivoClick();
    return true;
  }
  return TF_DetailGrid2::FormKeyPress(e);
}

// No check before the insert: a missing or unknown reason is refused by the database,
// and the window stays open with the error shown.
void TF_ExpedicaoParalisacao::Grava() {
  // Reads the current row of Q_Paralisacao, so the values are the ones loaded in FormShow.
  const auto campo = [&](const char* nome) { return Q_Paralisacao->fieldByName(QString::fromLatin1(nome)).value(); };
  paralisacao::registrarParalisacao(NumEdit1->value(), campo("ROMANEIO"), campo("DATA"), campo("USUARIO"));
}
