/*
 * Drives the station from text lines and answers each line with a JSON object, so a session can
 * run without the screen. linha sends a plain line to the session's read processing as an
 * upper-cased serial read, and sends a line starting with '@' to one of the actions in acoes().
 * Each answer takes the pending messages out of OperadorRoteiro, and read answers also take its
 * questions, so each appears in only one answer. Labels finished by fila_ are gathered into
 * etiquetas_ and attached, then cleared, by the next answer built in leitura or resposta.
 * Malformed input throws EntradaInvalida; an action that cannot be done answers ok false with an
 * error text.
 */
#include "EstacaoRoteirizada.h"

#include "OperadorRoteiro.h"
#include "ProcessamentoLeitura.h"
#include "SessaoEstacao.h"
#include "base/Abort.h"
#include "db/Database.h"
#include "labels/ErroEtiqueta.h"
#include "labels/EtiquetaCliente.h"
#include "labels/FilaEtiquetas.h"

#include <QJsonArray>

namespace {

// Caixa, and any value the switch does not return for, falls through to "caixa".
QString nomeTipo(Leitura::Tipo t) {
  switch (t) {
    case Leitura::Tipo::Pallet: return QStringLiteral("pallet");
    case Leitura::Tipo::Gancheira: return QStringLiteral("gancheira");
    case Leitura::Tipo::Carcaca: return QStringLiteral("carcaca");
    case Leitura::Tipo::Caixa: break;
  }
  return QStringLiteral("caixa");
}

QString nomeResultado(const Leitura& l) {
  if (l.resultado == Leitura::Resultado::Registrada) return QStringLiteral("registrada");
  if (l.resultado == Leitura::Resultado::Recusada) return QStringLiteral("recusada");
  // Any result other than Registrada or Recusada is reported as pending.
  return QStringLiteral("pendente");
}

QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Control characters other than a tab make a line that is no text.
bool ehTexto(const QString& t) {
  for (QChar c : t) {
    // CR passes as well as tab, so a line ending in CR is still text. Any other character below
    // 0x20, or U+FFFD (what a failed decode leaves), rejects the whole line.
    if ((c.unicode() < 0x20 && c != u'\t' && c != u'\r') || c == QChar::ReplacementCharacter) return false;
  }
  return true;
}

// The rows of a grid, the columns named as the JSON calls them.
QJsonArray linhasDe(db::Query& q, const QList<QPair<const char*, const char*>>& colunas) {
  QJsonArray linhas;
  // A closed query gives an empty array. Each column is resolved by name once, before the row
  // loop, and cells are then read by row and column index.
  if (!q.active()) return linhas;
  QList<int> indices;
  for (const auto& c : colunas) indices << q.fieldByName(QString::fromLatin1(c.first)).index();
  for (int r = 0; r < q.recordCount(); ++r) {
    QJsonObject o;
    for (int k = 0; k < colunas.size(); ++k) o.insert(QString::fromLatin1(colunas[k].second), QJsonValue::fromVariant(q.valor(r, indices[k])));
    linhas.append(o);
  }
  return linhas;
}

}  // namespace

EstacaoRoteirizada::EstacaoRoteirizada(SessaoEstacao& sessao, OperadorRoteiro& operador)
    : s_(sessao), o_(operador), fila_(std::make_unique<FilaEtiquetas>(db::Database::porAlias(QStringLiteral("Data_Base")))) {
  // Each finished label is recorded whatever its situation, with its message only when it has one.
  // The queue is the context object, so this connection ends with the queue.
  QObject::connect(fila_.get(), &FilaEtiquetas::resultado, fila_.get(), [this](const ResultadoEtiqueta& r) {
    QJsonObject e{{QStringLiteral("tipo"), r.etiqueta.tipo},
                  {QStringLiteral("layout"), r.etiqueta.layout},
                  {QStringLiteral("porta"), r.etiqueta.porta},
                  {QStringLiteral("bytes"), r.etiqueta.totalBytes()},
                  {QStringLiteral("situacao"), QString::fromLatin1(ResultadoEtiqueta::nome(r.situacao))}};
    if (!r.mensagem.isEmpty()) e.insert(QStringLiteral("mensagem"), r.mensagem);
    etiquetas_.append(e);
  });
}

EstacaoRoteirizada::~EstacaoRoteirizada() = default;

const QList<EstacaoRoteirizada::Acao>& EstacaoRoteirizada::acoes() {
  // Built once, on the first call. Names are matched exactly against the word after '@', and the
  // uso texts are listed in the unknown-action error.
  static const QList<Acao> a = {
      {"pedido", "@pedido NÚMERO", &EstacaoRoteirizada::pedido},
      {"item", "@item PRODUTO", &EstacaoRoteirizada::item},
      {"modo", "@modo leitor|balanca", &EstacaoRoteirizada::modo},
      {"zerar", "@zerar", &EstacaoRoteirizada::zerar},
      {"estado", "@estado", &EstacaoRoteirizada::estadoAcao},
      {"etiqueta-cliente", "@etiqueta-cliente CÓPIAS [CAIXA]", &EstacaoRoteirizada::etiquetaCliente},
  };
  return a;
}

std::optional<QJsonObject> EstacaoRoteirizada::linha(const QString& texto) {
  // Checked before trimming, so a control character anywhere rejects the line, even one at an end
  // that trimming would drop.
  if (!ehTexto(texto)) throw EntradaInvalida(QStringLiteral("linha que não é texto"));
  const QString t = texto.trimmed();
  // A blank line produces no answer at all.
  if (t.isEmpty()) return std::nullopt;
  // Reads are upper-cased first, so "abc123" is processed as "ABC123".
  if (!t.startsWith(u'@')) return leitura(s_.leituras().processar(t.toUpper(), Leitura::Origem::Serial));
  // Example: "@pedido 1234" gives the name "pedido" and the argument "1234", while "@zerar" gives
  // an empty argument.
  const QString nome = t.mid(1).section(u' ', 0, 0);
  const QString argumento = t.section(u' ', 1).trimmed();
  for (const Acao& a : acoes()) {
    if (nome == QLatin1String(a.nome)) return (this->*a.executar)(argumento);
  }
  QStringList usos;
  for (const Acao& a : acoes()) usos << QString::fromUtf8(a.uso);
  throw EntradaInvalida(QStringLiteral("ação desconhecida: @%1 (ações: %2)").arg(nome, usos.join(QStringLiteral(", "))));
}

QJsonObject EstacaoRoteirizada::leitura(const Leitura& l) {
  const CamposEtiqueta& c = l.campos;
  // Only what the label parse filled is reported. The quantity appears only when it is not 1, and
  // the weight only when it is positive.
  QJsonObject campos{{QStringLiteral("CodBarra"), l.CodBarra}};
  if (!c.numeroCaixa.isEmpty()) {
    campos.insert(QStringLiteral("NUMERO_CAIXA"), c.numeroCaixa);
    campos.insert(QStringLiteral("banda"), c.banda);
  }
  if (!c.registroAbate.isEmpty()) {
    campos.insert(QStringLiteral("registro_abate"), c.registroAbate);
    campos.insert(QStringLiteral("banda"), c.banda);
    campos.insert(QStringLiteral("tipo_peca"), c.tipoPeca);
  }
  if (c.quantidade != 1) campos.insert(QStringLiteral("QUANTIDADE"), c.quantidade);
  if (!c.ean.isEmpty()) campos.insert(QStringLiteral("EAN13"), c.ean);
  if (!c.codigoProduto.isEmpty()) campos.insert(QStringLiteral("CODIGO_PRODUTO"), c.codigoProduto);
  if (c.peso > 0) campos.insert(QStringLiteral("PESO_LIQUIDO"), c.peso);
  if (c.dataProducao.isValid()) campos.insert(QStringLiteral("DATA_PRODUCAO"), data(c.dataProducao));
  if (c.dataValidade.isValid()) campos.insert(QStringLiteral("DATA_VALIDADE"), data(c.dataValidade));
  // leituras_ numbers the read answers from 1. Taking the messages and questions empties them, so
  // the next answer starts fresh.
  QJsonObject o{{QStringLiteral("leitura"), ++leituras_},
                {QStringLiteral("codigo"), l.codigo},
                {QStringLiteral("tipo"), nomeTipo(l.tipo)},
                {QStringLiteral("campos"), campos},
                {QStringLiteral("resultado"), nomeResultado(l)},
                {QStringLiteral("mensagens"), o_.tomarMensagens()},
                {QStringLiteral("perguntas"), o_.tomarPerguntas()}};
  // std::exchange hands the labels over and leaves the list empty, so no label is reported twice.
  if (!etiquetas_.isEmpty()) o.insert(QStringLiteral("etiquetas"), std::exchange(etiquetas_, {}));
  // The reason is added only for a pending read that gave one.
  if (l.resultado == Leitura::Resultado::Pendente && !l.pendencia.isEmpty()) {
    o.insert(QStringLiteral("pendente"), QString(QStringLiteral("ainda não disponível: ") + l.pendencia));
  }
  return o;
}

QJsonObject EstacaoRoteirizada::resposta(const QString& acao, bool ok, const QString& erro) {
  QJsonObject o{{QStringLiteral("acao"), acao}, {QStringLiteral("ok"), ok}};
  if (!erro.isEmpty()) o.insert(QStringLiteral("erro"), erro);
  o.insert(QStringLiteral("mensagens"), o_.tomarMensagens());
  if (!etiquetas_.isEmpty()) o.insert(QStringLiteral("etiquetas"), std::exchange(etiquetas_, {}));
  return o;
}

// The customer-label dialog's OK: the current order, the copies and, when the layout asks
// for one, a box shipped in this order.
QJsonObject EstacaoRoteirizada::etiquetaCliente(const QString& argumento) {
  const QStringList a = argumento.split(u' ', Qt::SkipEmptyParts);
  bool ok = false;
  const int copias = a.value(0).toInt(&ok);
  // Copies must be an integer from 1 to 999, followed by at most one box argument. Example: "2
  // 123" is accepted, while "0" or "2 1 3" throws instead of answering ok false.
  if (!ok || copias < 1 || copias > 999 || a.size() > 2) {
    throw EntradaInvalida(QStringLiteral("@etiqueta-cliente CÓPIAS [CAIXA]: de 1 a 999 cópias"));
  }
  db::Query& pedidos = s_.dados().Q_Pedidos;
  // With no order chosen, the answer is ok false and no label is attempted.
  if (pedidos.isEmpty()) return resposta(QStringLiteral("etiqueta-cliente"), false, QStringLiteral("nenhum pedido escolhido"));
  const auto campo = [&](const char* nome) -> db::Field& { return pedidos.fieldByName(QString::fromLatin1(nome)); };
  ContextoEtiquetaCliente c;
  c.porta = s_.contexto().portaImpressora;
  c.fila = fila_.get();
  c.layoutCliente = campo("LAYOUT_ETQ_CLIENTE_EXPEDICAO").value();
  c.dataEstacao = QDateTime::currentDateTime();
  const PedidoEtiquetaCliente pedido{campo("CODIGO_CLIENTE").asString(), campo("CLIENTE").asString(),
                                     campo("SEQUENCIAL_PEDIDO").asFloat(), campo("NUMERO_PEDIDO").asString()};
  db::Query& itens = s_.dados().Q_Itens;
  // An empty items grid passes an empty product code.
  const QString produto = itens.isEmpty() ? QString() : itens.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
  QString caixa = a.value(1);
  try {
    // An ErroEtiqueta's message becomes the answer's error. An Abort answers ok false with no
    // error text, and any other exception leaves linha uncaught.
    EtiquetaCliente(c, ParametrosEtiquetaCliente::carregar(s_.contexto().empresa)).confirmarDialogo(pedido, caixa, copias, produto);
  } catch (const ErroEtiqueta& e) {
    return resposta(QStringLiteral("etiqueta-cliente"), false, e.mensagem());
  } catch (const Abort&) {
    return resposta(QStringLiteral("etiqueta-cliente"), false);
  }
  return resposta(QStringLiteral("etiqueta-cliente"), true);
}

QJsonObject EstacaoRoteirizada::pedido(const QString& numero) {
  if (numero.isEmpty()) throw EntradaInvalida(QStringLiteral("@pedido precisa do número do pedido"));
  if (!s_.irParaPedido(numero)) return resposta(QStringLiteral("pedido"), false, QStringLiteral("pedido %1 não está no romaneio").arg(numero));
  QJsonObject o = resposta(QStringLiteral("pedido"), true);
  o.insert(QStringLiteral("pedido"), s_.numeroPedido());
  return o;
}

QJsonObject EstacaoRoteirizada::item(const QString& produto) {
  if (produto.isEmpty()) throw EntradaInvalida(QStringLiteral("@item precisa do código do produto"));
  if (!s_.irParaItem(produto)) {
    return resposta(QStringLiteral("item"), false, QStringLiteral("produto %1 não está nos itens do pedido").arg(produto));
  }
  return resposta(QStringLiteral("item"), true);
}

QJsonObject EstacaoRoteirizada::modo(const QString& modo) {
  if (modo == u"leitor") {
    // The answer reads the mode back from the session after the click, so it reports the mode the
    // session actually holds.
    s_.rbEmbarqueLeitorClick();
  } else if (modo == u"balanca") {
    s_.rbEmbarqueBalancaClick();
  } else {
    throw EntradaInvalida(QStringLiteral("@modo leitor|balanca, não \"%1\"").arg(modo));
  }
  QJsonObject o = resposta(QStringLiteral("modo"), true);
  o.insert(QStringLiteral("modo"), s_.modoLeitor() ? QStringLiteral("leitor") : QStringLiteral("balanca"));
  return o;
}

QJsonObject EstacaoRoteirizada::zerar(const QString&) {
  s_.zerarContador();
  return resposta(QStringLiteral("zerar"), true);
}

QJsonObject EstacaoRoteirizada::estadoAcao(const QString&) { return estado(); }

// Unlike resposta, this attaches no labels, so any gathered labels wait for the next read or
// action answer.
QJsonObject EstacaoRoteirizada::estado() {
  DadosEstacao& d = s_.dados();
  QJsonObject e{{QStringLiteral("romaneio"), s_.contexto().romaneio},
                {QStringLiteral("modo"), s_.modoLeitor() ? QStringLiteral("leitor") : QStringLiteral("balanca")},
                {QStringLiteral("contador"), s_.estado().contador_caixas},
                {QStringLiteral("pedido"), s_.numeroPedido()},
                {QStringLiteral("pedidos"), linhasDe(d.Q_Pedidos, {{"NUMERO_PEDIDO", "numero"},
                                                                  {"CLIENTE", "cliente"},
                                                                  {"SITUACAO", "situacao"},
                                                                  {"EXPEDIDOS", "concluido"},
                                                                  {"TEM_ITEM_LOTE", "caixas"}})},
                {QStringLiteral("itens"), linhasDe(d.Q_Itens, {{"CODIGO_PRODUTO", "produto"},
                                                              {"DESCRICAO_PRODUTO", "descricao"},
                                                              {"TIPO_UNIDADE", "tipo"},
                                                              {"QUANTIDADE_PEDIDO", "pedido"},
                                                              {"PESADO", "expedido"},
                                                              {"RESTANTE", "restante"},
                                                              {"TEM_ITEM_LOTE", "caixas"}})}};
  // The composition grid is reported under the same condition that makes localizar use the
  // composition statement.
  if (s_.controles().GB_ComposicaoVisivel || s_.estado().vComposicaoCapote) {
    e.insert(QStringLiteral("composicao"), linhasDe(d.Q_Composicao, {{"CODIGO_PRODUTO", "produto"},
                                                                     {"QUANTIDADE_PEDIDO", "pedido"},
                                                                     {"QUANTIDADE_EXPEDIDO", "expedido"},
                                                                     {"QUANTIDADE_RESTANTE", "restante"}}));
  }
  const QJsonArray totais = linhasDe(d.Q_Totalizacao_Romaneio, {{"PESO_LIQUIDO", "pesoLiquido"},
                                                                {"PESO_BRUTO", "pesoBruto"},
                                                                {"QUANTIDADE", "quantidade"},
                                                                {"CAIXAS", "caixas"}});
  // Only the first totals row is reported. No rows, or a closed query, gives an empty object.
  e.insert(QStringLiteral("totais"), totais.isEmpty() ? QJsonObject() : totais.first().toObject());
  if (s_.controles().grupoVeiculoVisivel) {
    const QJsonArray v = linhasDe(d.Q_DadosVeiculo, {{"NUMERO_PLACA", "placa"},
                                                     {"CAPACIDADE_CARGA", "capacidade"},
                                                     {"CARREGADO_CARGA", "carregado"},
                                                     {"RESTANTE_CARGA", "restante"}});
    e.insert(QStringLiteral("veiculo"), v.isEmpty() ? QJsonObject() : v.first().toObject());
  }
  return QJsonObject{{QStringLiteral("estado"), e}, {QStringLiteral("mensagens"), o_.tomarMensagens()}};
}
