/*
 * Builds the module's top strip as a column of three fixed-height parts: a 5-pixel spacer, the
 * button row and a 3-pixel bottom line. One style sheet, matched on object names, styles all of
 * them. It also provides the navy selection colours the grids share. Buttons, dividers and spaces
 * are always inserted before the row's last item, which starts as a stretch. They therefore appear
 * in the order added and stay packed to the left.
 */
#include "BarraFerramentas.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace aparencia {

QColor azulMarinho() { return QColor(0, 0, 128); }

// Only the Active and Inactive groups are set, so a grid keeps its dark selection when its window
// loses the focus; the Disabled group keeps the style's colours.
void aplicarSelecaoEscura(QWidget* grade) {
  QPalette p = grade->palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(g, QPalette::Highlight, azulMarinho());
    p.setColor(g, QPalette::HighlightedText, Qt::white);
  }
  grade->setPalette(p);
}

}  // namespace aparencia

namespace {

// Flat until the pointer is over them, as the plant's speed buttons were.
const char* const kFolhaEstilo = R"(
QFrame#Panel_ToolBar { background: white; border: none; }
QWidget#Panel_TopToolBar, QWidget#ToolBar1 { background: white; }
QFrame#Bevel_Panel { background: white; border: none; border-bottom: 1px solid #a0a0a0; }
QFrame#Divisor { background: #c8c8c8; }
QToolButton { color: #000080; font-weight: bold; background: white; border: 1px solid transparent; border-radius: 2px; padding: 1px 4px; }
QToolButton:hover { background: #e8eef9; border-color: #9fb4dc; }
QToolButton:pressed { background: #d0dcf2; }
QToolButton:disabled { color: #a0a0a0; }
)";

constexpr int kAlturaBotaoClassico = 26;
constexpr int kAlturaBotaoCinco = 44;
constexpr int kLarguraBotao = 70;

}  // namespace

BarraFerramentas::BarraFerramentas(Estilo estilo, QWidget* parent) : QFrame(parent), estilo_(estilo) {
  setObjectName(QStringLiteral("Panel_ToolBar"));
  // The sheet selects by object name, so the names given below must match it exactly.
  setStyleSheet(QString::fromLatin1(kFolhaEstilo));
  // Lets the sheet's white background be painted on this frame.
  setAttribute(Qt::WA_StyledBackground);
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->setSpacing(0);

  Panel_TopToolBar = new QWidget(this);
  Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
  Panel_TopToolBar->setFixedHeight(5);
  coluna->addWidget(Panel_TopToolBar);

  ToolBar1 = new QWidget(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setAttribute(Qt::WA_StyledBackground);
  const int altura = estilo == Estilo::Cinco ? kAlturaBotaoCinco : kAlturaBotaoClassico;
  // The row is 4 pixels taller than a button, leaving room for the button's border.
  ToolBar1->setFixedHeight(altura + 4);
  botoes_ = new QHBoxLayout(ToolBar1);
  botoes_->setContentsMargins(4, 0, 4, 0);
  botoes_->setSpacing(1);
  // This stretch stays the last item of the row; every insertion goes at count() - 1, just before
  // it.
  botoes_->addStretch(1);
  coluna->addWidget(ToolBar1);

  Bevel_Panel = new QFrame(this);
  Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
  Bevel_Panel->setFixedHeight(3);
  coluna->addWidget(Bevel_Panel);
  // The strip's height is the sum of its parts: classic 5 + 26 + 4 + 3 = 38, the "5" family 5 + 44
  // + 4 + 3 = 56.
  setFixedHeight(5 + altura + 4 + 3);
}

QToolButton* BarraFerramentas::adicionarBotao(const QString& nome, const QString& texto, const QString& dica,
                                              QStyle::StandardPixmap glifo) {
  auto* b = new QToolButton(ToolBar1);
  b->setObjectName(nome);
  b->setText(texto);
  b->setToolTip(dica);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  const int altura = estilo_ == Estilo::Cinco ? kAlturaBotaoCinco : kAlturaBotaoClassico;
  b->setMinimumSize(kLarguraBotao, altura);
  b->setMaximumHeight(altura);
  // SP_CustomBase is the default and means no glyph, giving a text-only button.
  if (glifo != QStyle::SP_CustomBase) {
    b->setIcon(style()->standardIcon(glifo));
    b->setIconSize(estilo_ == Estilo::Cinco ? QSize(20, 20) : QSize(16, 16));
    b->setToolButtonStyle(estilo_ == Estilo::Cinco ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
  } else {
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
  botoes_->insertWidget(botoes_->count() - 1, b);
  return b;
}

void BarraFerramentas::adicionarDivisor() {
  auto* d = new QFrame(ToolBar1);
  d->setObjectName(QStringLiteral("Divisor"));
  // The divider is shorter than a button, 44 - 8 = 36 or 26 - 6 = 20 pixels, with 4 pixels of
  // spacing on each side.
  d->setFixedSize(1, estilo_ == Estilo::Cinco ? kAlturaBotaoCinco - 8 : kAlturaBotaoClassico - 6);
  botoes_->insertSpacing(botoes_->count() - 1, 4);
  botoes_->insertWidget(botoes_->count() - 1, d);
  botoes_->insertSpacing(botoes_->count() - 1, 4);
}

void BarraFerramentas::adicionarEspaco() {
  // The trailing stretch keeps the buttons to the left; after a space it yields to it.
  botoes_->insertStretch(botoes_->count() - 1, 1);
  // After the insert, count() - 1 is still the original trailing stretch. With its factor at 0,
  // all free room goes to the new stretch: for A, space, B, A sits at the left and B at the right
  // end.
  botoes_->setStretch(botoes_->count() - 1, 0);
}
