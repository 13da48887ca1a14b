/*
 * Picks the port the graphics packages are sent to, from an editable list of fixed names that
 * starts blank and shows the stored port when there is one. OK trims the text and refuses an empty
 * one, then stores it through PacotesGrf. The dialog closes with acceptance only when storing
 * worked; each refusal leaves it open with an error.
 */
#include "U_PortaImpressao.h"

#include "Operador.h"
#include "PacotesGrf.h"

#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

TF_PortaImpressao::TF_PortaImpressao(QWidget* parent) : TF_Global_Form(parent) {
  setObjectName(QStringLiteral("F_PortaImpressao"));
  setWindowTitle(tr("Porta Impressão"));
  b_OK = Panel_ToolBar->adicionarBotao(QStringLiteral("b_OK"), tr("&OK"), tr("Confirma a Porta de Impressão"), QStyle::SP_DialogOkButton);
  connect(b_OK, &QToolButton::clicked, this, &TF_PortaImpressao::b_OKClick);
  auto* corpo = new QVBoxLayout(Corpo);
  GroupBox1 = new QGroupBox(tr("Porta"), Corpo);
  corpo->addWidget(GroupBox1);
  auto* grupo = new QVBoxLayout(GroupBox1);
  ComboBox1 = new QComboBox(GroupBox1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  ComboBox1->setMinimumWidth(200);
  ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("GENERIC"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                       QStringLiteral("LPT3"), QStringLiteral("LPT4"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                       QStringLiteral("COM4")});
  // No entry is chosen at first, so no port is picked by default; showEvent fills in the stored
  // one.
  ComboBox1->setCurrentIndex(-1);
  grupo->addWidget(ComboBox1);
}

void TF_PortaImpressao::showEvent(QShowEvent* e) {
  // A stored port that is not in the list still shows, since the combo is editable.
  if (const auto porta = PacotesGrf::porta()) ComboBox1->setCurrentText(*porta);
  TF_Global_Form::showEvent(e);
}

void TF_PortaImpressao::b_OKClick() {
  // Trimmed so that a text made only of blanks counts as empty.
  const QString porta = ComboBox1->currentText().trimmed();
  if (porta.isEmpty()) {
    Operador::atual().informar({tr("A porta de impressão não foi selecionada!"), Operador::Tipo::Erro});
    return;
  }
  if (!PacotesGrf::gravarPorta(porta)) {
    Operador::atual().informar({tr("Não foi possível gravar a porta no arquivo PORT.INI."), Operador::Tipo::Erro});
    return;
  }
  accept();
}
