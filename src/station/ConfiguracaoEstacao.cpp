/*
 * Loads the loading station's plant settings into public fields and keeps the company's parameter
 * queries open for the session. Each statement's text comes by name from the "ConfiguracaoEstacao"
 * statement file. The constructor only sets the SQL of the five session queries. abrirParametros
 * and abrirLinhas then open them for the context's chosen company. The one-off reads
 * (configuration keys, employee, connected database, tendal line, reader type) run a local query
 * and copy what they need. venda, vendaTexto and producao read columns from the open parameter
 * queries, falling back to 0 or an empty text.
 */
#include "ConfiguracaoEstacao.h"

#include "db/Sentencas.h"
#include "devices/ListaBalancas.h"
#include "devices/ParametrosEstacao.h"
#include "host/U_TAVRO.h"

namespace {

QStringList sentenca(const QString& nome) { return db::linhasSentenca(QStringLiteral("ConfiguracaoEstacao"), nome); }

// Closes before binding so that the new company takes effect on reopen. The query's statement must
// declare a CODIGO_EMPRESA parameter.
void abrirDaEmpresa(db::Query& q, qint64 empresa) {
  q.close();
  q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
  q.open();
}

// Yields null when the query was never opened, has no row, or lacks the column, so the callers
// below can fall back to a default instead of reading a missing field.
const db::Field* campo(db::Query& q, const char* coluna) {
  if (!q.active() || q.isEmpty()) return nullptr;
  return q.findField(QString::fromLatin1(coluna));
}

}  // namespace

ConfiguracaoEstacao::ConfiguracaoEstacao(const ContextoEstacao& contexto) : c_(contexto) {
  Q_Parametro_Venda.setSql(sentenca(QStringLiteral("Q_Parametro_Venda")));
  Q_Parametros.setSql(sentenca(QStringLiteral("Q_Parametros")));
  Q_ParametroExportacao.setSql(sentenca(QStringLiteral("Q_ParametroExportacao")));
  Q_LinhaProducao.setSql(sentenca(QStringLiteral("Q_LinhaProducao")));
  Q_LinhaPadrao.setSql(sentenca(QStringLiteral("Q_LinhaPadrao")));
}

// Only the first row is read. IMPRIMIR_ETQ_QUARTEIO counts any nonzero value as true, while the
// tare and loading-type flags need exactly 1: a value of 2 leaves them false.
void ConfiguracaoEstacao::lerConfiguracao() {
  db::Query q;
  q.setSql(sentenca(QStringLiteral("Configuracao")));
  q.open();
  const auto campo = [&](const char* nome) -> db::Field& { return q.fieldByName(QString::fromLatin1(nome)); };
  calculoFaturamento = campo("CALCULO_FATURAMENTO").asString();
  ordemCarregamentoRomaneio = static_cast<int>(campo("ORDEM_CARREGAMENTO_ROMANEIO").asInteger());
  contratoExportacao = campo("CONTRATO_EXPORTACAO").asString();
  utilizaRastreabilidade = static_cast<int>(campo("UTILIZA_RASTREABILIDADE").asInteger());
  formaFaturamento = campo("FORMA_FATURAMENTO").asString();
  imprimirEtqQuarteio = campo("IMPRIMIR_ETQ_QUARTEIO").asInteger() != 0;
  fixarTaraExpedicao = campo("FIXAR_TARA_EXPEDICAO").asInteger() == 1;
  filtraTipoEmbarque = campo("FILTRA_TIPO_EMBARQUE_EXPEDICAO").asInteger() == 1;
}

// permiteCodBarManual comes from the workstation parameters, so it is set even when the employee
// query finds no row. With no row, permiteExpedicaoManual becomes "nothing" rather than false, and
// encerrarItemExpedicao drops to 0.
void ConfiguracaoEstacao::lerFuncionario() {
  permiteCodBarManual = ParametrosEstacao::permiteCodBarManual();
  db::Query q;
  q.setSql(sentenca(QStringLiteral("Funcionario")));
  q.open();
  if (q.isEmpty()) {
    permiteExpedicaoManual.reset();
    encerrarItemExpedicao = 0;
    return;
  }
  permiteExpedicaoManual = q.fieldByName(QStringLiteral("PERMITE_EXPEDICAO_MANUAL")).asInteger() == 1;
  encerrarItemExpedicao = q.fieldByName(QStringLiteral("ENCERRAR_ITEM_EXPEDICAO")).asFloat();
}

void ConfiguracaoEstacao::lerBancoConectado() {
  db::Query q;
  q.setSql(sentenca(QStringLiteral("vBancoConectado")));
  q.open();
  vBancoConectado = q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("BANCO")).asString();
}

// The order is required. The scale list must be loaded before Q_Parametros opens, because
// possuiBalanca is bound into it as POSSUIBALANCA. The list is loaded for the chosen company and
// the upper-cased workstation name.
void ConfiguracaoEstacao::abrirParametros() {
  ListaBalancas balancas;
  balancas.carregar(c_.empresa, tavro::NomeEstacao().toUpper());
  possuiBalanca = !balancas.itens().isEmpty();
  abrirDaEmpresa(Q_Parametro_Venda, c_.empresa);
  // Closed before binding POSSUIBALANCA. abrirDaEmpresa closes it again before opening, which
  // changes nothing.
  Q_Parametros.close();
  Q_Parametros.paramByName(QStringLiteral("POSSUIBALANCA")).setAsInteger(possuiBalanca ? 1 : 0);
  abrirDaEmpresa(Q_Parametros, c_.empresa);
  abrirDaEmpresa(Q_ParametroExportacao, c_.empresa);
  // A plant text made only of spaces or line breaks counts as blank and selects the default
  // statement. A non-blank text is split on '\n' into statement lines.
  const QString sqlPlanta = Q_Parametros.isEmpty() ? QString() : Q_Parametros.fieldByName(QStringLiteral("SQL_CARNE_COM_OSSO")).asString();
  sqlCarneComOsso = sqlPlanta.trimmed().isEmpty() ? db::linhasSentenca(QStringLiteral("ConfiguracaoEstacao"), QStringLiteral("Q_CarneComOsso"))
                                                  : sqlPlanta.split(u'\n');
}

void ConfiguracaoEstacao::abrirLinhas() {
  abrirDaEmpresa(Q_LinhaProducao, c_.empresa);
  abrirDaEmpresa(Q_LinhaPadrao, c_.empresa);
}

// Bound only to the chosen company. It is true when the statement returns at least one row.
bool ConfiguracaoEstacao::usuarioTemLinhaTendal() const {
  db::Query q;
  q.setSql(sentenca(QStringLiteral("LinhaTendalDoUsuario")));
  q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(c_.empresa);
  q.open();
  return !q.isEmpty();
}

// Bound to the manifest's company (empresaRomaneio), not the company chosen in the list. With no
// row the default Leitor is returned, with an empty type and feedback 0, so serial() is false.
ConfiguracaoEstacao::Leitor ConfiguracaoEstacao::tipoLeitor() const {
  db::Query q;
  q.setSql(sentenca(QStringLiteral("TipoLeitor")));
  q.paramByName(QStringLiteral("ESTACAO")).setAsString(tavro::NomeEstacao().toUpper());
  q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(c_.empresaRomaneio);
  q.open();
  if (q.isEmpty()) return {};
  return {q.fieldByName(QStringLiteral("TIPO_LEITOR")).asString(),
          static_cast<int>(q.fieldByName(QStringLiteral("ENVIAR_FEEDBACK_LEITOR_SERIAL")).asInteger())};
}

// Before abrirParametros has opened Q_Parametro_Venda, every call returns 0. For example,
// venda("VALIDAR_PRODUCAO_EXPEDICAO") then disables that check.
double ConfiguracaoEstacao::venda(const char* coluna) {
  const db::Field* f = campo(Q_Parametro_Venda, coluna);
  return f ? f->asFloat() : 0;
}

QString ConfiguracaoEstacao::vendaTexto(const char* coluna) {
  const db::Field* f = campo(Q_Parametro_Venda, coluna);
  return f ? f->asString() : QString();
}

// Reads Q_Parametros, the query opened with POSSUIBALANCA bound, with the same 0 fallback.
double ConfiguracaoEstacao::producao(const char* coluna) {
  const db::Field* f = campo(Q_Parametros, coluna);
  return f ? f->asFloat() : 0;
}
