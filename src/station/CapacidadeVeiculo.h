#pragma once

class SessaoEstacao;
struct Leitura;

// Where the plant checks its trucks' load: a manifest needs its truck weighed, with a
// tare, and a box that would take the load past the truck's capacity (and its tolerance)
// goes on only once a supervisor released the load for that weighing.
class CapacidadeVeiculo {
 public:
  explicit CapacidadeVeiculo(SessaoEstacao& sessao);

  // Refuses (Recusada) or ends the read (Abort) when the box may not go on the truck.
  void verificar(Leitura& l);

 private:
  SessaoEstacao& s_;
};
