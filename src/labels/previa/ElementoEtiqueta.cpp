/*
 * Draws one label field on a painter measured in printer dots, sizing text fonts and barcode
 * legends the way the printer scales them. desenhar measures the field with tamanho and turns the
 * painter about the field's origin. It then picks black ink, or white over an exclusive-or for a
 * reversed field. Last, it hands off to the text, barcode or box routine.
 */
#include "ElementoEtiqueta.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

// Heights of the printer's bitmap fonts in dots; a size asked of them is a multiple.
int alturaBitmap(char fonte) {
  switch (fonte) {
    case 'A': return 9;
    case 'B': return 11;
    case 'C': case 'D': return 18;
    case 'E': return 28;
    case 'F': return 26;
    case 'G': return 60;
    case 'H': return 21;
    default: return 0;
  }
}

// The gap in dots between the bars and their interpretation line. Both the size and the drawing
// use it, so the two agree.
constexpr int kFolgaLegenda = 4;

}  // namespace

QFont ElementoEtiqueta::fonteTexto() const {
  const int base = alturaBitmap(fonte);
  QFont f(base ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
  f.setStyleStrategy(QFont::NoAntialias);
  int h = altura;
  // Bitmap fonts scale in whole multiples, at least one. Font 'D' at altura 30 gives 30/18,
  // rounded to 2, so 36 dots.
  if (base) h = std::max(1, static_cast<int>(std::lround(static_cast<double>(altura) / base))) * base;
  f.setPixelSize(std::max(1, h));
  // A 0 from alturaBitmap means a scalable font, drawn bold in the proportional family.
  f.setBold(!base);
  // A width of its own narrows or widens the letters, as the printer's scalable font does.
  if (largura > 0 && !base) f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * largura / h)), 25, 400));
  return f;
}

QFont ElementoEtiqueta::fonteLegenda() const {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleStrategy(QFont::NoAntialias);
  // The legend grows with the module width: module 2 gives 18 pixels, and module 1 is held at 10.
  f.setPixelSize(std::max(10, 9 * modulo));
  return f;
}

QSize ElementoEtiqueta::tamanho() const {
  switch (tipo) {
    case Tipo::Texto: {
      const QFontMetrics m(fonteTexto());
      return {m.horizontalAdvance(texto), m.height()};
    }
    case Tipo::Barras: {
      // The legend adds its height plus the gap, whether it sits above or below the bars.
      const int legendaAltura = legenda ? QFontMetrics(fonteLegenda()).height() + kFolgaLegenda : 0;
      return {static_cast<int>(barras.modulos.size()) * modulo, alturaBarras + legendaAltura};
    }
    case Tipo::Caixa: return {larguraCaixa, alturaCaixa};
  }
  return {};
}

void ElementoEtiqueta::desenhar(QPainter& p) const {
  const QSize t = tamanho();
  p.save();
  // The origin is the top-left corner of the turned field.
  switch (orientacao) {
    // At 90° the field's height becomes its width on the label. So the painter first moves right
    // by the height to reach the turned corner.
    case 'R': p.translate(origem.x() + t.height(), origem.y()); p.rotate(90); break;
    case 'I': p.translate(origem.x() + t.width(), origem.y() + t.height()); p.rotate(180); break;
    case 'B': p.translate(origem.x(), origem.y() + t.width()); p.rotate(270); break;
    default: p.translate(origem); break;
  }
  // A reversed field is drawn white over an exclusive-or: white turns black and black white.
  QColor cor = Qt::black;
  if (reverso) {
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    cor = Qt::white;
  }
  switch (tipo) {
    case Tipo::Texto: desenharTexto(p, cor); break;
    case Tipo::Barras: desenharBarras(p, cor); break;
    case Tipo::Caixa: desenharCaixa(p, cor); break;
  }
  p.restore();
}

void ElementoEtiqueta::desenharTexto(QPainter& p, const QColor& cor) const {
  p.setFont(fonteTexto());
  p.setPen(cor);
  p.drawText(QPoint(0, QFontMetrics(p.font()).ascent()), texto);
}

void ElementoEtiqueta::desenharBarras(QPainter& p, const QColor& cor) const {
  const QFontMetrics m(fonteLegenda());
  // When the legend sits above, the bars move down by its height plus the gap; otherwise they
  // start at the top.
  const int topoBarras = legenda && legendaAcima ? m.height() + kFolgaLegenda : 0;
  for (qsizetype k = 0; k < barras.modulos.size(); ++k) {
    if (barras.modulos[k]) p.fillRect(static_cast<int>(k) * modulo, topoBarras, modulo, alturaBarras, cor);
  }
  if (!legenda) return;
  p.setFont(fonteLegenda());
  p.setPen(cor);
  const int largura = static_cast<int>(barras.modulos.size()) * modulo;
  const int y = legendaAcima ? 0 : alturaBarras + kFolgaLegenda;
  p.drawText(QRect(0, y, largura, m.height()), Qt::AlignHCenter | Qt::AlignTop, barras.texto);
}

void ElementoEtiqueta::desenharCaixa(QPainter& p, const QColor& corTinta) const {
  // A white box is white only on a plain field; on a reversed field it uses the exclusive-or ink
  // like any other field.
  const QColor cor = caixaBranca && !reverso ? QColor(Qt::white) : corTinta;
  // The border is never thicker than either side of the box.
  const int e = std::min({espessura, larguraCaixa, alturaCaixa});
  if (arredondamento > 0) {
    // Rounding 1 to 8: the corner's radius is that many eighths of the shorter side, halved.
    const double raio = std::min(larguraCaixa, alturaCaixa) * arredondamento / 16.0;
    QPainterPath fora, dentro;
    fora.addRoundedRect(QRectF(0, 0, larguraCaixa, alturaCaixa), raio, raio);
    dentro.addRoundedRect(QRectF(e, e, larguraCaixa - 2 * e, alturaCaixa - 2 * e), std::max(0.0, raio - e), std::max(0.0, raio - e));
    // When the two borders meet in the middle, the whole rounded shape is filled. Otherwise the
    // inner rounded rectangle is cut out of it.
    p.fillPath(2 * e >= std::min(larguraCaixa, alturaCaixa) ? fora : fora.subtracted(dentro), cor);
    return;
  }
  // A border that covers half of either side fills the box solid.
  if (2 * e >= larguraCaixa || 2 * e >= alturaCaixa) {
    p.fillRect(0, 0, larguraCaixa, alturaCaixa, cor);
    return;
  }
  // The top and bottom run the full width, and the sides fit between them. So no corner is painted
  // twice, which matters under exclusive-or, where a second pass would undo the first.
  p.fillRect(0, 0, larguraCaixa, e, cor);
  p.fillRect(0, alturaCaixa - e, larguraCaixa, e, cor);
  p.fillRect(0, e, e, alturaCaixa - 2 * e, cor);
  p.fillRect(larguraCaixa - e, e, e, alturaCaixa - 2 * e, cor);
}
