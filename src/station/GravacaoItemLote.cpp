/*
 * Turns an accepted or refused box into shipped-box rows of the current order item, inside a
 * database transaction. gravaItemLote opens its own transaction unless one is already open (a
 * group read's), checks again that the box is unshipped and the order not cancelled, writes the
 * rows chosen by linhas and the item log, and commits only a transaction it opened. The read's
 * gravacao fields are filled only after that, and depoisDaGravacao then moves the shelf and
 * pallet, reopens the order grids and reports late errors without undoing the box. Every refusal
 * is thrown as Recusada, so the first failing check stops the whole write.
 */
#include "GravacaoItemLote.h"

#include "ConferenciaCaixa.h"
#include "ConferenciaProduto.h"
#include "SessaoEstacao.h"
#include "base/Operador.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Formato.h"
#include "db/Transacao.h"
#include "host/U_TAVRO.h"

#include <cmath>

namespace {

// Never returns: the Recusa travels as a Recusada exception, which ends the write before anything
// after it runs.
[[noreturn]] void recusar(Recusa r) { throw Recusada(std::move(r)); }
QString texto(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toString(); }

// Database errors carry their own readable message; any other exception falls back to what().
QString mensagemDe(const std::exception& e) {
  if (const auto* d = dynamic_cast<const db::Error*>(&e)) return d->mensagem();
  return QString::fromUtf8(e.what());
}

}  // namespace

GravacaoItemLote::GravacaoItemLote(SessaoEstacao& sessao, ConferenciaCaixa& caixa, ConferenciaProduto& produto)
    : s_(sessao), caixa_(caixa), produto_(produto), consultas_(QStringLiteral("GravacaoItemLote")) {}

// Rounds to cents, sending an exact half to the even cent: 12.345 gives 1234.5 cents, base 1234 is
// even, so 12.34; 12.355 gives base 1235, odd, so 12.36. The 1e-7 tolerance catches halves that
// floating point stores slightly off.
double GravacaoItemLote::arredondaPar(double valor) {
  const double centavos = valor * 100;
  const double base = std::floor(centavos);
  if (std::abs(centavos - base - 0.5) < 1e-7) return (std::fmod(base, 2) == 0 ? base : base + 1) / 100;
  return std::round(centavos) / 100;
}

// The checks run in this order and the first that fails throws: the shipping client's Sefaz block
// (14), the remittance client's block (12), the order being in situacaoFinal (28), then release
// for invoicing (20).
void GravacaoItemLote::verificaPedido(QChar situacaoFinal) {
  const QVariantMap p = consultas_.linha(QStringLiteral("PedidoParaExpedir"), {{QStringLiteral("SEQUENCIAL_PEDIDO"), s_.dados().pedidoAtual()}});
  if (texto(p, "SITUACAO_SEFAZ_EXPEDICAO") == u"B") {
    recusar(Recusa(QStringLiteral("Cliente com Restrição na Sefaz! Não é possível expedir este pedido!"), 14));
  }
  if (texto(p, "SITUACAO_SEFAZ_REMESSA") == u"B") {
    recusar(Recusa(QStringLiteral("Cliente da Nota de Remessa com Restrição na Sefaz! Não é possível expedir este pedido!"), 12));
  }
  if (texto(p, "SITUACAO") == QString(situacaoFinal)) {
    recusar(Recusa(situacaoFinal == u'C' ? QStringLiteral("Pedido Cancelado. Impossível expedir !") : QStringLiteral("Pedido Faturado. Impossível expedir !"),
                   28));
  }
  // Only the "P" billing form blocks a released order, and a read imported from a file is let
  // through.
  if (s_.estado().v_forma_faturamento == u"P" && p.value(QStringLiteral("PEDIDO_EXPEDIDO")).toInt() == 1 && !s_.estado().ArquivoImportacao) {
    recusar(Recusa(QStringLiteral("O Pedido ") + texto(p, "NUMERO_PEDIDO") +
                       QStringLiteral(" foi liberado para faturamento.\r\nSerá necessário voltar o pedido para expedição antes de expedir!"),
                   20)
                .detalhada());
  }
}

void GravacaoItemLote::adicionaLog(const QString& descricao, const QVariant& item, const QString& usuario, bool liberacao) {
  // An empty user name logs under the database user; liberacao is stored as 1 or 0.
  consultas_.executar(QStringLiteral("Q_AdicionaLog"), {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item},
                                                        {QStringLiteral("USERNAME"), usuario.isEmpty() ? tavro::UsuarioBanco() : usuario},
                                                        {QStringLiteral("DESCRICAO"), descricao},
                                                        {QStringLiteral("LIBERACAO"), liberacao ? 1 : 0}});
}

void GravacaoItemLote::encerraItem(const QVariant& item) {
  // The item list is reloaded before repositioning, so the cursor lands on the item's refreshed,
  // closed row.
  consultas_.executar(QStringLiteral("encerraItem"), {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item}});
  s_.recarregaItens();
  s_.irParaItemPedido(item);
}

void GravacaoItemLote::gravaItemLote(Leitura& l, const PedidoGravacao& p) {
  db::Database& banco = *db::Database::porAlias(QStringLiteral("Data_Base"));
  // A group read holds its own transaction and ends it; a single read writes in one of its own.
  std::optional<db::Transacao> transacao;
  // When the database is already in a transaction this write joins it and leaves both commit and
  // failure handling to its owner.
  if (!banco.inTransaction()) transacao.emplace(banco);
  // 1-2: checked again where no other station can write in between.
  if (auto r = caixa_.jaExpedida(l.campos.numeroCaixa)) recusar(*r);
  // 'C' refuses a cancelled order here; a throw from this point on leaves the transaction this
  // call opened unconfirmed.
  verificaPedido(u'C');
  // 3-4
  gravarLinhas(l, p);
  logs(l, p);
  // Only a transaction opened by this call is confirmed here; a group read's stays open for its
  // later writes.
  if (transacao) transacao->confirmar();
  // These are set only after the rows and logs went through, so a refused or failed write leaves
  // l.gravacao as it was.
  l.gravacao.item = l.item.value(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).toLongLong();
  l.gravacao.aceita = p.aceita;
  l.gravacao.encerra = p.encerra;
  l.gravacao.aprovador = p.aprovador;
  // Runs after the commit so that failures on the shelf or pallet cannot take the box back out of
  // the order.
  depoisDaGravacao(l, p);
}

void GravacaoItemLote::gravarLinhas(Leitura& l, const PedidoGravacao& p) {
  const EstadoEstacao& e = s_.estado();
  // A refused box is still recorded, as one row of itself with ACEITA 0; only an accepted box can
  // expand into capote parts.
  const QList<Linha> rows = p.aceita ? linhas(l) : QList<Linha>{Linha{l.CodBarra, l.campos.numeroCaixa, l.codigoProduto(), l.campos.peso, {}}};
  const bool grupo = e.leituraEmGrupo();
  // One server time is shared by all rows of the same box.
  const QDateTime agora = tavro::DataHoraServidor();
  QVariant primeira;
  for (const Linha& linha : rows) {
    // Each row draws its own id from the sequence, including rows of a refused box.
    const qint64 id = tavro::ProximoValorSequencia(QStringLiteral("TAVRO_VEN.SQ_ITEM_PEDIDO_LOTE"));
    consultas_.executar(QStringLiteral("Q_Item_Lote"),
                        {{QStringLiteral("ID_ITEM_PEDIDO_LOTE"), id},
                         {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), l.item.value(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))},
                         {QStringLiteral("ID_LOTE"), linha.idLote},
                         {QStringLiteral("NUMERO_CAIXA"), linha.numeroCaixa},
                         {QStringLiteral("CODIGO_PRODUTO"), linha.codigoProduto},
                         {QStringLiteral("PESO"), linha.peso},
                         {QStringLiteral("TARA"), e.valorTara},
                         {QStringLiteral("QUANTIDADE"), e.xquantidade},
                         {QStringLiteral("DATA_PRODUCAO"), l.campos.dataProducao},
                         {QStringLiteral("DATA_MOVIMENTACAO"), agora},
                         {QStringLiteral("CODIGO_ALMOXARIFADO"), e.codigoAlmoxarifado},
                         {QStringLiteral("IMPORTADO"), e.ArquivoImportacao ? 1 : 0},
                         {QStringLiteral("ID_ITEM_PEDIDO_LOTE_CAPOTE"), primeira},
                         {QStringLiteral("NOME_TERMINAL"), e.nomeTerminal},
                         {QStringLiteral("ACEITA"), p.aceita ? 1 : 0},
                         {QStringLiteral("ENCERRA"), p.encerra ? 1 : 0},
                         {QStringLiteral("LENDOGANCHEIRA"), grupo ? 1 : 0},
                         {QStringLiteral("TARA_TOTAL"), 0},
                         {QStringLiteral("ID_LOTE_ENTRADA"), l.lote.value(QStringLiteral("ID_LOTE_ENTRADA"))}});
    if (p.aceita) {
      l.gravacao.linhas << id;
      if (primeira.isNull()) primeira = id;
    }
    // Only a part read from a label of its own, under scale-weight confirmation 1, writes its
    // weight back to that label's stock record.
    if (!linha.idLoteEntrada.isNull() && e.v_confirma_peso_expedicao == 1) produto_.setarPesoExpedidoLoteEntrada(linha.idLoteEntrada, linha.peso);
  }
}

// The log rows of this write; a closing is logged only once the item was closed.
void GravacaoItemLote::logs(Leitura& l, const PedidoGravacao& p) {
  const QVariant item = l.item.value(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
  const QString pedido = s_.campoPedido(QStringLiteral("NUMERO_PEDIDO")).toString();
  const QString doItem = texto(l.item, "CODIGO_PRODUTO");
  // A supervisor's release is logged under the supervisor's name with the liberacao flag, whether
  // or not the box was accepted.
  if (!p.aprovador.isEmpty()) {
    adicionaLog(QStringLiteral("(LIBERACAO) - PRODUTO : %1 - PEDIDO : %2").arg(doItem, pedido), item, p.aprovador, true);
  }
  if (p.pesoForaDaFaixa && p.aceita) {
    adicionaLog(QStringLiteral("(PESO FORA DA FAIXA) - PRODUTO : %1 - PEDIDO : %2 - PESO_MEDIO : %3 - PESO : %4")
                    .arg(l.codigoProduto(), pedido, db::formato::numero(l.produto.value(QStringLiteral("PESO_BRUTO")).toDouble()),
                         db::formato::numero(l.campos.peso)),
                item);
  }
  if (l.trocaProduto && p.aceita) {
    adicionaLog(QStringLiteral("(TROCA PRODUTO) - PRODUTO PEDIDO : %1 - PRODUTO EXPEDIDO : %2 - PEDIDO : %3").arg(doItem, l.codigoProduto(), pedido),
                item);
  }
  // A closing is logged only when the decision both closes the item without the box and asks for
  // it to be closed.
  if (p.encerramento && p.encerra) {
    adicionaLog(QStringLiteral("(ENCERRAMENTO) - PRODUTO : %1 - PEDIDO : %2").arg(doItem, pedido), item);
  }
}

QList<GravacaoItemLote::Linha> GravacaoItemLote::linhas(Leitura& l) {
  const EstadoEstacao& e = s_.estado();
  const Linha caixa{l.CodBarra, l.campos.numeroCaixa, l.codigoProduto(), l.campos.peso, {}};
  // A carcass label (code starting with 'R') in capote-composition mode; labels the operator
  // already collected take precedence over looking the parts up.
  const bool capoteLido = e.vComposicaoCapote && l.codigo.startsWith(u'R');
  if (capoteLido) {
    if (!e.ListaEtiquetaRastreabilidade.isEmpty()) return etiquetasColetadas();
    return partesDoCapote(l, l.item.value(QStringLiteral("SEQUENCIAL_PRODUTO")));
  }
  db::Query& componentes = s_.dados().Q_Composicao;
  const QVariant componente = l.componente.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
  // A capote component of the composition grid gives parts only when it is located there and
  // flagged CAPOTE 1; locate moves the grid's current row.
  if (s_.controles().GB_ComposicaoVisivel && !componente.isNull() && componentes.active() &&
      componentes.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), componente) && componentes.fieldByName(QStringLiteral("CAPOTE")).asInteger() == 1) {
    if (e.leituraEtiquetaMarcada && !e.ListaEtiquetaRastreabilidade.isEmpty()) return etiquetasColetadas();
    return partesDoCapote(l, componente);
  }
  // Any other read is a single row of the box as its code gave it.
  return {caixa};
}

// One row per traceability label the operator collected for the capote.
QList<GravacaoItemLote::Linha> GravacaoItemLote::etiquetasColetadas() {
  QList<Linha> rows;
  // Each collected code must be found, or the whole write is refused; the label's number serves as
  // both lot id and box number.
  for (const QString& codigo : s_.estado().ListaEtiquetaRastreabilidade) {
    const QVariantMap et = consultas_.linha(QStringLiteral("EtiquetaColetada"), {{QStringLiteral("NUMERO_CAIXA"), codigo}});
    if (et.isEmpty()) {
      recusar(Recusa(QStringLiteral("Etiqueta não localizada para o produto ") + codigo + QStringLiteral(" pertencente a composição capote!"), 20).detalhada());
    }
    rows << Linha{texto(et, "NUMERO_CAIXA"), texto(et, "NUMERO_CAIXA"), texto(et, "CODIGO_PRODUTO"),
                  et.value(QStringLiteral("PESO")).toDouble(), et.value(QStringLiteral("ID_LOTE_ENTRADA"))};
  }
  return rows;
}

// A capote read by its carcass label: the parts that carry labels of their own ship
// under them (found among the labels cut from the same side), the others as their share
// of the weight read.
QList<GravacaoItemLote::Linha> GravacaoItemLote::partesDoCapote(Leitura& l, const QVariant& produto) {
  // Labels cut from the same carcass side share the code's first 15 characters, which is how the
  // parts' labels are found.
  const QString prefixo = l.codigo.left(15);
  QList<Linha> rows;
  for (const QVariantMap& parte :
       consultas_.linhas(QStringLiteral("Q_CapoteDaComposicao"), {{QStringLiteral("SEQUENCIAL_PRODUTO"), produto}, {QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa}})) {
    const QString codigo = texto(parte, "CODIGO_PRODUTO");
    // A part with fewer than one piece carries no label and ships as its percentage of the weight
    // read: 80.00 kg at 33.333 gives 26.6664, rounded to 26.67.
    if (parte.value(QStringLiteral("QUANTIDADE_PECAS")).toDouble() < 1) {
      rows << Linha{l.CodBarra, l.CodBarra, codigo, arredondaPar(l.campos.peso * parte.value(QStringLiteral("PERCENTUAL_PESO")).toDouble() / 100), {}};
      continue;
    }
    // A labelled part is looked up under the romaneio's company rather than the station's own.
    const QVariantMap et = consultas_.linha(QStringLiteral("Q_EtiquetasComposicaoCapote"), {{QStringLiteral("PREFIXO"), prefixo},
                                                                                           {QStringLiteral("SEQUENCIAL_PRODUTO"), parte.value(QStringLiteral("SEQUENCIAL_PRODUTO"))},
                                                                                           {QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresaRomaneio}});
    if (et.isEmpty()) {
      recusar(Recusa(QStringLiteral("Etiqueta não localizada para o produto ") + codigo + QStringLiteral(" pertencente a composição capote!"), 20).detalhada());
    }
    // A label already placed on a romaneio or already marked shipped refuses the whole capote, not
    // just that part.
    if (!et.value(QStringLiteral("ROMANEIO")).isNull()) {
      recusar(Recusa(QStringLiteral("Etiqueta ") + texto(et, "ID_LOTE_ENTRADA") + QStringLiteral(" já expedida no Romaneio ") + texto(et, "ROMANEIO") +
                         QStringLiteral("."),
                     20)
                  .detalhada());
    }
    if (et.value(QStringLiteral("EXPEDIDO")).toInt() == 1) {
      recusar(Recusa(QStringLiteral("Etiqueta ") + texto(et, "NUMERO_CAIXA") + QStringLiteral(" já expedida!"), 20).detalhada());
    }
    rows << Linha{texto(et, "NUMERO_CAIXA"), texto(et, "NUMERO_CAIXA"), codigo, et.value(QStringLiteral("PESO")).toDouble(),
                  et.value(QStringLiteral("ID_LOTE_ENTRADA"))};
  }
  // A capote with no parts registered ships as the box itself.
  if (rows.isEmpty()) rows << Linha{l.CodBarra, l.campos.numeroCaixa, l.codigoProduto(), l.campos.peso, {}};
  return rows;
}

void GravacaoItemLote::depoisDaGravacao(Leitura& l, const PedidoGravacao& p) {
  EstadoEstacao& e = s_.estado();
  // These are reset after every write, accepted or refused.
  e.quarteioExpedido = true;
  e.peso = 0;
  QString erro;
  if (p.aceita) {
    s_.caixaExpedida();
    // The box left: its shelf and its pallet follow. It stays shipped if they fail.
    try {
      // The shelf is updated only for a box read from a shelf item; an error here is kept and the
      // box stays shipped.
      if (!l.idItemPrateleira.isNull()) {
        consultas_.executar(QStringLiteral("Q_ItemPrateleira"),
                            {{QStringLiteral("NUMERO_CAIXA"), l.campos.numeroCaixa}, {QStringLiteral("ID_ITEM_PRATELEIRA"), l.idItemPrateleira}});
      }
    } catch (const std::exception& ex) {
      erro = mensagemDe(ex);
    }
    const QVariant pallet = l.lote.value(QStringLiteral("ID_PALLET"));
    // The pallet is dismounted only when the shelf step succeeded, the lot sits on a pallet and
    // that pallet is set to dismount automatically.
    if (erro.isEmpty() && !pallet.isNull() &&
        tavro::BuscaValor(QStringLiteral("TAVRO_PCP.PALLET"), QStringLiteral("DESMONTAR_AUTOMATICO"), QStringLiteral("ID_PALLET"), pallet).toInt() == 1) {
      try {
        consultas_.executar(QStringLiteral("DesmontarPallet"), {{QStringLiteral("ID_PALLET"), pallet}});
      } catch (const std::exception& ex) {
        erro = mensagemDe(ex) + QStringLiteral("\rDesmontagem de Pallet comprometida.");
      }
    }
    s_.SomOK();
  }
  // 8
  s_.dados().reabrirPedidos(s_.dados().pedidoAtual());
  if (s_.contexto().utilizaValidacaoCapacidadeCarga) s_.dados().abrirVeiculo();
  // A shelf or pallet failure is both kept on the read for the line's answer and shown to the
  // operator.
  if (!erro.isEmpty()) {
    l.gravacao.erroPosterior = erro;
    Operador::atual().informar({erro, Operador::Tipo::Erro});
  }
}
