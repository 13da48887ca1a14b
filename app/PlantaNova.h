#pragma once

#include "base/CriacaoPrivada.h"
#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <memory>

// A new plant's database, built under a temporary name beside the one it was given and
// renamed only once complete: a build that fails, or is interrupted (Ctrl+C, SIGTERM,
// SIGHUP, a closed pipe), leaves nothing under the plant's name, and its temporary files are removed.
// Every file is its owner's alone from its first byte.
class PlantaNova {
 public:
  // Throws FalhaVerbo when any of the plant's three files exists already.
  explicit PlantaNova(const QString& arquivo);
  ~PlantaNova();
  PlantaNova(const PlantaNova&) = delete;
  PlantaNova& operator=(const PlantaNova&) = delete;

  db::Database& banco() { return *banco_; }
  // Closes the database and gives it its name.
  void publicar();

 private:
  void fechar();

  CriacaoPrivada privada_;
  QStringList finais_;
  QStringList temporarios_;
  std::unique_ptr<db::Database> banco_;
  bool publicada_ = false;
};
