#pragma once

// Reads the barcodes of a picture with zbarimg, as a scanner at the customer's would.
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

inline bool temZbar() { return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(); }

// The data of every barcode found, sorted.
inline QStringList lerCodigos(const QImage& imagem) {
  QTemporaryDir pasta;
  const QString png = pasta.filePath(QStringLiteral("etiqueta.png"));
  if (!imagem.save(png, "PNG")) return {QStringLiteral("(imagem não gravada)")};
  QProcess zbar;
  zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
  zbar.waitForFinished(30000);
  QStringList codigos = QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  codigos.sort();
  return codigos;
}
