#include "EstacaoRoteirizada.h"

#include "OperadorRoteiro.h"
#include "ProcessamentoLeitura.h"
#include "SessaoEstacao.h"

#include <QJsonArray>

namespace {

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
  return QStringLiteral("pendente");
}

QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Control characters other than a tab make a line that is no text.
bool ehTexto(const QString& t) {
  for (QChar c : t) {
    if ((c.unicode() < 0x20 && c != u'\t' && c != u'\r') || c == QChar::ReplacementCharacter) return false;
  }
  return true;
}

// The rows of a grid, the columns named as the JSON calls them.
QJsonArray linhasDe(db::Query& q, const QList<QPair<const char*, const char*>>& colunas) {
  QJsonArray linhas;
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

EstacaoRoteirizada::EstacaoRoteirizada(SessaoEstacao& sessao, OperadorRoteiro& operador) : s_(sessao), o_(operador) {}

const QList<EstacaoRoteirizada::Acao>& EstacaoRoteirizada::acoes() {
  static const QList<Acao> a = {
      {"pedido", "@pedido NÚMERO", &EstacaoRoteirizada::pedido},
      {"item", "@item PRODUTO", &EstacaoRoteirizada::item},
      {"modo", "@modo leitor|balanca", &EstacaoRoteirizada::modo},
      {"zerar", "@zerar", &EstacaoRoteirizada::zerar},
      {"estado", "@estado", &EstacaoRoteirizada::estadoAcao},
  };
  return a;
}

std::optional<QJsonObject> EstacaoRoteirizada::linha(const QString& texto) {
  if (!ehTexto(texto)) throw EntradaInvalida(QStringLiteral("linha que não é texto"));
  const QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  if (!t.startsWith(u'@')) return leitura(s_.leituras().processar(t.toUpper(), Leitura::Origem::Serial));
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
  QJsonObject o{{QStringLiteral("leitura"), ++leituras_},
                {QStringLiteral("codigo"), l.codigo},
                {QStringLiteral("tipo"), nomeTipo(l.tipo)},
                {QStringLiteral("campos"), campos},
                {QStringLiteral("resultado"), nomeResultado(l)},
                {QStringLiteral("mensagens"), o_.tomarMensagens()},
                {QStringLiteral("perguntas"), o_.tomarPerguntas()}};
  if (l.resultado == Leitura::Resultado::Pendente && !l.pendencia.isEmpty()) {
    o.insert(QStringLiteral("pendente"), QString(QStringLiteral("ainda não disponível: ") + l.pendencia));
  }
  return o;
}

QJsonObject EstacaoRoteirizada::resposta(const QString& acao, bool ok, const QString& erro) {
  QJsonObject o{{QStringLiteral("acao"), acao}, {QStringLiteral("ok"), ok}};
  if (!erro.isEmpty()) o.insert(QStringLiteral("erro"), erro);
  o.insert(QStringLiteral("mensagens"), o_.tomarMensagens());
  return o;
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
