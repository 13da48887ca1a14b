// Two stations on one embedded plant, and a shift of statements built with literals.
#include "bench_db.h"

#include "db/Database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>

namespace bench {

namespace {

// One box of a group read, as the station writes it: the box looked up, the item's
// totals read, the shipped-box row, the stock record and the item updated.
void lerCaixa(db::Database& banco, db::embutido::ConexaoEmbutida& c, int caixa, qint64 linha) {
  // The map carries every name the five statements use, and each call gets its own values: for
  // caixa 3 and linha 50010001 the box text is "10000003", ID is 3 and SEQ is 50010001.
  const QVariantMap v{{QStringLiteral("CAIXA"), QString::number(10000000 + caixa)},
                      {QStringLiteral("ID"), caixa},
                      {QStringLiteral("ITEM"), 1},
                      {QStringLiteral("PESO"), 12.5},
                      {QStringLiteral("SEQ"), linha}};
  // The two reads go straight through the connection, and the three writes go through banco, which
  // holds the same handle. All five therefore run inside the transaction the caller opened on
  // banco.
  c.valor(QStringLiteral("SELECT L.ID_LOTE_ENTRADA FROM TAVRO_PCP.LOTE_ENTRADA L WHERE L.NUMERO_CAIXA = :CAIXA "
                          "AND NVL(L.CANCELADO, 0) = 0"),
           v);
  c.valor(QStringLiteral("SELECT NVL(SUM(I.PESO), 0) FROM TAVRO_VEN.ITEM_PEDIDO_LOTE I WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM"), v);
  banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                               "NUMERO_CAIXA, PESO, DATA) VALUES (:SEQ, :ITEM, :CAIXA, :PESO, SYSDATE)"),
                v);
  banco.execSql(QStringLiteral("UPDATE TAVRO_PCP.LOTE_ENTRADA SET EXPEDIDO = 1 WHERE ID_LOTE_ENTRADA = :ID"), v);
  banco.execSql(QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO SET PESO_EXPEDIDO = NVL(PESO_EXPEDIDO, 0) + :PESO, "
                               "QUANTIDADE_EXPEDIDA = QUANTIDADE_EXPEDIDA + 1 WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                v);
}

// The vector is taken by value, so sorting leaves the caller's samples in their order. It picks
// the sample at floor(p·(n−1)): with 11 waits, p 0.5 gives index 5 and p 1.0 gives the largest. An
// empty vector gives 0.
double percentil(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

void duasEstacoes(const QString& arquivo, int caixasPorGrupo) {
  // Both connections open the same file, but only B's options set esperaMs, so the waits measured
  // are those of B's writes against A's open transactions.
  auto conexaoA = db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, false});
  db::embutido::ConexaoEmbutida::Opcoes opcoesB{arquivo, {}, std::nullopt, false};
  opcoesB.esperaMs = 30000;  // the other station waits: how long is the figure
  auto conexaoB = db::embutido::ConexaoEmbutida::abrir(opcoesB);
  db::Database a(QStringLiteral("Estacao_A"));
  a.setHandle(conexaoA);

  // Station B writes one box at a time while A ships its groups.
  std::atomic<bool> fim{false};
  // Only the thread writes here, and it is read only after join(), which orders those writes
  // before the reads in the report.
  std::vector<double> esperasB;
  std::thread outra([&] {
    // fim is atomic because the main thread sets it while this loop reads it. A write already
    // under way finishes and is recorded before the loop ends.
    while (!fim) {
      QElapsedTimer t;
      t.start();
      conexaoB->executar(QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDA = QUANTIDADE_EXPEDIDA + 1 "
                                        "WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                         {{QStringLiteral("ITEM"), 1}});
      esperasB.push_back(t.nsecsElapsed() / 1e6);
      // The 2 ms pause between B's writes and the 20 ms pause between A's groups leave room for
      // the two stations to interleave.
      QThread::usleep(2000);
    }
  });

  std::vector<double> grupos;
  // Each group size ships its own rows: the runs share one plant.
  qint64 linha = 50000000 + 1000LL * caixasPorGrupo;
  for (int g = 0; g < 20; ++g) {
    QElapsedTimer t;
    t.start();
    a.startTransaction();
    // Box numbers run on across groups: with 10 per group, group 0 reads boxes 1..10 and group 1
    // reads 11..20. linha is pre-incremented, so the first row written is 50010001.
    for (int k = 0; k < caixasPorGrupo; ++k) lerCaixa(a, *conexaoA, g * caixasPorGrupo + k + 1, ++linha);
    a.commit();
    grupos.push_back(t.nsecsElapsed() / 1e6);
    QThread::usleep(20000);
  }
  fim = true;
  outra.join();
  // grupos always holds 20 times, so the mean and max_element never see an empty list. percentil
  // gives 0 if B recorded nothing.
  saida() << QStringLiteral("duas estações na mesma planta: leitura em grupo de %1 caixas (5 instruções por caixa) numa transação\n")
                 .arg(caixasPorGrupo)
          << QStringLiteral("  transação do grupo: média %1 ms, máxima %2 ms\n")
                 .arg(std::accumulate(grupos.begin(), grupos.end(), 0.0) / grupos.size(), 0, 'f', 1)
                 .arg(*std::max_element(grupos.begin(), grupos.end()), 0, 'f', 1)
          << QStringLiteral("  gravações da outra estação: %1, espera mediana %2 ms, p95 %3 ms, máxima %4 ms\n")
                 .arg(esperasB.size())
                 .arg(percentil(esperasB, 0.5), 0, 'f', 2)
                 .arg(percentil(esperasB, 0.95), 0, 'f', 2)
                 .arg(percentil(esperasB, 1.0), 0, 'f', 2);
  saida().flush();
}

void turnoComLiterais(db::embutido::ConexaoEmbutida& c, int instrucoes) {
  saida() << QStringLiteral("um turno de %1 instruções montadas com literais (memória residente, caches):\n").arg(instrucoes);
  for (int k = 0; k < instrucoes; ++k) {
    // Each k puts a different box number into the text, so every statement is new to the
    // translation and prepared-statement caches. The report shows how large those caches and
    // resident memory get.
    c.valor(QStringLiteral("SELECT L.ID_LOTE_ENTRADA, L.PESO FROM TAVRO_PCP.LOTE_ENTRADA L WHERE L.NUMERO_CAIXA = '%1'")
                .arg(10000000 + k));
    // The report is printed five times over the shift: with 100000 statements, it comes after
    // 20000, 40000 and so on up to 100000.
    if ((k + 1) % (instrucoes / 5) == 0) {
      saida() << QStringLiteral("  após %1: %2 MB, traduções %3, instruções preparadas %4\n")
                     .arg(k + 1)
                     .arg(memoriaKb() / 1024.0, 0, 'f', 1)
                     .arg(c.tradutor().tamanhoCache())
                     .arg(c.tamanhoCacheStmts());
    }
  }
  saida().flush();
}

long memoriaKb() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> campos = f.readAll().split(' ');
  // The second field of statm counts resident pages, and multiplying by 4 treats each page as 4
  // KB. A file that can't be opened, or that has fewer than two fields, gives 0.
  return campos.size() > 1 ? campos[1].toLong() * 4 : 0;
}

}  // namespace bench
