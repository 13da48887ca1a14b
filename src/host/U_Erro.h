#pragma once

#include <QDialog>

class QPlainTextEdit;
class QToolButton;

// Where every exception that escapes an event of any window ends: a text the database
// makes readable from the raw message, the raw message kept for support staff, and both
// copied on request. The server's online accounting errors go to their own list instead.
class TF_Erro : public QDialog {
  Q_OBJECT

 public:
  explicit TF_Erro(QWidget* parent = nullptr);

  void Translate(const std::exception& e);
  // Shows a raw message as Translate() does (for callers holding only its text).
  void Translate(const QString& mensagem);

  QString sMensagemTecnica;
  QPlainTextEdit* Memo1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;

  // The text put on the clipboard by "Copiar informações técnicas".
  QString textoTecnico() const;

 public Q_SLOTS:
  void SpeedButton1Click();
  void Copiarinformaestcnicas1Click();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void ramoContabil();
};

extern TF_Erro* F_Erro;
