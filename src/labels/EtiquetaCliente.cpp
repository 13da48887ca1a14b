/*
 * Builds and prints the customer label for a loading station. The layout comes from the client's
 * setting, falling back to the company's parameters read by carregar. For products classified CCO
 * it uses the bone-in layout when the company enables it. The layout must be found and active;
 * otherwise the operator gets an error box and Abort is thrown. A layout with NOVO_LAYOUT set is
 * rendered by EtiquetaZPL, one label per row of its query; any other layout is rendered by
 * textoLista into CRLF-separated text. ImprimirEtiquetaCliente marks layout use and queues the
 * result, and confirmarDialogo checks the typed box number first and rewraps errors.
 */
#include "EtiquetaCliente.h"

#include "Abort.h"
#include "ErroEtiqueta.h"
#include "ErroImpressora.h"
#include "EtiquetaZPL.h"
#include "FilaEtiquetas.h"
#include "LayoutCampos.h"
#include "Operador.h"
#include "db/Datas.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "host/U_TAVRO.h"

namespace {

// Statement file that db::linhasSentenca reads this class's named queries from (ParametrosVenda,
// DataProducaoLote, Q_NumCaixa).
const QString kArquivo = QStringLiteral("EtiquetaCliente");

// Shows the text to the current operator as an error and then throws Abort, so a caller never
// continues past a refusal.
[[noreturn]] void recusar(const QString& texto) {
  Operador::atual().informar({texto, Operador::Tipo::Erro});
  throw Abort();
}

// Binds the customer label's values by name, each only when the query asks for it.
void ligar(db::Query& q, const QVariantMap& valores) {
  // Parameter names are upper-cased before lookup, so the map's keys must be upper case. A
  // parameter with no matching key is left unbound.
  for (db::Param& p : q.params()) {
    const QString nome = p.name().toUpper();
    if (!valores.contains(nome)) continue;
    const QVariant& v = valores[nome];
    switch (v.typeId()) {
      case QMetaType::QString: p.setAsString(v.toString()); break;
      case QMetaType::QDateTime: p.setAsDateTime(v.toDateTime()); break;
      case QMetaType::LongLong: p.setAsInteger(v.toLongLong()); break;
      default: p.setAsFloat(v.toDouble()); break;
    }
  }
}

}  // namespace

ParametrosEtiquetaCliente ParametrosEtiquetaCliente::carregar(qint64 empresa) {
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(db::linhasSentenca(kArquivo, QStringLiteral("ParametrosVenda")));
  q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
  q.open();
  ParametrosEtiquetaCliente p;
  // A company with no row keeps every default: null layouts, empty imprime and both flags false.
  if (q.isEmpty()) return p;
  p.layout = q.fieldByName(QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO")).value();
  p.imprime = q.fieldByName(QStringLiteral("IMPRIME_ETQ_CLIENTE_EXPEDICAO")).asString();
  // Each flag is true only when its column holds exactly 1.
  p.layoutCarneOsso = q.fieldByName(QStringLiteral("UTILIZA_LAYOUT_CARNE_OSSO_EXP")).asInteger() == 1;
  p.layoutClienteCarneOsso = q.fieldByName(QStringLiteral("LAYOUT_CLIENTE_CARNE_OSSO")).value();
  p.solicitaDataAbate = q.fieldByName(QStringLiteral("SOLICITA_DATA_ABATE")).asInteger() == 1;
  return p;
}

QVariant EtiquetaCliente::layoutDoDialogo() const { return c_.layoutCliente.isNull() ? p_.layout : c_.layoutCliente; }

qint64 EtiquetaCliente::layoutDaEtiqueta(const QString& codigoProduto) const {
  const QString classificacao =
      tavro::BuscaValor(QStringLiteral("TAVRO_VEN.PRODUTO"), QStringLiteral("TIPO_CLASSIFICACAO"), QStringLiteral("CODIGO_PRODUTO"), codigoProduto)
          .toString();
  QVariant layout = layoutDoDialogo();
  // Example: a product whose TIPO_CLASSIFICACAO is CCO, with the bone-in flag on and a bone-in
  // layout set, uses that layout even when the client has its own. If either condition is missing,
  // the dialog's layout stays.
  if (classificacao == u"CCO" && p_.layoutCarneOsso && !p_.layoutClienteCarneOsso.isNull()) layout = p_.layoutClienteCarneOsso;
  // -1 is returned when no layout is set at all; comporEtiquetaCliente then shows an empty id in
  // its refusal text.
  return layout.isNull() ? -1 : layout.toLongLong();
}

bool EtiquetaCliente::pedeNumeroCaixa() const {
  const QVariant layout = layoutDoDialogo();
  // Without a layout, or when the layout has no file rows, no box number is asked.
  if (layout.isNull()) return false;
  db::Query arquivos(QStringLiteral("Data_Base"));
  arquivos.setSql(db::linhasSentenca(QStringLiteral("LayoutEtiqueta"), QStringLiteral("Q_Arquivos")));
  arquivos.paramByName(QStringLiteral("ID_LAYOUT")).setAsInteger(layout.toLongLong());
  arquivos.open();
  if (arquivos.isEmpty()) return false;
  db::Query sql(QStringLiteral("Data_Base"));
  sql.setSql(tavro::BuscaValor(QStringLiteral("TAVRO_VEN.LAYOUT_EXP"), QStringLiteral("SQL"), QStringLiteral("ID_LAYOUT_EXP"), layout).toString());
  // The layout's SQL is only set, never opened; the answer depends on whether it declares a
  // NUMERO_CAIXA parameter.
  return sql.findParam(QStringLiteral("NUMERO_CAIXA")) != nullptr;
}

void EtiquetaCliente::ImprimirEtiquetaCliente(const QString& pCodigoCliente, const QString& pNomeFantasia, double pQuantidadePecas,
                                              qint64 pIdLoteEntrada, double pTara, const QString& pNumeroCaixa,
                                              const QString& pCodigoProduto, const QDateTime& pDataProducao, double pSequencialPedido,
                                              const QString& pQuantidadeEtiqueta) {
  const std::optional<Etiqueta> etiqueta =
      comporEtiquetaCliente(pCodigoCliente, pNomeFantasia, pQuantidadePecas, pIdLoteEntrada, pTara, pNumeroCaixa, pCodigoProduto,
                            pDataProducao, pSequencialPedido, pQuantidadeEtiqueta);
  // A later box of a shared-label group yields nothing, so no usage is marked and nothing is
  // queued.
  if (!etiqueta) return;
  // A template marks its layout once per label printed, a field list once.
  const qsizetype usos = etiqueta->remetente == Etiqueta::Remetente::Modelo ? etiqueta->trabalhos.size() : 1;
  for (qsizetype k = 0; k < usos; ++k) tavro::MarcaUsoLayoutExpedicao(QStringLiteral("Data_Base"), etiqueta->layout);
  // Without a station queue, the label goes to a FilaEtiquetas constructed on the spot with a null
  // argument.
  if (c_.fila) {
    c_.fila->adicionar(*etiqueta);
  } else {
    FilaEtiquetas(nullptr).adicionar(*etiqueta);
  }
}

std::optional<Etiqueta> EtiquetaCliente::comporEtiquetaCliente(const QString& pCodigoCliente, const QString& pNomeFantasia,
                                                               double pQuantidadePecas, qint64 pIdLoteEntrada, double pTara,
                                                               const QString& pNumeroCaixa, const QString& pCodigoProduto,
                                                               const QDateTime& pDataProducao, double pSequencialPedido,
                                                               const QString& pQuantidadeEtiqueta, const QString& resolucao,
                                                               std::optional<qint64> layoutDado) {
  // Checked before any query, so the later boxes of a shared-label group cause no database work.
  if (c_.etiquetaClienteUnica) return std::nullopt;
  // An explicit layout overrides the client, company and bone-in choice of layoutDaEtiqueta.
  const qint64 layout = layoutDado ? *layoutDado : layoutDaEtiqueta(pCodigoProduto);
  db::Query estado(QStringLiteral("Data_Base"));
  estado.setSql(db::linhasSentenca(QStringLiteral("EtiquetaCaixa"), QStringLiteral("LayoutAtivo")));
  estado.paramByName(QStringLiteral("ID_LAYOUT_EXP")).setAsInteger(layout);
  estado.open();
  const QString id = layout < 0 ? QString() : QString::number(layout);
  // A missing row and an ATIVO other than 1 are both refused. recusar does not return, so the
  // reads below always see an active row.
  if (estado.isEmpty() || estado.fieldByName(QStringLiteral("ATIVO")).asInteger() != 1) {
    recusar(QStringLiteral("O Layout de etiqueta (") + id + QStringLiteral(") parametrizado nos Parâmetros de Venda, está \"Inativo\"!"));
  }
  // NOVO_LAYOUT = 1 selects the ZPL template engine; any other value selects the field-list text.
  const bool zpl = estado.fieldByName(QStringLiteral("NOVO_LAYOUT")).asInteger() == 1;
  db::Query arquivos(QStringLiteral("Data_Base"));
  arquivos.setSql(db::linhasSentenca(QStringLiteral("LayoutEtiqueta"), QStringLiteral("Q_Arquivos")));
  arquivos.paramByName(QStringLiteral("ID_LAYOUT")).setAsInteger(layout);
  arquivos.open();
  // A layout with no rows in Q_Arquivos is refused as not found, ZPL layouts included.
  if (arquivos.isEmpty()) recusar(QStringLiteral("Falha na Impressão Etiqueta Cliente! Layout não encontrado. Verifique! "));

  // PESO comes from the station's stabilized net weight rather than from an argument. The piece
  // count is truncated to a whole number, so 3.9 binds as 3.
  QVariantMap valores = {{QStringLiteral("CODIGO_CLIENTE"), pCodigoCliente},
                         {QStringLiteral("NOME_FANTASIA"), pNomeFantasia},
                         {QStringLiteral("QUANTIDADE_ETIQUETA"), pQuantidadeEtiqueta},
                         {QStringLiteral("SEQUENCIAL_PEDIDO"), pSequencialPedido},
                         {QStringLiteral("NUMERO_CAIXA"), pNumeroCaixa},
                         {QStringLiteral("DATA_PRODUCAO"), pDataProducao},
                         {QStringLiteral("TARA"), pTara},
                         {QStringLiteral("PESO"), c_.pesoLiquidoEstabilizado},
                         {QStringLiteral("ID_LOTE_ENTRADA"), pIdLoteEntrada},
                         {QStringLiteral("QUANTIDADE_PECAS"), static_cast<qint64>(pQuantidadePecas)}};
  // An empty product code is left out of the map, so a CODIGO_PRODUTO parameter stays unbound.
  if (!pCodigoProduto.isEmpty()) valores.insert(QStringLiteral("CODIGO_PRODUTO"), pCodigoProduto);
  const QString sql =
      tavro::BuscaValor(QStringLiteral("TAVRO_VEN.LAYOUT_EXP"), QStringLiteral("SQL"), QStringLiteral("ID_LAYOUT_EXP"), layout).toString();
  if (zpl) {
    db::Query consulta(QStringLiteral("Data_Base"));
    consulta.setSql(sql);
    // The query is bound but not opened. daConsulta copies its parameters into the list that
    // compor binds to the layout's stored SQL, which compor uses because sqlConsulta is passed
    // empty.
    ligar(consulta, valores);
    return Etiqueta{QStringLiteral("cliente"), layout, c_.porta,
                    EtiquetaZPL::compor(TParametrosEtiquetaList::daConsulta(consulta), {}, resolucao, layout), Etiqueta::Remetente::Modelo};
  }
  // The field-list text becomes a single job sent by the station, not as a template.
  return Etiqueta{QStringLiteral("cliente"), layout, c_.porta, {textoLista(layout, sql, valores, pIdLoteEntrada)},
                  Etiqueta::Remetente::Estacao};
}

QString EtiquetaCliente::textoLista(qint64 layout, const QString& sql, const QVariantMap& valores, qint64 idLoteEntrada) const {
  // The production date printed on the label follows the station's date field when the
  // plant asks for the slaughter date and the line is the box's production date.
  QString producaoDoLote;
  // The lot's date is looked up only for a real lot (id other than 0), and only when the company
  // asks for the slaughter date and the station's date field is enabled.
  if (idLoteEntrada != 0 && p_.solicitaDataAbate && c_.dataHabilitada) {
    db::Query lote(QStringLiteral("Data_Base"));
    lote.setSql(db::linhasSentenca(kArquivo, QStringLiteral("DataProducaoLote")));
    lote.paramByName(QStringLiteral("ID_LOTE_ENTRADA")).setAsInteger(idLoteEntrada);
    lote.open();
    // The lot date is turned into text by db::datas so it can be compared with a rendered label
    // line.
    if (!lote.isEmpty() && !lote.field(0).isNull()) producaoDoLote = db::datas::paraTexto(db::datas::paraDias(lote.field(0).asDateTime()));
  }
  const auto trocarData = [&](QString& linha) {
    // A line is replaced only when it equals the lot date text exactly. With the station's date
    // field visible it then prints the station's date as dd/MM/yyyy; with the field hidden it
    // keeps the lot date.
    if (producaoDoLote.isEmpty() || !linha.contains(u'/') || linha != producaoDoLote) return;
    linha = c_.dataVisivel ? c_.dataEstacao.date().toString(QStringLiteral("dd/MM/yyyy")) : producaoDoLote;
  };
  db::Query dados(QStringLiteral("Data_Base"));
  dados.setSql(sql);
  ligar(dados, valores);
  // The layout's query must be open before LayoutCampos::gerarSelect builds a second select from
  // it. That select is bound with the same values before it is opened.
  dados.open();
  db::Query gerada(QStringLiteral("Data_Base"));
  gerada.setSql(LayoutCampos(layout).gerarSelect(dados, QString::fromLatin1(LayoutCampos::kSemColunasCliente)));
  ligar(gerada, valores);
  gerada.open();
  // Unlike the box labels, each line reaches the printer with its own line break.
  QString texto;
  // Every line passes through trocarData before CRLF is appended, so the text always ends with a
  // line break.
  for (const QString& linha : LayoutCampos::linhas(gerada, trocarData)) texto += linha + QStringLiteral("\r\n");
  return texto;
}

void EtiquetaCliente::confirmarDialogo(const PedidoEtiquetaCliente& pedido, QString& numeroCaixa, int copias,
                                       const QString& codigoProduto) {
  // Begins with a carriage return so the suffix lands on its own line under the original message.
  const QString sufixo = QStringLiteral("\rErro na impressão da Etiqueta Cliente.");
  try {
    qint64 idLote = 0;
    double tara = 0;
    const bool pede = pedeNumeroCaixa();
    // When no box number is asked, the lot stays 0 and the tare 0; the lot of 0 also skips
    // textoLista's lot-date lookup.
    if (pede) {
      if (numeroCaixa.trimmed().isEmpty()) throw ErroEtiqueta(QStringLiteral("Informe o NÚMERO DA ETIQUETA"));
      db::Query caixa(QStringLiteral("Data_Base"));
      caixa.setSql(db::linhasSentenca(kArquivo, QStringLiteral("Q_NumCaixa")));
      caixa.paramByName(QStringLiteral("NUMERO_PEDIDO")).setAsString(pedido.numeroPedido);
      caixa.paramByName(QStringLiteral("NUMERO_CAIXA")).setAsString(numeroCaixa.trimmed());
      caixa.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido.sequencialPedido);
      caixa.open();
      if (caixa.isEmpty()) {
        // Clearing the caller's string lets the dialog empty the field of a box that was not
        // shipped in this order.
        numeroCaixa.clear();
        throw ErroEtiqueta(QStringLiteral("Etiqueta não localizada! Não Foi expedida neste pedido. Verifique!"));
      }
      idLote = caixa.fieldByName(QStringLiteral("ID_LOTE_ENTRADA")).asInteger();
      tara = caixa.fieldByName(QStringLiteral("TARA")).asFloat();
    }
    // The piece count is always 0 here. The copies travel as text in QUANTIDADE_ETIQUETA, and the
    // production date is the station's date field.
    ImprimirEtiquetaCliente(pedido.codigoCliente, pedido.cliente, 0, idLote, tara, pede ? numeroCaixa : QString(), codigoProduto,
                            c_.dataEstacao, pedido.sequencialPedido, QString::number(copias));
  } catch (const ErroEtiqueta& e) {
    throw ErroEtiqueta(e.mensagem() + sufixo);
  } catch (const ErroImpressora& e) {
    throw ErroEtiqueta(e.mensagem() + sufixo);
  } catch (const db::Error& e) {
    throw ErroEtiqueta(e.mensagem() + sufixo);
  }
}

void EtiquetaCliente::prepararPacotesGrf(qint64 codigoProdutoPainel) const {
  // Key 99 is emptied first so that it holds only this call's layouts.
  tavro::ApagaClausulaIn(99);
  db::Query layout(QStringLiteral("Data_Base"));
  layout.setSql(db::linhasSentenca(QStringLiteral("LayoutEtiqueta"), QStringLiteral("Q_Layout")));
  layout.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsInteger(codigoProdutoPainel);
  layout.open();
  // Each layout row for the panel's product is added, then the client's and the company's layouts.
  // Nothing removes repeats, so the same id can appear more than once.
  for (layout.first(); !layout.eof(); layout.next()) {
    tavro::GravaClausulaIn(99, static_cast<int>(layout.fieldByName(QStringLiteral("ID_LAYOUT_EXP")).asInteger()));
  }
  // The key list takes whole numbers of the plant's integer type, not 64-bit ones.
  tavro::GravaClausulaIn(99, c_.layoutCliente.isNull() ? 0 : c_.layoutCliente.toInt());
  tavro::GravaClausulaIn(99, p_.layout.isNull() ? 0 : p_.layout.toInt());
}
