/*
 * Builds box labels from the product's export layout with two queries. The first is a data query
 * (the context's SQL_CARNE_COM_OSSO, else Q_CarneComOsso) bound with the box's values. The second
 * is the layout's generated select, bound with those values overridden by the data row's own
 * columns, and its lines are written to the label file. The three entry points (read box,
 * weighing, reprint) run the same checks in order: layout active, layout row found, factory code
 * set. Refusals show a station message and return nothing. enviar then queues the written file
 * through the context's FilaEtiquetas.
 */
#include "EtiquetaCaixa.h"

#include "Abort.h"
#include "ArquivoEtiqueta.h"
#include "FilaEtiquetas.h"
#include "LayoutCampos.h"
#include "Operador.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "host/U_TAVRO.h"

namespace {

const QString kArquivo = QStringLiteral("EtiquetaCaixa");
const QString kLayouts = QStringLiteral("LayoutEtiqueta");

// Warnings go to the station's message window at the given size. detalhada sets layoutDetalhado.
void mensagem(const QString& texto, int tamanho, bool detalhada = false) {
  Operador::Mensagem m{texto, Operador::Tipo::Aviso, tamanho};
  m.layoutDetalhado = detalhada;
  Operador::atual().mensagemEstacao(m);
}

// Errors go through informar with an optional title, unlike the station-window warnings above.
void caixaDeErro(const QString& texto, const QString& titulo = {}) {
  Operador::Mensagem m{texto, Operador::Tipo::Erro};
  m.titulo = titulo;
  Operador::atual().informar(m);
}

// A db::Error gives its own message. Any other exception gives its what() read as UTF-8.
QString textoDoErro(const std::exception& e) {
  if (const auto* d = dynamic_cast<const db::Error*>(&e)) return d->mensagem();
  return QString::fromUtf8(e.what());
}

// The box-label builders bind the generated select with what the data query's row
// carries for these parameters.
const QMap<QString, QString>& valoresDaLinha() {
  // Key: a parameter of the generated select. Value: the column of the data row that fills it.
  // NUMERO_CAIXA reads the row's ETIQUETA column; every other key reads a column of its own name.
  static const QMap<QString, QString> mapa = {
      {QStringLiteral("NUMERO_CAIXA"), QStringLiteral("ETIQUETA")},     {QStringLiteral("DATA_PRODUCAO"), QStringLiteral("DATA_PRODUCAO")},
      {QStringLiteral("PESO"), QStringLiteral("PESO")},                 {QStringLiteral("NUMERO_LOTE"), QStringLiteral("NUMERO_LOTE")},
      {QStringLiteral("DATA_VALIDADE"), QStringLiteral("DATA_VALIDADE")}, {QStringLiteral("QUANTIDADE"), QStringLiteral("QUANTIDADE")},
      {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("CODIGO_PRODUTO")}, {QStringLiteral("TARA_CAIXA"), QStringLiteral("TARA_CAIXA")},
      {QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO")}, {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE")}};
  return mapa;
}

}  // namespace

QVariantMap ValoresEtiquetaCaixa::parametros(const ContextoEtiqueta& c) const {
  // Box values and context values together. SEQUENCIAL_PRODUTO_SIMILAR falls back to
  // sequencialProduto when no similar sequence was given.
  return {{QStringLiteral("NUMERO_CAIXA"), numeroCaixa},
          {QStringLiteral("CODIGO_EMPRESA"), c.empresa},
          {QStringLiteral("DATA_PRODUCAO"), dataProducao},
          {QStringLiteral("DATA_VALIDADE"), dataValidade},
          {QStringLiteral("DATA_IMPRESSA"), c.dataEstacao},
          {QStringLiteral("PESO"), peso},
          {QStringLiteral("PESO_LIQUIDO"), pesoLiquido},
          {QStringLiteral("PESO_BRUTO"), pesoBruto},
          {QStringLiteral("NUMERO_LOTE"), c.numeroLote},
          {QStringLiteral("QUANTIDADE"), quantidade},
          {QStringLiteral("CODIGO_PRODUTO"), codigoProduto},
          {QStringLiteral("TARA_EMBALAGEM"), taraEmbalagem},
          {QStringLiteral("TARA_CAIXA"), taraCaixa},
          {QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto},
          {QStringLiteral("CLIENTE"), c.cliente},
          {QStringLiteral("CODIGO_FABRICA"), c.codigoFabrica},
          {QStringLiteral("PRODUTO_SIMILAR"), produtoSimilar},
          {QStringLiteral("SEQUENCIAL_PRODUTO_SIMILAR"),
           sequencialProdutoSimilar.isValid() ? sequencialProdutoSimilar : QVariant(sequencialProduto)},
          {QStringLiteral("SEQUENCIAL_PEDIDO"), c.sequencialPedido},
          {QStringLiteral("ORDEM_CARREGAMENTO"), c.ordemCarregamento}};
}

QString EtiquetaCaixa::numeroCaixa(qint64 numero, const QString& codigoFabrica) {
  // 123 with factory code " 7 " gives "00000123" + "007" = "00000123007". A non-numeric code
  // converts to 0 and gives "000". The widths only pad and never cut longer numbers.
  return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')) +
         QStringLiteral("%1").arg(codigoFabrica.trimmed().toLongLong(), 3, 10, QLatin1Char('0'));
}

EtiquetaCaixa::Layout EtiquetaCaixa::layoutDoProduto(qint64 codigoProduto) {
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(db::linhasSentenca(kLayouts, QStringLiteral("Q_Layout")));
  q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsInteger(codigoProduto);
  q.open();
  // With no Q_Layout row, the default Layout has an invalid id and ativo false, so callers show it
  // as an inactive layout.
  if (q.isEmpty()) return {};
  return {q.fieldByName(QStringLiteral("ID_LAYOUT_EXP")).value(), q.fieldByName(QStringLiteral("LAYOUT_ATIVO")).asInteger() != 0};
}

std::optional<QString> EtiquetaCaixa::descricaoAtiva(qint64 layout) {
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(db::linhasSentenca(kLayouts, QStringLiteral("Q_Arquivos")));
  q.paramByName(QStringLiteral("ID_LAYOUT")).setAsInteger(layout);
  q.open();
  // With no Q_Arquivos row, callers stop without any message of their own.
  if (q.isEmpty()) return std::nullopt;
  return q.fieldByName(QStringLiteral("DESCRICAO")).asString();
}

bool EtiquetaCaixa::fabricaParametrizada() const {
  // A blank factory code shows the size-20 detailed message and refuses.
  if (!c_.codigoFabrica.trimmed().isEmpty()) return true;
  mensagem(QStringLiteral("\r\nÉ necessário parametrizar o Código de Fábrica no Cadastro de Linha de Produção (Linha: ") +
               c_.linhaDescricao + QStringLiteral(")! "),
           20, true);
  return false;
}

void EtiquetaCaixa::layoutInativo(const QVariant& id, const QString& verbo) const {
  // verbo is spliced in as given. Callers pass "encontrasse" or "encontra-se".
  mensagem(QStringLiteral("O Layout (") + id.toString() + QStringLiteral(") parametrizado no Material, ") + verbo +
               QStringLiteral(" \"Inativo\", alterar o Layout no cadastro de Materiais!"),
           20, true);
}

EtiquetaConstruida EtiquetaCaixa::construir(qint64 layout, const QString& descricao, const ValoresEtiquetaCaixa& v,
                                            const char* semColunas) const {
  EtiquetaConstruida e{layout, descricao, {}, 0};
  // The context's own query is used whenever it is not blank.
  const QString sql = c_.sqlCarneComOsso.trimmed().isEmpty() ? db::sentenca(kLayouts, QStringLiteral("Q_CarneComOsso")) : c_.sqlCarneComOsso;
  db::Query dados(QStringLiteral("Data_Base"));
  dados.setSql(sql);
  ligarValores(dados, v.parametros(c_));
  dados.open();
  // A count of zero later makes enviar delete the file instead of queueing it.
  e.linhasDados = dados.recordCount();
  // The barcode is taken only when the column exists and there is a row. construirCaixaLida then
  // replaces it with the code read.
  if (const db::Field* f = dados.findField(QStringLiteral("CODIGO_BARRA")); f && !dados.isEmpty()) e.codigoBarra = f->asString().trimmed();
  QVariantMap valores2 = v.parametros(c_);
  // With no data row, the generated select is bound with the box's own values only.
  if (!dados.isEmpty()) {
    for (auto it = valoresDaLinha().constBegin(); it != valoresDaLinha().constEnd(); ++it) {
      if (const db::Field* f = dados.findField(it.value())) valores2.insert(it.key(), f->value());
    }
  }
  db::Query gerada(QStringLiteral("Data_Base"));
  // semColunas is passed to gerarSelect as Latin-1 text. Callers choose kSemColunas, or
  // kSemColunasPesagem for a weighing.
  gerada.setSql(LayoutCampos(layout).gerarSelect(dados, QString::fromLatin1(semColunas)));
  ligarValores(gerada, valores2);
  gerada.open();
  // The file is written even when the data query gave no row; enviar removes it later.
  if (!ArquivoEtiqueta::gravar(LayoutCampos::linhas(gerada))) {
    // A write failure raises std::runtime_error, which callers catch like any formatting error.
    throw std::runtime_error(QStringLiteral("O arquivo %1 não pôde ser gravado").arg(ArquivoEtiqueta::caminho()).toStdString());
  }
  return e;
}

void EtiquetaCaixa::formatoRecusado(const QString& descricao) const {
  // The file is deleted first so the refused label's file does not stay behind. Then come the
  // error box, the scale switch-off and Abort, in that order.
  ArquivoEtiqueta::apagar();
  caixaDeErro(QStringLiteral("Erro ao formatar campo do arquivo! Verifique Lay-Out de Exportação : ") + descricao + QStringLiteral("'!'"));
  c_.balancaDesligada();
  throw Abort();
}

ValoresEtiquetaCaixa EtiquetaCaixa::valoresDoLote(db::Query& lote) {
  const auto campo = [&](const char* nome) -> db::Field& { return lote.fieldByName(QString::fromLatin1(nome)); };
  ValoresEtiquetaCaixa v;
  v.numeroCaixa = campo("NUMERO_CAIXA").asString();
  v.dataProducao = campo("DATA_PRODUCAO").asDateTime();
  v.dataValidade = campo("DATA_VALIDADE").asDateTime();
  // Net weight equals PESO, and gross weight adds TARA_TOTAL: PESO 20.5 with TARA_TOTAL 1.5 gives
  // pesoBruto 22.
  v.peso = v.pesoLiquido = campo("PESO").asFloat();
  v.pesoBruto = v.peso + campo("TARA_TOTAL").asFloat();
  v.quantidade = campo("QUANTIDADE").asFloat();
  v.taraEmbalagem = campo("TARA_EMBALAGEM").asFloat();
  v.taraCaixa = campo("TARA_CAIXA").asFloat();
  v.codigoProduto = campo("CODIGO_PRODUTO").asInteger();
  v.sequencialProduto = campo("SEQUENCIAL_PRODUTO").asInteger();
  // produtoSimilar and sequencialProdutoSimilar keep their defaults; the caller sets them.
  return v;
}

EtiquetaCaixa::Layout EtiquetaCaixa::layoutDado(qint64 layout) {
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(db::linhasSentenca(kArquivo, QStringLiteral("LayoutAtivo")));
  q.paramByName(QStringLiteral("ID_LAYOUT_EXP")).setAsInteger(layout);
  q.open();
  // With no row, the given id is kept, inactive and not ZPL.
  if (q.isEmpty()) return {layout, false};
  // ATIVO and NOVO_LAYOUT count only when they equal exactly 1.
  return {layout, q.fieldByName(QStringLiteral("ATIVO")).asInteger() == 1, q.fieldByName(QStringLiteral("NOVO_LAYOUT")).asInteger() == 1};
}

// An unknown layout reads as not ZPL.
bool EtiquetaCaixa::layoutZpl(qint64 layout) { return layoutDado(layout).zpl; }

std::optional<EtiquetaConstruida> EtiquetaCaixa::construirCaixaLida(const QString& codigoLido, const QString& numero, int produtoSimilar,
                                                                    const QVariant& sequencialProdutoSimilar,
                                                                    std::optional<qint64> layoutDaCaixa) {
  db::Query lote(QStringLiteral("Data_Base"));
  lote.setSql(db::linhasSentenca(kLayouts, QStringLiteral("Q_LoteEntrada")));
  lote.paramByName(QStringLiteral("NUMERO_CAIXA")).setAsString(numero);
  lote.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(c_.empresa);
  lote.open();
  // With no stock record, the message is shown, the scale is switched off and nothing is built.
  if (lote.isEmpty()) {
    mensagem(QStringLiteral("Carcaça expedida, ou não foi passada pela Pesagem de Quarteio !"), 18);
    c_.balancaDesligada();
    return std::nullopt;
  }
  // A given layout is checked through LayoutAtivo (ATIVO equal to 1). The product's layout is
  // checked through Q_Layout (LAYOUT_ATIVO not zero).
  const Layout layout =
      layoutDaCaixa ? layoutDado(*layoutDaCaixa) : layoutDoProduto(lote.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asInteger());
  if (!layout.ativo) {
    layoutInativo(layout.id, QStringLiteral("encontrasse"));
    return std::nullopt;
  }
  const auto descricao = descricaoAtiva(layout.id.toLongLong());
  if (!descricao) return std::nullopt;
  // The factory check runs only after both layout checks, so a layout message comes first.
  if (!fabricaParametrizada()) return std::nullopt;
  ValoresEtiquetaCaixa v = valoresDoLote(lote);
  v.produtoSimilar = produtoSimilar;
  v.sequencialProdutoSimilar = sequencialProdutoSimilar;
  try {
    EtiquetaConstruida e = construir(layout.id.toLongLong(), *descricao, v, LayoutCampos::kSemColunas);
    e.codigoBarra = codigoLido.trimmed();
    return e;
  } catch (const std::exception&) {
    // formatoRecusado is [[noreturn]], so nothing is returned after the catch.
    formatoRecusado(*descricao);
  }
}

std::optional<EtiquetaConstruida> EtiquetaCaixa::construirPesagem(const ValoresEtiquetaCaixa& valores) {
  const Layout layout = layoutDoProduto(valores.codigoProduto);
  if (!layout.ativo) {
    // None of the inactive-layout paths switch the scale off.
    layoutInativo(layout.id, QStringLiteral("encontra-se"));
    return std::nullopt;
  }
  const auto descricao = descricaoAtiva(layout.id.toLongLong());
  if (!descricao || !fabricaParametrizada()) return std::nullopt;
  try {
    return construir(layout.id.toLongLong(), *descricao, valores, LayoutCampos::kSemColunasPesagem);
  } catch (const std::exception& erro) {
    // The scale is switched off first, then a size-19 message shows the layout's id and
    // description, then an error box shows the original error. Unlike the other two entry points,
    // this one returns nothing instead of aborting.
    c_.balancaDesligada();
    mensagem(QStringLiteral("Erro ao formatar Etiqueta! Verifique Lay-Out de Exportação : ") + layout.id.toString() + QStringLiteral(" - ") +
                 *descricao + u'!',
             19, true);
    caixaDeErro(QStringLiteral("Erro original : ") + textoDoErro(erro), QStringLiteral(".::Advertência::."));
    return std::nullopt;
  }
}

bool EtiquetaCaixa::imprimirUltimaEtiqueta(double tara, double lote) {
  // Each refusal shows a size-28 message, switches the scale off and returns false.
  const auto recusar = [&](const QString& texto) {
    mensagem(texto, 28);
    c_.balancaDesligada();
    return false;
  };
  // Only an exact 0 in either field refuses the reprint, before any query runs.
  if (tara == 0) return recusar(QStringLiteral("Informe a Tara !"));
  if (lote == 0) return recusar(QStringLiteral("Informe o Lote !"));
  db::Query ultima(QStringLiteral("Data_Base"));
  ultima.setSql(db::linhasSentenca(kArquivo, QStringLiteral("UltimaCaixa")));
  ultima.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(c_.empresa);
  ultima.open();
  if (ultima.isEmpty()) return recusar(QStringLiteral("Etiqueta Inexistente !"));
  const auto campo = [&](const char* nome) -> db::Field& { return ultima.fieldByName(QString::fromLatin1(nome)); };
  const Layout layout = layoutDoProduto(campo("CODIGO_PRODUTO").asInteger());
  if (!layout.ativo) {
    layoutInativo(layout.id, QStringLiteral("encontrasse"));
    return false;
  }
  const auto descricao = descricaoAtiva(layout.id.toLongLong());
  if (!descricao) return false;
  if (!fabricaParametrizada()) return false;
  ValoresEtiquetaCaixa v;
  const QString guardado = campo("NUMERO_CAIXA").asString();
  // Stock control 2 keeps the stored number. Any other version reformats it: stored "123" with
  // factory code "7" gives "00000123007".
  v.numeroCaixa = c_.versaoControleEstoque == 2 ? guardado : numeroCaixa(guardado.trimmed().toLongLong(), c_.codigoFabrica);
  v.dataProducao = campo("DATA_PRODUCAO").asDateTime();
  v.dataValidade = campo("DATA_VALIDADE").asDateTime();
  v.peso = v.pesoLiquido = campo("PESO").asFloat();
  v.pesoBruto = v.peso + campo("TARA_TOTAL").asFloat();
  v.quantidade = campo("QUANTIDADE").asFloat();
  v.taraEmbalagem = campo("TARA_EMBALAGEM").asFloat();
  v.taraCaixa = campo("TARA_CAIXA").asFloat();
  v.codigoProduto = campo("CODIGO_PRODUTO").asInteger();
  v.sequencialProduto = campo("SEQUENCIAL_PRODUTO").asInteger();
  // e stays default-built only if construir throws, and then formatoRecusado aborts.
  EtiquetaConstruida e;
  try {
    e = construir(layout.id.toLongLong(), *descricao, v, LayoutCampos::kSemColunas);
  } catch (const std::exception&) {
    formatoRecusado(*descricao);
  }
  // The reprint registers nothing and leaves the layout's use as it was.
  enviar(e, false);
  return true;
}

void EtiquetaCaixa::enviar(const EtiquetaConstruida& etiqueta, bool marcarUso) const {
  // With zero data rows, the file is deleted and nothing is queued or marked as used.
  if (etiqueta.linhasDados == 0) {
    ArquivoEtiqueta::apagar();
    return;
  }
  // Without a queue in the context, the file is left in place, and the layout is still marked as
  // used when asked.
  if (c_.fila) c_.fila->enviarArquivoImpressora(ArquivoEtiqueta::caminho(), c_.porta, QStringLiteral("caixa"), etiqueta.layout);
  if (marcarUso) tavro::MarcaUsoLayoutExpedicao(QStringLiteral("Data_Base"), etiqueta.layout);
}
