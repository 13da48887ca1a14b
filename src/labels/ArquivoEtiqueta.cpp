/*
 * gravar ends every line with CR LF, encodes the text through ansi::codificar and writes it via
 * QSaveFile, so the previous file is replaced only when commit succeeds.
 */
#include "ArquivoEtiqueta.h"

#include "PaginaAnsi.h"
#include "devices/PastaConfiguracoes.h"

#include <QFile>
#include <QSaveFile>

QString ArquivoEtiqueta::caminho() { return PastaConfiguracoes::arquivo(QStringLiteral("etiqueta.txt")); }

bool ArquivoEtiqueta::gravar(const QStringList& linhas) {
  QSaveFile f(caminho());
  if (!f.open(QIODevice::WriteOnly)) return false;
  QString texto;
  for (const QString& l : linhas) texto += l + QStringLiteral("\r\n");
  f.write(ansi::codificar(texto));
  return f.commit();
}

void ArquivoEtiqueta::apagar() { QFile::remove(caminho()); }
