#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A settings file of the workstation ("PORT.INI"): sections of "key=value" lines, names
// compared without regard to letter case as the workstations did. Each writer rewrites
// only its own section; the other sections, comments and blank lines stay as they were.
// Read with CR LF or LF; written with CR LF, in the workstations' code page.
class ArquivoIni {
 public:
  using Valores = QList<QPair<QString, QString>>;

  explicit ArquivoIni(QString caminho);

  const QString& caminho() const { return caminho_; }
  QString valor(const QString& secao, const QString& chave, const QString& padrao = {}) const;
  Valores secao(const QString& secao) const;
  // Replaces the section (or adds it at the end) and stores the file; false when the
  // file could not be written.
  bool gravarSecao(const QString& secao, const Valores& valores);

 private:
  QStringList lerLinhas() const;
  // Index range [inicio, fim) of the section's body lines; inicio -1 when absent.
  static QPair<int, int> limitesSecao(const QStringList& linhas, const QString& secao);

  QString caminho_;
};
