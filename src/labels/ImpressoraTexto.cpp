/*
 * Prints lines of text on the station's default printer through QPainter. It first requires a
 * graphical application object, then opens the default printer. Each line is drawn in a 10-point
 * fixed-width font, and a new page starts whenever the next baseline would pass the printable
 * height. Every failure is thrown as ErroImpressora on port TSPRN, with its stage: Preparar, Abrir
 * or Escrever.
 */
#include "ImpressoraTexto.h"

#include "ErroImpressora.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

const QString kPorta = QStringLiteral("TSPRN");

}  // namespace

void ImpressoraTexto::imprimir(const QStringList& linhas, const QString& titulo) {
  using Etapa = ErroImpressora::Etapa;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    throw ErroImpressora(Etapa::Preparar, kPorta, QStringLiteral("A impressora padrão só é alcançada com a interface gráfica"));
  }
  const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
  if (padrao.isNull()) throw ErroImpressora(Etapa::Abrir, kPorta, QStringLiteral("Nenhuma impressora padrão nesta estação"));
  QPrinter impressora(padrao);
  impressora.setDocName(titulo);
  QPainter pintor;
  if (!pintor.begin(&impressora)) {
    throw ErroImpressora(Etapa::Abrir, kPorta, QStringLiteral("A impressora padrão %1 não pôde ser aberta").arg(padrao.printerName()));
  }
  QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fonte.setPointSize(10);
  pintor.setFont(fonte);
  const QFontMetrics medidas(fonte, &impressora);
  // The printable height in device pixels at the printer's resolution, the same units as medidas,
  // which was built for this printer.
  const int altura = impressora.pageLayout().paintRectPixels(impressora.resolution()).height();
  int y = medidas.ascent();
  for (const QString& linha : linhas) {
    // The baseline is tested before each line is drawn. With ascent 40, line spacing 50 and height
    // 1000, baselines 40 to 990 fit (20 lines), and the 21st starts a page.
    if (y > altura) {
      impressora.newPage();
      y = medidas.ascent();
    }
    pintor.drawText(0, y, linha);
    y += medidas.lineSpacing();
  }
  // end() finishes the job; a printer left in its Error state counts as refused even when end()
  // succeeds.
  if (!pintor.end() || impressora.printerState() == QPrinter::Error) {
    throw ErroImpressora(Etapa::Escrever, kPorta, QStringLiteral("A impressora padrão %1 recusou a página").arg(padrao.printerName()));
  }
}
