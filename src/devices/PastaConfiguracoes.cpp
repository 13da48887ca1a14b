#include "PastaConfiguracoes.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

QString& pastaDefinida() {
  static QString pasta;
  return pasta;
}

QString pastaPadrao() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/CORVINEL");
}

}  // namespace

QString PastaConfiguracoes::caminho() {
  QString pasta = pastaDefinida().isEmpty() ? pastaPadrao() : pastaDefinida();
  if (!QDir(pasta).exists() && QDir().mkpath(pasta)) {
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  if (!pasta.endsWith(u'/')) pasta += u'/';
  return pasta;
}

void PastaConfiguracoes::definir(const QString& pasta) { pastaDefinida() = pasta; }

QString PastaConfiguracoes::arquivo(const QString& nome) { return caminho() + nome; }
