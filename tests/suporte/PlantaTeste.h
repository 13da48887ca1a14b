#pragma once

#include "BancoTeste.h"

namespace detalhe {
// The ERP's routines must be registered before a session opens.
struct RotinasInstaladas {
  RotinasInstaladas();
};
}  // namespace detalhe

// A fresh database with the ERP's whole schema (an empty plant, its one configuration
// row), for tests that add the few rows they need. The schema is built once per test
// process and copied for each plant.
class PlantaTeste : private detalhe::RotinasInstaladas, public BancoTeste {
 public:
  PlantaTeste();

 private:
  static QString modelo();
};
