/*
 * Turns a failure of the embedded SQLite engine into an Error whose text reads like the server's,
 * usually headed by an ORA code that codigoOra recovers as the Error's number. erroDoMotor tries
 * its sources in a fixed order. A message that already starts with an ORA code, or with one of two
 * Portuguese lead words, is kept as it is. Next come environment failures, chosen by result code,
 * with type mismatch held back. Then the regex rules in regras() are tried. Then the held-back
 * mismatch text is used. Anything still unmatched becomes ORA-00600 with the engine's code.
 * operacaoDe reads the statement kind so some rules can pick between two server messages.
 */
#include "ErroMotor.h"

#include <QRegularExpression>
#include <functional>
#include <sqlite3.h>

namespace db::embutido {

namespace {

// "TAVRO_VEN.PEDIDO.NUMERO_PEDIDO" as the server writes a column: "TAVRO_VEN"."PEDIDO"."NUMERO_PEDIDO".
QString colunaCitada(const QString& completo) {
  // The name is trimmed before splitting, so surrounding spaces never end up inside the quotes. A
  // name with no dot comes back as one quoted part, e.g. NUMERO gives "NUMERO".
  QStringList partes = completo.trimmed().split(u'.');
  for (QString& p : partes) p = u'"' + p + u'"';
  return partes.join(u'.');
}

// One translation: a pattern tested against the engine's message and a builder that writes the
// server's text from the match and the statement kind.
struct Regra {
  QRegularExpression padrao;
  std::function<QString(const QRegularExpressionMatch&, Operacao)> texto;
};

// The list is built once, on first use. Order matters, because erroDoMotor stops at the first
// pattern that matches.
const QList<Regra>& regras() {
  using M = QRegularExpressionMatch;
  static const QList<Regra> lista = {
      {QRegularExpression(QStringLiteral(R"(^(?:UNIQUE|PRIMARY KEY) constraint failed: (.+)$)")),
       [](const M& m, Operacao) { return QStringLiteral("ORA-00001: restrição exclusiva (%1) violada").arg(m.captured(1)); }},
      {QRegularExpression(QStringLiteral(R"(^NOT NULL constraint failed: (.+)$)")),
       [](const M& m, Operacao op) {
         // Only an UPDATE gets ORA-01407. Inserts, deletes and unrecognised statements all get
         // ORA-01400.
         return op == Operacao::Alteracao
                    ? QStringLiteral("ORA-01407: não é possível atualizar (%1) para NULL").arg(colunaCitada(m.captured(1)))
                    : QStringLiteral("ORA-01400: não é possível inserir NULL em (%1)").arg(colunaCitada(m.captured(1)));
       }},
      {QRegularExpression(QStringLiteral(R"(^FOREIGN KEY constraint failed)")),
       [](const M&, Operacao op) {
         // The engine gives no detail for a foreign key failure, so the statement kind alone
         // decides. A DELETE means a child row remains, and any other statement means the parent
         // is missing.
         return op == Operacao::Exclusao
                    ? QStringLiteral("ORA-02292: restrição de integridade violada - registro filho localizado")
                    : QStringLiteral("ORA-02291: restrição de integridade violada - chave mãe não localizada");
       }},
      {QRegularExpression(QStringLiteral(R"(^CHECK constraint failed: (.+)$)")),
       [](const M& m, Operacao) { return QStringLiteral("ORA-02290: restrição de verificação (%1) violada").arg(m.captured(1)); }},
      {QRegularExpression(QStringLiteral(R"(^no such (?:table|view): (.+)$)")),
       [](const M& m, Operacao) { return QStringLiteral("ORA-00942: a tabela ou view não existe (%1)").arg(m.captured(1)); }},
      {QRegularExpression(QStringLiteral(R"(^no such (?:column|function): (.+)$)")),
       [](const M& m, Operacao) { return QStringLiteral("ORA-00904: %1: identificador inválido").arg(colunaCitada(m.captured(1))); }},
      {QRegularExpression(QStringLiteral(R"(^ambiguous column name: (.+)$)")),
       [](const M& m, Operacao) {
         return QStringLiteral("ORA-00918: coluna definida de maneira ambígua (%1)").arg(m.captured(1));
       }},
      {QRegularExpression(QStringLiteral(R"(^(?:table|index|view|trigger) (.+) already exists$)")),
       [](const M& m, Operacao) {
         return QStringLiteral("ORA-00955: o nome %1 já é usado por um objeto existente").arg(m.captured(1));
       }},
      {QRegularExpression(QStringLiteral(R"(^no such index: (.+)$)")),
       [](const M& m, Operacao) { return QStringLiteral("ORA-01418: o índice especificado não existe (%1)").arg(m.captured(1)); }},
      {QRegularExpression(QStringLiteral(R"(^(?:table .+ has \d+ columns but \d+ values were supplied|\d+ values for \d+ columns|sub-select returns \d+ columns - expected \d+|row value misused)$)")),
       [](const M&, Operacao) { return QStringLiteral("ORA-00913: valores demais"); }},
      {QRegularExpression(QStringLiteral(R"(^(?:misuse of (?:aggregate|window) function|aggregate functions are not allowed).*)")),
       [](const M&, Operacao) { return QStringLiteral("ORA-00934: a função de grupo não é permitida aqui"); }},
      {QRegularExpression(QStringLiteral(R"(^(?:\d+(?:st|nd|rd|th) ORDER BY term|ORDER BY term out of range).*)")),
       [](const M&, Operacao) {
         return QStringLiteral("ORA-01785: o item de ORDER BY deve ser o número de uma expressão da lista SELECT");
       }},
      {QRegularExpression(QStringLiteral(R"(^integer overflow$)")),
       [](const M&, Operacao) { return QStringLiteral("ORA-01426: estouro numérico"); }},
      {QRegularExpression(QStringLiteral(R"(^(?:string or blob too big)$)")),
       [](const M&, Operacao) { return QStringLiteral("ORA-01489: o resultado da concatenação de strings é longo demais"); }},
      {QRegularExpression(QStringLiteral(R"(^(?:parser stack overflow|Expression tree is too large.*|too many terms in compound SELECT|at most \d+ tables in a join|too many (?:columns|arguments|SQL variables).*)$)")),
       [](const M&, Operacao) {
         return QStringLiteral("Instrução complexa demais para o banco embutido: simplifique a consulta");
       }},
      {QRegularExpression(QStringLiteral(R"(^(?:near ".*": syntax error|incomplete input|unrecognized token: .*)$)")),
       [](const M&, Operacao) { return QStringLiteral("ORA-00900: instrução SQL inválida"); }},
  };
  return lista;
}

// Failures of the environment, by the engine's code.
QString doAmbiente(int codigo) {
  // Masking the low byte reduces an extended code to its primary code. For example,
  // SQLITE_IOERR_READ (266) & 0xFF gives 10, SQLITE_IOERR, so every I/O variant shares one
  // message.
  switch (codigo & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return mensagemOcupado();
    case SQLITE_READONLY:
      return QStringLiteral("ORA-16000: banco de dados aberto somente para leitura");
    case SQLITE_FULL:
      return QStringLiteral("ORA-01653: não é possível estender o banco de dados: disco cheio");
    case SQLITE_IOERR:
      return QStringLiteral("ORA-01115: erro de E/S ao ler ou gravar o arquivo do banco de dados");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return QStringLiteral("ORA-01578: bloco de dados danificado: o arquivo não é um banco de dados válido");
    case SQLITE_CANTOPEN:
      return QStringLiteral("ORA-01157: não é possível abrir o arquivo do banco de dados");
    case SQLITE_NOMEM:
      return QStringLiteral("ORA-04030: sem memória do processo");
    case SQLITE_INTERRUPT:
      return QStringLiteral("ORA-01013: o usuário solicitou o cancelamento da operação atual");
    case SQLITE_MISMATCH:
      return QStringLiteral("ORA-00932: tipos de dados inconsistentes");
    case SQLITE_TOOBIG:
      return QStringLiteral("ORA-01489: o resultado da concatenação de strings é longo demais");
    // An empty result means the code is not an environment failure. erroDoMotor then goes on to
    // the text rules.
    default:
      return {};
  }
}

}  // namespace

// Also returned by doAmbiente for both SQLITE_BUSY and SQLITE_LOCKED, so every wait for a lock
// reads the same.
QString mensagemOcupado() {
  return QStringLiteral("ORA-00054: recurso ocupado: outra estação está gravando nesta planta. "
                        "Aguarde alguns instantes e tente novamente.");
}

int codigoOra(const QString& mensagem) {
  // Anchored at the start and needs exactly five digits. A code that appears later in the text, or
  // "ORA-123", gives 0.
  static const QRegularExpression ora(QStringLiteral(R"(^ORA-(\d{5}))"));
  const QRegularExpressionMatch m = ora.match(mensagem);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

Operacao operacaoDe(const QString& sql) {
  // The first of these words anywhere in the text decides, matched case-insensitively and on word
  // boundaries. "insert into T select ..." gives Insercao.
  static const QRegularExpression palavra(QStringLiteral(R"(\b(INSERT\s+INTO|UPDATE|DELETE)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
  // With no match the capture is empty, none of the tests below succeed, and the result is Outra.
  const QString p = palavra.match(sql).captured(1).toUpper();
  if (p.startsWith(u"INSERT")) return Operacao::Insercao;
  if (p == u"UPDATE") return Operacao::Alteracao;
  if (p == u"DELETE") return Operacao::Exclusao;
  return Operacao::Outra;
}

Error erroDoMotor(int codigo, const QString& mensagem, const QString& sql, Operacao operacao) {
  // A function of the engine or a routine of the ERP raised it in the server's words.
  if (const int ora = codigoOra(mensagem)) return Error(mensagem, sql, ora);
  // Messages already written in Portuguese but carrying no server code pass through unchanged with
  // number 0, instead of falling to ORA-00600.
  if (mensagem.startsWith(QStringLiteral("Instrução")) || mensagem.startsWith(QStringLiteral("Construção"))) {
    return Error(mensagem, sql, 0);
  }
  const QString ambiente = doAmbiente(codigo);
  // SQLITE_MISMATCH is the one environment code deferred here. Its text may match a more specific
  // rule first, and if none matches, its generic message is used further down.
  if (!ambiente.isEmpty() && (codigo & 0xFF) != SQLITE_MISMATCH) return Error(ambiente, sql, codigoOra(ambiente));
  // Rules are tried in list order. For example, "UNIQUE constraint failed: PEDIDO.NUMERO" gives
  // "ORA-00001: restrição exclusiva (PEDIDO.NUMERO) violada" with number 1.
  for (const Regra& r : regras()) {
    const QRegularExpressionMatch m = r.padrao.match(mensagem);
    if (m.hasMatch()) {
      const QString texto = r.texto(m, operacao);
      return Error(texto, sql, codigoOra(texto));
    }
  }
  if (!ambiente.isEmpty()) return Error(ambiente, sql, codigoOra(ambiente));
  // Anything else is a fault of the engine itself: its number, for the support staff.
  return Error(QStringLiteral("ORA-00600: erro interno do banco embutido (código %1)").arg(codigo), sql, 600);
}

Error erroDoMotor(sqlite3* db, const QString& sql, Operacao operacao) {
  // The extended code is passed so doAmbiente can mask it itself. Both values describe the most
  // recent failed call on db, so this must run before anything else uses that connection.
  return erroDoMotor(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), sql, operacao);
}

}  // namespace db::embutido
