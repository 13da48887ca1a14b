#pragma once

#include <QString>
#include <functional>

namespace db {
class Query;
}

// The checks a manifest row passes before it is saved from the manifest detail: plate,
// seal, carrier, plate state and make, delivery sector, hooks against bone-in meat, the
// freight document order, the truck weighing, active carrier, driver and delivery men,
// the vehicle. A failing check tells the operator and stops the save with a silent abort.
class ValidacaoRomaneio {
 public:
  struct Contexto {
    bool solicitaPlaca = false;      // sales parameter: a truck weighing is required
    bool placaVisivel = false;       // the detail shows the plate editor
    bool pedidoCteVisivel = false;   // the detail shows the freight document order editor
    std::function<void()> focarPedidoCte;
  };

  ValidacaoRomaneio(db::Query& romaneio, Contexto contexto);
  void validar();

  // The carrier exists and is not one of the plant's own companies (its tax number,
  // digits only, matches none of theirs): it issues freight documents.
  static bool transportadoraExigeCTe(qint64 transportadora);

 private:
  bool freteComVeiculo() const;
  void placaLacreTransportadora();
  void setorEntrega();
  void ganchos();
  void pedidoCte();
  void pesagem();
  void cadastrosAtivos();
  void veiculo();

  db::Query& r_;
  Contexto c_;
};
