/*
 * Runs one loading-station session. The constructor connects the order and item cursors' scroll
 * hooks and the device signals to the session. FormCreate and FormShow then read the settings and
 * open the orders, items and totals in a fixed order, and the click handlers switch between reader
 * mode and scale mode. Each handler changes controles_ and estado_, then emits controlesAlterados,
 * or dadosAlterados when grid queries were reopened, so any front end only mirrors those
 * structures. Scrolling Q_Pedidos reloads the items and scrolling Q_Itens reloads the composition,
 * so a move of the order cursor cascades down to the items.
 */
#include "SessaoEstacao.h"

#include "DispositivosEstacao.h"
#include "ProcessamentoLeitura.h"
#include "base/Operador.h"
#include "db/Sentencas.h"
#include "devices/ParametrosEstacao.h"
#include "host/U_TAVRO.h"

namespace {

// Reads a column of the current row as text. An inactive or empty query, or a column that does not
// exist, gives an empty string instead of an error.
QString texto(db::Query& q, const char* campo) {
  if (!q.active() || q.isEmpty()) return {};
  const db::Field* f = q.findField(QString::fromLatin1(campo));
  return f ? f->asString() : QString();
}

// Numeric twin of texto. A missing row or column gives 0, so callers cannot tell a stored zero
// from an absent value.
double numero(db::Query& q, const char* campo) {
  if (!q.active() || q.isEmpty()) return 0;
  const db::Field* f = q.findField(QString::fromLatin1(campo));
  return f ? f->asFloat() : 0;
}

}  // namespace

// configuracao_ is built from contexto_, so contexto_ must already hold the moved-in context; the
// header declares contexto_ first, which makes this order hold. leituras_ receives *this while the
// session is still being constructed.
SessaoEstacao::SessaoEstacao(ContextoEstacao contexto, QObject* parent)
    : QObject(parent),
      contexto_(std::move(contexto)),
      configuracao_(contexto_),
      dados_(contexto_.romaneio, contexto_.empresa),
      dispositivos_(std::make_unique<DispositivosEstacao>()),
      leituras_(std::make_unique<ProcessamentoLeitura>(*this)) {
  // The order hook is skipped while reabrindo_ is set, so the reopening inside
  // verificaPedidoCompleto does not trigger a full refresh. That method then either runs the
  // refresh itself or moves on with next() once the flag is cleared.
  dados_.Q_Pedidos.afterScroll = [this](db::Query&) {
    if (!reabrindo_) Q_PedidosAfterScroll();
  };
  dados_.Q_Itens.afterScroll = [this](db::Query&) { Q_ItensAfterScroll(); };
  dispositivos_->configurarLeitor(contexto_.leitor);
  // Maps the reader's origin to the read's origin. Serial and Manual carry over, and any other
  // origin counts as a code typed in the field (Campo).
  connect(dispositivos_.get(), &DispositivosEstacao::codigoRecebido, this, [this](const QString& codigo, LeitorCodigos::Origem o) {
    leituras_->processar(codigo, o == LeitorCodigos::Origem::Serial   ? Leitura::Origem::Serial
                                 : o == LeitorCodigos::Origem::Manual ? Leitura::Origem::Manual
                                                                      : Leitura::Origem::Campo);
  });
  // Each device message becomes a warning to the operator, and the size argument is passed through
  // unchanged.
  connect(dispositivos_.get(), &DispositivosEstacao::mensagem, this, [](const QString& texto, int tamanho) {
    Operador::atual().mensagemEstacao({texto, Operador::Tipo::Aviso, tamanho});
  });
}

// Defined here, where DispositivosEstacao and ProcessamentoLeitura are complete types. The header
// only forward-declares them, and unique_ptr needs the full type to delete its object.
SessaoEstacao::~SessaoEstacao() = default;

// ---------------------------------------------------------------- opening and closing

void SessaoEstacao::FormCreate() {
  // The "Carregado" row of the vehicle group shows only when imprimePesoBrutoRomaneio is exactly
  // 1.
  controles_.carregadoVisivel = contexto_.imprimePesoBrutoRomaneio == 1;
  configuracao_.lerConfiguracao();
  controles_.FixarVisivel = configuracao_.fixarTaraExpedicao;
  // When fixed tare is not available, the box is hidden and also unticked, so a tick left from
  // before cannot stay on behind a hidden box.
  if (!controles_.FixarVisivel) controles_.FixarMarcado = false;
  estado_.ListaEtiquetaRastreabilidade.clear();
}

void SessaoEstacao::FormShow() {
  // 1. A fresh session.
  estado_ = EstadoEstacao{};
  // Every value copied into estado_ below is written after the reset, so nothing from an earlier
  // showing survives.
  configuracao_.lerFuncionario();
  dispositivos_->setPermiteCodBarManual(configuracao_.permiteCodBarManual);
  // 2. The truck's load, when the plant checks it.
  controles_.grupoVeiculoVisivel = contexto_.utilizaValidacaoCapacidadeCarga;
  // With the vehicle group shown, the manifest group shrinks from 350 to 175, which matches the
  // vehicle group's fixed 175 in PainelTotaisEstacao.
  controles_.larguraGrupoRomaneio = contexto_.utilizaValidacaoCapacidadeCarga ? 175 : 350;
  if (contexto_.utilizaValidacaoCapacidadeCarga) {
    dados_.abrirVeiculo();
    // Without a vehicle row the title is just "Placa ", because texto returns an empty string.
    controles_.tituloGrupoVeiculo = QStringLiteral("Placa ") + texto(dados_.Q_DadosVeiculo, "NUMERO_PLACA");
  }
  // 3.
  configuracao_.lerBancoConectado();
  estado_.vBancoConectado = configuracao_.vBancoConectado;
  // zerarContador also emits contadorAlterado(0), so a box counter already on screen resets along
  // with the session.
  zerarContador();
  // 4.
  configuracao_.lerConfiguracao();
  // The configuration is read a second time here (FormCreate also reads it), and the values below
  // are copied from this second read into the reset estado_.
  estado_.metodo = configuracao_.calculoFaturamento;
  estado_.ordem_carregamento_romaneio = configuracao_.ordemCarregamentoRomaneio;
  estado_.contrato_exportacao = configuracao_.contratoExportacao;
  estado_.v_utiliza_rastreabilidade = configuracao_.utilizaRastreabilidade;
  estado_.v_forma_faturamento = configuracao_.formaFaturamento;
  estado_.V_ENCERRAR_ITEM_EXPEDICAO = configuracao_.encerrarItemExpedicao;
  // B_ManualHabilitado changes only when the setting holds a value; otherwise the control keeps
  // its current state.
  if (configuracao_.permiteExpedicaoManual) controles_.B_ManualHabilitado = *configuracao_.permiteExpedicaoManual;
  estado_.xquantidade = 1;
  // 5.
  configuracao_.abrirParametros();
  // 6.
  limparLiberacoes();
  // 7.
  dados_.definirOrdemPedidos(configuracao_.ordemCarregamentoRomaneio == 1);
  // The orders open before aberturaModo runs, because aberturaModo calls pedidoAberto, which reads
  // the current row of Q_Pedidos.
  dados_.abrirPedidos();
  atualizaTotalRomaneio();
  aplicaModoLeitura();
  // 8.
  configuracao_.abrirLinhas();
  // 9-14.
  aberturaModo();
  // 15-16.
  prepararLadoBalanca();
  prepararPesagem();
  // aplicaModoLeitura has already emitted controlesAlterados midway through. These final emissions
  // cover everything set after that point.
  Q_EMIT controlesAlterados();
  Q_EMIT dadosAlterados();
}

// Executes the statement LiberacoesDoRomaneio from the ConfiguracaoEstacao group, with
// SEQUENCIAL_ROMANEIO bound to the session's manifest. It is run with execSql, so no rows are read
// back.
void SessaoEstacao::limparLiberacoes() {
  db::Query q;
  q.setSql(db::linhasSentenca(QStringLiteral("ConfiguracaoEstacao"), QStringLiteral("LiberacoesDoRomaneio")));
  q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(contexto_.romaneio);
  q.execSql();
}

void SessaoEstacao::aberturaModo() {
  // 9. A plant that may weigh shows the weighing panel, disabled until "Balança".
  const bool podePesar = contexto_.tipoExpedicao != u"L";
  if (podePesar) {
    // Stock-control version 2 forces reader mode and hides both mode radios and the mode title, so
    // the operator cannot choose the scale.
    const bool soLeitor = contexto_.versaoControleEstoque == 2;
    if (soLeitor) controles_.modo = ControlesEstacao::Modo::Leitor;
    controles_.rbEmbarqueLeitorVisivel = controles_.rbEmbarqueBalancaVisivel = !soLeitor;
    controles_.grupoModoTituloVisivel = !soLeitor;
    controles_.painelPesagemVisivel = true;
    controles_.painelPesagemHabilitado = false;
    controles_.alturaPainelPesagem = 153;
  } else {
    controles_.painelPesagemVisivel = false;
    controles_.alturaPainelPesagem = 92;
  }
  // 10.
  controles_.B_EncerraHabilitado = configuracao_.encerrarItemExpedicao != 0 && pedidoAberto();
  // 11.
  if (contexto_.especie == ContextoEstacao::Misto && controles_.rbEmbarqueLeitorHabilitado && contexto_.versaoControleEstoque == 1) {
    // Runs only for the mixed species under version 1, and only when the reader radio is already
    // enabled. It then enables both radios, starts in reader mode and hides the traceability
    // panel.
    controles_.rbEmbarqueLeitorHabilitado = controles_.rbEmbarqueBalancaHabilitado = true;
    controles_.modo = ControlesEstacao::Modo::Leitor;
    controles_.painelRastreabilidadeVisivel = false;
  }
  // 12.
  estado_.old_produto = -1;
  // In reader mode the label-printing and automatic-weighing boxes are hidden and unticked, and
  // the customer-label box follows aplicaEtiquetaCliente. In scale mode the print box shows but
  // stays disabled, and the operator is warned when they have no Tendal line. The
  // automatic-weighing tick is set again right after this branch, so it can end up ticked even
  // while hidden.
  if (modoLeitor()) {
    controles_.B_UltimaEtiquetaHabilitado = false;
    controles_.cbImprimirEtiquetaVisivel = controles_.cbImprimirEtiquetaMarcado = false;
    controles_.cbPesagemAutomaticaVisivel = controles_.cbPesagemAutomaticaMarcado = false;
    aplicaEtiquetaCliente();
  } else {
    controles_.B_UltimaEtiquetaHabilitado = true;
    controles_.cbImprimirEtiquetaVisivel = true;
    controles_.cbImprimirEtiquetaHabilitado = false;
    controles_.cbPesagemAutomaticaVisivel = true;
    controles_.cbPalletVisivel = false;
    controles_.cbEtiquetaClienteVisivel = controles_.btnEtiquetaClienteVisivel = false;
    controles_.comboLinhaVisivel = true;
    avisarSemLinhaTendal();
  }
  // 13.
  controles_.cbPesagemAutomaticaMarcado = !contexto_.parametrosDisponiveis || contexto_.impressaoEtiquetaAutomatico == 1;
  // 14.
  controles_.panel_liberarfaturamentoVisivel = !estado_.Estorno && configuracao_.formaFaturamento == u"P";
  // The confirmed-weight label always starts hidden.
  controles_.lblPesoConfirmadoVisivel = false;
  // Confirm starts disabled in reader mode; modoPedidoAtual enables it again once an open order is
  // current.
  if (modoLeitor()) controles_.B_ConfirmaHabilitado = false;
}

// The customer-label box, button and menu item in "Leitor" mode: shown when the company
// prints customer labels with a layout or the client has a layout of his own.
void SessaoEstacao::aplicaEtiquetaCliente() {
  // Worked cases, assuming a parameter layout is set. With IMPRIME "S" the box shows, unticked and
  // disabled. With "U" it shows, ticked and enabled. With "N" it shows only when the current
  // order's client has a layout of its own, and that layout also ticks it.
  const bool layoutParametro = numero(configuracao_.Q_Parametro_Venda, "LAYOUT_ETQ_CLIENTE_EXPEDICAO") != 0;
  const QString imprime = texto(configuracao_.Q_Parametro_Venda, "IMPRIME_ETQ_CLIENTE_EXPEDICAO");
  const bool layoutCliente = numero(dados_.Q_Pedidos, "LAYOUT_ETQ_CLIENTE_EXPEDICAO") != 0;
  const bool visivel = (layoutParametro && imprime != u"N") || layoutCliente;
  controles_.cbEtiquetaClienteVisivel = controles_.btnEtiquetaClienteVisivel = visivel;
  controles_.cbEtiquetaClienteMarcado = (layoutParametro && imprime == u"U") || layoutCliente;
  controles_.cbEtiquetaClienteHabilitado = imprime == u"U";
}

void SessaoEstacao::fechar() { dispositivos_->fechar(); }

// ---------------------------------------------------------------- reading modes

void SessaoEstacao::usarLeitorSerial(const QString& porta) {
  // From now on, the stored port also makes leitor() report type "S", whatever the configuration
  // holds.
  portaLeitor_ = porta;
  dispositivos_->configurarLeitor(contexto_.leitor, porta);
}

// Every mode switch gets the reader through this method, so a port given through usarLeitorSerial
// overrides the configured type in all of them.
ConfiguracaoEstacao::Leitor SessaoEstacao::leitor() {
  ConfiguracaoEstacao::Leitor l = configuracao_.tipoLeitor();
  if (!portaLeitor_.isEmpty()) l.tipo = QStringLiteral("S");
  return l;
}

void SessaoEstacao::aplicaModoLeitura() {
  const ConfiguracaoEstacao::Leitor leitor = this->leitor();
  controles_.Panel5Visivel = modoLeitor();
  // The code field shows only in reader mode and only for a reader that is not serial.
  controles_.EditCodBarraVisivel = modoLeitor() && !leitor.serial();
  if (modoLeitor()) {
    controles_.painelRastreabilidadeVisivel = false;
    if (leitor.serial()) dispositivos_->abrirLeitorSerial(leitor.feedback);
    // Pallet reading is placed on the right only for expedition type "L" outside a reversal.
    controles_.cbPalletADireita = contexto_.tipoExpedicao == u"L" && !estado_.Estorno;
    // The sound players are enabled only when the session enters reader mode.
    sons_.abrir();
  } else {
    controles_.cbPalletVisivel = false;
    controles_.cbEtiquetaClienteVisivel = controles_.btnEtiquetaClienteVisivel = false;
    // In scale mode the traceability panel depends on the sales parameter UTILIZA_ETIQUETA_RAST
    // being exactly 1.
    controles_.painelRastreabilidadeVisivel = configuracao_.venda("UTILIZA_ETIQUETA_RAST") == 1;
  }
  carregarProdutoNoPainel();
  Q_EMIT controlesAlterados();
}

// Sets reader mode before reopening the orders. Anything that checks modoLeitor during the
// reopening, such as the item filter in localEmbarque, therefore already sees reader mode.
void SessaoEstacao::rbEmbarqueLeitorClick() {
  estado_.multiplas_etiquetas = false;
  controles_.modo = ControlesEstacao::Modo::Leitor;
  controles_.B_UltimaEtiquetaHabilitado = false;
  controles_.cbImprimirEtiquetaVisivel = controles_.cbPesagemAutomaticaVisivel = false;
  aplicaEtiquetaCliente();
  controles_.comboLinhaVisivel = false;
  controles_.painelPesagemHabilitado = false;
  const ConfiguracaoEstacao::Leitor leitor = this->leitor();
  if (leitor.serial()) {
    dispositivos_->abrirLeitorSerial(leitor.feedback);
    // A serial reader is opened and then resumed, undoing the suspension done by
    // rbEmbarqueBalancaClick.
    dispositivos_->retomarLeitor();
  }
  dados_.reabrirPedidos(dados_.pedidoAtual());
  aplicaModoLeitura();
  controles_.painelRastreabilidadeVisivel = false;
  Q_EMIT controlesAlterados();
}

// Weighing at the station puts boxes on the operator's hanging-rail line.
void SessaoEstacao::avisarSemLinhaTendal() {
  if (configuracao_.usuarioTemLinhaTendal()) return;
  Operador::atual().mensagemEstacao(
      {QStringLiteral("\r\nUsuário sem permissão nas Linhas de Produção do Tipo Tendal! "), Operador::Tipo::Aviso, 20});
}

// The mode becomes Balanca even when no reader port is configured. In that case only the control
// changes, the reader suspension and the reopening are skipped, and aplicaModoLeitura still runs.
void SessaoEstacao::rbEmbarqueBalancaClick() {
  controles_.modo = ControlesEstacao::Modo::Balanca;
  // A station without a reader port cannot read carcass labels while it weighs.
  if (contexto_.leitor.porta_leitor.isEmpty() && contexto_.leitor.tipo_leitor != u"L") {
    Operador::atual().mensagemEstacao(
        {QStringLiteral("\r\nÉ necessário configurar a porta do Leitor no Parâmetros de Produção! "), Operador::Tipo::Aviso, 20});
  } else {
    controles_.B_UltimaEtiquetaHabilitado = true;
    controles_.cbPalletVisivel = false;
    controles_.cbEtiquetaClienteVisivel = controles_.btnEtiquetaClienteVisivel = false;
    controles_.cbImprimirEtiquetaVisivel = controles_.cbPesagemAutomaticaVisivel = true;
    controles_.comboLinhaVisivel = true;
    avisarSemLinhaTendal();
    // The reader is suspended before the orders are reopened for the scale-mode item filter.
    dispositivos_->suspenderLeitor();
    dados_.reabrirPedidos(dados_.pedidoAtual());
  }
  aplicaModoLeitura();
  // This comes after aplicaModoLeitura, so Confirm is disabled in scale mode whatever the order
  // allows.
  controles_.B_ConfirmaHabilitado = false;
  Q_EMIT controlesAlterados();
}

// Stores the tick, rereads the parameters and reapplies the mode. The traceability panel is then
// recomputed: hidden in reader mode, otherwise shown when UTILIZA_ETIQUETA_RAST is 1.
void SessaoEstacao::opcaoClick(Opcao opcao, bool marcada) {
  switch (opcao) {
    case Opcao::ImprimirEtiqueta: controles_.cbImprimirEtiquetaMarcado = marcada; break;
    case Opcao::PesagemAutomatica: controles_.cbPesagemAutomaticaMarcado = marcada; break;
    case Opcao::EtiquetaCliente: controles_.cbEtiquetaClienteMarcado = marcada; break;
    case Opcao::Pallet: controles_.cbPalletMarcado = marcada; break;
  }
  configuracao_.abrirParametros();
  aplicaModoLeitura();
  controles_.painelRastreabilidadeVisivel = !modoLeitor() && configuracao_.venda("UTILIZA_ETIQUETA_RAST") == 1;
  Q_EMIT controlesAlterados();
}

bool SessaoEstacao::permiteInformarDataProducao() {
  // All three conditions must hold: SOLICITA_DATA_ABATE is 1, the expedition type is "B" and the
  // current product's classification is "CCO".
  return configuracao_.venda("SOLICITA_DATA_ABATE") == 1 && contexto_.tipoExpedicao == u"B" &&
         dados_.classificacaoProdutoAtual() == u"CCO";
}

// ---------------------------------------------------------------- orders and items

namespace {
// Returns a null QVariant when there is no row or no such column, so campoPedido and campoItem
// report "none" the same way.
QVariant campoAtual(db::Query& q, const QString& campo) {
  if (!q.active() || q.isEmpty()) return {};
  const db::Field* f = q.findField(campo);
  return f ? f->value() : QVariant();
}
}  // namespace

QVariant SessaoEstacao::campoPedido(const QString& campo) { return campoAtual(dados_.Q_Pedidos, campo); }
QVariant SessaoEstacao::campoItem(const QString& campo) { return campoAtual(dados_.Q_Itens, campo); }

QString SessaoEstacao::numeroPedido() { return texto(dados_.Q_Pedidos, "NUMERO_PEDIDO"); }

// An empty or closed order query gives an empty SITUACAO, so this returns false.
bool SessaoEstacao::pedidoAberto() { return texto(dados_.Q_Pedidos, "SITUACAO") == u"A"; }

void SessaoEstacao::Q_PedidosAfterScroll() {
  db::Query& p = dados_.Q_Pedidos;
  // 1. Warehouse shipment files, for the plants that use them.
  remessaArmazenagem_ = numero(p, "REMESSA_ARMAZENAGEM") == 1;
  // The import panel shows when the plant uses warehouse shipments and the current order is not
  // one of them.
  controles_.painelImportacaoVisivel = contexto_.utilizaRemessaArmazenagem == 1 && !remessaArmazenagem_;
  // 2. An order whose category generates the entry consistencies ships only to a company
  // of the group.
  pedidoBloqueado_ = false;
  // Computed before the block check. An empty order list leaves both mode radios disabled.
  const bool habilita = !p.isEmpty();
  // Skipped during a reversal. An order whose GERA_CONSISTENCIA_ENTRADA is nonzero and whose CGC
  // is not a group company is blocked: its items close, both radios are disabled, and the method
  // returns before the item reload and modoPedidoAtual, so the buttons set there keep their
  // earlier state.
  if (!estado_.Estorno && numero(p, "GERA_CONSISTENCIA_ENTRADA") != 0 && !DadosEstacao::cnpjDeEmpresa(texto(p, "CGC"))) {
    pedidoBloqueado_ = true;
    Operador::atual().informar({QStringLiteral("A categoria do pedido está marcada para gerar as consistências de entrada e não "
                                               "existe empresa \r\ncadastrada para o cliente do pedido. \r\nO pedido ") +
                                    numeroPedido() + QStringLiteral(" não será expedido."),
                                Operador::Tipo::Erro});
    dados_.fecharItens();
    controles_.rbEmbarqueLeitorHabilitado = controles_.rbEmbarqueBalancaHabilitado = false;
    Q_EMIT controlesAlterados();
    Q_EMIT dadosAlterados();
    return;
  }
  // Items reload before the radios are enabled, and the totals refresh along with them.
  recarregaItens();
  controles_.rbEmbarqueLeitorHabilitado = controles_.rbEmbarqueBalancaHabilitado = habilita;
  // 3.
  carregarProdutoNoPainel();
  // 4.
  modoPedidoAtual();
  // 5.
  controles_.b_liberar_faturamentoHabilitado = numero(p, "ITENS_EXPEDIDO") != 0 && numero(p, "EXPEDIDO") == 0;
  // The release button is enabled when some items were shipped but the order as a whole is not.
  // The customer-label box is recomputed in reader mode because it depends on the new order's own
  // layout.
  if (modoLeitor()) aplicaEtiquetaCliente();
  Q_EMIT controlesAlterados();
  Q_EMIT dadosAlterados();
}

// What an order's situation allows. The code field opens for every operator on an open
// order: a keyboard scanner needs it, and the field's guard keeps hand typing out.
// Closing items and manual shipping follow the operator's permissions.
void SessaoEstacao::modoPedidoAtual() {
  const bool aberto = pedidoAberto();
  controles_.grupoModoHabilitado = aberto;
  controles_.cbPalletHabilitado = aberto;
  controles_.EditCodBarraHabilitado = aberto;
  // Confirm needs both an open order and reader mode.
  controles_.B_ConfirmaHabilitado = aberto && modoLeitor();
  controles_.B_EncerraHabilitado = aberto && configuracao_.encerrarItemExpedicao != 0;
  // value_or(true): with no manual-shipping setting, any open order allows manual shipping.
  controles_.B_ManualHabilitado = aberto && configuracao_.permiteExpedicaoManual.value_or(true);
}

QVariant SessaoEstacao::localEmbarque() {
  // Without the filter, the value cached from an earlier call is returned, which is null before
  // the first one. With the filter: scale mode gives 2, reader mode under version 2 gives null,
  // and any other reader mode gives 1.
  if (!configuracao_.filtraTipoEmbarque) return local_;
  if (!modoLeitor()) {
    local_ = 2;
  } else if (contexto_.versaoControleEstoque == 2) {
    local_ = QVariant();
  } else {
    local_ = 1;
  }
  return local_;
}

void SessaoEstacao::recarregaItens() {
  // Items are not reopened while multiple labels or a Tendal pallet are being read, so the item
  // cursor stays in place mid-sequence. The totals still refresh every time.
  if (!estado_.LendoMultiplasEtiquetas && !estado_.multiplas_etiquetas && !estado_.vLendoPalletTendal) {
    dados_.abrirItens(localEmbarque());
  }
  atualizaTotalRomaneio();
}

void SessaoEstacao::Q_ItensAfterScroll() {
  db::Query& i = dados_.Q_Itens;
  // Details are enabled only when the item has lot rows (TEM_ITEM_LOTE above 0).
  controles_.b_detalheHabilitado = numero(i, "TEM_ITEM_LOTE") > 0;
  controles_.GB_ComposicaoVisivel = numero(i, "COMPOSICAO") > 0;
  estado_.vComposicaoCapote = numero(i, "CAPOTE") > 0;
  // The composition opens for a composed or CAPOTE item, with the same multiple-read guard as
  // recarregaItens. vComposicaoCapote tells abrirComposicao which kind it is.
  if ((controles_.GB_ComposicaoVisivel || estado_.vComposicaoCapote) && !estado_.LendoMultiplasEtiquetas &&
      !estado_.multiplas_etiquetas && !estado_.vLendoPalletTendal) {
    dados_.abrirComposicao(estado_.vComposicaoCapote);
  }
  carregarProdutoNoPainel();
  Q_EMIT controlesAlterados();
}

// Gross weight is included in the totals only when imprimePesoBrutoRomaneio is 1.
void SessaoEstacao::atualizaTotalRomaneio() { dados_.abrirTotais(contexto_.imprimePesoBrutoRomaneio == 1); }

void SessaoEstacao::verificaPedidoCompleto(const QVariant& pedido, bool campoCarcacaVazio) {
  // Does nothing unless the carcass field was left empty.
  if (!campoCarcacaVazio) return;
  reabrindo_ = true;
  dados_.reabrirPedidos(pedido);
  reabrindo_ = false;
  // The hook stays silenced during the reopening. A fully shipped order (EXPEDIDO 1) moves to the
  // next row, where the hook now runs, or refreshes itself when it is the last row, and then plays
  // the order sound. Any other state refreshes the same order.
  if (numero(dados_.Q_Pedidos, "EXPEDIDO") == 1) {
    if (dados_.Q_Pedidos.recNo() < dados_.Q_Pedidos.recordCount() - 1) {
      dados_.Q_Pedidos.next();
    } else {
      Q_PedidosAfterScroll();
    }
    SomPedido();
    return;
  }
  Q_PedidosAfterScroll();
}

bool SessaoEstacao::irParaPedido(const QVariant& numeroPedido) {
  // The active check comes first, so a closed query reports false instead of being searched. Each
  // locate returns false when nothing matches.
  return dados_.Q_Pedidos.active() && dados_.Q_Pedidos.locate(QStringLiteral("NUMERO_PEDIDO"), numeroPedido);
}

bool SessaoEstacao::irParaItem(const QVariant& codigoProduto) {
  return dados_.Q_Itens.active() && dados_.Q_Itens.locate(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
}

bool SessaoEstacao::irParaItemPedido(const QVariant& sequencialItem) {
  return dados_.Q_Itens.active() && dados_.Q_Itens.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), sequencialItem);
}

void SessaoEstacao::definirEtiquetaCliente(bool marcada) {
  // Emits nothing when the tick already has the requested value.
  if (controles_.cbEtiquetaClienteMarcado == marcada) return;
  controles_.cbEtiquetaClienteMarcado = marcada;
  Q_EMIT controlesAlterados();
}

// ---------------------------------------------------------------- counter, banner, sounds

void SessaoEstacao::caixaExpedida() {
  // Each shipped box bumps the counter and shows the shipped-label banner until
  // esconderEtiquetaExpedida hides it.
  ++estado_.contador_caixas;
  controles_.etiquetaExpedidaVisivel = true;
  Q_EMIT contadorAlterado(estado_.contador_caixas);
  Q_EMIT controlesAlterados();
}

void SessaoEstacao::caixaEstornada() {
  // The counter never goes below zero. A reversal at 0 only re-emits the value.
  if (estado_.contador_caixas > 0) --estado_.contador_caixas;
  Q_EMIT contadorAlterado(estado_.contador_caixas);
}

void SessaoEstacao::zerarContador() {
  estado_.contador_caixas = 0;
  Q_EMIT contadorAlterado(0);
}

void SessaoEstacao::esconderEtiquetaExpedida() {
  // Returns early so that hiding an already hidden banner emits no signal.
  if (!controles_.etiquetaExpedidaVisivel) return;
  controles_.etiquetaExpedidaVisivel = false;
  Q_EMIT controlesAlterados();
}

// ---------------------------------------------------------------- the weighing side

// The product field's exit of the weighing panel: the weighing loads the current item's
// product (or the composition's component) when it installs its panel.
void SessaoEstacao::carregarProdutoNoPainel() {}

// The scale side: the station's scales and the record of its default one.
void SessaoEstacao::prepararLadoBalanca() {
  // Loads peripheral parameters for this company and the upper-cased station name, with 0 as the
  // last argument.
  estado_.parametroPeriferico =
      ParametrosEstacao::carregarParametrosPeriferico(contexto_.empresa, tavro::NomeEstacao().toUpper(), 0);
  const bool confirmaPeso = configuracao_.producao("CONFIRMA_PESO_EXPEDICAO_TENDAL") != 0;
  // Cold-loss handling is on when UTILIZA_QUEBRA_FRIO_EXPEDICAO is 1, or under version 2 when
  // CONFIRMA_PESO_EXPEDICAO_TENDAL is nonzero.
  estado_.utiliza_quebra_frio =
      configuracao_.producao("UTILIZA_QUEBRA_FRIO_EXPEDICAO") == 1 || (contexto_.versaoControleEstoque == 2 && confirmaPeso);
  // The terminal name keeps its original case; only the parameter lookup above is upper-cased.
  estado_.nomeTerminal = tavro::NomeEstacao();
}

// The weighing's own opening set-up runs last; the weighing brings it with its panel.
void SessaoEstacao::prepararPesagem() {}
