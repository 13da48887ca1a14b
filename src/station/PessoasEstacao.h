#pragma once

#include "LiberacaoCarga.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// What the station asks of people beyond its message window: a supervisor proving who he
// is before his permission is read, the reason for loading a truck beyond its capacity,
// and the substitute chosen for a product the order does not hold. The window puts its
// dialogs here; without windows the defaults ask through Operador (credentials, and the
// substitute's product code as the answer of a question) and leave no reason.
struct PessoasEstacao {
  struct Substituto {
    QString codigo;
    QString descricao;
  };

  // The user the server accepted; nothing when he gave up. `encerraItem`: the check is
  // about closing an item (the window's flag of the same name).
  std::function<std::optional<QString>(bool encerraItem)> verificarUsuario;
  std::function<std::optional<QString>(const LiberacaoCarga::Justificativa&)> pedirMotivoCarga;
  // The product code chosen among the substitutes; nothing when none was.
  std::function<std::optional<QString>(const QList<Substituto>&)> escolherSubstituto;

  static PessoasEstacao semJanelas();
  LiberacaoCarga::Pessoas liberacaoCarga() const;
};
