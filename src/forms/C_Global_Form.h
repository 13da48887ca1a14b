#pragma once

#include "BarraFerramentas.h"

#include <QDialog>
#include <QKeySequence>

class QMenu;
class QToolButton;

// The frame of every window of the module: the white tool strip across the top and the
// client area below it (Corpo), where each screen lays out its components. The window
// sees every key pressed in its controls before they do (FormKeyPress), which is how the
// families give Enter and Esc their meaning.
class TF_Global_Form : public QDialog {
  Q_OBJECT

 public:
  enum class Familia { Classica, Cinco };

  explicit TF_Global_Form(QWidget* parent = nullptr, Familia familia = Familia::Classica);

  Familia familia() const { return familia_; }

  BarraFerramentas* Panel_ToolBar = nullptr;
  QWidget* Corpo = nullptr;

 protected:
  // Key preview: true when the window used the key. Screens that override it call the
  // inherited handler first.
  virtual bool FormKeyPress(QKeyEvent* e);

  // A popup item that mirrors a toolbar button: its caption, a click on it, and its
  // shortcut acting anywhere in the window.
  QAction* itemEspelho(QMenu* menu, const QString& nome, QToolButton* botao, const QKeySequence& atalho = {});
  // A popup item of its own, with its shortcut acting anywhere in the window.
  QAction* item(QMenu* menu, const QString& nome, const QString& texto, const QKeySequence& atalho = {});
  // The menu a right click on the window opens.
  void usarMenuContexto(QMenu* menu);
  // Moves the focus to the next control in tab order.
  void proximoControle();

  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* e) override;

 private:
  Familia familia_;
  bool centralizada_ = false;
};
