/*
 * Helpers on the shared "Data_Base" connection: session parameters, the server clock, company and
 * station identity, single-value lookups, sequences, key lists kept in a server table, integration
 * procedures, label-read logs and weighing checks. Most run a named statement of the "U_TAVRO" set
 * through a temporary query from consulta, which is freed on return or exception. BuscaValor,
 * LeConfiguracao, ProximoValorSequencia and the integration block build their SQL as text instead.
 * Nothing is kept between calls, but LeParametrosSessao deletes the rows it reads.
 */
#include "U_TAVRO.h"

#include "base/Operador.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Sentencas.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace tavro {

namespace {

const QString kArquivo = QStringLiteral("U_TAVRO");

// A temporary query on the shared connection, freed on every path.
std::unique_ptr<db::Query> consulta(const QString& nome) {
  // The connection is found by name, the one Database1 is created with.
  auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
  q->setSql(db::linhasSentenca(kArquivo, nome));
  return q;
}

std::unique_ptr<db::Query> consultaTexto(const QStringList& linhas) {
  auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
  q->setSql(linhas);
  return q;
}

// Indexed by TRecursoIntegracaoProtheus, so the order must match the enum's. nomeRecurso drops the
// first two characters, so "riABATE" becomes "ABATE".
const char* const kRecursos[] = {
    "riGRUPO",   "riFAMILIA",         "riPRODUTO",   "riRECEBIMENTOANIMAIS", "riACERTOPECUARISTA",  "riABATE",
    "riQUARTEIO", "riDESOSSA",        "riRECLASSIFICACAO", "riREPROCESSO",   "riINVENTARIO",        "riROMANEIOEXPEDICAO",
    "riDEVOLUCAOFISICA", "riRECEPCAOPRODUTO",
};

// A procedure's name read from the integration's own table goes into the block that
// calls it: it must be a plain (schema.package.)name and nothing else.
bool nomeDeRotina(const QString& nome) {
  // Allows one to three dot-separated parts, each a letter followed by letters, digits, _, $ or #.
  // "PKG.PROC" matches; "PROC; X" and "A.B.C.D" do not.
  static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z][A-Za-z0-9_$#]*(\.[A-Za-z][A-Za-z0-9_$#]*){0,2}$)"));
  return re.match(nome).hasMatch();
}

// The resource's name in the integration's table.
QString nomeRecurso(TRecursoIntegracaoProtheus recurso) { return QString::fromLatin1(kRecursos[recurso]).mid(2); }

QString nomeProcesso(TLogEtiquetaProcesso processo) {
  switch (processo) {
    case EXPEDICAO: return QStringLiteral("EXPEDICAO");
    case RECEPCAO: return QStringLiteral("RECEPCAO");
    case DEVOLUCAO: return QStringLiteral("DEVOLUCAO");
  }
  // Reached only by a value outside the three cases, which gives an empty name.
  return {};
}

}  // namespace

// ---------------------------------------------------------------- session, clock, identity

QString LeParametrosSessao() {
  QStringList linhas;
  auto q = consulta(QStringLiteral("SessaoLer"));
  q->open();
  for (; !q->eof(); q->next()) {
    QString nome = q->fieldByName(QStringLiteral("NAME")).asString();
    // Each row becomes NAME=C_VALUE, with that marker removed wherever it occurs in the name.
    nome.remove(QStringLiteral("*BDE*"));
    linhas << nome + u'=' + q->fieldByName(QStringLiteral("C_VALUE")).asString();
  }
  q->close();
  // The rows are consumed: a second call finds none.
  consulta(QStringLiteral("SessaoApagar"))->execSql();
  // Joined with '\n', the separator DBSync splits on; no rows gives an empty string, which DBSync
  // turns into an empty list.
  return linhas.join(u'\n');
}

QDateTime DataHoraServidor() {
  auto q = consulta(QStringLiteral("DataHoraServidor"));
  q->open();
  // Reads the first row's "Data" field. The manifest-list clock check and the report period both
  // depend on this value.
  return q->fieldByName(QStringLiteral("Data")).asDateTime();
}

QString UsuarioBanco() {
  auto q = consulta(QStringLiteral("UsuarioBanco"));
  q->open();
  return q->fieldByName(QStringLiteral("USER")).asString();
}

QVariant EmpresaAtual() {
  auto q = consulta(QStringLiteral("EmpresaAtual"));
  q->open();
  // Returned as a raw QVariant, and callers convert it, e.g. toLongLong for the report header.
  return q->fieldByName(QStringLiteral("EMPRESA")).value();
}

QString NomeEstacao() {
  // A remote-desktop session names its client computer; the console and odd values do not.
  const QString cliente = qEnvironmentVariable("ClientName");
  const QString aparado = cliente.trimmed();
  // Some tests use the trimmed value and some the raw one. "  Console " and "AB" (three characters
  // or fewer) both fall back to the computer name.
  const bool usarComputador = aparado.isEmpty() || aparado == u"Console" || cliente == u"MS Sans Serif" ||
                              aparado.size() <= 3 || cliente.contains(u'?') || cliente.contains(u'ÿ');
  // The host name is cut to 15 characters, and either name is upper-cased, so a client "estacao01"
  // gives "ESTACAO01".
  const QString nome = usarComputador ? QSysInfo::machineHostName().left(15) : cliente;
  return nome.toUpper();
}

// ---------------------------------------------------------------- lookups and configuration

QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave, const QVariant& chave,
                    const QString& condicao) {
  // Table, column, key column and condition go into the SQL as text; only the key is bound, and
  // always as a string.
  QStringList linhas{QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") + colunaChave +
                     QStringLiteral(" = :1")};
  if (!condicao.isEmpty()) linhas << QStringLiteral("AND (") + condicao + u')';
  auto q = consultaTexto(linhas);
  q->paramByName(QStringLiteral("1")).setAsString(chave.toString());
  q->open();
  // Returns the first row's first column, or an invalid QVariant when there is no row.
  return q->isEmpty() ? QVariant() : q->field(0).value();
}

QVariant LeConfiguracao(const QString& coluna) {
  // Selects the whole table and uses the first row's value.
  auto q = consultaTexto({QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TAVRO.CONFIG_TAVRO")});
  q->open();
  return q->isEmpty() ? QVariant() : q->field(0).value();
}

qint64 EntidadeAtiva(qint64 idEntidade) {
  auto q = consulta(QStringLiteral("EntidadeAtiva"));
  q->paramByName(QStringLiteral("id_entidade")).setAsInteger(idEntidade);
  q->open();
  // A missing entity gives 0, the same as an inactive one.
  return q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ATIVA")).asInteger();
}

QString NomeEmpresa(qint64 codigo) {
  // Codes of zero or below mean all companies; an unknown code gives an empty string.
  if (codigo <= 0) return QStringLiteral("<Todas>");
  auto q = consulta(QStringLiteral("NomeEmpresa"));
  q->paramByName(QStringLiteral("empresa")).setAsInteger(codigo);
  q->open();
  return q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QImage LogotipoEmpresa() {
  // Any std::exception gives an empty image, so a missing logo never stops a listing that uses
  // this as its logo source.
  try {
    auto q = consulta(QStringLiteral("LogotipoEmpresa"));
    q->open();
    if (q->isEmpty() || q->fieldByName(QStringLiteral("LOGOTIPO")).isNull()) return {};
    return QImage::fromData(q->fieldByName(QStringLiteral("LOGOTIPO")).asBytes());
  } catch (const std::exception&) {
    return {};
  }
}

qint64 ProximoValorSequencia(const QString& sequencia) {
  const QString nome = sequencia.trimmed();
  try {
    auto q = consultaTexto({QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
    q->open();
    return q->fieldByName(QStringLiteral("SEQUENCIAL")).asInteger();
  } catch (const db::Error&) {
    // Every db::Error from the select is reported as a missing sequence, using the trimmed name.
    throw db::Error(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
  }
}

// ---------------------------------------------------------------- texts

QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto) {
  // Returns an empty pattern unchanged; otherwise indexOf would match at every position forever.
  if (procurado.isEmpty()) return texto;
  QString saida;
  qsizetype de = 0;
  // Replaces non-overlapping matches from left to right: in "aaa", replacing "aa" with "b" gives
  // "ba".
  for (qsizetype achado = texto.indexOf(procurado); achado >= 0; achado = texto.indexOf(procurado, de)) {
    saida += QStringView(texto).mid(de, achado - de);
    saida += substituto;
    de = achado + procurado.size();
  }
  return saida + QStringView(texto).mid(de);
}

QString HexParaTexto(const QString& hex) {
  QByteArray bytes;
  for (qsizetype k = 0; k + 1 < hex.size(); k += 2) {
    bool ok = false;
    const int b = hex.mid(k, 2).toInt(&ok, 16);
    if (!ok) break;  // what was decoded so far is kept
    bytes.append(static_cast<char>(b));
  }
  QString texto;
  for (qsizetype k = 0; k + 1 < bytes.size(); k += 2) {
    // Reads each byte pair as little-endian UTF-16, so "41004200" gives "AB"; a trailing odd hex
    // digit or odd byte is dropped.
    texto += QChar(static_cast<char16_t>(static_cast<uchar>(bytes[k]) | (static_cast<uchar>(bytes[k + 1]) << 8)));
  }
  return texto;
}

// ---------------------------------------------------------------- key lists

void ApagaClausulaIn(int chave) {
  auto q = consulta(QStringLiteral("ApagaClausulaIn"));
  q->paramByName(QStringLiteral("Chave")).setAsInteger(chave);
  q->execSql();
}

void GravaClausulaIn(int chave, const QVariant& valor) {
  // The column follows the value's type; the value is bound as text in the server's formats
  // (day/month/year, decimal comma).
  QString nome;
  QString dados;
  // The statement depends on the type. Short, Int and UChar go as numbers; Float and Double as
  // numbers with a decimal comma; QDate and QDateTime as dates; QString as text. Any other type,
  // including 64-bit integers, throws before a query is made.
  switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
      nome = QStringLiteral("GravaClausulaInNumero");
      dados = valor.toString();
      break;
    case QMetaType::Float:
    case QMetaType::Double:
      nome = QStringLiteral("GravaClausulaInNumero");
      // Uses up to 15 significant digits with the point turned into a comma, so 1234.5 becomes
      // "1234,5".
      dados = QString::number(valor.toDouble(), 'g', 15).replace(u'.', u',');
      break;
    case QMetaType::QDate:
      nome = QStringLiteral("GravaClausulaInData");
      dados = valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
      break;
    case QMetaType::QDateTime: {
      nome = QStringLiteral("GravaClausulaInData");
      const QDateTime dh = valor.toDateTime();
      // A midnight time is written as a date only; otherwise the time is appended, e.g.
      // "dd/MM/yyyy HH:mm:ss".
      dados = dh.toString(dh.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
      break;
    }
    case QMetaType::QString:
      nome = QStringLiteral("GravaClausulaInCaracter");
      dados = valor.toString();
      break;
    default:
      throw db::Error(QStringLiteral("Tipo de dado inválido!"));
  }
  auto q = consulta(nome);
  q->paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
  q->paramByName(QStringLiteral("DADOS")).setAsString(dados);
  q->execSql();
}

// ---------------------------------------------------------------- integration, logs, checks

bool IntegracaoProtheusConfigurada() {
  auto q = consulta(QStringLiteral("IntegracaoProtheusConfigurada"));
  q->open();
  // Any row at all counts as configured.
  return !q->isEmpty();
}

bool ExecutaRecursoProtheus(TRecursoIntegracaoProtheus recurso, const QString& chave, int operacao,
                            const QString& argumentoExtra) {
  const QString nome = nomeRecurso(recurso);
  auto q = consulta(QStringLiteral("RecursoProtheus"));
  q->paramByName(QStringLiteral("NOME_RECURSO")).setAsString(nome);
  q->open();
  // An empty or all-blank procedure name is treated like a missing row.
  const QString rotina = q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("STORED_PROCEDURE")).asString().trimmed();
  if (rotina.isEmpty()) {
    Operador::informacao(QStringLiteral("Recurso (") + nome +
                         QStringLiteral(") não lozalizado no Console de Integração. Por favor verifique."));
    return false;
  }
  if (!nomeDeRotina(rotina)) {
    Operador::informacao(QStringLiteral("Recurso (") + nome + QStringLiteral(") aponta para uma rotina inválida: ") + rotina);
    return false;
  }
  // Only reclassification passes a third argument.
  const bool extra = recurso == riRECLASSIFICACAO;
  auto bloco = consultaTexto({QStringLiteral("BEGIN"),
                              QStringLiteral("  ") + rotina + (extra ? QStringLiteral("(:1, :2, :3);") : QStringLiteral("(:1, :2);")),
                              QStringLiteral("END;")});
  bloco->paramByName(QStringLiteral("1")).setAsString(chave);
  // 0 maps to "I", 1 to "U", and any other value to "D".
  bloco->paramByName(QStringLiteral("2")).setAsString(operacao == 0 ? QStringLiteral("I") : operacao == 1 ? QStringLiteral("U") : QStringLiteral("D"));
  if (extra) bloco->paramByName(QStringLiteral("3")).setAsString(argumentoExtra);
  try {
    bloco->execSql();
    return true;
  } catch (const db::Error& e) {
    Operador::informacao(e.mensagem());
    return false;
  }
}

bool RecursoIntegracaoDisponivel(const QString& nomeApi, const QString& nomeRecurso) {
  auto q = consulta(QStringLiteral("RecursoIntegracaoDisponivel"));
  q->paramByName(QStringLiteral("NOME_API")).setAsString(nomeApi);
  q->paramByName(QStringLiteral("NOME_RECURSO")).setAsString(nomeRecurso);
  q->open();
  return !q->isEmpty();
}

void GravaLogLeituraEtiqueta(const QString& chave, const QString& codigoLido, const QString& terminal,
                             TLogEtiquetaProcesso processo) {
  auto q = consulta(QStringLiteral("GravaLogLeituraEtiqueta"));
  q->paramByName(QStringLiteral("terminal")).setAsString(terminal);
  q->paramByName(QStringLiteral("codbar")).setAsString(codigoLido);
  q->paramByName(QStringLiteral("chave")).setAsString(chave);
  q->paramByName(QStringLiteral("processo")).setAsString(nomeProcesso(processo));
  q->execSql();
}

QString ValidaPesagem(qint64 romaneio, qint64 idPesagem) {
  auto existe = consulta(QStringLiteral("PesagemExiste"));
  existe->paramByName(QStringLiteral("ID_PESAGEM")).setAsInteger(idPesagem);
  existe->open();
  // Each early return gives a single message ending in "\n".
  if (existe->isEmpty()) return QStringLiteral("A Pesagem informada não está cadastrada!\n");

  auto p = consulta(QStringLiteral("PesagemRecente"));
  p->paramByName(QStringLiteral("ID_PESAGEM")).setAsInteger(idPesagem);
  p->open();
  // No row from PesagemRecente returns the age message without checking anything else.
  if (p->isEmpty()) {
    return QStringLiteral("A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova pesagem!\n");
  }
  // Messages accumulate. The other-manifest case returns at once with what has been gathered so
  // far, skipping the tare and category checks.
  QString mensagens;
  if (p->fieldByName(QStringLiteral("CANCELADO")).asInteger() == 1) mensagens += QStringLiteral("Esta Pesagem está cancelada!\n");
  if (p->fieldByName(QStringLiteral("PERMITE_PESAGEM_MULT_ROMANEIO")).asInteger() == 0) {
    auto outro = consulta(QStringLiteral("PesagemEmOutroRomaneio"));
    outro->paramByName(QStringLiteral("ID_PESAGEM")).setAsInteger(idPesagem);
    outro->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(romaneio);
    outro->open();
    if (!outro->isEmpty()) {
      return mensagens + QStringLiteral("A Pesagem informada já está relacionada ao Romaneio: ") +
             outro->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asString() + QStringLiteral(". Verifique!\n");
    }
  }
  // An exact comparison with zero: only a tare of exactly 0 is reported.
  if (p->fieldByName(QStringLiteral("TARA")).asFloat() == 0) mensagens += QStringLiteral("Esta Pesagem não possui a tara informada!\n");
  if (p->fieldByName(QStringLiteral("CONFERE_FATURAMENTO")).asInteger() == 0 &&
      p->fieldByName(QStringLiteral("DESABILITAR_PESAGEM_BALANCAO")).asInteger() == 0) {
    // The last message has no trailing line break.
    mensagens += QStringLiteral(
        "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! Verifique!");
  }
  // An empty string means the weighing passed every check.
  return mensagens;
}

void MarcaUsoLayoutExpedicao(const QString& alias, qint64 idLayout) {
  // Uses the connection named by the caller instead of the shared one.
  auto q = std::make_unique<db::Query>(alias);
  q->setSql(db::linhasSentenca(kArquivo, QStringLiteral("MarcaUsoLayoutExpedicao")));
  q->paramByName(QStringLiteral("id_layout_exp")).setAsInteger(idLayout);
  q->execSql();
}

}  // namespace tavro
