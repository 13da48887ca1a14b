#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A label ready for its printer: its print jobs (texts with their line ends) and which
// sender takes it, which decides the bytes and what a failure says.
struct Etiqueta {
  // The station's sender (box, read-box, reprint and hook-rack labels; field-list
  // customer labels): Windows-1252, a failure is a station message and never stops the
  // station. The label-template sender (ZPL customer labels): UTF-8, a failure is raised
  // to whoever printed.
  enum class Remetente { Estacao, Modelo };

  QString tipo;  // "caixa", "gancheira", "cliente", as the headless station reports it
  qint64 layout = 0;
  QString porta;
  QStringList trabalhos;  // one print job each
  Remetente remetente = Remetente::Estacao;

  QByteArray bytes(qsizetype trabalho) const;
  qsizetype totalBytes() const;
};

// What became of a label: sent, dropped with the transaction that wrote its box, or
// failed at its printer (the message the operator was shown).
struct ResultadoEtiqueta {
  enum class Situacao { Enviada, Descartada, Falhou };

  Etiqueta etiqueta;
  Situacao situacao = Situacao::Enviada;
  QString mensagem;

  static const char* nome(Situacao s);
};
