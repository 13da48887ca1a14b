#include "GuardaLeitorTeclado.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariant>

GuardaLeitorTeclado::GuardaLeitorTeclado(QObject* campo, QObject* parent) : QObject(parent), campo_(campo) {
  TimerLeitorUSB_.setSingleShot(true);
  TimerLeitorUSB_.setInterval(kIntervalo);
  connect(&TimerLeitorUSB_, &QTimer::timeout, this, &GuardaLeitorTeclado::apagarCampo);
  campo_->installEventFilter(this);
}

bool GuardaLeitorTeclado::campoVazio() const { return campo_->property("text").toString().isEmpty(); }

void GuardaLeitorTeclado::apagarCampo() {
  if (permiteCodBarManual_) return;
  campo_->setProperty("text", QString());
  Q_EMIT campoApagado();
}

bool GuardaLeitorTeclado::teclaPressionada(QKeyEvent* tecla) {
  const auto mods = tecla->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (tecla->key() == Qt::Key_E && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
    if (permiteCodBarManual_) Q_EMIT entradaManualPedida();
    return true;
  }
  if (permiteCodBarManual_) return false;
  if (tecla->matches(QKeySequence::Paste) || tecla->matches(QKeySequence::Copy) || tecla->matches(QKeySequence::Cut)) {
    if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
    return true;
  }
  // Timed from the first keystroke of each code: once the station has taken a code and
  // emptied the field, the next code gets its own 620 ms, so a quick second scan is not
  // cut by the timer of the first.
  if (campoVazio() && TimerLeitorUSB_.isActive()) TimerLeitorUSB_.stop();
  if (!TimerLeitorUSB_.isActive()) TimerLeitorUSB_.start();
  return false;
}

bool GuardaLeitorTeclado::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto != campo_) return false;
  switch (evento->type()) {
    case QEvent::KeyPress:
      return teclaPressionada(static_cast<QKeyEvent*>(evento));
    case QEvent::ContextMenu:
      return true;  // the standard menu would offer Paste
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      // The middle button pastes the X11 selection.
      return !permiteCodBarManual_ && static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return !permiteCodBarManual_;
    default:
      return false;
  }
}
