#pragma once

#include "ConsultaClientesRomaneio.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QTextEdit;
class QToolButton;

// The check of a manifest's customers against the tax registry, shown as a table that
// fills row by row: green enabled, red blocked, black not checked. Every activation of
// the window runs the check again.
class TF_ExpedicaoNovoConsultaClienteSefaz : public QDialog {
  Q_OBJECT

 public:
  explicit TF_ExpedicaoNovoConsultaClienteSefaz(ConsultaClientesRomaneio& verificacao, QWidget* parent = nullptr);

  // Shows the window for the manifest when its orders ask for the check; the caller then
  // reads the outcome from the check.
  void gerenciaConsultaClienteSefaz(qint64 romaneio);
  // Runs the check, painting it.
  void executaConsultaSefaz();

  // The check before the loading station opens, shown in this window, orders not checked
  // released through the shipping login.
  static ConsultaClientesRomaneio::Apresentacao apresentacao(QWidget* parent);

  QLabel* lblRomaneio = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QTextEdit* Memo1 = nullptr;
  QToolButton* B_Fechar = nullptr;

 protected:
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void adicionarLinha(const QString& texto, ConsultaClientesRomaneio::Cor cor);

  ConsultaClientesRomaneio& verificacao_;
  bool agendada_ = false;
};
