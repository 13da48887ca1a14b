#pragma once

#include "integrations/ConsultaClientesRomaneio.h"
#include "station/ContextoEstacao.h"

#include <QCoreApplication>
#include <optional>

// What the manifest list checks and records before the loading station opens for a
// manifest, and the context it hands the station. The window and the headless station
// go through the same steps; the window keeps its dialogs (the shipping password). A
// refusal tells the operator and aborts silently.
class AberturaEstacao {
  Q_DECLARE_TR_FUNCTIONS(AberturaEstacao)

 public:
  AberturaEstacao(qint64 romaneio, qint64 empresa);

  // The manifest as the list shows it for the company; nothing when the list would not.
  bool existe() const;
  // Everything the station reads of the list: the manifest row, the company's parameters
  // as the list holds them, this workstation's row and the plant's flags.
  ContextoEstacao contexto(ContextoEstacao::Especie especie) const;

  // Released for shipping, a scale for this workstation, the production parameters
  // stock movements need.
  void conferirAntesDaSenha() const;
  // The plant asks for the shipping password before a manifest opens.
  static bool exigeSenha();
  [[noreturn]] static void recusarSemSenha();
  // The truck's weighing and the customers' tax registry, when the plant asks for them;
  // the registry check shows itself as the caller presents it.
  void conferirDepoisDaSenha(const ConsultaClientesRomaneio::Apresentacao& sefaz) const;
  // The first opening of the station starts the manifest's shipping log; later ones leave it.
  void iniciarLog() const;

  // An order of the manifest belongs to a category that asks for the weighing check.
  bool exigeConferenciaPesagem() const;

 private:
  void conferirBalanca() const;
  void conferirParametrosProducao() const;
  void conferirPesagemCaminhao() const;
  [[noreturn]] static void naoDisponivel(const QString& funcao);

  qint64 romaneio_;
  qint64 empresa_;
};
