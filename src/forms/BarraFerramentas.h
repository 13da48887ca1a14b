#pragma once

#include <QFrame>
#include <QStyle>

class QHBoxLayout;
class QToolButton;

// The strip every window of the module carries across its top (Panel_ToolBar): white,
// a thin spacer above (Panel_TopToolBar), the tool bar with flat, bold, navy buttons
// (ToolBar1) and a line below (Bevel_Panel). The classic family draws a button's glyph
// beside its caption, the "5" family above it.
class BarraFerramentas : public QFrame {
  Q_OBJECT

 public:
  enum class Estilo { Classico, Cinco };

  explicit BarraFerramentas(Estilo estilo, QWidget* parent = nullptr);

  // A speed button: flat, never takes the focus (the operator's field keeps it).
  QToolButton* adicionarBotao(const QString& nome, const QString& texto, const QString& dica,
                              QStyle::StandardPixmap glifo = QStyle::SP_CustomBase);
  // A thin vertical divider between groups of buttons.
  void adicionarDivisor();
  // Pushes the following buttons to the right end.
  void adicionarEspaco();

  Estilo estilo() const { return estilo_; }

  QWidget* Panel_TopToolBar = nullptr;
  QWidget* ToolBar1 = nullptr;
  QFrame* Bevel_Panel = nullptr;

 private:
  Estilo estilo_;
  QHBoxLayout* botoes_ = nullptr;
};

// The colours and fonts the module's windows share.
namespace aparencia {
QColor azulMarinho();
// Rows of a grid selected: white on dark blue.
void aplicarSelecaoEscura(QWidget* grade);
}  // namespace aparencia
