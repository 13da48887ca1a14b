/*
 * Checks a read weight against limits derived from the product's expected gross weight and the
 * company's sales percentages, throwing Recusada on refusal. verificar first applies either the
 * order item's minimum or the product's own net or gross limits, chosen by VALIDAR_LIMITE_PESO,
 * then the hard limit L and the minimum m. Its result says whether the weight passed M, which
 * maximo also computes on its own.
 */
#include "LimitesPeso.h"

#include "Recusa.h"
#include "SessaoEstacao.h"
#include "db/Formato.h"

namespace {

// Throws, so verificar never continues past a refusal.
[[noreturn]] void recusar(Recusa r) { throw Recusada(std::move(r)); }
QString kg(double v) { return db::formato::numero(v, QStringLiteral("######0.00")); }

const QString kVerifique = QStringLiteral(
    "Verifique Cadastro de Produtos aba \"Geral\" - \"Expedição\", ou o Percentual de Tolerância nos Parâmetros de Vendas, aba \"Expedição\"");

}  // namespace

LimitesPeso::LimitesPeso(SessaoEstacao& sessao) : s_(sessao), consultas_(QStringLiteral("LimitesPeso")) {}

double LimitesPeso::pesoBrutoProduto(const QString& codigoProduto) {
  return consultas_.valor(QStringLiteral("PesoBrutoProduto"), {{QStringLiteral("CODIGO_PRODUTO"), codigoProduto}}).toDouble();
}

double LimitesPeso::maximo(const Leitura& l) const {
  // Zero or negative pieces count as one: 2 kg per piece with 0 pieces gives E = 2 kg.
  const double esperado = l.pesoBrutoProduto * (l.pecas > 0 ? l.pecas : 1);
  // Example: a 10 percent setting on E = 20 kg gives M = 22 kg.
  return (s_.configuracao().venda("PESO_MAXIMO_EXPEDICAO") / 100 + 1) * esperado;
}

bool LimitesPeso::verificar(const Leitura& l) {
  ConfiguracaoEstacao& c = s_.configuracao();
  const double esperado = l.pesoBrutoProduto * (l.pecas > 0 ? l.pecas : 1);
  // m is the percentage of E itself, not E less it: 90 on 20 kg gives 18 kg.
  const double minimo = c.venda("PESO_MINIMO_EXPEDICAO") / 100 * esperado;
  const double limite = (c.venda("PESO_LIMITE_EXPEDICAO") / 100 + 1) * esperado;
  const QVariantMap proprio = consultas_.linha(QStringLiteral("Q_ValidaPesoProduto"), {{QStringLiteral("CODIGO_PRODUTO"), l.codigoProduto}});
  // Products without their own limits fall back to the order item's minimum, applied only when the
  // company uses it.
  if (proprio.value(QStringLiteral("VALIDAR_LIMITE_PESO")).toInt() != 1) {
    const double doItem = consultas_
                              .valor(QStringLiteral("Q_PesoMinimo"), {{QStringLiteral("SEQUENCIAL_PEDIDO"), s_.dados().pedidoAtual()},
                                                                      {QStringLiteral("CODIGO_PRODUTO"), l.codigoProduto}})
                              .toDouble();
    // An item minimum of 0 means none is set.
    if (c.venda("UTILIZA_PESO_MINIMO") == 1 && doItem > 0 && doItem > l.peso) {
      recusar(Recusa(QStringLiteral("O PESO MÍNIMO PARA ESTE PRODUTO É ") + kg(doItem) + QStringLiteral(" KG!"), 18).balanca());
    }
  } else {
    // "L" compares the net weight; any other type compares the gross weight.
    const bool liquido = proprio.value(QStringLiteral("TIPO_LIMITE_PESO")).toString() == u"L";
    const double comparado = liquido ? l.peso : l.pesoBruto;
    const QString tipo = liquido ? QStringLiteral("Liquido") : QStringLiteral("Bruto");
    const QVariant maximoProduto = proprio.value(QStringLiteral("PESO_EXPED_MAXIMO"));
    const QVariant minimoProduto = proprio.value(QStringLiteral("PESO_EXPED_MINIMO"));
    const auto texto = [&](const char* lado, double valor) -> QString {
      return QStringLiteral("Produto com Peso ") + tipo + u' ' + QString::fromLatin1(lado) + QStringLiteral(" do limite de ") + kg(valor) +
             QStringLiteral(" KG \r\nestipulado no cadastro de produtos!");
    };
    // Where both apply, the minimum is the one told.
    if (minimoProduto.toDouble() > 0 && minimoProduto.toDouble() > comparado) {
      recusar(Recusa(texto("abaixo", minimoProduto.toDouble()), 18).detalhada().balanca());
    }
    if (maximoProduto.toDouble() > 0 && comparado > maximoProduto.toDouble()) {
      recusar(Recusa(texto("acima", maximoProduto.toDouble()), 18).detalhada().balanca());
    }
  }
  // L and m apply after the earlier checks, whichever branch ran.
  if (l.peso > limite) {
    // With no product gross weight, E and L are 0, so any positive weight exceeds L; the caller's
    // text is used when given.
    if (l.pesoBrutoProduto == 0 && !l.mensagemSemPesoBruto.isEmpty()) recusar(Recusa(l.mensagemSemPesoBruto, 19).detalhada().balanca());
    recusar(Recusa(QStringLiteral("PESO INVÁLIDO !\rAcima do Limite de ") + kg(limite) + QStringLiteral(".\r") + kVerifique, 19).detalhada().balanca());
  }
  // permiteSobra lifts only the minimum, never L.
  if (l.peso < minimo && !l.permiteSobra) {
    recusar(Recusa(QStringLiteral("PESO INVÁLIDO !\rAbaixo do Limite de ") + kg(minimo) + QStringLiteral(".\r") + kVerifique, 19).detalhada().balanca());
  }
  // Above M the box is not refused; true lets the caller ask what to do.
  return l.peso > maximo(l);
}
