#pragma once

#include <QString>

// What the station's controls show and allow, decided by the headless session and
// mirrored by the window. Names follow the window's components.
struct ControlesEstacao {
  enum class Modo { Leitor, Balanca };

  Modo modo = Modo::Leitor;
  bool rbEmbarqueLeitorVisivel = true, rbEmbarqueBalancaVisivel = true;
  bool rbEmbarqueLeitorHabilitado = true, rbEmbarqueBalancaHabilitado = true;
  bool grupoModoTituloVisivel = true;
  bool grupoModoHabilitado = true;

  // Totals: the truck group ("Placa " + plate) only with the load-capacity check.
  bool grupoVeiculoVisivel = false;
  int larguraGrupoRomaneio = 350;
  QString tituloGrupoVeiculo;
  bool carregadoVisivel = false;  // the truck group's loaded weight, with gross weight on manifests

  // The code panel and field.
  bool Panel5Visivel = true;
  bool EditCodBarraVisivel = true;
  bool EditCodBarraHabilitado = true;

  // The weighing panel.
  bool painelPesagemVisivel = false;
  bool painelPesagemHabilitado = false;
  int alturaPainelPesagem = 92;
  bool B_ConfirmaHabilitado = false;
  bool lblPesoConfirmadoVisivel = false;
  bool FixarVisivel = false;
  bool FixarMarcado = false;
  bool comboLinhaVisivel = false;
  bool painelRastreabilidadeVisivel = false;

  // Toolbar.
  bool B_ManualHabilitado = true;
  bool B_EncerraHabilitado = false;
  bool b_detalheHabilitado = false;
  bool B_UltimaEtiquetaHabilitado = false;
  bool btnEtiquetaClienteVisivel = false;
  bool panel_liberarfaturamentoVisivel = false;
  bool b_liberar_faturamentoHabilitado = false;
  bool painelImportacaoVisivel = false;

  // The options.
  bool cbImprimirEtiquetaVisivel = false, cbImprimirEtiquetaHabilitado = false, cbImprimirEtiquetaMarcado = false;
  bool cbPesagemAutomaticaVisivel = false, cbPesagemAutomaticaMarcado = false;
  bool cbEtiquetaClienteVisivel = false, cbEtiquetaClienteHabilitado = false, cbEtiquetaClienteMarcado = false;
  bool cbPalletVisivel = true, cbPalletHabilitado = true, cbPalletMarcado = false;
  bool cbPalletADireita = false;

  // The composition group under the items.
  bool GB_ComposicaoVisivel = false;

  bool etiquetaExpedidaVisivel = false;  // "Etiqueta Expedida", hidden by its timer
};
