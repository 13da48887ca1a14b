#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QStringList>

// A picture of what a label program prints, for whoever maintains layouts: one image
// per label (^XA … ^XZ), one pixel per printer dot at the given resolution. Draws text
// fields (^A, ^CF; the printer's fonts are stood in for by DejaVu), Code 128, EAN-13
// and Interleaved 2 of 5 barcodes (^BC, ^BE, ^B2 with ^BY), boxes and lines (^GB),
// reversed fields (^FR), hexadecimal escapes (^FH), the character set (^CI), the label's
// width, length and home (^PW, ^LL, ^LH). Any other command is listed and skipped.
class PreviaZpl {
 public:
  explicit PreviaZpl(int dpi = 203) : dpi_(dpi) {}

  QList<QImage> desenhar(const QByteArray& programa);

  // The commands met that the picture leaves out, each once, in order ("^FT", "~JA").
  const QStringList& naoReconhecidos() const { return naoReconhecidos_; }
  // Fields whose barcode data could not be encoded, with zint's reason.
  const QStringList& avisos() const { return avisos_; }

 private:
  int dpi_;
  QStringList naoReconhecidos_;
  QStringList avisos_;
};
