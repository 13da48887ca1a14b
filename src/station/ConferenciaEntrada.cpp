#include "ConferenciaEntrada.h"

#include "SessaoEstacao.h"

namespace {
const QString kArquivo = QStringLiteral("ConferenciaEntrada");
}

ConferenciaEntrada::ConferenciaEntrada(SessaoEstacao& sessao) : s_(sessao), consultas_(kArquivo) {}

std::optional<Recusa> ConferenciaEntrada::opcaoPallet(Leitura& l) {
  const bool pallets = s_.controles().cbPalletMarcado;
  if (pallets && l.tipo != Leitura::Tipo::Pallet) return Recusa(QStringLiteral("Código de barra inválido !"), 28);
  if (!pallets && l.tipo == Leitura::Tipo::Pallet) {
    return Recusa(QStringLiteral("É necessário habilitar a opção \"Leitura de Pallets\" !"), 20);
  }
  return std::nullopt;
}

std::optional<Recusa> ConferenciaEntrada::verificaBloqueioProducao(Leitura& l) {
  if (l.tipo == Leitura::Tipo::Pallet) return std::nullopt;
  l.caixaEntrada = consultas_.linha(QStringLiteral("LocalizaCodigoBarras"), {{QStringLiteral("NUMERO_CAIXA"), l.CodBarra}});
  const int bloqueio = consultas_
                           .valor(QStringLiteral("verificaBloqueioProducao"),
                                  {{QStringLiteral("P_CODIGO_EMPRESA"), s_.contexto().empresa},
                                   {QStringLiteral("P_CODIGO_MATERIAL"), l.caixaEntrada.value(QStringLiteral("CODIGO_MATERIAL"))},
                                   {QStringLiteral("P_NUMERO_CAIXA"), l.CodBarra}})
                           .toInt();
  if (bloqueio == 1) {
    return Recusa(QStringLiteral("Esta etiqueta não pode ser expedida, pois está endereçada em uma câmara marcada como \"Não "
                                 "disponível para venda\". Verifique Cadastro de Camara!"),
                  18)
        .detalhada();
  }
  if (bloqueio == 2) {
    return Recusa(QStringLiteral("Esta etiqueta não pode ser expedida, pois não atingiu o tempo de liberação para venda (Bloqueio "
                                 "Produção). Verifique o cadastro de produtos, aba Informações Complementares/Produção!"),
                  18)
        .detalhada();
  }
  return std::nullopt;
}

// A hook rack is read only by the traceability weighing: in "Balança" mode, or with the
// weight confirmation of a carcass product, where the plant uses traceability labels.
std::optional<Recusa> ConferenciaEntrada::gancheira(Leitura& l) {
  if (l.tipo != Leitura::Tipo::Gancheira) return std::nullopt;
  const EstadoEstacao& e = s_.estado();
  db::Query& itens = s_.dados().Q_Itens;
  const QVariant produto = itens.active() && !itens.isEmpty() ? itens.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value() : QVariant();
  const bool confirmaCarcaca =
      e.v_confirma_peso_expedicao == 1 &&
      consultas_.valor(QStringLiteral("ClassificacaoProduto"), {{QStringLiteral("SEQUENCIAL_PRODUTO"), produto}}).toString() == u"CCO";
  if (s_.configuracao().venda("UTILIZA_ETIQUETA_RAST") == 1 && (!s_.modoLeitor() || confirmaCarcaca)) return std::nullopt;
  return Recusa(QStringLiteral("Para ler Etiqueta de Gancheira é Necessário informar a Opção Balança!"), 19).detalhada().balanca();
}

std::optional<Recusa> ConferenciaEntrada::recepcaoComposta(Leitura& l) {
  if (s_.contexto().versaoControleEstoque != 1 || l.tipo != Leitura::Tipo::Caixa) return std::nullopt;
  if (consultas_.valor(QStringLiteral("RecepcaoComposta"), {{QStringLiteral("NUMERO_CAIXA"), l.CodBarra}}).isNull()) {
    return std::nullopt;
  }
  return Recusa(QStringLiteral("Esta etiqueta não é permitida para o Modo de Embarque leitor , é necessário informar Leitor/Balança "
                               ", pois foi feita uma recepção de terceiro com produto composto."),
                19)
      .detalhada();
}
