/*
 * Checks an order item's destination market against the animal behind a scanned box, and throws a
 * refusal at the first requirement the animal fails. verificar reads the market row and the
 * company's HabilitadoUE flag, then finds the slaughter record through the box's entry lot. It
 * then runs its checks in a fixed order: disqualified lot, origin permission, Chile
 * classification, pH, maturation, chronology and anomaly disqualifications. ph and maturacao work
 * on the pH rows that verificar loads once. Every refusal goes through recusar, so no check
 * returns a status; the first failure ends the read.
 */
#include "DestinoMercado.h"

#include "SessaoEstacao.h"
#include "db/Formato.h"

namespace {

// Always throws, so no caller needs code after it. Every refusal here uses the default size 16,
// except the missing-origins refusal, which passes 18.
[[noreturn]] void recusar(const QString& texto, int tamanho = 16) { throw Recusada(Recusa(texto, tamanho).detalhada()); }

// A column missing from the row reads as an empty string here and as 0 in numero, so an absent
// flag counts as off.
QString texto(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toString(); }
double numero(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toDouble(); }
QString num(double v) { return db::formato::numero(v); }
QString aspas(const QString& t) { return u'"' + t + u'"'; }

const QString kSemPh = QStringLiteral("Esta carcaça não está classificada por PH!\rPH Carcaça = ");
const QString kNaoMaturada = QStringLiteral(
    "A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!\rE o destino informado no Item do Pedido "
    "exige o tempo de maturação!");

}  // namespace

DestinoMercado::DestinoMercado(SessaoEstacao& sessao) : s_(sessao), consultas_(QStringLiteral("DestinoMercado")) {}

void DestinoMercado::verificar(Leitura& l, const QVariant& idDestino) {
  // A null or zero id means the item names no market, so no query runs and nothing is checked.
  if (idDestino.isNull() || idDestino.toLongLong() == 0) return;
  // When this is true, ph checks numeric pH ranges instead of the classification result, and step
  // 8 runs even if the market does not set CLASSIFICADO_ABATE.
  const bool ue = consultas_.valor(QStringLiteral("HabilitadoUE"), {{QStringLiteral("CODIGO_EMPRESA"), s_.contexto().empresa}}).toInt() == 1;
  const QVariantMap destino = consultas_.linha(QStringLiteral("Q_VerificaDestino"), {{QStringLiteral("ID_DESTINO_ABATE"), idDestino}});
  // 1
  const QVariantMap animal =
      l.emEstoque() ? consultas_.linha(QStringLiteral("Q_LocalizaRegistroAbate"), {{QStringLiteral("ID_LOTE_ENTRADA"), l.lote.value(QStringLiteral("ID_LOTE_ENTRADA"))}})
                    : QVariantMap();
  // Only a box in stock is looked up. A box that is not in stock, or whose lot has no slaughter
  // record, yields an empty map and is refused here, because every later step needs the animal's
  // row.
  if (animal.isEmpty()) {
    recusar(QStringLiteral("A etiqueta lida não foi gerada pela pesagem de Quarteio!\rNão é possível obter dados necessários para validação "
                           "de exigências do destino informado no Item do Pedido !\rEsta etiqueta não pode ser expedida!"));
  }
  // 2: validaLoteDesclassificado
  const QString desclassificado = consultas_
                                      .valor(QStringLiteral("validaLoteDesclassificado"),
                                             {{QStringLiteral("ID_LOTE_ABATE"), animal.value(QStringLiteral("ID_LOTE_ABATE"))},
                                              {QStringLiteral("ID_DESTINO_ABATE"), idDestino}})
                                      .toString();
  // The query returns the market's name when the lot is disqualified for it, and any non-empty
  // text refuses.
  if (!desclassificado.isEmpty()) {
    recusar(QStringLiteral("Operação não permitida!\rEsta carcaça pertence a um lote desclassificado para o Mercado de Destino ") +
            desclassificado + QStringLiteral("!"));
  }
  // 3
  const QVariantMap origem = consultas_.linha(QStringLiteral("Procedencia"), {{QStringLiteral("ID_DESTINO_ABATE"), idDestino},
                                                                              {QStringLiteral("ID_DESTINO_PROCEDENCIA"), animal.value(QStringLiteral("ID_DESTINO_PROCEDENCIA"))}});
  // No row pairing the market with the animal's origin means the market's origins were never set
  // up. This is refused with size 18.
  if (origem.isEmpty()) {
    recusar(QStringLiteral("Não está parametrizado as procedências do Mercado Destino Informado no Item deste Pedido.\rAcesse o cadastro "
                           "de \"Destino Abate\" e informe as procedências permitidas!!!"),
            18);
  }
  // The pairing row exists but forbids this origin; both the market and the origin are named in
  // the message.
  if (numero(origem, "PERMITIR") == 0) {
    recusar(QStringLiteral("O Mercado Destino ") + aspas(texto(destino, "SIGLA")) + QStringLiteral(" - ") + texto(destino, "DESCRICAO") +
            QStringLiteral(" da O.V. não permite carcaça habilitada para ") + aspas(texto(origem, "SIGLA")) + QStringLiteral(" - ") +
            texto(origem, "DESCRICAO"));
  }
  // 4: the side is the quarter's, as weighed.
  if (numero(origem, "EXIGE_CLASSIFICACAO_CHILE") == 1) {
    // BANDA 1 reads side A's classification, and any other value reads side B's.
    const QString classificacao = numero(animal, "BANDA") == 1 ? texto(animal, "CLASSIFICACAO_CHILE_A") : texto(animal, "CLASSIFICACAO_CHILE_B");
    QStringList permitidas;
    // The allowed list is split on ';' and each entry is trimmed: "A; B ;C" becomes A, B and C, so
    // "B" passes. An empty classification always fails.
    for (const QString& c : texto(origem, "CLASSIFICACOES_PERMITIDAS").split(u';')) permitidas << c.trimmed();
    if (classificacao.isEmpty() || !permitidas.contains(classificacao.trimmed())) {
      recusar(QStringLiteral("O Mercado Destino ") + aspas(texto(destino, "DESCRICAO")) + QStringLiteral(" da O.V. não permite a Classificação Chile ") +
              aspas(classificacao));
    }
  }
  // These rows are loaded once and shared by ph and maturacao. Both read the classification, the
  // maturation flag and the hours from the first row only.
  const QList<QVariantMap> phs =
      consultas_.linhas(QStringLiteral("Q_VerificaPH"), {{QStringLiteral("ID_REGISTRO_ABATE"), animal.value(QStringLiteral("ID_REGISTRO_ABATE"))}});
  // 5-6
  if (numero(destino, "PH") == 1) ph(destino, phs, ue);
  if (numero(destino, "TEMPO_MATURACAO") == 1) maturacao(destino, phs);
  // 7
  if (numero(destino, "EXIGENCIA_CRONOLOGIA") == 1) {
    // Passes only when the animal's whole age range lies inside the market's. Example: an animal
    // of 24 to 30 months passes a 0 to 30 market, but 24 to 36 fails because 36 > 30.
    const double minima = numero(animal, "IDADE_MINIMA"), maxima = numero(animal, "IDADE_MAXIMA");
    const double deMes = numero(destino, "MES_MININO_CRONOLOGIA"), ateMes = numero(destino, "MES_MAXIMO_CRONOLOGIA");
    if (!(minima >= deMes && maxima <= ateMes)) {
      recusar(QStringLiteral("Esta carcaça possui uma cronologia(") + num(minima) + QStringLiteral(" - ") + num(maxima) +
              QStringLiteral(") não válida para o Destino informado no Item do Pedido que prevê Cronologia de \"") + num(deMes) +
              QStringLiteral(" à ") + num(ateMes) + QStringLiteral("\". \rO destino informado no Item do Pedido exige que a Cronologia seja válida!!"));
    }
  }
  // 8
  if (numero(destino, "CLASSIFICADO_ABATE") == 1 || ue) {
    // Every anomaly description the query returns is listed, joined by commas. Under UE this runs
    // whatever CLASSIFICADO_ABATE says.
    QStringList motivos;
    for (const QVariantMap& m : consultas_.linhas(QStringLiteral("Q_VerificaDesclassificacao"),
                                                  {{QStringLiteral("ID_REGISTRO_ABATE"), animal.value(QStringLiteral("ID_REGISTRO_ABATE"))},
                                                   {QStringLiteral("ID_DESTINO_ABATE"), idDestino}})) {
      motivos << texto(m, "DESCRICAO");
    }
    if (!motivos.isEmpty()) {
      recusar(QStringLiteral("Esta carcaça foi desclassificada para o Mercado Destino ") + aspas(texto(destino, "SIGLA")) +
              QStringLiteral(" !\rMotivos: ") + motivos.join(QStringLiteral(", ")));
    }
  }
}

// A carcass without a pH row was never classified: it fails a market that asks for it.
void DestinoMercado::ph(const QVariantMap& destino, const QList<QVariantMap>& phs, bool ue) {
  // The model number is truncated to an int before it selects a branch below.
  const int modelo = static_cast<int>(numero(destino, "MODELO_RASTREABILIDADE"));
  const QString classificacao = phs.isEmpty() ? QString() : texto(phs.first(), "RESULTADO_CLASSIFICACAO");
  if (ue) {
    // The first row's maturation flag picks which pair of limits applies.
    const bool maturada = !phs.isEmpty() && numero(phs.first(), "MATURACAO") == 1;
    const double minimo = numero(destino, maturada ? "MINIMO_PH_MATURADO" : "MINIMO_PH");
    const double limite = numero(destino, maturada ? "LIMITE_PH_MATURADO" : "LIMITE_PH");
    const QString faixa = QStringLiteral("\rPH Mercado Destino = ") + num(minimo) + QStringLiteral(" e ") + num(limite);
    if (phs.isEmpty()) recusar(kSemPh + faixa);
    // Every pH row must fall inside the range, bounds included. Example: with limits 5.4 and 5.8,
    // a row of 5.8 passes and a row of 5.9 refuses.
    for (const QVariantMap& p : phs) {
      const double valor = numero(p, "VALOR_PH");
      if (valor < minimo || valor > limite) recusar(kSemPh + num(valor) + faixa);
    }
  } else if (modelo >= 2) {
    // Model 2 and above require the first row to say exactly "EX". No rows gives an empty
    // classification, which is refused too.
    if (classificacao != u"EX") {
      recusar(QStringLiteral("Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de PH. \rE o destino informado no Item "
                             "do Pedido exige que o PH seja verificado.!!"));
    }
  } else if (modelo == 1) {
    // Model 1 accepts any classified row except "NE". Model 0 or below, outside UE, does no pH
    // check at all.
    if (phs.isEmpty() || classificacao == u"NE") {
      recusar(QStringLiteral("Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou Não Exportável na Digitação de PH. \rE o "
                             "destino informado no Item do Pedido exige que o PH seja verificado.!!"));
    }
  }
}

void DestinoMercado::maturacao(const QVariantMap& destino, const QList<QVariantMap>& phs) {
  // Refuses before the hours are read, so phs.first() below is never called on an empty list.
  if (phs.isEmpty() || numero(phs.first(), "MATURACAO") == 0) recusar(kNaoMaturada);
  const double exigidas = numero(destino, "QTDE_TEMPO_MATURACAO");
  const double horas = numero(phs.first(), "HORAS");
  // Equal hours pass: with 24 required, 24 measured hours are accepted and 23.5 are refused.
  if (horas < exigidas) {
    recusar(QStringLiteral("A quantidade de tempo de maturação - ") + num(exigidas) +
            QStringLiteral(" hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (") + texto(phs.first(), "CAMARA") +
            QStringLiteral(") - ") + num(horas) + QStringLiteral(" hora(s) -. \rE o destino informado no Item do Pedido exige que seja maior ou igual.!!"));
  }
}
