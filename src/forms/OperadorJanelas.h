#pragma once

#include "base/Operador.h"

// The operator of a station with windows: messages and questions in message boxes,
// credentials in a small login dialog.
class OperadorJanelas : public Operador {
 public:
  void informar(const Mensagem& m) override;
  Resposta perguntar(const Mensagem& m, QList<Resposta> respostas) override;
  std::optional<Credenciais> pedirCredenciais(const QString& titulo, const QString& usuarioSugerido) override;
  // Until the station's message window is installed, its messages are message boxes.
  void mensagemEstacao(const Mensagem& m) override { informar(m); }
  int perguntarEstacao(Pergunta) override { return 0; }
};
