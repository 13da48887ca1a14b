#pragma once

#include <QMap>
#include <QStringList>
#include <optional>

// Options of a verb: "--name value" pairs, "--flag" switches and positional words.
// Anything not declared is an error, reported in the verb's own words.
class Argumentos {
 public:
  Argumentos(const QStringList& argumentos, const QStringList& comValor, const QStringList& chaves);

  bool valido() const { return erro_.isEmpty(); }
  const QString& erro() const { return erro_; }
  bool tem(const QString& nome) const { return valores_.contains(nome) || chaves_.contains(nome); }
  QString valor(const QString& nome, const QString& padrao = {}) const { return valores_.value(nome, padrao); }
  // The option as a whole number within [minimo, maximo]; the error is recorded otherwise.
  std::optional<qint64> inteiro(const QString& nome, qint64 padrao, qint64 minimo, qint64 maximo);
  std::optional<double> real(const QString& nome, double padrao);
  const QStringList& posicionais() const { return posicionais_; }

 private:
  QMap<QString, QString> valores_;
  QStringList chaves_;
  QStringList posicionais_;
  QString erro_;
};
