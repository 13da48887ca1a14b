/*
 * Decides whether a read box is accepted into its order item and whether the item closes, then
 * records the decision and ends the read. decidir separates out-of-range reads, which ask the
 * operator, from normal reads. A normal read checks the production date and the truck capacity,
 * then applies the quantity rule. An already closed item needs a user's release on both paths.
 * Each path ends in gravar, or leaves by Abort or Recusada.
 */
#include "DecisaoItem.h"

#include "CapacidadeVeiculo.h"
#include "EscolhaItem.h"
#include "GravacaoItemLote.h"
#include "PerguntaEstacao.h"
#include "PessoasEstacao.h"
#include "ProcessamentoLeitura.h"
#include "SessaoEstacao.h"
#include "access/VerificacaoCredenciais.h"
#include "base/Abort.h"

namespace {
// A missing or non-numeric column reads as 0.
double numero(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toDouble(); }
}  // namespace

DecisaoItem::DecisaoItem(SessaoEstacao& sessao, GravacaoItemLote& gravacao, CapacidadeVeiculo& capacidade)
    : s_(sessao), gravacao_(gravacao), capacidade_(capacidade) {}

void DecisaoItem::gravar(Leitura& l, const PedidoGravacao& p) {
  // A box that goes on the truck goes within its capacity, however it was accepted.
  if (p.aceita) capacidade_.verificar(l);
  gravacao_.gravaItemLote(l, p);
  l.resultado = p.aceita ? Leitura::Resultado::Registrada : Leitura::Resultado::Recusada;
  // The read's outcome is set before finalizaLeitura receives whether the box was accepted.
  s_.leituras().finalizaLeitura(p.aceita);
}

QString DecisaoItem::liberaItemEncerrado() {
  EstadoEstacao& e = s_.estado();
  // With an import file there is no question and no user check, and the approver is empty. When
  // the operator declines, gravou is cleared and the read is dropped.
  if (!e.ArquivoImportacao && perguntaEstacao(Operador::Pergunta::LiberaExpedicao, {0, 1}) == 0) {
    e.gravou = false;
    throw Abort();
  }
  gravacao_.verificaPedido(u'F');
  if (e.ArquivoImportacao) return {};
  const std::optional<QString> usuario = s_.pessoas().verificarUsuario(false);
  if (!usuario) throw Abort();
  if (!credenciais::usuarioLiberado(*usuario, false)) {
    Operador::atual().informar({QStringLiteral("Usuário não tem permissão para executar essa operação!"), Operador::Tipo::Erro, 10, {},
                                QStringLiteral(".:: Advertência ::.")});
    throw Recusada(Recusa().balanca());
  }
  return *usuario;
}

std::optional<PedidoGravacao> DecisaoItem::perguntaForaDaFaixa(bool encerradoComAceite) {
  const bool exibeEncerra = s_.configuracao().venda("EXIBE_OPCAO_NAO_ACEITA_ENCERRA") == 1;
  // Answer 0 drops the read, 1 refuses and closes, and 3 accepts out of range. Option 1 is offered
  // only when EXIBE_OPCAO_NAO_ACEITA_ENCERRA is 1. Accepting closes the item only when
  // encerradoComAceite is true.
  const int r = perguntaEstacao(Operador::Pergunta::PesoForaFaixa, exibeEncerra ? QList<int>{0, 1, 3} : QList<int>{0, 3});
  if (r == 0) return std::nullopt;
  PedidoGravacao p;
  if (r == 1) {
    p.encerra = p.encerramento = true;
  } else {
    p.aceita = p.pesoForaDaFaixa = true;
    p.encerra = encerradoComAceite;
  }
  return p;
}

void DecisaoItem::decidir(Leitura& l, bool foraDaFaixa) {
  const bool encerrado = numero(l.item, "EXPEDIDO") != 0;
  if (foraDaFaixa) {
    // The release is asked only when the item is already closed (EXPEDIDO nonzero).
    const QString aprovador = encerrado ? liberaItemEncerrado() : QString();
    // The item closes with the box when the box completes it (a closed item stays closed).
    const double q = l.item.value(QStringLiteral("TIPO_UNIDADE_MEDIDA")).toString() == u"U"
                         ? (numero(l.item, "APURACAO_QUANTIDADE_EXPEDIDA") != 0 ? s_.estado().xquantidade : 1)
                         : l.campos.peso;
    // Example with a weight item: ordered 100, weighed 95, box 6 gives 100 <= 101, so the item is
    // complete. A unit item counts 1, or xquantidade when APURACAO_QUANTIDADE_EXPEDIDA is nonzero.
    const bool completa = numero(l.item, "QUANTIDADE_PEDIDO") <= numero(l.item, "PESADO") + q;
    std::optional<PedidoGravacao> p = perguntaForaDaFaixa(encerrado || completa);
    if (!p) throw Abort();
    p->aprovador = aprovador;
    gravar(l, *p);
    return;
  }
  EscolhaItem::contextoDoItem(l);
  if (encerrado) {
    PedidoGravacao p;
    p.aprovador = liberaItemEncerrado();
    p.aceita = p.encerra = true;
    gravar(l, p);
    return;
  }
  // As in the order criterion, the item's DATA_VALIDADE is the earliest allowed production date.
  const QDate aPartir = l.item.value(QStringLiteral("DATA_VALIDADE")).toDate();
  if (aPartir.isValid() && aPartir > l.campos.dataProducao) {
    throw Recusada(
        Recusa(QStringLiteral("Data produção deve ser igual ou maior que %1 !").arg(aPartir.toString(QStringLiteral("dd/MM/yyyy"))), 20).balanca());
  }
  capacidade_.verificar(l);
  regraQuantidade(l);
}

// Example for weight with minimum 90, ordered 100, maximum 110 and 80 weighed: a box of 5 makes
// 85, accepted and left open; 25 makes 105, accepted and closed; 15 makes 95, the operator
// decides; 35 makes 115, which goes to limiteMaximo.
void DecisaoItem::regraQuantidade(Leitura& l) {
  const double pedida = numero(l.item, "QUANTIDADE_PEDIDO");
  const double pesado = numero(l.item, "PESADO");
  PedidoGravacao p;
  p.aceita = true;
  if (l.item.value(QStringLiteral("TIPO_UNIDADE_MEDIDA")).toString() != u"U") {
    const double total = pesado + l.campos.peso;
    const double minima = numero(l.item, "QUANTIDADE_MINIMA");
    const double maxima = numero(l.item, "QUANTIDADE_MAXIMA");
    if (minima > total) {
      p.encerra = false;
    } else if (pedida <= total && total <= maxima) {
      p.encerra = true;
    } else if (minima <= total && total < pedida) {
      p.encerra = perguntaEstacao(Operador::Pergunta::EncerraItem, {0, 1}) == 1;
    } else {
      limiteMaximo(l, true);
      return;
    }
  } else {
    const double xquantidade = s_.estado().xquantidade;
    const double q = numero(l.item, "APURACAO_QUANTIDADE_EXPEDIDA") != 0 ? xquantidade : 1;
    const double total = pesado + q;
    // Example for units with 10 ordered and 9 shipped: one more makes 10, accepted and closed.
    // Past the order, the maximum question is asked only when RESTANTE is below xquantidade;
    // otherwise the box is accepted with encerra left at its default.
    if (pedida >= total) {
      p.encerra = pedida == total;
    } else if (numero(l.item, "RESTANTE") < xquantidade) {
      limiteMaximo(l, false);
      return;
    }
  }
  gravar(l, p);
}

// Beyond the item's maximum: refuse and go on, refuse and close, or accept and close.
void DecisaoItem::limiteMaximo(Leitura& l, bool peso) {
  // Only the refuse-and-close answer (1) sets encerramento.
  const int r = perguntaEstacao(peso ? Operador::Pergunta::LimiteMaximoPeso : Operador::Pergunta::LimiteMaximoQuantidade, {0, 1, 2});
  PedidoGravacao p;
  p.aceita = r == 2;
  p.encerra = r != 0;
  p.encerramento = r == 1;
  gravar(l, p);
}
