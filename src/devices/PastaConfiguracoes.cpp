/*
 * A folder set by definir() overrides configuracao::pastaEstacao() for the rest of the process,
 * and every file path is built from that folder.
 */
#include "PastaConfiguracoes.h"

#include "Configuracao.h"

#include <QDir>

namespace {

QString& pastaDefinida() {
  static QString pasta;
  return pasta;
}

}  // namespace

QString PastaConfiguracoes::caminho() {
  QString pasta = pastaDefinida().isEmpty() ? configuracao::pastaEstacao() : pastaDefinida();
  // mkpath runs on every call, so a folder removed meanwhile is created again before any file path
  // is returned.
  QDir().mkpath(pasta);
  if (!pasta.endsWith(u'/')) pasta += u'/';
  return pasta;
}

void PastaConfiguracoes::definir(const QString& pasta) { pastaDefinida() = pasta; }

QString PastaConfiguracoes::arquivo(const QString& nome) { return caminho() + nome; }
