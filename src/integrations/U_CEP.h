#pragma once

#include "ConsultaCep.h"

#include <QDialog>

class QLineEdit;
class QMenu;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QToolButton;

// "Pesquisa CEP": looks a postal code up for the registry window, or lets the operator
// search addresses by street, district, town and state and pick one.
class TF_CEP : public QDialog {
  Q_OBJECT

 public:
  explicit TF_CEP(QWidget* parent = nullptr, IKVXCep servico = IKVXCep());

  // 0 found (the address in Dados), -1 not found, 9 the service failed.
  int Consulta(const QString& pCEP) { return consulta_.Consulta(pCEP); }
  // Shows the search; the chosen row's CEP looked up on OK, -2 on Cancel.
  int Pesquisa();

  ConsultaCep consulta_;
  TDadosCEP& Dados = consulta_.Dados;

  QLineEdit* edtMunic = nullptr;
  QLineEdit* edtUf = nullptr;
  QLineEdit* edtEnd = nullptr;
  QLineEdit* edtBairro = nullptr;
  QSpinBox* spnLimite = nullptr;
  QToolButton* B_OK = nullptr;
  QToolButton* B_Cancela = nullptr;
  QToolButton* B_Localiza = nullptr;
  QTableView* DBGrid1 = nullptr;
  QStandardItemModel* mdCep = nullptr;
  QMenu* PopupMenu1 = nullptr;

 public Q_SLOTS:
  // The service's failure is not caught here: it reaches the error window.
  void B_LocalizaClick();
  void B_OKClick();
  void B_CancelaClick();

 private:
  int resultado_ = ConsultaCep::Cancelado;
};
