#pragma once

#include "ConfiguracaoEstacao.h"
#include "ContextoEstacao.h"
#include "ControlesEstacao.h"
#include "DadosEstacao.h"
#include "EstadoEstacao.h"
#include "PessoasEstacao.h"
#include "SonsEstacao.h"

#include <QObject>

class ProcessamentoLeitura;
class DispositivosEstacao;

// The loading station without its window: the session of one manifest from opening to
// closing. It opens the manifest's orders, items and totals, reads the plant's and the
// operator's settings, decides what each control shows and allows, follows the order
// and item the operator is on, and runs every read. The window mirrors controles() and
// calls the handlers; the headless station calls the same handlers.
class SessaoEstacao : public QObject {
  Q_OBJECT

 public:
  explicit SessaoEstacao(ContextoEstacao contexto, QObject* parent = nullptr);
  ~SessaoEstacao() override;

  const ContextoEstacao& contexto() const { return contexto_; }
  EstadoEstacao& estado() { return estado_; }
  ConfiguracaoEstacao& configuracao() { return configuracao_; }
  DadosEstacao& dados() { return dados_; }
  const ControlesEstacao& controles() const { return controles_; }
  ProcessamentoLeitura& leituras() { return *leituras_; }
  DispositivosEstacao& dispositivos() { return *dispositivos_; }
  SonsEstacao& sons() { return sons_; }

  // The window's life.
  void FormCreate();
  void FormShow();
  void fechar();

  bool modoLeitor() const { return controles_.modo == ControlesEstacao::Modo::Leitor; }
  void aplicaModoLeitura();
  void rbEmbarqueLeitorClick();
  // The controls' side of switching to weighing; the weighing itself (lot, production
  // date, scale, panel) comes with the weighing.
  void rbEmbarqueBalancaClick();
  // F2: the operator may give the production date of bone-in carcass cuts of a weighing
  // plant whose sales parameters ask for the slaughter date.
  bool permiteInformarDataProducao();

  // A serial scanner on this port, whatever the station row says (a technician's line).
  void usarLeitorSerial(const QString& porta);
  // "Imprimir Etiqueta", "Pesagem Automática", "Imprime Etq. Cliente" and "Leitura de
  // Pallets" share this handler once the window has stored the box's new state.
  enum class Opcao { ImprimirEtiqueta, PesagemAutomatica, EtiquetaCliente, Pallet };
  void opcaoClick(Opcao opcao, bool marcada);

  void recarregaItens();
  void atualizaTotalRomaneio();
  void verificaPedidoCompleto(const QVariant& pedido, bool campoCarcacaVazio = true);
  // Moves to an order or an item as the operator does on the grids.
  bool irParaPedido(const QVariant& numeroPedido);
  bool irParaItem(const QVariant& codigoProduto);
  bool irParaItemPedido(const QVariant& sequencialItem);

  // What the station asks of supervisors and of the operator beyond its messages: the
  // window's dialogs, or without windows the defaults.
  PessoasEstacao& pessoas() { return pessoas_; }
  void setPessoas(PessoasEstacao p) { pessoas_ = std::move(p); }
  // "Imprime Etq. Cliente" follows the product of the box just shipped.
  void definirEtiquetaCliente(bool marcada);

  // A column of the current order and of the current item (null when there is none).
  QVariant campoPedido(const QString& campo);
  QVariant campoItem(const QString& campo);

  // The current order, and whether it takes reads: it is open and the consistency check
  // did not stop it.
  QString numeroPedido();
  bool pedidoAberto();
  bool pedidoBloqueado() const { return pedidoBloqueado_; }
  // The warehouse-file flag of the current order's category.
  bool remessaArmazenagem() const { return remessaArmazenagem_; }

  // An accepted box and a reversed one: the counter, the banner and the sound.
  void caixaExpedida();
  void caixaEstornada();
  void zerarContador();
  void esconderEtiquetaExpedida();
  void SomOK() { sons_.SomOK(); }
  void SomPedido() { sons_.SomPedido(); }

 Q_SIGNALS:
  void controlesAlterados();
  void contadorAlterado(int contador);
  // Something changed that the grids show (orders, items, totals reopened).
  void dadosAlterados();

 private:
  void Q_PedidosAfterScroll();
  void Q_ItensAfterScroll();
  void aberturaTotais();
  void limparLiberacoes();
  void aberturaModo();
  void aplicaEtiquetaCliente();
  void avisarSemLinhaTendal();
  void modoPedidoAtual();
  // The weighing side: the product on the weighing panel and the panel's opening set-up
  // belong to the weighing; the scale side prepares the station's scales.
  void carregarProdutoNoPainel();
  void prepararLadoBalanca();
  void prepararPesagem();
  QVariant localEmbarque();

  ContextoEstacao contexto_;
  EstadoEstacao estado_;
  ConfiguracaoEstacao configuracao_;
  DadosEstacao dados_;
  ControlesEstacao controles_;
  SonsEstacao sons_;
  PessoasEstacao pessoas_ = PessoasEstacao::semJanelas();
  std::unique_ptr<DispositivosEstacao> dispositivos_;
  std::unique_ptr<ProcessamentoLeitura> leituras_;
  ConfiguracaoEstacao::Leitor leitor();

  QVariant local_;
  QString portaLeitor_;
  bool pedidoBloqueado_ = false;
  bool remessaArmazenagem_ = false;
  bool reabrindo_ = false;
};
