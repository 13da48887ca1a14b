#pragma once

#include "ConsultaCadastroSefaz.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TF_CEP;

// "Consulta Cadastro": one registry query. Used on its own, an operator picks the state,
// proceeds, and chooses between the registry's address and the postal service's for
// the CEP the registry gave; "Confirmar" keeps the choice in the record.
class TF_SEFAZ : public QDialog {
  Q_OBJECT

 public:
  explicit TF_SEFAZ(QWidget* parent = nullptr);

  int ConsultaCNPJ(int codigoEmpresa, const QString& CNPJ, const QString& UF);
  // Opens the window for a CNPJ and returns its result: 0, 1 (registry), 3 (CEP not
  // found), 9 (no answer), -1 (no registration), as the query left it.
  static int ConsultaNovoCNPJ(int codigoEmpresa, const QString& CNPJ, QWidget* parent = nullptr);

  int CodigoEmpresa = 0;
  TTipoDocumentoConsulta TipoDocumento = tdCNPJ;
  QString Documento;
  int Resultado = -1;
  TXMLCadastro XMLCadastro;
  ConsultaCadastroSefaz consulta_;
  TF_CEP* F_CEP = nullptr;

  QLineEdit* edtTipoDocumento = nullptr;
  QLineEdit* edtDocumento = nullptr;
  QComboBox* cbUF = nullptr;
  QToolButton* B_Prosseguir = nullptr;
  QToolButton* B_Confirmar = nullptr;
  QLabel* lblProgresso = nullptr;
  QGroupBox* pnlEndereco = nullptr;
  QLabel* lblEscolha = nullptr;
  QRadioButton* rbEnderecoSefaz = nullptr;
  QRadioButton* rbEnderecoCep = nullptr;

 public Q_SLOTS:
  void B_ProsseguirClick();
  void B_ConfirmarClick();

 private:
  void mostrarEnderecos(bool comCep);
  bool cepOferecido_ = false;
};
