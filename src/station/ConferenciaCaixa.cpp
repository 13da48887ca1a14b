#include "ConferenciaCaixa.h"

#include "SessaoEstacao.h"
#include "base/Texto.h"

namespace {

const QString kArquivo = QStringLiteral("ConferenciaCaixa");

[[noreturn]] void recusar(Recusa r) { throw Recusada(std::move(r)); }

QString texto(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toString(); }
double numero(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toDouble(); }

QString dataHora(const QVariant& v) { return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

}  // namespace

ConferenciaCaixa::ConferenciaCaixa(SessaoEstacao& sessao) : s_(sessao), consultas_(kArquivo) {}

void ConferenciaCaixa::antesDoEstorno(Leitura& l) {
  const QString caixa = l.campos.numeroCaixa;
  const QVariant devolucao = s_.campoPedido(QStringLiteral("SQ_NOTA_SAIDA_DEVOLUCAO"));
  if (!devolucao.isNull() && consultas_
                                 .valor(QStringLiteral("Q_VerificaCaixaRecepcaoProduto"),
                                        {{QStringLiteral("NUMERO_CAIXA"), caixa}, {QStringLiteral("SQ_NOTA_SAIDA_DEVOLUCAO"), devolucao}})
                                 .isNull()) {
    recusar(Recusa(QStringLiteral("Esta etiqueta não pertence a Recepção Física da Nota Entrada que está sendo devolvida!"), 12)
                .balanca()
                .limpaLida());
  }
  if (s_.campoPedido(QStringLiteral("FECHADO")).toInt() == 0) {
    recusar(Recusa(QStringLiteral("Atenção o pedido não esta fechado, varifique o Cadastro do Pedido!"), 14).balanca().limpaLida());
  }
  if (!s_.estado().pesandoGancheira &&
      consultas_.valor(QStringLiteral("pertenceGancheira"), {{QStringLiteral("NUMERO_CAIXA"), caixa}, {QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa}})
              .toLongLong() != 0) {
    recusar(Recusa(QStringLiteral("Esta etiqueta pertence a uma gancheira, desmonte a mesma ou informe a etiqueta da gancheira!"), 12)
                .balanca()
                .limpaLida());
  }
}

void ConferenciaCaixa::abrirLote(Leitura& l) {
  l.lote = consultas_.linha(QStringLiteral("Q_LoteEntrada"),
                            {{QStringLiteral("NUMERO_CAIXA"), l.campos.numeroCaixa}, {QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa}});
  s_.estado().origemOp = texto(l.lote, "ORIGEM_OP");
}

void ConferenciaCaixa::analiseLaboratorial(Leitura& l) {
  if (!l.emEstoque() || l.lote.value(QStringLiteral("ID_TABELA_PCP")).isNull()) return;
  const QVariantMap a = consultas_.linha(QStringLiteral("verificaAnaliseLaboratorial"),
                                         {{QStringLiteral("SEQUENCIAL_PEDIDO"), s_.dados().pedidoAtual()},
                                          {QStringLiteral("ID_TABELA_PCP"), l.lote.value(QStringLiteral("ID_TABELA_PCP"))}});
  if (a.isEmpty()) return;
  const QString op = texto(l.lote, "ID_TABELA_PCP");
  const QString detalhe = QStringLiteral(" na Análise Laboratorial [") + texto(a, "TIPO_ANALISE") + QStringLiteral("] para o destino ") +
                          texto(a, "DESTINO") + QStringLiteral(" !");
  if (texto(a, "RESULTADO") == u"P") {
    recusar(Recusa(QStringLiteral("A caixa não pode ser expedida! A OP ") + op + QStringLiteral(" está em processo de Análise Laboratorial [") +
                       texto(a, "TIPO_ANALISE") + QStringLiteral("] para o destino ") + texto(a, "DESTINO") + QStringLiteral(" !"),
                   14)
                .detalhada()
                .balanca());
  }
  recusar(Recusa(QStringLiteral("A caixa não pode ser expedida! A OP ") + op + QStringLiteral(" não foi liberada") + detalhe, 14)
              .detalhada()
              .balanca());
}

std::optional<Recusa> ConferenciaCaixa::jaExpedida(const QString& caixa) {
  const QVariantMap e = consultas_.linha(QStringLiteral("Q_NumeroCaixa"),
                                         {{QStringLiteral("NUMERO_CAIXA"), caixa},
                                          {QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa},
                                          {QStringLiteral("ARQUIVO_ARMAZENAGEM"), s_.remessaArmazenagem() ? 1 : 0}});
  if (!e.isEmpty()) {
    if (!texto(e, "REQUISICAO").isEmpty()) {
      return Recusa(QStringLiteral("Esta Etiqueta foi consumida na Recepção de Produto Documento : ") + texto(e, "REQUISICAO") +
                        QStringLiteral("!"),
                    12)
          .balanca()
          .erro();
    }
    // The same box read again at once (a double scan) is dropped without a word.
    const QString m = numero(e, "EXIBIR_MENSAGEM_ETQ_EXPEDIDA") == 1
                          ? QStringLiteral("Este produto já foi expedido no Pedido: ") + texto(e, "SEQUENCIAL_PEDIDO") +
                                QStringLiteral(", Romaneio: ") + texto(e, "SEQUENCIAL_ROMANEIO") + QStringLiteral(" em: ") +
                                dataHora(e.value(QStringLiteral("DATA_MOVIMENTACAO"))) + QStringLiteral("!")
                          : QString();
    return Recusa(m, 12).balanca().erro();
  }
  const QVariant pedido = s_.dados().pedidoAtual();
  if (consultas_.valor(QStringLiteral("qtd_existente"), {{QStringLiteral("NUMERO_CAIXA"), caixa}, {QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}})
          .toLongLong() >= 1) {
    return Recusa(QStringLiteral("Este produto já foi expedido no Pedido: ") + pedido.toString() + QStringLiteral(" !"), 12).balanca().erro();
  }
  return std::nullopt;
}

void ConferenciaCaixa::estoque(Leitura& l) {
  EstadoEstacao& e = s_.estado();
  // 10-11
  if (auto r = jaExpedida(l.campos.numeroCaixa)) recusar(*r);
  // 12-14
  almoxarifado(l);
  // 15
  if (s_.contexto().utilizaRemessaArmazenagem == 1 && !e.ArquivoImportacao &&
      consultas_.valor(QStringLiteral("Q_VerificaCaixasImportadas"), {{QStringLiteral("SEQUENCIAL_PEDIDO"), s_.dados().pedidoAtual()}})
              .toLongLong() > 0) {
    recusar(Recusa(QStringLiteral("Não foi possivel expedir a caixa: ") + l.campos.numeroCaixa +
                       QStringLiteral(". Pois existem caixas expedidas pelo arquivo de remessa armazenagem. Utilize a opção importação de "
                                      "caixas !"),
                   18)
                .detalhada());
  }
  // 16: validaProdutoEtiquetado
  if (l.emEstoque() && numero(l.lote, "PRODUTO_SEM_ETIQUETA") == 1 && texto(l.lote, "ORIGEM_ETIQUETA") != u"E") {
    recusar(Recusa(QStringLiteral("Atenção! Operação não permitida, o produto ") + texto(l.lote, "CODIGO_PRODUTO") + QStringLiteral("-") +
                       texto(l.lote, "DESCRICAO") + QStringLiteral(" não está configurado para utilizar etiquetas!"),
                   18)
                .detalhada()
                .erro());
  }
  // 17
  if (s_.contexto().versaoControleEstoque == 1 && !l.emEstoque() && l.codigo.startsWith(u'R') && s_.modoLeitor()) {
    recusar(Recusa(QStringLiteral("Para leitura de etiqueta de Rastreabilidade é necessário informar a opção Balança!"), 14).balanca());
  }
  // 18
  devolucao(l);
  if (!l.emEstoque()) return;
  // 19
  const QString sif = texto(l.lote, "CODIGO_SIF");
  if (!sif.isEmpty() && !consultas_
                             .valor(QStringLiteral("Q_VerificaSIF"),
                                    {{QStringLiteral("CODIGO_CLIENTE"), s_.campoPedido(QStringLiteral("CODIGO_CLIENTE"))},
                                     {QStringLiteral("CODIGO_SIF"), sif},
                                     {QStringLiteral("SEQUENCIAL_PRODUTO"), l.lote.value(QStringLiteral("SEQUENCIAL_PRODUTO"))},
                                     {QStringLiteral("SEQUENCIAL_PEDIDO"), s_.dados().pedidoAtual()}})
                             .isNull()) {
    recusar(Recusa(QStringLiteral("Não é permitido enviar produtos do SIF ") + sif + QStringLiteral(" para o cliente ") +
                       s_.campoPedido(QStringLiteral("CODIGO_CLIENTE")).toString() + QStringLiteral(" - ") +
                       s_.campoPedido(QStringLiteral("CLIENTE")).toString() + QStringLiteral("!"),
                   20)
                .detalhada());
  }
  // 20
  if (numero(l.lote, "SOBRA_PRODUCAO") == 1 && numero(l.lote, "PERMITI_EXPEDIR_SOBRA") == 0) {
    recusar(Recusa(QStringLiteral("Não é possível expedir este produto, ele foi produzido como \"Sobra de Produção\", só pode ser lido "
                                  "na Entrada da Desossa!"),
                   20)
                .detalhada());
  }
  // 21
  e.LeuProdutoCompostoBalanca = numero(l.lote, "PRODUTO_COMPOSTO") == 1;
}

// Boxes in a warehouse of another party ship only on a category that returns that
// party's processing, and only from the warehouse the order names; boxes of another
// company do not ship here.
void ConferenciaCaixa::almoxarifado(Leitura& l) {
  const QVariantMap a = consultas_.linha(QStringLiteral("AlmoxarifadoCaixa"), {{QStringLiteral("NUMERO_CAIXA"), l.campos.numeroCaixa}});
  if (a.isEmpty()) return;
  EstadoEstacao& e = s_.estado();
  const bool retorno = s_.campoPedido(QStringLiteral("RETORNO_BENEF_TERCEIRO")).toInt() == 1;
  const auto semAlmoxarifado = [&] {
    e.gravou = false;
    e.codigoAlmoxarifado.clear();
    e.idEnderecoAlmoxarifado.clear();
  };
  if (numero(a, "TERCEIROS") > 0 && !retorno) {
    semAlmoxarifado();
    recusar(Recusa(QStringLiteral("\r\rAtenção! Etiqueta pertence ao Almoxarifado de Terceiro ") + texto(a, "CODIGO_ALMOXARIFADO") +
                       QStringLiteral("-") + texto(a, "DESCRICAO") +
                       QStringLiteral(" Utilize Categoria de Pedido configurada como \"Retorno Beneficiamento para Terceiros\""),
                   16)
                .detalhada()
                .balanca());
  }
  const QVariant doPedido = s_.campoPedido(QStringLiteral("CODIGO_ALMOXARIFADO_TERCEIRO"));
  if (retorno && texto(a, "CODIGO_ALMOXARIFADO") != doPedido.toString()) {
    semAlmoxarifado();
    e.CodBarra.clear();
    recusar(Recusa(QStringLiteral("\r\rNão é possível expedir esta etiqueta, pois a mesma não pertence ao \ralmoxarifado ") +
                       doPedido.toString() + QStringLiteral(" do terceiro ") + texto(a, "ID_ENTIDADE") + QStringLiteral(" - ") +
                       texto(a, "NOME_FANTASIA"),
                   16)
                .detalhada()
                .balanca());
  }
  if (a.value(QStringLiteral("CODIGO_EMPRESA")).toLongLong() != s_.contexto().empresa) {
    recusar(Recusa(QStringLiteral("A caixa não pode ser expedida! Pertence ao Almoxarifado ") + texto(a, "CODIGO_ALMOXARIFADO") +
                       QStringLiteral(" - ") + texto(a, "DESCRICAO") + QStringLiteral(" da empresa ") + texto(a, "CODIGO_EMPRESA") +
                       QStringLiteral(" !"),
                   10)
                .balanca());
  }
}

// A box that came back from a client ships again once its return is concluded; the
// plant may let it go with one return still open.
void ConferenciaCaixa::devolucao(Leitura& l) {
  if (!l.emEstoque() || texto(l.lote, "ID_ITEM_LOTE_DEVOLUCAO").isEmpty() || numero(l.lote, "LIBERADO") != 0) return;
  const bool umaPendentePermitida = s_.configuracao().venda("EXPEDIR_COM_UMA_DEV_PENDENTE") != 0;
  const bool variosAbertos =
      consultas_.valor(QStringLiteral("Q_LoteEntradaDevolucao"), {{QStringLiteral("ID_LOTE_ENTRADA"), l.lote.value(QStringLiteral("ID_LOTE_ENTRADA"))}})
          .toLongLong() > 1;
  if (umaPendentePermitida && !variosAbertos) return;
  s_.estado().gravou = false;
  recusar(Recusa(QStringLiteral("Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se em aberto! É "
                                "necessário concluir a Devolução para efetuar a saida desta etiqueta!"),
                 20)
              .detalhada());
}
