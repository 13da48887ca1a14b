/*
 * Decides after each box write whether the station prints the customer's label, then builds the
 * label's arguments from the order fields, the session state and the box's lot. The flag is set
 * first from the company configuration and the order's own layout field, so that the print check
 * that follows sees the updated value. Only an accepted box whose checkbox is both ticked and
 * visible reaches printing, and a printing failure is handed back on the read rather than thrown.
 */
#include "EtiquetaClienteEstacao.h"

#include "SessaoEstacao.h"

EtiquetaClienteEstacao::EtiquetaClienteEstacao(SessaoEstacao& sessao) : s_(sessao), consultas_(QStringLiteral("EtiquetaClienteEstacao")) {}

void EtiquetaClienteEstacao::depoisDaGravacao(Leitura& l) {
  ConfiguracaoEstacao& c = s_.configuracao();
  // A company layout with IMPRIME "P", or a layout on the order itself, makes the flag follow the
  // product's EMITIR_ETIQUETA; "N" turns it off; any other value leaves it as it was.
  const bool layoutEmpresa = c.venda("LAYOUT_ETQ_CLIENTE_EXPEDICAO") != 0;
  const QString imprime = c.vendaTexto("IMPRIME_ETQ_CLIENTE_EXPEDICAO");
  const bool layoutCliente = s_.campoPedido(QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO")).toLongLong() != 0;
  if ((layoutEmpresa && imprime == u"P") || layoutCliente) {
    s_.definirEtiquetaCliente(l.produto.value(QStringLiteral("EMITIR_ETIQUETA")).toInt() == 1);
  } else if (imprime == u"N") {
    s_.definirEtiquetaCliente(false);
  }
  const ControlesEstacao& ct = s_.controles();
  // A refused box never gets a label, even with the box ticked and shown.
  if (!l.gravacao.aceita || !ct.cbEtiquetaClienteMarcado || !ct.cbEtiquetaClienteVisivel) return;
  try {
    ImprimirEtiquetaCliente(argumentos(l));
  } catch (const std::exception& e) {
    // The message is kept for the line that made the read; the box row is already written and
    // stays.
    l.gravacao.erroPosterior = QString::fromUtf8(e.what()) + QStringLiteral("\rErro na impressão da Etiqueta Cliente.");
  }
}

ArgumentosEtiquetaCliente EtiquetaClienteEstacao::argumentos(const Leitura& l) {
  ArgumentosEtiquetaCliente a;
  a.pCodigoCliente = s_.campoPedido(QStringLiteral("CODIGO_CLIENTE")).toString();
  a.pNomeFantasia = s_.campoPedido(QStringLiteral("CLIENTE")).toString();
  a.pQuantidadePecas = s_.estado().xquantidade;
  a.pIdLoteEntrada = l.lote.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong();
  a.pTara = l.lote.value(QStringLiteral("TARA_TOTAL")).toDouble();
  a.pNumeroCaixa = l.campos.numeroCaixa;
  a.pCodigoProduto = produtoDaEtiqueta(l);
  // The production-date field, while set, wins over the date the code gave; the label always
  // carries midnight as the time.
  const QDate data = s_.estado().dataProducaoInformada.isValid() ? s_.estado().dataProducaoInformada : l.campos.dataProducao;
  a.pDataProducao = QDateTime(data, QTime(0, 0));
  a.pSequencialPedido = s_.dados().pedidoAtual().toDouble();
  a.pQuantidadeEtiqueta = QStringLiteral("1");
  return a;
}

// A component of a composed item is labelled as the grid's component it stands for
// (localizaComposicaoSimilar), else as the composed product that holds it
// (localizaComposicaoVirtual); any other box as its own product.
QString EtiquetaClienteEstacao::produtoDaEtiqueta(const Leitura& l) {
  // With the composition grid hidden there is no component to resolve, so the box's own product
  // names the label.
  if (!s_.controles().GB_ComposicaoVisivel) return l.codigoProduto();
  const QVariant lido = l.produto.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
  const QVariant similar = consultas_.valor(QStringLiteral("Q_localizaComposicaoSimilares"),
                                            {{QStringLiteral("PRODUTO_ITEM"), l.item.value(QStringLiteral("SEQUENCIAL_PRODUTO"))}, {QStringLiteral("PRODUTO_LIDO"), lido}});
  // A similar component wins over a virtual one; neither is looked up when the grid is hidden.
  if (!similar.isNull()) return similar.toString();
  db::Query& grade = s_.dados().Q_Composicao;
  for (const QVariantMap& v : consultas_.linhas(QStringLiteral("Q_LocalizaComposicaoVirtual"), {{QStringLiteral("PRODUTO_LIDO"), lido}})) {
    // Only a holding product present in the loaded component grid is used; locate also moves that
    // grid's current row.
    if (grade.active() && grade.locate(QStringLiteral("CODIGO_PRODUTO"), v.value(QStringLiteral("CODIGO_PRODUTO")))) return v.value(QStringLiteral("CODIGO_PRODUTO")).toString();
  }
  return l.codigoProduto();
}

// The customer layouts' printing belongs to the label printers; until it is installed
// no label leaves the station from here.
bool EtiquetaClienteEstacao::ImprimirEtiquetaCliente(const ArgumentosEtiquetaCliente&) { return false; }
