// Figures of the form framework on a large list: a search dialog's statement opened,
// searched and sorted on 100 000 rows, the grid fitting its columns, and the time one
// credential check takes (a session opened with a password). Prints; fails on nothing.
#include "access/VerificacaoCredenciais.h"
#include "db/Database.h"
#include "db/Query.h"
#include "forms/Grade.h"
#include "forms/SentencaPesquisa.h"
#include "suporte/PlantaTeste.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

QTextStream saida(stdout);

// Runs f vezes times back to back and prints the mean per run in milliseconds with one decimal,
// the name left-aligned in 52 columns; e.g. 3 runs taking 45 000 000 ns in all print 15.0 ms.
template <typename F>
void medir(const QString& nome, int vezes, F f) {
  QElapsedTimer t;
  t.start();
  for (int k = 0; k < vezes; ++k) f();
  saida << QStringLiteral("%1: %2 ms\n").arg(nome, -52).arg(double(t.nsecsElapsed()) / 1e6 / vezes, 0, 'f', 1);
  saida.flush();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Keeps any platform already set and otherwise uses offscreen, so the grid can be shown and
  // grabbed without a display; it must be set before QApplication is built.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  constexpr int kLinhas = 100000;
  PlantaTeste planta;
  planta.database().startTransaction();
  // All rows go in one transaction. Each row whose number is a multiple of 7 gets a null
  // observation, and the others cycle through 1000 texts ("obs 0" to "obs 999"), so the sort by
  // Observação meets both nulls and repeats.
  for (int k = 1; k <= kLinhas; ++k) {
    planta.database().execSql(QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (:N, :D, :O)"),
                              {{QStringLiteral("N"), k},
                               {QStringLiteral("D"), QStringLiteral("MOTIVO %1").arg(k)},
                               {QStringLiteral("O"), k % 7 ? QVariant(QStringLiteral("obs %1").arg(k % 1000)) : QVariant()}});
  }
  planta.database().commit();
  saida << kLinhas << " linhas\n";

  const QString sql = QStringLiteral("SELECT ID_MOTIVO_PARALISACAO \"Código\", DESCRICAO_MOTIVO \"Descrição\", OBSERVACAO \"Observação\" "
                                     "FROM TAVRO_PCP.MOTIVO_PARALISACAO");
  db::Query q;
  // The wrapped lines are built once and reused by every run, so only opening the query is timed.
  QStringList linhas = pesquisa::envolver(sql);
  medir(QStringLiteral("abrir a pesquisa (todas as linhas)"), 3, [&] {
    // Closing first makes each open run the statement again instead of reusing rows already read.
    q.close();
    q.setSql(linhas);
    q.open();
  });
  // Searches Descrição for rows containing "99" in upper case; aplicarBusca returns both the lines
  // to run and the value that must be bound to kParametroPesquisa before opening.
  const pesquisa::SentencaBusca b = pesquisa::aplicarBusca(
      linhas, {QStringLiteral("Descrição"), pesquisa::Comparacao::Contendo, pesquisa::Caixa::Maiusculas, QStringLiteral("99"), {}});
  medir(QStringLiteral("busca 'Contendo' em maiúsculas"), 3, [&] {
    q.close();
    q.setSql(b.linhas);
    q.paramByName(pesquisa::kParametroPesquisa).setAsString(b.valor);
    q.open();
  });
  // Counts the rows from the last of the three runs.
  saida << "  " << q.recordCount() << " linhas achadas\n";
  const QStringList ordenada = pesquisa::ordenarPorTitulo(pesquisa::envolver(sql), QStringLiteral("Observação"));
  medir(QStringLiteral("ordenar todas pelo título (texto)"), 3, [&] {
    q.close();
    q.setSql(ordenada);
    q.open();
  });
  Grade grade;
  grade.setQuery(&q);
  grade.resize(800, 500);
  grade.show();
  medir(QStringLiteral("grade: ajustar colunas ao conteúdo"), 3, [&] { grade.ajustarLarguras(); });
  // Each grab paints the grid, first at the last row and then again at the first.
  medir(QStringLiteral("grade: ir à última linha e pintar, voltar e pintar"), 3, [&] {
    q.last();
    (void)grade.grab();
    q.first();
    (void)grade.grab();
  });

  planta.executar({QStringLiteral("CREATE USER OPERADOR IDENTIFIED BY \"segredo1\"")});
  db::Database login;
  // The same login object is reused for all five checks. The result of conectar is ignored, so the
  // wrong password below times the failing path the same way.
  medir(QStringLiteral("conferir usuário e senha (sessão própria)"), 5, [&] {
    credenciais::conectar(login, planta.database(), QStringLiteral("OPERADOR"), QStringLiteral("segredo1"));
  });
  medir(QStringLiteral("senha errada"), 5, [&] {
    credenciais::conectar(login, planta.database(), QStringLiteral("OPERADOR"), QStringLiteral("errada"));
  });
  return 0;
}
