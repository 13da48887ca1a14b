/*
 * Draws a label as three copies of its text: the highlight colour at the top-left, the shadow
 * colour offset down and right by the sum of both depths, and the text colour in between, offset
 * by the highlight depth. Every setter that changes the text, style or a depth, and every font
 * change, refits the widget to sizeHint when auto-size is on and then repaints.
 */
#include "Label3D.h"

#include <QEvent>
#include <QPainter>

Label3D::Label3D(const QString& texto, QWidget* parent) : QWidget(parent) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, Qt::gray);
  setPalette(p);
  setText(texto);
}

void Label3D::setText(const QString& texto) {
  // Text longer than 512 characters is cut to its first 512.
  texto_ = texto.left(512);
  ajustarTamanho();
  update();
}

void Label3D::setStyle(Estilo estilo) {
  if (estilo == estilo_) return;
  // Raised and lowered, or lowered and floating, light the text from opposite sides.
  const bool troca = (estilo_ == Estilo::Raised && estilo == Estilo::Lowered) ||
                     (estilo_ == Estilo::Lowered && estilo == Estilo::Raised) ||
                     (estilo_ == Estilo::Lowered && estilo == Estilo::Floating) ||
                     (estilo_ == Estilo::Floating && estilo == Estilo::Lowered);
  // The colours are swapped relative to the current style, so claro_ and sombra_ always hold the
  // colours for the style in force; raised to floating keeps them.
  if (troca) std::swap(claro_, sombra_);
  estilo_ = estilo;
  // Floating puts the text at the top-left, with its shadow 5 pixels down and right and no
  // highlight; raised and lowered use one pixel of each.
  profundidadeSombra_ = estilo == Estilo::Floating ? 5 : 1;
  profundidadeClara_ = estilo == Estilo::Floating ? 0 : 1;
  ajustarTamanho();
  update();
}

void Label3D::setDepthHigh(int d) {
  profundidadeClara_ = std::max(0, d);
  ajustarTamanho();
  update();
}

void Label3D::setDepthShadow(int d) {
  profundidadeSombra_ = std::max(0, d);
  ajustarTamanho();
  update();
}

void Label3D::setAutoSize(bool a) {
  autoSize_ = a;
  ajustarTamanho();
}

QSize Label3D::sizeHint() const {
  const QSize texto = fontMetrics().size(Qt::TextShowMnemonic, texto_);
  // The text size as drawn with mnemonics, plus the shadow depth on each axis; the highlight depth
  // is not added.
  return texto + QSize(profundidadeSombra_, profundidadeSombra_);
}

void Label3D::ajustarTamanho() {
  if (!autoSize_) return;
  const QSize novo = sizeHint();
  if (alinhamento_ & Qt::AlignRight) {
    const int direita = geometry().right();
    // A right-aligned label keeps its right edge: with the right edge at 99 and a new width of 40,
    // the left edge moves to 60.
    setGeometry(direita - novo.width() + 1, y(), novo.width(), novo.height());
  } else {
    resize(novo);
  }
}

void Label3D::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange) ajustarTamanho();
  QWidget::changeEvent(e);
}

void Label3D::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A transparent label paints no background, so its parent shows through.
  if (!transparente_) p.fillRect(rect(), palette().window());
  const int soma = profundidadeClara_ + profundidadeSombra_;
  const QRect base = rect().adjusted(0, 0, -soma, -soma);
  const int flags = static_cast<int>(alinhamento_) | Qt::TextShowMnemonic;
  p.setPen(claro_);
  p.drawText(base, flags, texto_);
  p.setPen(sombra_);
  p.drawText(base.translated(soma, soma), flags, texto_);
  p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Disabled, QPalette::WindowText));
  p.drawText(base.translated(soma - profundidadeSombra_, soma - profundidadeSombra_), flags, texto_);
}
