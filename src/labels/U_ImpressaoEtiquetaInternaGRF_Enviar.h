#pragma once

#include "PacotesGrf.h"
#include "forms/C_Global_Form.h"

class QPlainTextEdit;
class QTableWidget;
class QToolButton;

// Sending the chosen graphics files to the printer, one by one, with a log line each: a
// file that fails keeps its tick, so sending again retries exactly the failed ones.
class TF_ImpressaoEtiquetaInternaGRF_Enviar : public TF_Global_Form {
  Q_OBJECT

 public:
  TF_ImpressaoEtiquetaInternaGRF_Enviar(const QString& porta, const QList<PacotesGrf::Arquivo>& arquivos, QWidget* parent = nullptr);

  QToolButton* btnConfirmar = nullptr;
  QToolButton* B_Sair = nullptr;
  QTableWidget* DBGrid1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

 public Q_SLOTS:
  void btnConfirmarClick();

 private:
  void mostrar();

  QString porta_;
  QList<PacotesGrf::Arquivo> arquivos_;
};
