/*
 * Composes one label for a SolicitacaoEtiqueta. compor reads the box's entry lot, takes the box's
 * shipped row or stock record and finds its order. It then builds either a customer label through
 * EtiquetaCliente or a box label, from a ZPL layout's values or through EtiquetaCaixa, whose label
 * file is read back. While a builder runs, OperadorDaComposicao collects what the builder tells
 * the operator, and an Abort becomes an ErroEtiqueta carrying those texts.
 */
#include "ComposicaoEtiqueta.h"

#include "Abort.h"
#include "ArquivoEtiqueta.h"
#include "EnvioEtiqueta.h"
#include "ErroEtiqueta.h"
#include "ErroImpressora.h"
#include "EtiquetaCaixa.h"
#include "EtiquetaCliente.h"
#include "EtiquetaZPL.h"
#include "Operador.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "host/U_TAVRO.h"

namespace {

const QString kArquivo = QStringLiteral("ComposicaoEtiqueta");
const QString kLayouts = QStringLiteral("LayoutEtiqueta");

// What the builders tell the operator becomes the refusal's text.
class OperadorDaComposicao {
 public:
  // The scripted operator stays current for this object's lifetime, and the destructor brings the
  // previous one back, also while an exception unwinds.
  OperadorDaComposicao() : anterior_(&Operador::atual()) { Operador::definir(&roteiro_); }
  ~OperadorDaComposicao() { Operador::definir(anterior_); }
  [[noreturn]] void recusar(const QString& padrao) const {
    const QStringList textos = roteiro_.textos();
    // The collected texts are joined by newlines and trimmed, so "A" and "B " give "A" and "B" on
    // two lines; when there are none, padrao is the text.
    throw ErroEtiqueta(textos.isEmpty() ? padrao : textos.join(u'\n').trimmed());
  }

 private:
  OperadorRoteirizado roteiro_;
  Operador* anterior_;
};

// Each value binds by parameter name: a QString as text, and anything else as the integer
// toLongLong gives.
void abrir(db::Query& q, const QString& arquivo, const QString& nome, const QVariantMap& valores) {
  q.setSql(db::linhasSentenca(arquivo, nome));
  for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
    db::Param& p = q.paramByName(it.key());
    if (it.value().typeId() == QMetaType::QString) {
      p.setAsString(it.value().toString());
    } else {
      p.setAsInteger(it.value().toLongLong());
    }
  }
  q.open();
}

struct Pedido {
  qint64 sequencial = 0;
  QString numero, codigoCliente, cliente;
  QVariant layoutCliente, ordemCarregamento;
};

// The box as its customer label sees it: the shipped row when the box was shipped,
// else its stock record.
struct CaixaDoCliente {
  std::optional<qint64> sequencialPedido;
  qint64 idLoteEntrada = 0;
  double tara = 0;
  QString codigoProduto;
};

// The shipped row is preferred. Without it, the lot's TARA_TOTAL stands for the tare and no order
// is known; with neither, the tare is 0 and the product empty.
CaixaDoCliente caixaDoCliente(const SolicitacaoEtiqueta& s, db::Query& lote) {
  CaixaDoCliente c;
  db::Query q(QStringLiteral("Data_Base"));
  abrir(q, kArquivo, QStringLiteral("PedidoDaCaixa"),
                      {{QStringLiteral("NUMERO_CAIXA"), s.caixa}, {QStringLiteral("CODIGO_EMPRESA"), s.empresa}});
  if (!q.isEmpty()) {
    c.sequencialPedido = q.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asInteger();
    c.idLoteEntrada = q.fieldByName(QStringLiteral("ID_LOTE_ENTRADA")).asInteger();
    c.tara = q.fieldByName(QStringLiteral("TARA")).asFloat();
    c.codigoProduto = q.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
  } else if (!lote.isEmpty()) {
    c.idLoteEntrada = lote.fieldByName(QStringLiteral("ID_LOTE_ENTRADA")).asInteger();
    c.tara = lote.fieldByName(QStringLiteral("TARA_TOTAL")).asFloat();
    c.codigoProduto = lote.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
  }
  return c;
}

std::optional<Pedido> pedido(const SolicitacaoEtiqueta& s, const CaixaDoCliente& caixa) {
  // An order given in the request overrides the one the box was shipped in.
  const std::optional<qint64> sequencial = s.sequencialPedido ? s.sequencialPedido : caixa.sequencialPedido;
  if (!sequencial) return std::nullopt;
  db::Query q(QStringLiteral("Data_Base"));
  abrir(q, kArquivo, QStringLiteral("Pedido"), {{QStringLiteral("SEQUENCIAL_PEDIDO"), *sequencial}, {QStringLiteral("CODIGO_EMPRESA"), s.empresa}});
  // An order number missing from the company is an error, unlike having no order at all, which
  // gives nullopt.
  if (q.isEmpty()) throw ErroEtiqueta(QStringLiteral("pedido %1 não encontrado na empresa %2").arg(*sequencial).arg(s.empresa));
  const auto campo = [&](const char* nome) -> db::Field& { return q.fieldByName(QString::fromLatin1(nome)); };
  return Pedido{*sequencial, campo("NUMERO_PEDIDO").asString(), campo("CODIGO_CLIENTE").asString(), campo("CLIENTE").asString(),
                campo("LAYOUT_ETQ_CLIENTE_EXPEDICAO").value(), campo("ORDEM_CARREGAMENTO").value()};
}

// The station's context for a box of the company: its production line, the plant's
// box-label query, the order's client.
ContextoEtiqueta contexto(const SolicitacaoEtiqueta& s, db::Query& lote, const std::optional<Pedido>& pedido) {
  ContextoEtiqueta c;
  c.empresa = s.empresa;
  c.dataEstacao = QDateTime::currentDateTime();
  c.versaoControleEstoque = static_cast<int>(tavro::LeConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toLongLong());
  db::Query producao(QStringLiteral("Data_Base"));
  abrir(producao, kArquivo, QStringLiteral("ParametrosProducao"), {{QStringLiteral("CODIGO_EMPRESA"), s.empresa}});
  // The first column of ParametrosProducao is kept as sqlCarneComOsso; with no row it stays empty.
  if (!producao.isEmpty()) c.sqlCarneComOsso = producao.field(0).asString();
  db::Query linha(QStringLiteral("Data_Base"));
  // Only box labels reach here, and compor has already refused those with an empty lot, so the
  // lot's production line can be read.
  abrir(linha, kLayouts, QStringLiteral("LinhaProducao"),
                          {{QStringLiteral("ID_LINHA_PRODUCAO"), lote.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asInteger()}});
  if (!linha.isEmpty()) {
    c.linhaDescricao = linha.fieldByName(QStringLiteral("DESCRICAO")).asString();
    c.codigoFabrica = linha.fieldByName(QStringLiteral("CODIGO_FABRICA")).asString();
  }
  if (pedido) {
    c.cliente = pedido->codigoCliente;
    c.sequencialPedido = pedido->sequencial;
    c.ordemCarregamento = pedido->ordemCarregamento;
  }
  return c;
}

db::Tipo tipoDoValor(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QString: return db::Tipo::Texto;
    case QMetaType::QDateTime: return db::Tipo::Data;
    // Only QDateTime counts as a date: a QDate or a number gives Numero, and only an invalid
    // QVariant is Desconhecido.
    default: return v.isValid() ? db::Tipo::Numero : db::Tipo::Desconhecido;
  }
}

// A ZPL template given for the box: its query may ask for any of the box label's values.
QStringList zplDaCaixa(const SolicitacaoEtiqueta& s, const ContextoEtiqueta& c, db::Query& lote) {
  ValoresEtiquetaCaixa v = EtiquetaCaixa::valoresDoLote(lote);
  TParametrosEtiquetaList lista;
  const QVariantMap valores = v.parametros(c);
  // Each parameter takes its map key as its name and its type from tipoDoValor.
  for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) lista.Add({it.key(), it.value(), tipoDoValor(it.value())});
  return EtiquetaZPL::compor(lista, {}, s.resolucao, *s.layout);
}

Etiqueta etiquetaDoCliente(const SolicitacaoEtiqueta& s, const QString& porta, const Pedido& pedido, const CaixaDoCliente& caixa) {
  ContextoEtiquetaCliente c;
  c.porta = porta;
  c.layoutCliente = pedido.layoutCliente;
  c.dataEstacao = QDateTime::currentDateTime();
  c.dataHabilitada = true;
  OperadorDaComposicao operador;
  try {
    EtiquetaCliente cliente(c, ParametrosEtiquetaCliente::carregar(s.empresa));
    auto e = cliente.comporEtiquetaCliente(pedido.codigoCliente, pedido.cliente, 0, caixa.idLoteEntrada, caixa.tara, s.caixa,
                                           caixa.codigoProduto, c.dataEstacao, static_cast<double>(pedido.sequencial),
                                           QString::number(s.copias), s.resolucao, s.layout);
    // A builder that returns nothing without aborting is an error of its own; an Abort instead
    // goes through recusar, which never returns.
    if (!e) throw ErroEtiqueta(QStringLiteral("nenhuma etiqueta de cliente"));
    return *e;
  } catch (const Abort&) {
    operador.recusar(QStringLiteral("etiqueta de cliente recusada"));
  }
}

}  // namespace

Etiqueta ComposicaoEtiqueta::compor(const SolicitacaoEtiqueta& s, const QString& porta) {
  db::Query lote(QStringLiteral("Data_Base"));
  abrir(lote, kLayouts, QStringLiteral("Q_LoteEntrada"),
                         {{QStringLiteral("NUMERO_CAIXA"), s.caixa}, {QStringLiteral("CODIGO_EMPRESA"), s.empresa}});
  // A box label needs a lot row; a customer label may still go ahead, with its tare and product
  // then taken from the shipped row.
  if (!s.cliente && lote.isEmpty()) throw ErroEtiqueta(QStringLiteral("Carcaça expedida, ou não foi passada pela Pesagem de Quarteio !"));
  const CaixaDoCliente caixa = caixaDoCliente(s, lote);
  const std::optional<Pedido> doPedido = pedido(s, caixa);
  if (s.cliente) {
    // A customer label needs an order, either given or found from the box's shipment.
    if (!doPedido) throw ErroEtiqueta(QStringLiteral("a caixa %1 não foi expedida em nenhum pedido: informe o pedido").arg(s.caixa));
    return etiquetaDoCliente(s, porta, *doPedido, caixa);
  }
  // The box label carries the order's client, as at the station.
  if (!doPedido) throw ErroEtiqueta(QStringLiteral("a caixa %1 não está em nenhum pedido: informe o pedido").arg(s.caixa));
  const ContextoEtiqueta c = contexto(s, lote, doPedido);
  OperadorDaComposicao operador;
  // A ZPL layout is filled here directly, with Modelo as the sender; other layouts go through
  // EtiquetaCaixa.
  if (s.layout && EtiquetaCaixa::layoutZpl(*s.layout)) {
    return Etiqueta{QStringLiteral("caixa"), *s.layout, porta, zplDaCaixa(s, c, lote), Etiqueta::Remetente::Modelo};
  }
  std::optional<EtiquetaConstruida> e;
  try {
    e = EtiquetaCaixa(c).construirCaixaLida(s.caixa, s.caixa, 0, {}, s.layout);
  } catch (const Abort&) {
    operador.recusar(QStringLiteral("etiqueta recusada"));
  }
  // An empty result without an Abort is refused the same way.
  if (!e) operador.recusar(QStringLiteral("etiqueta recusada"));
  // A layout whose query found no row for the box is reported by its name.
  if (e->linhasDados == 0) throw ErroEtiqueta(QStringLiteral("a consulta do layout %1 não deu linha para a caixa").arg(e->layout));
  // The label is read back from the station's label file: its whole text becomes the single line,
  // or there is no line when nothing is read.
  const std::optional<QString> texto = EnvioEtiqueta::lerArquivoImpressora(ArquivoEtiqueta::caminho());
  return Etiqueta{QStringLiteral("caixa"), e->layout, porta, texto ? QStringList{*texto} : QStringList{}, Etiqueta::Remetente::Estacao};
}
