/*
 * Turns an engine error text into messages an operator can read, and registers that as
 * TAVRO.PKG_ERRO.MENSAGEM_ERRO. mensagemErro splits the text into lines and translates each
 * nonblank one through traduzirLinha. traduzirLinha tries the rules of regras() in order and uses
 * the first whose pattern matches anywhere in the line. Each rule builds its text from the
 * pattern's captures; a line no rule matches is kept as it is, and repeated results appear once.
 */
#include "PacoteErro.h"

#include "Apoio.h"

#include <QRegularExpression>

namespace erp::pacotes {

namespace {

// The last part of a dotted name: "TAVRO_PCP.PARALISACAO.ID_MOTIVO_PARALISACAO" names
// the column ID_MOTIVO_PARALISACAO of the table TAVRO_PCP.PARALISACAO.
QString coluna(const QString& completo) { return completo.section(u'.', -1); }
// Everything before the last dot: "TAVRO_PCP.PARALISACAO.ID_MOTIVO_PARALISACAO" gives
// "TAVRO_PCP.PARALISACAO".
QString tabela(const QString& completo) { return completo.section(u'.', 0, -2); }

struct Regra {
  QRegularExpression padrao;
  std::function<QString(const QRegularExpressionMatch&)> texto;
};

// "TAVRO_VEN.PEDIDO.NUMERO_PEDIDO" or "TAVRO_VEN"."PEDIDO"."NUMERO_PEDIDO": one column.
QString semAspas(QString completo) { return completo.remove(u'"').trimmed(); }

// The engine answers in the server's words (a code and its text); the operator reads
// what happened to the record.
const QList<Regra>& regras() {
  // Built once on first use. Order matters because the first match wins: the bare ORA-00001 rule
  // only catches lines the named rule before it could not read, such as a quoted name, which
  // [\w$#.] does not accept.
  static const QList<Regra> lista = {
      // Errors a package raised on purpose already speak to the operator.
      {QRegularExpression(QStringLiteral(R"(ORA-20\d{3}:\s*(.*))")), [](const auto& m) { return m.captured(1).trimmed(); }},
      {QRegularExpression(QStringLiteral(R"(ORA-00001: [^(]*\(([\w$#.]+)\))")),
       [](const auto& m) {
         // Example: a line ending "(TAVRO_VEN.PEDIDO.NUMERO_PEDIDO)" names column NUMERO_PEDIDO of
         // TAVRO_VEN.PEDIDO.
         return QStringLiteral("Registro já cadastrado: já existe um registro com este valor de %1 em %2.")
             .arg(coluna(m.captured(1)), tabela(m.captured(1)));
       }},
      {QRegularExpression(QStringLiteral(R"(ORA-00001)")),
       [](const auto&) { return QStringLiteral("Registro já cadastrado."); }},
      {QRegularExpression(QStringLiteral(R"(ORA-014(?:00|07): [^(]*\(([^)]+)\))")),
       [](const auto& m) {
         // Quotes are removed first so a quoted dotted name splits into table and column like an
         // unquoted one.
         const QString c = semAspas(m.captured(1));
         return QStringLiteral("O campo %1 de %2 deve ser informado.").arg(coluna(c), tabela(c));
       }},
      {QRegularExpression(QStringLiteral(R"(ORA-0229[12])")),
       [](const auto&) {
         return QStringLiteral("Operação não permitida: o registro se refere a um cadastro inexistente ou "
                               "ainda é usado por outros registros.");
       }},
      {QRegularExpression(QStringLiteral(R"(ORA-02290)")),
       [](const auto&) { return QStringLiteral("Valor não permitido para este campo."); }},
      {QRegularExpression(QStringLiteral(R"(ORA-01438: .*\(([^)]+)\))")),
       [](const auto& m) {
         const QString c = semAspas(m.captured(1));
         return QStringLiteral("O valor é maior do que o campo %1 de %2 admite.").arg(coluna(c), tabela(c));
       }},
      {QRegularExpression(QStringLiteral(R"(ORA-12899: .*coluna ([^ ]+) \(real: (\d+), máximo: (\d+)\))")),
       [](const auto& m) {
         // Captures 2 and 3 are the text's actual length and the column's maximum, in that order.
         const QString c = semAspas(m.captured(1));
         return QStringLiteral("O texto do campo %1 de %2 tem %3 caracteres; o máximo é %4.")
             .arg(coluna(c), tabela(c), m.captured(2), m.captured(3));
       }},
      {QRegularExpression(QStringLiteral(R"(ORA-01017)")),
       [](const auto&) { return QStringLiteral("Usuário ou senha inválidos."); }},
      {QRegularExpression(QStringLiteral(R"(ORA-01722)")), [](const auto&) { return QStringLiteral("Número inválido."); }},
      {QRegularExpression(QStringLiteral(R"(ORA-018\d\d)")), [](const auto&) { return QStringLiteral("Data inválida."); }},
      {QRegularExpression(QStringLiteral(R"(ORA-02289)")),
       [](const auto&) { return QStringLiteral("Sequência inexistente no banco de dados."); }},
      {QRegularExpression(QStringLiteral(R"(ORA-00054)")),
       [](const auto&) {
         return QStringLiteral("Outra estação está gravando nesta planta. Aguarde alguns instantes e tente novamente.");
       }},
      {QRegularExpression(QStringLiteral(R"(ORA-00942: [^(]*\(([^)]+)\))")),
       [](const auto& m) {
         return QStringLiteral("Objeto inexistente no banco de dados: %1. Verifique a versão do banco.").arg(m.captured(1));
       }},
      {QRegularExpression(QStringLiteral(R"(ORA-00904: ([^:]+):)")),
       [](const auto& m) {
         // Unlike the ORA-00942 rule, the captured name here is stripped of quotes.
         return QStringLiteral("Objeto inexistente no banco de dados: %1. Verifique a versão do banco.")
             .arg(semAspas(m.captured(1)));
       }},
  };
  return lista;
}

QString traduzirLinha(const QString& linha) {
  for (const Regra& r : regras()) {
    const QRegularExpressionMatch m = r.padrao.match(linha);
    if (m.hasMatch()) return r.texto(m);
  }
  return linha;
}

}  // namespace

QString PacoteErro::mensagemErro(const QString& erro) {
  QStringList saida;
  for (const QString& linha : erro.split(u'\n')) {
    const QString l = linha.trimmed();
    if (l.isEmpty()) continue;
    const QString t = traduzirLinha(l);
    // Keeps the first occurrence in place and drops repeats, so two lines that translate alike,
    // such as two ORA-00001 lines, give one message.
    if (!saida.contains(t)) saida << t;
  }
  // Blank or empty input gives an empty string.
  return saida.join(u'\n');
}

void PacoteErro::registrar() {
  // A null argument reaches mensagemErro as empty text through texto.
  pacotes::registrar(QStringLiteral("TAVRO.PKG_ERRO.MENSAGEM_ERRO"), db::Tipo::Texto, 1, 1,
                     [](Sessao&, const Argumentos& a) -> QVariant { return mensagemErro(texto(argumento(a, 0))); });
}

}  // namespace erp::pacotes
