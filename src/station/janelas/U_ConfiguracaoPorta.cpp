/*
 * Builds a dialog of six combo boxes for one serial line's settings, seeded from a
 * ConfiguracaoPorta, and reads the choices back into a copy of that configuration. The static
 * editar does the whole round trip. It loads the stored settings for the line's component name
 * over the line's live ones and applies them to the line at once. It then runs the dialog modally
 * and, only when B_OKClick has set the confirmation flag, applies the result to the line and saves
 * it. Each enumerated choice is kept as an int in the item data, and configuracao() casts it back
 * to the Qt serial enum.
 */
#include "U_ConfiguracaoPorta.h"

#include "devices/PortaSerial.h"

#include <QComboBox>
#include <QFormLayout>

namespace {

// Fills a combo with labelled values stored as int item data and selects the one equal to atual.
// When atual matches no option the combo stays on its first item, which Qt selects on the first
// addItem, so configuracao() then reports that first value.
template <typename T>
QComboBox* combo(QWidget* pai, const QString& nome, const QList<QPair<QString, T>>& opcoes, T atual) {
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  for (const auto& [texto, valor] : opcoes) c->addItem(texto, QVariant::fromValue(static_cast<int>(valor)));
  // The data was stored as int, so the search key is cast the same way; a QVariant holding the
  // enum itself would not compare equal.
  const int i = c->findData(static_cast<int>(atual));
  if (i >= 0) c->setCurrentIndex(i);
  return c;
}

}  // namespace

TF_ConfiguracaoPorta::TF_ConfiguracaoPorta(const ConfiguracaoPorta& atual, QWidget* parent) : TFilter(parent), base_(atual) {
  setObjectName(QStringLiteral("F_ConfiguracaoPorta"));
  setWindowTitle(tr("Configuração da Porta"));
  auto* f = new QFormLayout(Corpo);

  cbPorta = new QComboBox(Corpo);
  cbPorta->setObjectName(QStringLiteral("cbPorta"));
  cbPorta->setEditable(true);  // a path such as /dev/ttyUSB0 is typed
  // COM1 to COM20 are only suggestions: on an editable combo setCurrentText shows the stored name
  // even when it is not in the list.
  for (int n = 1; n <= 20; ++n) cbPorta->addItem(QStringLiteral("COM%1").arg(n));
  cbPorta->setCurrentText(atual.porta);

  QList<QPair<QString, qint32>> bauds;
  // Each rate in kBaudsBalanca becomes an option labelled with its own number.
  for (qint32 b : kBaudsBalanca) bauds.append({QString::number(b), b});
  cbBaud = combo<qint32>(Corpo, QStringLiteral("cbBaud"), bauds, atual.baud);
  cbBitsDados = combo<QSerialPort::DataBits>(Corpo, QStringLiteral("cbBitsDados"),
                                             {{QStringLiteral("5"), QSerialPort::Data5},
                                              {QStringLiteral("6"), QSerialPort::Data6},
                                              {QStringLiteral("7"), QSerialPort::Data7},
                                              {QStringLiteral("8"), QSerialPort::Data8}},
                                             atual.bitsDados);
  cbParidade = combo<QSerialPort::Parity>(Corpo, QStringLiteral("cbParidade"),
                                          {{tr("Nenhuma"), QSerialPort::NoParity},
                                           {tr("Par"), QSerialPort::EvenParity},
                                           {tr("Ímpar"), QSerialPort::OddParity},
                                           {tr("Marca"), QSerialPort::MarkParity},
                                           {tr("Espaço"), QSerialPort::SpaceParity}},
                                          atual.paridade);
  cbBitsParada = combo<QSerialPort::StopBits>(Corpo, QStringLiteral("cbBitsParada"),
                                              {{QStringLiteral("1"), QSerialPort::OneStop},
                                               {QStringLiteral("1,5"), QSerialPort::OneAndHalfStop},
                                               {QStringLiteral("2"), QSerialPort::TwoStop}},
                                              atual.bitsParada);
  cbControleFluxo = combo<QSerialPort::FlowControl>(Corpo, QStringLiteral("cbControleFluxo"),
                                                    {{tr("Nenhum"), QSerialPort::NoFlowControl},
                                                     {tr("Hardware"), QSerialPort::HardwareControl},
                                                     {tr("Software"), QSerialPort::SoftwareControl}},
                                                    atual.controleFluxo);
  f->addRow(tr("Porta"), cbPorta);
  f->addRow(tr("Bits por segundo"), cbBaud);
  f->addRow(tr("Bits de dados"), cbBitsDados);
  f->addRow(tr("Paridade"), cbParidade);
  f->addRow(tr("Bits de parada"), cbBitsParada);
  f->addRow(tr("Controle de fluxo"), cbControleFluxo);
}

ConfiguracaoPorta TF_ConfiguracaoPorta::configuracao() const {
  // Starting from base_ keeps any setting the dialog does not show at the value the dialog was
  // opened with.
  ConfiguracaoPorta c = base_;
  // Trimmed so stray spaces typed into the editable port field do not reach the stored name.
  c.porta = cbPorta->currentText().trimmed();
  c.baud = cbBaud->currentData().toInt();
  c.bitsDados = static_cast<QSerialPort::DataBits>(cbBitsDados->currentData().toInt());
  c.paridade = static_cast<QSerialPort::Parity>(cbParidade->currentData().toInt());
  c.bitsParada = static_cast<QSerialPort::StopBits>(cbBitsParada->currentData().toInt());
  c.controleFluxo = static_cast<QSerialPort::FlowControl>(cbControleFluxo->currentData().toInt());
  return c;
}

void TF_ConfiguracaoPorta::B_OKClick() {
  // Set before the base handler runs; editar reads confirmada() only after exec returns. Cancela
  // never sets it, so a cancelled dialog makes editar return false and change nothing further.
  confirmada_ = true;
  TFilter::B_OKClick();
}

bool TF_ConfiguracaoPorta::editar(PortaSerial& porta, QWidget* parent) {
  // The line's live settings are passed as the starting point, and carregar reads the line's
  // stored section over them under its component name.
  const ConfiguracaoPorta atual = ConfiguracaoPorta::carregar(porta.nomeComponente(), porta.configuracao());
  // Applied before the dialog opens, so the line runs with the stored settings even if the
  // technician then cancels.
  porta.setConfiguracao(atual);
  TF_ConfiguracaoPorta dialogo(atual, parent);
  dialogo.exec();
  if (!dialogo.confirmada()) return false;
  porta.setConfiguracao(dialogo.configuracao());
  // Saved under the same component name it was loaded from, so the next editar starts from these
  // values.
  dialogo.configuracao().gravar(porta.nomeComponente());
  return true;
}
