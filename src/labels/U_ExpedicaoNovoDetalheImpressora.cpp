/*
 * Edits the loading station's label printer port in an editable combo. The combo offers fixed port
 * names followed by the machine's spooler queues. It writes straight into the caller's string
 * through the held reference, and closing the form stores the last value in the station
 * parameters.
 */
#include "U_ExpedicaoNovoDetalheImpressora.h"

#include "SpoolerCups.h"
#include "devices/ParametrosEstacao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

TF_ExpedicaoNovoDetalheImpressora::TF_ExpedicaoNovoDetalheImpressora(QString& portaImpressora, QWidget* parent)
    : TF_Single_Form(parent), porta_(portaImpressora) {
  setObjectName(QStringLiteral("F_ExpedicaoNovoDetalheImpressora"));
  setWindowTitle(tr("Impressora"));
  auto* corpo = new QVBoxLayout(Corpo);
  GroupBox1 = new QGroupBox(tr("Porta Impressora"), Corpo);
  corpo->addWidget(GroupBox1);
  auto* grupo = new QVBoxLayout(GroupBox1);
  ComboBox1 = new QComboBox(GroupBox1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  ComboBox1->setMinimumWidth(240);
  ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
                       QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")});
  // The machine's spooler queues, where the labels may go as well.
  ComboBox1->addItems(SpoolerCups::filas());
  // This runs before the signal is connected, so showing the caller's value does not write back
  // into it. A value that is not in the list still shows, since the combo is editable.
  ComboBox1->setCurrentText(porta_);
  grupo->addWidget(ComboBox1);
  // Every edit, including each typed character, replaces the caller's string at once.
  connect(ComboBox1, &QComboBox::currentTextChanged, this, &TF_ExpedicaoNovoDetalheImpressora::ComboBox1Change);
}

void TF_ExpedicaoNovoDetalheImpressora::ComboBox1Change(const QString& texto) { porta_ = texto; }

void TF_ExpedicaoNovoDetalheImpressora::closeEvent(QCloseEvent* e) {
  // This runs on every close, whether or not the text changed.
  ParametrosEstacao::gravarPortaImpressora(porta_);
  TF_Single_Form::closeEvent(e);
}
