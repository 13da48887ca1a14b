#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>
#include <stdexcept>

class QCoreApplication;

// Bad input on the command line, in the verb's own words: the verb ends with exit 2.
class UsoInvalido : public std::runtime_error {
 public:
  explicit UsoInvalido(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// An operation refused or failed for a reason the verb knows and states: exit 1.
// (A db::Error that escapes a verb ends the same way.)
class FalhaVerbo : public std::runtime_error {
 public:
  explicit FalhaVerbo(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// One run of a verb: its options and arguments as parsed, and where it writes.
// The typed readers throw UsoInvalido with a message that names the option.
class Chamada {
 public:
  Chamada(const QCommandLineParser& opcoes, QTextStream& saida, QTextStream& erros)
      : saida(saida), erros(erros), opcoes_(opcoes) {}

  QTextStream& saida;
  QTextStream& erros;

  // Given on the command line (a default does not count).
  bool tem(const QString& opcao) const { return opcoes_.isSet(opcao); }
  // The option's value, or its default.
  QString texto(const QString& opcao) const { return opcoes_.value(opcao); }
  // A whole number within [minimo, maximo]; padrao when neither given nor defaulted.
  qint64 inteiro(const QString& opcao, qint64 minimo, qint64 maximo, qint64 padrao = 0) const;
  // A decimal number, with a decimal comma or point.
  double real(const QString& opcao, double padrao = 0) const;

  const QStringList argumentos() const { return opcoes_.positionalArguments(); }
  QString argumento(qsizetype i) const { return argumentos().value(i); }

  // A verb with windows makes its application object itself, once its options are read
  // (bad options never need a display); null when the process already has one.
  std::unique_ptr<QCoreApplication> abrirJanelas() const { return abrirJanelas_ ? abrirJanelas_() : nullptr; }
  void setAbrirJanelas(std::function<std::unique_ptr<QCoreApplication>()> f) { abrirJanelas_ = std::move(f); }

 private:
  const QCommandLineParser& opcoes_;
  std::function<std::unique_ptr<QCoreApplication>()> abrirJanelas_;
};
