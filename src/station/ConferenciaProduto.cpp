#include "ConferenciaProduto.h"

#include "InterpretacaoCodigo.h"
#include "SessaoEstacao.h"
#include "base/Operador.h"
#include "host/U_TAVRO.h"

namespace {

const QString kArquivo = QStringLiteral("ConferenciaProduto");

[[noreturn]] void recusar(Recusa r) { throw Recusada(std::move(r)); }

QString texto(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toString(); }
double numero(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toDouble(); }
QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

ConferenciaProduto::ConferenciaProduto(SessaoEstacao& sessao, InterpretacaoCodigo& interpretacao)
    : s_(sessao), interpretacao_(interpretacao), consultas_(kArquivo) {}

void ConferenciaProduto::abrirDetalhes(Leitura& l, const QString& codigoProduto) {
  l.produto = consultas_.linha(QStringLiteral("Q_DetalhesProduto"),
                               {{QStringLiteral("CODIGO_PRODUTO"), codigoProduto}, {QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa}});
  // Carcass boxes ship with the scale's weight where the plant confirms it and the
  // station has a scale; the company may exempt a product.
  const bool confirma = s_.configuracao().venda("CONFIRMA_PESO_EXPEDICAO_TENDAL") != 0 && texto(l.produto, "TIPO_CLASSIFICACAO") == u"CCO" &&
                        numero(l.produto, "ISENTO_CONFIRMA_PESO") == 0 && s_.configuracao().possuiBalanca;
  s_.estado().v_confirma_peso_expedicao = confirma ? 1 : 0;
}

void ConferenciaProduto::produtoDaLeitura(Leitura& l) {
  const QString codigo = l.emEstoque() ? texto(l.lote, "CODIGO_PRODUTO") : s_.campoItem(QStringLiteral("CODIGO_PRODUTO")).toString();
  abrirDetalhes(l, codigo);
  if (l.emEstoque()) l.campos.codigoProduto = codigo;
}

void ConferenciaProduto::etiqueta(Leitura& l) {
  EstadoEstacao& e = s_.estado();
  if (numero(l.produto, "PRODUTO_SEM_ETIQUETA") == 1) {
    l.campos.codigoProduto = texto(l.produto, "CODIGO_PRODUTO");
    l.campos.diasValidade = static_cast<int>(numero(l.produto, "DIAS_VALIDADE"));
    l.campos.sexo = texto(l.produto, "SEXO") == u"M" ? QStringLiteral("MACHO") : QStringLiteral("FEMEA");
    return;
  }
  if (l.emEstoque()) {
    // 22
    if (numero(l.lote, "CANCELADO") == 1) {
      recusar(Recusa(QStringLiteral("Esta etiqueta está cancelada no sistema. Será necessário fazer o reprocessamento desta caixa!"), 20)
                  .detalhada());
    }
    // 23
    const double devolucao = s_.configuracao().venda("ALMOXARIFADO_DEVOLUCAO");
    if (devolucao != 0 && numero(l.lote, "CODIGO_ALMOXARIFADO") == devolucao &&
        tavro::BuscaValor(QStringLiteral("TAVRO_MAT.ALMOXARIFADO"), QStringLiteral("DEVOLUCAO"), QStringLiteral("CODIGO_ALMOXARIFADO"),
                          l.lote.value(QStringLiteral("CODIGO_ALMOXARIFADO")))
                .toInt() == 1) {
      e.gravou = false;
      const QString nome = tavro::BuscaValor(QStringLiteral("TAVRO_MAT.ALMOXARIFADO"), QStringLiteral("DESCRICAO"),
                                             QStringLiteral("CODIGO_ALMOXARIFADO"), l.lote.value(QStringLiteral("CODIGO_ALMOXARIFADO")))
                               .toString();
      recusar(Recusa(QStringLiteral("Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"") + nome +
                         QStringLiteral("\".\r É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o "
                                        "Almoxarifado de Produção!"),
                     18)
                  .detalhada());
    }
    // 24
    const QVariantMap id{{QStringLiteral("ID_LOTE_ENTRADA"), l.lote.value(QStringLiteral("ID_LOTE_ENTRADA"))},
                         {QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa}};
    if (!consultas_.linha(QStringLiteral("Q_LoteEntradaBloqueio"), id).isEmpty()) {
      QString m = consultas_.valor(QStringLiteral("HistoricoBloqueio"), id).toString();
      if (m.isEmpty()) m = QStringLiteral("Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção! Verifique!");
      recusar(Recusa(m, 20).detalhada());
    }
    // 25
    e.xquantidade = numero(l.lote, "APURACAO_QUANTIDADE_EXPEDIDA") == 1 ? numero(l.lote, "QUANTIDADE") : 1;
    if (e.xquantidade <= 0) e.xquantidade = 1;
    l.campos.quantidade = e.xquantidade;
    l.campos.codigoProduto = texto(l.lote, "CODIGO_PRODUTO");
    l.campos.diasValidade = static_cast<int>(numero(l.lote, "DIAS_VALIDADE"));
    e.codigoAlmoxarifado = l.lote.value(QStringLiteral("CODIGO_ALMOXARIFADO"));
    e.idEnderecoAlmoxarifado = l.lote.value(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    // 26-27
    prateleira(l);
    return;
  }
  // 28
  std::optional<Recusa> ean;
  try {
    ean = interpretacao_.produtoPorEan(l);
  } catch (const std::exception&) {
    recusar(Recusa(QStringLiteral("Código do produto inválido !"), 28).balanca());
  }
  if (ean) recusar(*ean);
  abrirDetalhes(l, l.campos.codigoProduto);
  // 29
  const QVariantMap estorno = consultas_.linha(QStringLiteral("CaixaEstornada"), {{QStringLiteral("NUMERO_CAIXA"), l.campos.numeroCaixa}});
  if (!estorno.isEmpty()) {
    recusar(Recusa(QStringLiteral("Caixa Estornada no dia ") +
                       estorno.value(QStringLiteral("DATA_ESTORNO")).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                       QStringLiteral(" por ") + texto(estorno, "USUARIO_ESTORNO"),
                   14)
                .balanca());
  }
  // 30
  if (s_.modoLeitor() && numero(l.produto, "PERMITE_TENDAL") == 0 && numero(l.produto, "PRODUTO_SEM_ETIQUETA") != 1 &&
      consultas_.valor(QStringLiteral("Q_VerificaLoteEntrada"), {{QStringLiteral("NUMERO_CAIXA"), l.campos.numeroCaixa}}).isNull()) {
    recusar(Recusa(QStringLiteral("Etiqueta não Localizada no Estoque!"), 21).balanca());
  }
}

// A box on a shelf leaves before the boxes behind it: an older validity on the shelves
// refuses it, an older box of the same day is only pointed at.
void ConferenciaProduto::prateleira(Leitura& l) {
  l.idItemPrateleira =
      consultas_.valor(QStringLiteral("Q_UtilizaPrateleira"), {{QStringLiteral("ID_LOTE_ENTRADA"), l.lote.value(QStringLiteral("ID_LOTE_ENTRADA"))}});
  if (l.idItemPrateleira.isNull()) return;
  const QVariantMap menor =
      consultas_.linha(QStringLiteral("Q_VerificaPrateleira"), {{QStringLiteral("SEQUENCIAL_PRODUTO"), l.lote.value(QStringLiteral("SEQUENCIAL_PRODUTO"))}});
  if (menor.isEmpty() || texto(menor, "NUMERO_CAIXA") == l.campos.numeroCaixa) return;
  const QDate validade = l.lote.value(QStringLiteral("DATA_VALIDADE")).toDate();
  const QDate outra = menor.value(QStringLiteral("MENOR_DATA_VALIDADE")).toDate();
  if (outra < validade) {
    recusar(Recusa(QStringLiteral("Esta Etiqueta não pode ser expedida porque existe caixa com data de validade menor.\r\n\r\nVerifique a "
                                  "caixa ") +
                       texto(menor, "NUMERO_CAIXA") + QStringLiteral(" em ") + texto(menor, "POSICAO") + QStringLiteral(" !"),
                   20)
                .detalhada()
                .balanca());
  }
  if (outra == validade) {
    Operador::atual().mensagemEstacao({QStringLiteral("A caixa ") + texto(menor, "NUMERO_CAIXA") + QStringLiteral(" em ") + texto(menor, "POSICAO") +
                                           QStringLiteral(" foi produzida anteriormente. Verifique!"),
                                       Operador::Tipo::Aviso, 14});
  }
}

// Hook-rack, multi-label and hanging-rail pallet reads hand the weight in.
bool ConferenciaProduto::leituraComPesoProprio() const {
  const EstadoEstacao& e = s_.estado();
  return e.pesandoGancheira || e.LendoMultiplasEtiquetas || e.multiplas_etiquetas || e.vLendoPalletTendal;
}

void ConferenciaProduto::peso(Leitura& l) {
  EstadoEstacao& e = s_.estado();
  if (l.emEstoque() && e.origemOp == u"T" && e.v_confirma_peso_expedicao == 1 && !s_.controles().cbPalletMarcado) {
    setarPesoExpedidoLoteEntrada(l.lote.value(QStringLiteral("ID_LOTE_ENTRADA")), e.pesoLiquidoEstabilizado);
    l.lote.insert(QStringLiteral("PESO_EXPEDIDO"), e.pesoLiquidoEstabilizado);
  }
  const bool semEtiqueta = numero(l.produto, "PRODUTO_SEM_ETIQUETA") == 1;
  if (!leituraComPesoProprio()) {
    if (l.emEstoque()) {
      const double expedido = numero(l.lote, "PESO_EXPEDIDO");
      l.campos.peso = expedido > 0 && !e.vExpedidoPesandoCapoteSemEtiqueta ? expedido : numero(l.lote, "PESO");
    } else {
      l.campos.peso = semEtiqueta ? e.pesoLiquidoEstabilizado : 0;
    }
    if (!semEtiqueta) {
      if (l.emEstoque()) {
        // A weight below zero is as wrong as none.
        if (l.campos.peso <= 0) recusar(Recusa(QStringLiteral("Peso do produto deve ser maior que zero !"), 26).balanca());
      } else if (auto r = interpretacao_.pesoLiquido(l)) {
        recusar(*r);
      }
    }
  }
  e.peso = l.campos.peso;
  // The gross weight of the box read: its tare on top when stock knows it.
  e.vPesoBrutoLE = l.campos.peso + (l.emEstoque() ? numero(l.lote, "TARA_TOTAL") : 0);
}

void ConferenciaProduto::datas(Leitura& l) {
  EstadoEstacao& e = s_.estado();
  // 31
  if (e.utiliza_quebra_frio == 1 && s_.contexto().versaoControleEstoque == 1 && s_.modoLeitor() && e.origemOp == u"T" &&
      l.codigo.startsWith(u'R')) {
    recusar(Recusa(QStringLiteral("É Necessário informar o Modo de Embarque Balança, para Utilizar a Quebra Frio!"), 14).balanca());
  }
  // 32
  if (l.emEstoque()) {
    l.campos.dataProducao = e.dataProducaoInformada.isValid() ? e.dataProducaoInformada
                                                              : l.lote.value(QStringLiteral("DATA_IMPRESSA")).toDate();
  } else if (auto r = interpretacao_.dataProducao(l, e.dataProducaoInformada)) {
    recusar(*r);
  }
  InterpretacaoCodigo::dataValidade(l);
  // 33-34
  if (s_.configuracao().venda("TRAVA_DATA_VALIDADE_EXPEDICAO") != 1) return;
  if (l.campos.diasValidade < 1) recusar(Recusa(QStringLiteral("Produto não possui dias de validade!"), 25).balanca());
  const int limite = static_cast<int>(s_.configuracao().venda("LIMITE_DIAS_ENTREGA"));
  const QDate hoje = tavro::DataHoraServidor().date();
  const QDate validade = l.campos.dataValidade;
  // A box past its validity never ships under the lock, however short the product's life.
  const bool noPrazo = l.campos.diasValidade >= limite ? validade.addDays(-limite) >= hoje : validade >= hoje;
  if (noPrazo) return;
  const bool liberado = !consultas_
                             .valor(QStringLiteral("LiberacaoVencidos"),
                                    {{QStringLiteral("CODIGO_CLIENTE"), s_.campoPedido(QStringLiteral("CODIGO_CLIENTE"))},
                                     {QStringLiteral("SEQUENCIAL_PEDIDO"), s_.dados().pedidoAtual()},
                                     {QStringLiteral("SEQUENCIAL_PRODUTO"), l.produto.value(QStringLiteral("SEQUENCIAL_PRODUTO"))}})
                             .isNull();
  if (liberado) return;
  recusar(Recusa(QStringLiteral("Data Validade ") + data(validade) + QStringLiteral(" atingiu o prazo de entrega ") + data(hoje.addDays(limite)) +
                     QStringLiteral(" !"),
                 17)
              .balanca());
}

void ConferenciaProduto::setarPesoExpedidoLoteEntrada(const QVariant& idLoteEntrada, double peso) {
  try {
    consultas_.executar(QStringLiteral("setarPesoExpedidoLoteEntrada"), {{QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada}, {QStringLiteral("PESO"), peso}});
  } catch (...) {
    consultas_.executar(QStringLiteral("DesligarReplicacao"));
    throw;
  }
}

std::optional<Recusa> ConferenciaProduto::validaQuartoTraseiro(int tipoPeca, int banda, const QString& codigoProduto,
                                                               const QVariant& registroAbate) {
  const QVariantMap q = consultas_.linha(QStringLiteral("QuarteioTraseiro"),
                                         {{QStringLiteral("ID_REGISTRO_ABATE"), registroAbate}, {QStringLiteral("BANDA"), banda}});
  if (tipoPeca == 2 || tipoPeca == 9) {
    if (numero(q, "TRASEIROS") > 0) {
      return Recusa(QStringLiteral("Operação não permitida! Etiqueta de P.A. já baixada, foi produzido o quarto traseiro dessa carcaça."), 15)
          .detalhada();
    }
    return std::nullopt;
  }
  const bool traseiro = tavro::BuscaValor(QStringLiteral("TAVRO_VEN.PRODUTO"), QStringLiteral("QUARTO_TRASEIRO"), QStringLiteral("CODIGO_PRODUTO"),
                                          codigoProduto)
                            .toInt() == 1;
  if (traseiro && numero(q, "PAS") > 0) {
    return Recusa(QStringLiteral("Operação não permitida! Não é possivel produzir quarto traseiro dessa carcaça pois a etiqueta de P.A já foi "
                                 "baixada"),
                  15)
        .detalhada();
  }
  return std::nullopt;
}
