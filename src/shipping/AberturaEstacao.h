#pragma once

#include <QCoreApplication>
#include <QVariant>

// What the manifest list checks and records before the loading station opens for a
// manifest: the company's production parameters when stock moves on line, whether the
// truck's weighing must be checked, and the shipping log the first opening starts. A
// refusal tells the operator and aborts silently.
class AberturaEstacao {
  Q_DECLARE_TR_FUNCTIONS(AberturaEstacao)

 public:
  AberturaEstacao(QVariant romaneio, qint64 empresa);

  // Stock moving on line (or the second stock control) needs the shipping movements of
  // the production parameters; weight-loss control on hook racks needs its adjustments.
  void conferirParametrosProducao(bool estoqueOnLine, bool confirmaPesoTendal) const;
  // An order of the manifest belongs to a category that asks for the weighing check.
  bool exigeConferenciaPesagem() const;
  // The first opening of the station starts the manifest's shipping log; later ones leave it.
  void iniciarLog() const;

 private:
  QVariant romaneio_;
  qint64 empresa_;
};
