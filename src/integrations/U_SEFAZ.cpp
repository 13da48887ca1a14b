/*
 * Runs a CNPJ registry query and lets the operator settle the record's address. ConsultaCNPJ hands
 * the query to ConsultaCadastroSefaz and copies its code and record into Resultado and
 * XMLCadastro. B_ProsseguirClick runs the query for the chosen state and looks the record's CEP up
 * through the owned TF_CEP; for results 0, 1 or 3 it shows the address choice. B_ConfirmarClick
 * copies the postal address into XMLCadastro when that option was offered and picked. The query's
 * progress texts appear in lblProgresso.
 */
#include "U_SEFAZ.h"

#include "U_CEP.h"
#include "base/Operador.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// There are 27 state codes in alphabetical order; the combo starts on the first, so a new window
// queries AC unless the operator picks another.
const QStringList kUFs = {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
                          QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
                          QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
                          QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
                          QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
                          QStringLiteral("SP"), QStringLiteral("TO")};

// Builds a two-line address, and the number and its comma are dropped when the number is empty.
// Example: "Rua A", "10", "Centro", "X", "SP", "12345678" gives "Rua A, 10 - Centro" then "X/SP -
// CEP 12345678".
QString endereco(const QString& logradouro, const QString& numero, const QString& bairro, const QString& cidade, const QString& uf,
                 const QString& cep) {
  QString t = logradouro;
  if (!numero.isEmpty()) t += QStringLiteral(", ") + numero;
  return t + QStringLiteral(" - ") + bairro + u'\n' + cidade + u'/' + uf + QStringLiteral(" - CEP ") + cep;
}

}  // namespace

TF_SEFAZ::TF_SEFAZ(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_SEFAZ"));
  setWindowTitle(tr("Consulta Cadastro"));
  // One CEP dialog serves the window's whole life; mostrarEnderecos and B_ConfirmarClick read its
  // Dados.
  F_CEP = new TF_CEP(this);
  edtTipoDocumento = new QLineEdit(QStringLiteral("CNPJ"), this);
  edtTipoDocumento->setReadOnly(true);
  edtDocumento = new QLineEdit(this);
  edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
  edtDocumento->setReadOnly(true);
  cbUF = new QComboBox(this);
  cbUF->setObjectName(QStringLiteral("cbUF"));
  cbUF->addItems(kUFs);
  cbUF->setEditable(false);  // typing picks nothing
  B_Prosseguir = new QToolButton(this);
  B_Prosseguir->setObjectName(QStringLiteral("B_Prosseguir"));
  B_Prosseguir->setText(tr("&Prosseguir"));
  B_Confirmar = new QToolButton(this);
  B_Confirmar->setObjectName(QStringLiteral("B_Confirmar"));
  B_Confirmar->setText(tr("C&onfirmar"));
  B_Confirmar->setEnabled(false);
  connect(B_Prosseguir, &QToolButton::clicked, this, &TF_SEFAZ::B_ProsseguirClick);
  connect(B_Confirmar, &QToolButton::clicked, this, &TF_SEFAZ::B_ConfirmarClick);
  lblProgresso = new QLabel(this);
  lblProgresso->setTextFormat(Qt::PlainText);
  connect(&consulta_, &ConsultaCadastroSefaz::progresso, this, [this](const QString& t) {
    lblProgresso->setText(t);
    // Events are pumped only while the window is shown, so ConsultaCNPJ on a hidden window just
    // sets the label; user input stays queued, so Prosseguir cannot run again mid-query.
    if (isVisible()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });

  pnlEndereco = new QGroupBox(tr("Endereço"), this);
  lblEscolha = new QLabel(tr("Escolha o endereço e clique em \"Confirmar\"."), pnlEndereco);
  rbEnderecoSefaz = new QRadioButton(pnlEndereco);
  rbEnderecoSefaz->setObjectName(QStringLiteral("rbEnderecoSefaz"));
  rbEnderecoCep = new QRadioButton(pnlEndereco);
  rbEnderecoCep->setObjectName(QStringLiteral("rbEnderecoCep"));
  auto* le = new QVBoxLayout(pnlEndereco);
  le->addWidget(lblEscolha);
  le->addWidget(rbEnderecoSefaz);
  le->addWidget(rbEnderecoCep);
  pnlEndereco->hide();

  auto* campos = new QFormLayout;
  campos->addRow(tr("Documento"), edtTipoDocumento);
  campos->addRow(QString(), edtDocumento);
  campos->addRow(tr("UF"), cbUF);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(B_Prosseguir);
  botoes->addWidget(B_Confirmar);
  botoes->addStretch();
  auto* l = new QVBoxLayout(this);
  l->addLayout(campos);
  l->addLayout(botoes);
  l->addWidget(lblProgresso);
  l->addWidget(pnlEndereco);
  l->addStretch();
  resize(560, 200);
}

// Works without showing the window. TipoDocumento is always CNPJ, and XMLCadastro is copied from
// the query after it returns, replacing any address picked before.
int TF_SEFAZ::ConsultaCNPJ(int codigoEmpresa, const QString& CNPJ, const QString& UF) {
  CodigoEmpresa = codigoEmpresa;
  Documento = CNPJ;
  TipoDocumento = tdCNPJ;
  edtDocumento->setText(CNPJ);
  Resultado = consulta_.ConsultaCNPJ(codigoEmpresa, CNPJ, UF);
  XMLCadastro = consulta_.XMLCadastro;
  return Resultado;
}

int TF_SEFAZ::ConsultaNovoCNPJ(int codigoEmpresa, const QString& CNPJ, QWidget* parent) {
  TF_SEFAZ janela(parent);
  janela.CodigoEmpresa = codigoEmpresa;
  janela.Documento = CNPJ;
  janela.edtDocumento->setText(CNPJ);
  // Resultado keeps its initial -1 when the operator closes the window before any Prosseguir.
  janela.exec();
  return janela.Resultado;
}

void TF_SEFAZ::B_ProsseguirClick() {
  // Clears a previous attempt's panel and choice first, so Confirmar cannot apply an address found
  // for an earlier state.
  pnlEndereco->hide();
  B_Confirmar->setEnabled(false);
  cepOferecido_ = false;
  ConsultaCNPJ(CodigoEmpresa, Documento, cbUF->currentText());
  bool comCep = false;
  // Only registry answers 0 or 1 that carry a CEP are checked against the postal service; a CEP
  // not found turns the result into 3, and any other failure turns it into 9.
  if ((Resultado == 0 || Resultado == 1) && !XMLCadastro.CEP.isEmpty()) {
    const int cep = F_CEP->Consulta(XMLCadastro.CEP);
    if (cep == ConsultaCep::NaoEncontrado) {
      Operador::informacao(tr("CEP não encontrado!"));
      Resultado = 3;
    } else if (cep != ConsultaCep::Encontrado) {
      Operador::informacao(tr("Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente consultar "
                              "novamente."));
      Resultado = 9;
    } else {
      comCep = true;
    }
  }
  // Result 3 still offers the registry address, without the postal option; any other code leads to
  // the new-query question.
  if (Resultado == 0 || Resultado == 1 || Resultado == 3) {
    mostrarEnderecos(comCep);
    return;
  }
  if (Operador::confirmar(tr("Deseja efetuar nova consulta?"))) {
    cbUF->setFocus();
  } else {
    // Declining closes the window with Resultado as it stands.
    reject();
  }
}

// The registry's address, and the postal service's when it knows the CEP; texts from the
// services are shown as they are, never as markup.
void TF_SEFAZ::mostrarEnderecos(bool comCep) {
  const TXMLCadastro& x = XMLCadastro;
  rbEnderecoSefaz->setText(tr("Sefaz: ") + endereco(x.Endereco, x.Numero, x.Bairro, x.Cidade, x.UF, x.CEP));
  // The registry address is preselected on every showing, which also unchecks a postal option left
  // checked from a previous run.
  rbEnderecoSefaz->setChecked(true);
  const TDadosCEP& d = F_CEP->Dados;
  // The postal text is emptied when it is not offered, so no earlier lookup's address stays on the
  // hidden button.
  rbEnderecoCep->setText(comCep ? tr("CEP: ") + endereco(d.Endereco, QString(), d.Bairro, d.Municipio, d.UF, d.CEP) : QString());
  rbEnderecoCep->setVisible(comCep);
  cepOferecido_ = comCep;
  lblEscolha->setVisible(comCep);
  pnlEndereco->show();
  B_Confirmar->setEnabled(true);
  adjustSize();
}

void TF_SEFAZ::B_ConfirmarClick() {
  if (cepOferecido_ && rbEnderecoCep->isChecked()) {
    const TDadosCEP& d = F_CEP->Dados;
    XMLCadastro.Endereco = d.Endereco;
    // The postal address has no house number, so the registry's number is cleared rather than kept
    // beside another street.
    XMLCadastro.Numero.clear();
    XMLCadastro.Bairro = d.Bairro;
    XMLCadastro.Cidade = d.Municipio;
    XMLCadastro.UF = d.UF;
    XMLCadastro.CEP = d.CEP;
  }
  // The window is accepted either way; with the registry option the record keeps the registry's
  // address.
  accept();
}
