/*
 * Builds the frame every window shares and routes keys to it. The constructor stacks the tool
 * strip above the client area with no margins and installs the window as an application-wide event
 * filter. eventFilter then hands each key press aimed at a control of this visible window to
 * FormKeyPress once, and a true result swallows the key. The item helpers add popup actions whose
 * shortcuts work anywhere in the window, and the first show centres the window on its screen.
 */
#include "C_Global_Form.h"

#include "EnterComoTab.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

TF_Global_Form::TF_Global_Form(QWidget* parent, Familia familia) : QDialog(parent), familia_(familia) {
  setWindowTitle(tr("<Inserir um Título>"));
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->setSpacing(0);
  // The strip's style follows the family: Cinco gives the "5" style, Classica the classic one.
  Panel_ToolBar = new BarraFerramentas(familia == Familia::Cinco ? BarraFerramentas::Estilo::Cinco : BarraFerramentas::Estilo::Classico, this);
  coluna->addWidget(Panel_ToolBar);
  Corpo = new QWidget(this);
  Corpo->setObjectName(QStringLiteral("Corpo"));
  // Stretch 1 gives the client area all the height the strip does not take.
  coluna->addWidget(Corpo, 1);
  // Key preview: the application hands this window every key before the control gets it.
  qApp->installEventFilter(this);
}

bool TF_Global_Form::FormKeyPress(QKeyEvent*) { return false; }

bool TF_Global_Form::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress || !isVisible() || !objeto->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(objeto);
  if (w->window() != this) return false;
  // Only the first delivery of a key (to the focused control): a key a control ignores
  // travels on to its parents and must not be handled twice.
  QWidget* foco = QApplication::focusWidget();
  // With no focused control the key is delivered to the window itself, and that delivery is then
  // the one that counts.
  if (w != foco && !(foco == nullptr && w == this)) return false;
  return FormKeyPress(static_cast<QKeyEvent*>(evento));
}

void TF_Global_Form::showEvent(QShowEvent* e) {
  if (!centralizada_) {
    centralizada_ = true;
    // Centring happens on the first show only. Moving by the usable screen centre minus the
    // window's own centre puts the window's middle on the screen's middle.
    if (const QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(e);
}

QAction* TF_Global_Form::item(QMenu* menu, const QString& nome, const QString& texto, const QKeySequence& atalho) {
  QAction* a = menu->addAction(texto);
  a->setObjectName(nome);
  if (!atalho.isEmpty()) {
    a->setShortcut(atalho);
    a->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window itself lets its shortcut fire while the menu is closed.
    addAction(a);
  }
  return a;
}

QAction* TF_Global_Form::itemEspelho(QMenu* menu, const QString& nome, QToolButton* botao, const QKeySequence& atalho) {
  QAction* a = item(menu, nome, botao->text(), atalho);
  connect(a, &QAction::triggered, botao, &QToolButton::click);
  return a;
}

void TF_Global_Form::usarMenuContexto(QMenu* menu) {
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint& p) { menu->popup(mapToGlobal(p)); });
}

void TF_Global_Form::proximoControle() { enter::proximoControle(this); }
