// "expedicao db sql": a statement of the ERP's dialect run on a plant, its rows written
// as they are fetched.
#include "ArquivosPlanta.h"
#include "SaidaJson.h"
#include "SaidaTabela.h"
#include "Verbos.h"

#include "db/embutido/ConexaoEmbutida.h"

#include <QFile>

namespace {

// ":name=value" pairs. Values are bound as text, as the ERP binds its keys: the server's
// conversions decide what a text means next to a number or a date, and a box number
// keeps its leading zeros.
QVariantMap valoresDosArgumentos(const QStringList& pares) {
  // Each pair is parsed as :NAME=value. For example, ":caixa=00123" becomes CAIXA -> "00123". The
  // check igual < 2 refuses a pair with no '=' (-1) or with an empty name, as in ":=x" (1). An
  // empty value such as ":a=" is kept as "". A repeated name replaces the earlier value.
  QVariantMap valores;
  for (const QString& x : pares) {
    const qsizetype igual = x.indexOf(u'=');
    if (!x.startsWith(u':') || igual < 2) throw UsoInvalido(QStringLiteral("valor de parâmetro fora da forma :nome=valor: ") + x);
    valores.insert(x.mid(1, igual - 1).toUpper(), x.mid(igual + 1));
  }
  return valores;
}

QString instrucaoDe(const QString& argumento) {
  // Only an exact "-" reads the statement from standard input. All of the input is read and
  // decoded as UTF-8.
  if (argumento != u"-") return argumento;
  QFile entrada;
  if (!entrada.open(stdin, QIODevice::ReadOnly)) throw FalhaVerbo(QStringLiteral("não foi possível ler a entrada padrão"));
  return QString::fromUtf8(entrada.readAll());
}

// With no steps, prints the single translated SQL, or "(executada pelo motor)" when it is empty.
// With steps, prints each one followed by ';', and a step with empty SQL is shown as
// COMMIT/ROLLBACK.
void imprimirTraducao(db::embutido::ConexaoEmbutida& conexao, const QString& instrucao, QTextStream& saida) {
  auto t = conexao.tradutor().traduzir(instrucao);
  if (t->passos.empty()) {
    saida << (t->sql.isEmpty() ? QStringLiteral("(executada pelo motor)") : t->sql) << '\n';
    return;
  }
  for (const auto& p : t->passos) saida << (p->sql.isEmpty() ? QStringLiteral("COMMIT/ROLLBACK") : p->sql) << ";\n";
}

int sql(Chamada& c) {
  // Everything after the file and the statement is a :name=value pair. The pairs are parsed before
  // the database is opened, so a malformed pair fails early.
  const QVariantMap valores = valoresDosArgumentos(c.argumentos().mid(2));
  const QString instrucao = instrucaoDe(c.argumento(1));
  auto conexao = db::embutido::ConexaoEmbutida::abrir({c.argumento(0), {}, std::nullopt, false});
  ArquivosPlanta(c.argumento(0)).avisarSeAbertaAOutros(c.erros);
  if (c.tem(QStringLiteral("traducao"))) imprimirTraducao(*conexao, instrucao, c.saida);
  // The statement is prepared even when only --preparar is asked for, so unknown tables or columns
  // are reported.
  std::unique_ptr<db::Comando> comando = conexao->preparar(instrucao);
  if (c.tem(QStringLiteral("preparar"))) {
    // With --traducao the translation has already been printed, so "ok" is left out.
    if (!c.tem(QStringLiteral("traducao"))) c.saida << "ok\n";
    return 0;
  }
  db::ligarPorNome(*comando, valores);
  comando->executar();
  // A statement that returns no rows prints its affected count. The wording is singular only when
  // the count is exactly 1.
  if (!comando->retornaLinhas()) {
    const qint64 n = comando->linhasAfetadas();
    c.saida << n << (n == 1 ? " linha afetada\n" : " linhas afetadas\n");
    return 0;
  }
  std::unique_ptr<SaidaSql> saida;
  if (c.tem(QStringLiteral("json"))) {
    saida = std::make_unique<SaidaJson>(c.saida);
  } else {
    saida = std::make_unique<SaidaTabela>(c.saida);
  }
  saida->comecar(comando->colunas());
  // One row buffer, sized to the column count, is filled by proxima and handed to the writer for
  // each row. This way rows are written as they are fetched and the result is never held whole.
  QVector<QVariant> linha(comando->colunas().size());
  while (comando->proxima(linha.data())) saida->linha(linha.data());
  saida->terminar();
  return 0;
}

Verbo verboDbSql() {
  return {QStringLiteral("db sql"),
          QStringLiteral("Executa uma instrução no dialeto do ERP sobre o banco de uma planta e mostra o resultado."),
          {{QStringLiteral("json"), QStringLiteral("o resultado em JSON: {\"colunas\": [{\"nome\", \"tipo\"}...], \"linhas\": [[...]...]}")},
           {QStringLiteral("preparar"), QStringLiteral("só prepara a instrução (confere tabelas e colunas) e não a executa")},
           {QStringLiteral("traducao"), QStringLiteral("mostra também o que o motor executa")}},
          {{QStringLiteral("arquivo"), QStringLiteral("o banco da planta")},
           {QStringLiteral("instrução"), QStringLiteral("a instrução, ou - para lê-la da entrada padrão")},
           {QStringLiteral(":nome=valor"), QStringLiteral("o valor de um parâmetro da instrução"), Argumento::Varios}},
          sql,
          QStringLiteral("Os valores são ligados como texto, como o ERP liga as suas chaves: o servidor converte o texto\n"
                         "ao compará-lo com um número ou uma data, e um número de caixa guarda os zeros à esquerda.\n"
                         "As linhas saem à medida que são lidas, em qualquer tamanho de resultado.")};
}

const RegistroVerbo registro(verboDbSql);

}  // namespace
