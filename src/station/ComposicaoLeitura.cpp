/*
 * Handles a read made against an order item that is a composition. It finds the component grid row
 * the read product fills, checks the truck capacity and the weight limits, then validates the
 * composition and hands the result to DecisaoItem to record. When LimitesPeso::verificar returns
 * false, validaComposicao validates the read and writes it at once, with the closing computed
 * here. When it returns true, the same validations run without writing and the out-of-range
 * question decides. Failures throw Recusada with a code and flags, or Abort when the operator
 * gives up.
 */
#include "ComposicaoLeitura.h"

#include "CapacidadeVeiculo.h"
#include "DecisaoItem.h"
#include "GravacaoItemLote.h"
#include "LimitesPeso.h"
#include "SessaoEstacao.h"
#include "base/Abort.h"
#include "base/Operador.h"

namespace {

// Throws, so a caller never continues past a refusal.
[[noreturn]] void recusar(Recusa r) { throw Recusada(std::move(r)); }
// A missing field reads as 0 here and as empty text in texto.
double numero(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toDouble(); }
QString texto(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toString(); }

const QString kAtingida = QStringLiteral("A quantidade total desse produto já foi atingida !");

}  // namespace

ComposicaoLeitura::ComposicaoLeitura(SessaoEstacao& sessao, LimitesPeso& limites, CapacidadeVeiculo& capacidade, DecisaoItem& decisao,
                                     GravacaoItemLote& gravacao)
    : s_(sessao), limites_(limites), capacidade_(capacidade), decisao_(decisao), gravacao_(gravacao), consultas_(QStringLiteral("ComposicaoLeitura")) {}

QList<QVariantMap> ComposicaoLeitura::componentes(const QVariant& item) {
  // The item's components for the station's company, one map per row.
  return consultas_.linhas(QStringLiteral("Q_LocalizaCompo"), {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item}, {QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa}});
}

// The component grid's row of the product read: the component itself, or the one whose
// substitute group lists it. A capote weighed without its label is its own product.
void ComposicaoLeitura::resolverComponente(Leitura& l) {
  // Cleared first, so a read with no match leaves it empty, which validaComposicao refuses for a
  // product other than the item's.
  l.componente.clear();
  const QVariant lido = l.produto.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
  if (s_.estado().vExpedidoPesandoCapoteSemEtiqueta) {
    l.componente = l.produto;
    return;
  }
  db::Query& grade = s_.dados().Q_Composicao;
  // A closed grid resolves no component.
  if (!grade.active()) return;
  QVariantMap substituto;
  for (int linha = 0; linha < grade.recordCount(); ++linha) {
    // Moves the grid's current record while scanning; it is left at the match, or at the last row.
    grade.setRecNo(linha);
    const QVariantMap c = ConsultasEstacao::linhaAtual(grade);
    if (c.value(QStringLiteral("SEQUENCIAL_PRODUTO")) == lido) {
      l.componente = c;
      return;
    }
    // Only the first row whose substitute statement returns a value is kept, and an exact product
    // match anywhere in the grid wins over it.
    if (substituto.isEmpty() && !consultas_.valor(QStringLiteral("Substitui"), {{QStringLiteral("SEQUENCIAL_PRODUTO"), c.value(QStringLiteral("SEQUENCIAL_PRODUTO"))},
                                                                               {QStringLiteral("PRODUTO_LIDO"), lido}})
                                          .isNull()) {
      substituto = c;
    }
  }
  l.componente = substituto;
}

void ComposicaoLeitura::processar(Leitura& l) {
  resolverComponente(l);
  const bool capote = s_.estado().vComposicaoCapote;
  // The weight expected: the capote's own, or the component's.
  const QString produto = capote || l.componente.isEmpty() ? l.codigoProduto() : texto(l.componente, "CODIGO_PRODUTO");
  // Capacity is checked before the weight limits and may refuse or abort.
  capacidade_.verificar(l);
  LimitesPeso::Leitura w;
  w.codigoProduto = produto;
  w.pesoBrutoProduto = limites_.pesoBrutoProduto(produto);
  w.pecas = s_.estado().xquantidade;
  w.peso = l.campos.peso;
  w.pesoBruto = s_.estado().vPesoBrutoLE;
  // Leftovers are allowed only when the lot's flag is exactly 1.
  w.permiteSobra = numero(l.lote, "PERMITI_EXPEDIR_SOBRA") == 1;
  if (!limites_.verificar(w)) {
    validaComposicao(l, true);
    return;
  }
  // The same "already reached" refusal as validaComposicao's, skipped while importing a file.
  if (numero(l.item, "EXPEDIDO") != 0 && !s_.estado().ArquivoImportacao) recusar(Recusa(kAtingida, 20).balanca());
  validaComposicao(l, false);
  const QVariantMap meu = [&] {
    for (const QVariantMap& c : componentes(l.item.value(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")))) {
      if (c.value(QStringLiteral("SEQUENCIAL_PRODUTO")) == l.componente.value(QStringLiteral("SEQUENCIAL_PRODUTO"))) return c;
    }
    return QVariantMap();
  }();
  // The flag is true when this component's shipped quantity plus one reaches its ordered quantity;
  // with 10 ordered and 9 shipped, it is true. No answer ends the read with Abort.
  std::optional<PedidoGravacao> p = decisao_.perguntaForaDaFaixa(numero(meu, "QUANTIDADE_PEDIDO") <= numero(meu, "QUANTIDADE_EXPEDIDO") + 1);
  if (!p) throw Abort();
  decisao_.gravar(l, *p);
}

void ComposicaoLeitura::validaComposicao(Leitura& l, bool gravar) {
  const QVariant lido = l.produto.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
  const QVariant doItem = l.item.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
  const EstadoEstacao& e = s_.estado();
  // 1
  if (lido != doItem && consultas_
                            .valor(QStringLiteral("Q_ValidaComposicao"), {{QStringLiteral("PRODUTO_ITEM"), doItem},
                                                                          {QStringLiteral("PRODUTO_LIDO"), lido},
                                                                          {QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa}})
                            .isNull()) {
    // Refused when the product read differs from the item's and the composition statement finds no
    // link for this company.
    recusar(Recusa(QStringLiteral("O produto ") + l.codigoProduto() + QStringLiteral(" não está cadastrado como composição do produto ") +
                       texto(l.item, "CODIGO_PRODUTO") + QStringLiteral(" em almoxarifados da empresa ") +
                       QString::number(s_.contexto().empresa) + QStringLiteral(" !"),
                   19)
                .detalhada()
                .balanca());
  }
  // 2
  if (lido != doItem && l.componente.isEmpty()) {
    // A different product with no grid row resolved is refused, even when the company link exists.
    recusar(Recusa(QStringLiteral("Este produto não é uma composição do produto selecionado !"), 18).balanca());
  }
  // 3
  if (numero(l.item, "EXPEDIDO") != 0 && !e.ArquivoImportacao) recusar(Recusa(kAtingida, 20).balanca());
  // 4
  const QList<QVariantMap> todos = componentes(l.item.value(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")));
  // Each matching component row sets the on-screen context to its ordered and shipped quantities
  // before the excess test.
  for (const QVariantMap& c : todos) {
    if (c.value(QStringLiteral("SEQUENCIAL_PRODUTO")) != l.componente.value(QStringLiteral("SEQUENCIAL_PRODUTO"))) continue;
    Operador::ContextoLeitura contexto;
    contexto.codigo = l.CodBarra;
    contexto.pedida = numero(c, "QUANTIDADE_PEDIDO");
    contexto.expedida = numero(c, "QUANTIDADE_EXPEDIDO");
    Operador::atual().contextoEstacao(contexto);
    // An excess counts only outside file imports, while a component flagged EXPEDIDO 1 is refused
    // either way.
    const bool excedida = !e.ArquivoImportacao && numero(c, "QUANTIDADE_EXPEDIDO") > numero(c, "QUANTIDADE_PEDIDO");
    if (excedida || numero(l.componente, "EXPEDIDO") == 1) {
      recusar(Recusa(QStringLiteral("A quantidade total desta composiçao de produto já foi atingida !"), 18).balanca());
    }
  }
  // 5
  const QDate aPartir = l.item.value(QStringLiteral("DATA_VALIDADE")).toDate();
  // A null item date skips this test; otherwise the production date must not fall before it.
  if (aPartir.isValid() && aPartir > l.campos.dataProducao) {
    recusar(Recusa(QStringLiteral("Data produção deve ser igual ou maior que %1 !").arg(aPartir.toString(QStringLiteral("dd/MM/yyyy"))), 20).balanca());
  }
  // With gravar false only the checks run, and the caller records the read.
  if (!gravar) return;
  // 6
  PedidoGravacao p;
  p.aceita = true;
  p.encerra = encerraComALeitura(l, todos);
  decisao_.gravar(l, p);
}

// What the read adds to the components: its share of the weight (the whole weight on a
// manifest composition) or its pieces; the item closes when none stays short.
bool ComposicaoLeitura::encerraComALeitura(Leitura& l, const QList<QVariantMap>& todos) {
  // With no components the item never closes here.
  if (todos.isEmpty()) return false;
  const bool unidade = l.item.value(QStringLiteral("TIPO_UNIDADE_MEDIDA")).toString() == u"U";
  const bool manifesto = numero(l.item, "COMPOSICAO") == 1;
  const bool oProprioItem = l.produto.value(QStringLiteral("SEQUENCIAL_PRODUTO")) == l.item.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
  for (const QVariantMap& c : todos) {
    double soma = 0;
    // When the item's own product is read, the read counts towards every component.
    if (oProprioItem || c.value(QStringLiteral("SEQUENCIAL_PRODUTO")) == l.componente.value(QStringLiteral("SEQUENCIAL_PRODUTO"))) {
      // For example, 20 kg at a weight percentage of 25 adds 5; unit items add the piece count
      // instead.
      soma = unidade ? s_.estado().xquantidade : (manifesto ? l.campos.peso : l.campos.peso * numero(c, "PERCENTUAL_PESO") / 100);
    }
    // Any component still short keeps the item open: with 100 ordered, 90 shipped and 5 added, the
    // result is false.
    if (numero(c, "QUANTIDADE_EXPEDIDO") + soma < numero(c, "QUANTIDADE_PEDIDO")) return false;
  }
  return true;
}
