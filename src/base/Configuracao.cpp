#include "Configuracao.h"

#include "CriacaoPrivada.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace configuracao {

namespace {

QString arquivoEstacao() { return pastaEstacao() + QStringLiteral("/expedicao.conf"); }

// The configuration delivered with the installation, beside the executable.
QString arquivoEntregue() { return QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao.conf"); }

}  // namespace

QString pastaEstacao() {
  QString pasta = qEnvironmentVariable("EXPEDICAO_CONFIG");
  if (pasta.isEmpty()) {
    pasta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/expedicao");
  }
  const CriacaoPrivada privada;
  QDir().mkpath(pasta);
  return pasta;
}

QVariant valor(const QString& chave, const QVariant& padrao) {
  QSettings estacao(arquivoEstacao(), QSettings::IniFormat);
  if (estacao.contains(chave)) return estacao.value(chave);
  QSettings entregue(arquivoEntregue(), QSettings::IniFormat);
  return entregue.value(chave, padrao);
}

void gravar(const QString& chave, const QVariant& v) {
  // The file holds the application role's password. QSettings writes a temporary file
  // beside it and renames it over the old one; the mask makes that temporary file the
  // owner's alone from its first byte, and the rename keeps it so.
  const CriacaoPrivada privada;
  QSettings estacao(arquivoEstacao(), QSettings::IniFormat);
  estacao.setValue(chave, v);
  estacao.sync();
  if (estacao.status() != QSettings::NoError) {
    throw std::runtime_error(QStringLiteral("Não foi possível gravar as configurações da estação em %1").arg(arquivoEstacao()).toStdString());
  }
  // A file made by an older version, readable by others, is closed now.
  QFile::setPermissions(arquivoEstacao(), QFile::ReadOwner | QFile::WriteOwner);
}

QString senhaPapel() { return valor(QStringLiteral("banco/senha_papel")).toString(); }

void gravarSenhaPapel(const QString& senha) { gravar(QStringLiteral("banco/senha_papel"), senha); }

}  // namespace configuracao
