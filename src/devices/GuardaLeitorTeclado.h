#pragma once

#include <QObject>
#include <QTimer>

// Keeps codes in the code field coming from the scanner. A keyboard-style scanner types
// a whole code well within 620 ms; a person does not. Unless the operator may enter codes
// by hand, the field is wiped 620 ms after the first keystroke of a code (TimerLeitorUSB),
// and copying, pasting (keys, middle button, drag and drop) and the context menu are
// refused, the clipboard being emptied on the copy and paste keys.
// Works on any edit object with a "text" property; installed as its event filter.
class GuardaLeitorTeclado : public QObject {
  Q_OBJECT

 public:
  explicit GuardaLeitorTeclado(QObject* campo, QObject* parent = nullptr);

  void setPermiteCodBarManual(bool permite) { permiteCodBarManual_ = permite; }
  bool permiteCodBarManual() const { return permiteCodBarManual_; }

  static constexpr int kIntervalo = 620;

  bool eventFilter(QObject* objeto, QEvent* evento) override;

 Q_SIGNALS:
  // Ctrl+Shift+E by an operator who may enter codes: the window asks for the code.
  void entradaManualPedida();
  // The field was wiped because it was typed too slowly.
  void campoApagado();


 private:
  bool teclaPressionada(class QKeyEvent* tecla);
  void apagarCampo();
  bool campoVazio() const;

  QObject* campo_;
  QTimer TimerLeitorUSB_;
  bool permiteCodBarManual_ = false;
};
