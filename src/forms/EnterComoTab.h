#pragma once

class QKeyEvent;
class QWidget;

// Enter moves on, as Tab does: operators keep their hands on the keypad and scanners end
// every code with Enter. Each family of windows asks for it in its own way.
namespace enter {

enum class Modo {
  Simples,       // a grid moves to its next column (wrapping), anything else to the next control
  RespeitaMemo,  // the same, but a multi-line memo keeps Enter for its line breaks
  Sempre,        // always the next control, grid or not
};

bool ehEnter(const QKeyEvent* e);
// Handles Enter for the window; true when the key was used. Buttons keep their Enter.
bool tratar(QWidget* janela, QKeyEvent* e, Modo modo);
// Moves the focus to the next control of the window in tab order.
void proximoControle(QWidget* janela);

}  // namespace enter
