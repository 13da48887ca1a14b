#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// A plant's database as files, for the technicians: a consistent copy while a station
// writes, and the engine's integrity check. Works on the three files of the database
// (ConexaoEmbutida::arquivos) through SQLite itself, with no session of the ERP.
class ArquivosPlanta {
 public:
  explicit ArquivosPlanta(const QString& principal);

  // Copies the three files to destino's three names with SQLite's online backup: each
  // copy is one consistent picture of its file, whatever a station writes meanwhile.
  // Throws FalhaVerbo; a failed copy leaves nothing under destino's names.
  void copiar(const QString& destino) const;

  struct Verificacao {
    QString arquivo;
    QStringList problemas;  // empty: the file is sound
  };
  QList<Verificacao> verificar() const;

  // The plant keeps the operators' password digests: a file of it that other users may
  // read is reported, once, when the plant is opened.
  void avisarSeAbertaAOutros(QTextStream& erros) const;

 private:
  QStringList arquivos_;
};
