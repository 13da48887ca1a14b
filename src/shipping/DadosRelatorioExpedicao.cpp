/*
 * Gathers the data of the shipping report for a list of manifests. carregar checks the
 * comma-separated manifest list, stores the family and group codes under clause keys, reads the
 * company name, filter labels and logo, then the manifest headers. For each manifest it reads the
 * order lines (with observation and, if asked, criteria) and two product summaries, by box and by
 * piece. Each query is a named statement of one file on the "Data_Base" connection, and the
 * P_FILTRAR flags tell it whether families or groups were given.
 */
#include "DadosRelatorioExpedicao.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "host/U_TAVRO.h"

#include <QRegularExpression>

namespace {

const QString kArquivo = QStringLiteral("U_ExpedicaoNovoRelatorio");
// Keys passed to tavro's clause functions for the family codes (8) and group codes (9).
const int kChaveFamilias = 8;
const int kChaveGrupos = 9;

// The query is built but not opened, so the caller can bind parameters first.
std::unique_ptr<db::Query> consulta(const QString& nome) {
  auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
  q->setSql(db::linhasSentenca(kArquivo, nome));
  return q;
}

void filtros(db::Query& q, bool familia, bool grupo) {
  q.paramByName(QStringLiteral("P_FILTRAR_FAMILIA")).setAsInteger(familia ? 1 : 0);
  q.paramByName(QStringLiteral("P_FILTRAR_GRUPO")).setAsInteger(grupo ? 1 : 0);
}

// First column of the first row, or an empty string when the statement returns nothing.
QString rotulo(const QString& nome) {
  auto q = consulta(nome);
  q->open();
  return q->isEmpty() ? QString() : q->field(0).asString();
}

}  // namespace

// One or more numbers of 1 to 10 digits separated by commas, with no spaces. "12,345" passes; "",
// "12, 345" and "12,,3" fail. Only a passing list is pasted into the query text at 729.
bool DadosRelatorioExpedicao::clausulaValida(const QString& clausula) {
  static const QRegularExpression numeros(QStringLiteral(R"(^\d{1,10}(,\d{1,10})*$)"));
  return numeros.match(clausula).hasMatch();
}

// Blank lines are skipped and others trimmed: {" 7", ""} gives {7}. Any line that is not an
// integer throws, naming it.
QList<qint64> DadosRelatorioExpedicao::inteiros(const QStringList& linhas) {
  QList<qint64> r;
  for (const QString& linha : linhas) {
    if (linha.trimmed().isEmpty()) continue;
    bool ok = false;
    const qint64 n = linha.trimmed().toLongLong(&ok);
    if (!ok) throw db::Error(tr("'%1' não é um valor inteiro válido").arg(linha));
    r << n;
  }
  return r;
}

void DadosRelatorioExpedicao::carregar(const Opcoes& opcoes) {
  // The check comes before any state changes, so a rejected list leaves the previous load in
  // place.
  if (!clausulaValida(opcoes.clausulaIn)) throw db::Error(tr("Romaneios inválidos: %1").arg(opcoes.clausulaIn));
  opcoes_ = opcoes;
  romaneios_.clear();
  // Without families there is no group to choose from.
  if (opcoes_.familias.join(QString()).trimmed().isEmpty()) opcoes_.grupos.clear();
  const QList<qint64> familias = inteiros(opcoes_.familias);
  const QList<qint64> grupos = inteiros(opcoes_.grupos);

  empresa_ = tr("Empresa: ") + tavro::BuscaValor(QStringLiteral("tavro_fis.empresa"), QStringLiteral("razao_social"),
                                                  QStringLiteral("codigo_empresa"), opcoes_.empresa)
                                    .toString();
  // The codes are stored before any statement runs, so every query of this load sees them.
  gravarChaves(familias, grupos);
  rotuloFamilia_ = familias.isEmpty() ? QStringLiteral("< Todas > ") : rotulo(QStringLiteral("RotuloFamilia"));
  rotuloGrupo_ = grupos.isEmpty() ? QStringLiteral("< Todos > ") : rotulo(QStringLiteral("RotuloGrupo"));
  logotipo_ = tavro::LogotipoEmpresa();

  lerRomaneios();
  for (Romaneio& r : romaneios_) {
    lerLinhas(r, !familias.isEmpty(), !grupos.isEmpty());
    r.caixas = lerResumo(QStringLiteral("Q_ProdutoCaixa"), r.numero, !familias.isEmpty(), !grupos.isEmpty());
    r.pecas = lerResumo(QStringLiteral("Q_ProdutoPeca"), r.numero, !familias.isEmpty(), !grupos.isEmpty());
  }
}

void DadosRelatorioExpedicao::gravarChaves(const QList<qint64>& familias, const QList<qint64>& grupos) {
  // Both keys are cleared first, so codes from a previous load do not remain.
  tavro::ApagaClausulaIn(kChaveFamilias);
  tavro::ApagaClausulaIn(kChaveGrupos);
  for (qint64 f : familias) tavro::GravaClausulaIn(kChaveFamilias, QVariant(static_cast<int>(f)));
  for (qint64 g : grupos) tavro::GravaClausulaIn(kChaveGrupos, QVariant(static_cast<int>(g)));
}

void DadosRelatorioExpedicao::lerRomaneios() {
  db::Query q(QStringLiteral("Data_Base"));
  QStringList sql = db::linhasSentenca(kArquivo, QStringLiteral("Q_Relatorio"));
  // Manifests come out in ascending number order.
  sql << QStringLiteral(" WHERE SEQUENCIAL_ROMANEIO IN (") + opcoes_.clausulaIn + u')' << QStringLiteral(" ORDER BY SEQUENCIAL_ROMANEIO ");
  q.setSql(sql);
  q.open();
  const auto texto = [&](const char* nome) { return q.fieldByName(QString::fromLatin1(nome)).asString(); };
  // A null date becomes an invalid QDateTime instead of a converted value.
  const auto data = [&](const char* nome) {
    const db::Field& f = q.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QDateTime() : f.asDateTime();
  };
  for (; !q.eof(); q.next()) {
    Romaneio r;
    r.numero = q.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asInteger();
    r.dataSaida = data("DATA_SAIDA");
    r.dataHoraSaida = data("DATA_HORA_SAIDA");
    r.pedidos = q.fieldByName(QStringLiteral("PEDIDO")).asInteger();
    r.agente = texto("AGENTE");
    r.ufAgente = texto("UF_AGENTE");
    r.cidadeAgente = texto("CIDADE_AGENTE");
    r.observacoes = texto("OBSERVACOES");
    r.placa = texto("PLACA_VEICULO");
    r.entregador1 = texto("NOME_ENTREGADOR1");
    r.entregador2 = texto("NOME_ENTREGADOR2");
    r.motorista = texto("NOME_MOTORISTA");
    r.transportadora = texto("TRANSPORTADORA");
    r.usuario = texto("USUARIO");
    romaneios_ << r;
  }
}

void DadosRelatorioExpedicao::lerLinhas(Romaneio& r, bool filtrarFamilia, bool filtrarGrupo) {
  auto q = consulta(QStringLiteral("Q_Pedido"));
  q->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(r.numero);
  filtros(*q, filtrarFamilia, filtrarGrupo);
  q->open();
  // Both queries are prepared once and reopened for each line with close, a new parameter and
  // open.
  auto observacao = consulta(QStringLiteral("Q_Observacao"));
  auto criterios = consulta(QStringLiteral("Q_CriterioExpedicao"));
  const auto campo = [&](db::Query& d, const char* nome) -> db::Field& { return d.fieldByName(QString::fromLatin1(nome)); };
  for (; !q->eof(); q->next()) {
    Linha l;
    l.pedido = campo(*q, "SEQUENCIAL_PEDIDO").asInteger();
    l.numeroPedido = campo(*q, "NUMERO_PEDIDO").asInteger();
    l.ordemCarregamento = campo(*q, "ORDEM_CARREGAMENTO").value();
    l.descricaoOrdem = campo(*q, "DESCRICAO_ORDEM_CARREGAMENTO").asString();
    l.cliente = campo(*q, "CODIGO_CLIENTE").asInteger();
    l.fantasia = campo(*q, "NOME_FANTAZIA").asString();
    l.produto = campo(*q, "CODIGO_PRODUTO").asString();
    l.descricao = campo(*q, "DESCRICAO_PRODUTO").asString();
    l.quantidade = campo(*q, "QUANTIDADE").value();
    l.peso = campo(*q, "PESO").value();
    l.tipoEmbarque = campo(*q, "TIPO_EMBARQUE").asString();

    observacao->close();
    observacao->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsInteger(l.pedido);
    observacao->open();
    // Only the first observation row is kept.
    if (!observacao->isEmpty()) l.observacao = campo(*observacao, "OBSERVACAO").asString();

    if (opcoes_.criterios) {
      criterios->close();
      // Criteria are per order item, keyed by the line's SEQUENCIAL_ITEM_PEDIDO.
      criterios->paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).setAsInteger(campo(*q, "SEQUENCIAL_ITEM_PEDIDO").asInteger());
      criterios->open();
      for (; !criterios->eof(); criterios->next()) {
        Criterio c;
        c.criterio = campo(*criterios, "CRITERIO").asString();
        // Null dates leave the criterion's dates at their defaults.
        if (!campo(*criterios, "DATA_INICIAL").isNull()) c.dataInicial = campo(*criterios, "DATA_INICIAL").asDateTime();
        if (!campo(*criterios, "DATA_FINAL").isNull()) c.dataFinal = campo(*criterios, "DATA_FINAL").asDateTime();
        c.quantidade = campo(*criterios, "QUANTIDADE").value();
        c.numeroLote = campo(*criterios, "NUMERO_LOTE").value();
        c.qualidade = campo(*criterios, "DESC_QUALIDADE").asString();
        c.classificacao = campo(*criterios, "DESC_CLASSIFICACAO").asString();
        l.criterios << c;
      }
    }
    r.linhas << l;
  }
}

DadosRelatorioExpedicao::Resumo DadosRelatorioExpedicao::lerResumo(const QString& nome, qint64 romaneio, bool filtrarFamilia,
                                                                   bool filtrarGrupo) {
  auto q = consulta(nome);
  q->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(romaneio);
  filtros(*q, filtrarFamilia, filtrarGrupo);
  q->open();
  Resumo r;
  // LINHA is optional; without that column no product is marked for a shaded row.
  db::Field* linha = q->findField(QStringLiteral("LINHA"));
  for (; !q->eof(); q->next()) {
    Produto p;
    p.codigo = q->fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
    p.descricao = q->fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).asString();
    p.quantidade = q->fieldByName(QStringLiteral("QUANTIDADE")).asFloat();
    p.peso = q->fieldByName(QStringLiteral("PESO")).asFloat();
    p.fundo = linha && linha->asInteger() == 1;
    // The accumulated columns are overwritten on each row, so the summary keeps the last row's
    // totals. Rows with running totals 5, 12, 20 leave quantidade at 20.
    r.quantidade = q->fieldByName(QStringLiteral("QUANTIDADE_ACUMULADA")).asFloat();
    r.peso = q->fieldByName(QStringLiteral("PESO_ACUMULADO")).asFloat();
    r.produtos << p;
  }
  return r;
}
