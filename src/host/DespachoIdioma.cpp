/*
 * Keeps every translator it installed in tradutores_, so a change of language, or destruction,
 * removes exactly those from the application before deleting them; translators installed elsewhere
 * are left alone.
 */
#include "DespachoIdioma.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

DespachoIdioma::DespachoIdioma(QObject* parent) : QObject(parent) {}

DespachoIdioma::~DespachoIdioma() { remover(); }

void DespachoIdioma::remover() {
  for (QTranslator* t : tradutores_) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  tradutores_.clear();
}

void DespachoIdioma::setIdiomaAtivo(int idioma) {
  // Out-of-range values fall back to Portuguese, e.g. 0 or 4 both select 1.
  if (idioma < 1 || idioma > 3) idioma = 1;
  remover();
  static const char* const sufixos[] = {"pt_BR", "es", "en"};
  const QString sufixo = QString::fromLatin1(sufixos[idioma - 1]);
  auto carregar = [&](const QString& nome, const QString& pasta) {
    auto* t = new QTranslator;
    if (t->load(nome, pasta) && QCoreApplication::installTranslator(t)) {
      tradutores_.append(t);
    } else {
      delete t;
    }
  };
  // Qt's own buttons and dialogs, then the module's texts (written in Portuguese).
  carregar(QStringLiteral("qtbase_") + sufixo, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // Each part of the module brings its own translations ("host_es.qm", ...).
  if (idioma > 1) {
    // Lists the resource folder for names ending in "_es.qm" or "_en.qm" (idioma 2 or 3); only
    // files that both load and install are kept.
    for (const QString& arquivo : QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("*_") + sufixo + QStringLiteral(".qm")})) {
      carregar(arquivo, QStringLiteral(":/i18n"));
    }
  }
  // Records the clamped value, not the one passed in.
  ativo_ = idioma;
}
