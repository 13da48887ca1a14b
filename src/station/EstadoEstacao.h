#pragma once

#include "devices/ParametrizacaoPeriferico.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QStringList>

// The loading station's session state: the read being processed, the flags of group
// reads, weighings, manual reads and imports, the counter and what opening read from
// the plant's configuration. One per station; everything is reset when it opens.
struct EstadoEstacao {
  QString CodBarra;
  QString numeroCaixa;
  bool Estorno = false;  // reversal mode; the station's caller clears it
  QString UsuarioEstorno;
  int quantidadeEstorno = 0;
  int quantidadeEstornada = 0;
  int codigoMotivoEstorno = 0;

  bool ExpedicaoManual = false;
  bool ExpedicaoPesando = false;
  bool ArquivoImportacao = false;
  // Group reads keep one transaction open across several writes.
  bool LendoMultiplasEtiquetas = false;
  bool multiplas_etiquetas = false;
  bool vLendoPalletTendal = false;
  bool pesandoGancheira = false;
  bool vExpedidoPesandoCapoteSemEtiqueta = false;
  bool vComposicaoCapote = false;

  double xquantidade = 1;
  double peso = 0;
  double vPesoBrutoLE = 0;
  bool gravou = false;
  bool vErro = false;
  bool etiqueta_lida = false;
  int contador_caixas = 0;
  QString origemOp;
  QString nomeTerminal;

  // Plant configuration read at opening.
  QString metodo;
  int ordem_carregamento_romaneio = 0;
  QString contrato_exportacao;
  int v_utiliza_rastreabilidade = 0;
  QString v_forma_faturamento;
  double V_ENCERRAR_ITEM_EXPEDICAO = 0;
  int utiliza_quebra_frio = 0;
  QStringList SQL_Localiza;
  double old_produto = -1;
  TParametrizacaoPeriferico parametroPeriferico;
  QStringList ListaEtiquetaRastreabilidade;
  QString vBancoConectado;

  bool vPermiteLiberarProdutoVencido = false;
  bool EtiquetaClienteUnica = false;
  bool vNaoImprimirEtiqueta = false;
  bool imprimiuEtiqueta = false;
  bool LeuTag = false;
  bool terminal_utiliza_rfid = false;
  bool produto_utiliza_rfid = false;

  // What the checks and the write keep between a read's steps.
  int v_confirma_peso_expedicao = 0;    // carcass boxes take the scale's weight
  bool LeuProdutoCompostoBalanca = false;
  bool quarteioExpedido = false;        // the quarter-shipped flag of capote weighings
  QString CodigoComposicao;             // the component grid goes back to it after a read
  QVariant codigoAlmoxarifado;          // the warehouse the box is written from
  QVariant idEnderecoAlmoxarifado;
  // Set by the weighing and by the windows around the code field.
  double pesoLiquidoEstabilizado = 0;   // the scale's stable net and gross weights
  double pesoBrutoEstabilizado = 0;
  double valorTara = 0;                 // the tare of a weighed read
  QDate dataProducaoInformada;          // the production-date field (F2); invalid while off
  QString campoCarcaca;                 // the carcass field of weighing mode
  bool leituraEtiquetaMarcada = false;  // "Leitura de Etiqueta <F4>" of the traceability panel
  // The manual-shipping dialog found the product's line to be another party's product.
  bool produtoTerceiroManual = false;

  // A multi-label, pallet or hook-rack read holds the database transaction open.
  bool leituraEmGrupo() const {
    return LendoMultiplasEtiquetas || multiplas_etiquetas || vLendoPalletTendal || pesandoGancheira ||
           vExpedidoPesandoCapoteSemEtiqueta;
  }
};
