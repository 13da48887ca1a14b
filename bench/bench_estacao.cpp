// The loading station on a large plant (1,000,000 boxes unless told otherwise): a
// 30-order manifest from asking for the station to its orders' first paint, the change
// of the current order, and a label code interpreted (a third party's label found by its
// EAN; and short EANs matched by their tail among 20,000). A plant file may be given as
// the first argument; "--caixas N" builds one of N boxes. Prints; fails on nothing.
#include "base/Operador.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "erp/Demo.h"
#include "erp/Rotinas.h"
#include "forms/Grade.h"
#include "shipping/AberturaEstacao.h"
#include "station/InterpretacaoCodigo.h"
#include "station/SessaoEstacao.h"
#include "station/janelas/U_ExpedicaoNovoDetalhe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include "PrimeiraPintura.h"
#include <algorithm>

namespace {

QTextStream saida(stdout);

using bench::PrimeiraPintura;

// The plant file lives inside pasta, so it goes away with the QTemporaryDir at exit. The last
// option of abrir is true only where the plant is built; the station opens it with false.
QString criarPlanta(const QTemporaryDir& pasta, qint64 caixas) {
  const QString arquivo = pasta.filePath(QStringLiteral("estacao.db"));
  erp::OpcoesDemo opcoes;
  opcoes.caixas = caixas;
  opcoes.romaneios = 200;
  opcoes.estacao = QStringLiteral("BANCADA");
  opcoes.portaImpressora = QStringLiteral("/dev/null");
  saida << "criando a planta (" << caixas << " caixas) ...\n";
  saida.flush();
  db::Database banco;
  banco.setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, true}));
  erp::criarDemo(banco, opcoes);
  return arquivo;
}

// Reads the first column of the first row as an integer. A result with no column or no row gives
// 0.
qint64 valor(const QString& sql) {
  db::Query q;
  q.setSql(sql);
  q.open();
  return q.fieldCount() == 0 || q.isEmpty() ? 0 : q.field(0).asInteger();
}

// A manifest of 30 open orders of five items each, from the plant's own products.
qint64 romaneioDe30(db::Database& banco) {
  // New numbers follow the largest already in use, so the manifest, its 30 orders and their items
  // don't collide with the plant's own rows.
  const qint64 romaneio = valor(QStringLiteral("SELECT NVL(MAX(SEQUENCIAL_ROMANEIO), 0) + 1 FROM TAVRO_VEN.ROMANEIO"));
  const qint64 pedido = valor(QStringLiteral("SELECT NVL(MAX(SEQUENCIAL_PEDIDO), 0) FROM TAVRO_VEN.PEDIDO"));
  const qint64 item = valor(QStringLiteral("SELECT NVL(MAX(SEQUENCIAL_ITEM_PEDIDO), 0) FROM TAVRO_VEN.ITEM_PEDIDO"));
  const qint64 cliente = valor(QStringLiteral("SELECT MIN(CODIGO_CLIENTE) FROM TAVRO_FIN.CLIENTE"));
  db::Query produtos;
  produtos.setSql(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM TAVRO_VEN.PRODUTO WHERE NVL(ROMANEIO_COMPOSICAO, 0) = 0 "
                                 "ORDER BY SEQUENCIAL_PRODUTO"));
  produtos.open();
  QList<qint64> seqs;
  // At most five products are taken, in ascending order. If the plant has fewer, each order gets
  // fewer items.
  for (; !produtos.eof() && seqs.size() < 5; produtos.next()) seqs << produtos.field(0).asInteger();
  // All inserts share one transaction, so the manifest appears whole at commit.
  banco.startTransaction();
  banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO, PLACA_VEICULO) "
                               "VALUES (%1, 1, 1, 'BEN0001')").arg(romaneio));
  // Order numbers run from 900001 to 900030 with loading order k, and the order changes in main
  // look the orders up by these numbers.
  for (int k = 1; k <= 30; ++k) {
    banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                                 "CODIGO_CLIENTE, SITUACAO, ORDEM_CARREGAMENTO) VALUES (%1, %2, 1, %3, %4, 'A', %5)")
                      .arg(pedido + k).arg(900000 + k).arg(romaneio).arg(cliente).arg(k));
    for (int i = 0; i < seqs.size(); ++i) {
      // Item numbers are consecutive across orders: with five products, order 2's items are item +
      // 6 through item + 10.
      banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                                   "QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO) VALUES (%1, %2, %3, 100, 100, 0)")
                        .arg(item + (k - 1) * seqs.size() + i + 1).arg(pedido + k).arg(seqs[i]));
    }
  }
  banco.commit();
  return romaneio;
}

struct Figuras {
  double p50 = 0, p99 = 0, maximo = 0;
};

// Sorts its own copy, then picks the sample at floor(f·n), capped at the last one. With 90
// changes, p50 is index 45 and p99 is index 89, which is the maximum itself. An empty list gives
// zeros.
Figuras figuras(QList<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.isEmpty()) return {};
  const auto em = [&](double f) { return ms[std::min<qsizetype>(ms.size() - 1, qsizetype(f * ms.size()))]; };
  return {em(0.50), em(0.99), ms.last()};
}

void imprimir(const QString& o_que, const Figuras& f, const QString& meta) {
  saida << QStringLiteral("%1: p50 %2 ms, p99 %3 ms, máximo %4 ms (meta: %5)\n")
               .arg(o_que)
               .arg(f.p50, 0, 'f', 3)
               .arg(f.p99, 0, 'f', 3)
               .arg(f.maximo, 0, 'f', 3)
               .arg(meta);
}

// The steps run in a fixed order and stop at the first that returns true. quantidade always runs
// before the product, weight and date steps, and dataValidade runs only when none of those
// returned true.
Leitura interpretar(InterpretacaoCodigo& i, const QString& codigo) {
  Leitura l;
  l.bruto = codigo;
  i.cortarEntrada(l);
  if (i.exigirLayout(l) || i.numeroCaixa(l)) return l;
  i.quantidade(l, false);
  if (i.produtoPorEan(l) || i.pesoLiquido(l) || i.dataProducao(l)) return l;
  InterpretacaoCodigo::dataValidade(l);
  return l;
}

// Codes interpreted, one by one.
Figuras cronometrar(InterpretacaoCodigo& i, const QStringList& codigos, int* achados) {
  QList<double> ms;
  QElapsedTimer t;
  *achados = 0;
  for (const QString& c : codigos) {
    // The timer restarts for each code, so each sample covers one interpretation. achados is
    // zeroed first, so a second call doesn't add to the first; it counts the codes whose product
    // code came back filled.
    t.start();
    const Leitura l = interpretar(i, c);
    ms << double(t.nsecsElapsed()) / 1e6;
    if (!l.campos.codigoProduto.isEmpty()) ++*achados;
  }
  return figuras(ms);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Keeps a platform the caller already set and otherwise runs offscreen, so the window can be
  // shown and painted without a display.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  erp::instalarRotinas();
  OperadorRoteirizado operador;
  // The scripted operator is installed before any work and cleared just before main returns.
  Operador::definir(&operador);
  QTemporaryDir pasta;
  QStringList args = app.arguments().mid(1);
  qint64 caixas = 1000000;
  const int k = args.indexOf(QStringLiteral("--caixas"));
  // "--caixas N" is removed from the list, so whatever remains first is the plant file. A count
  // that doesn't parse as a number gives 0.
  if (k >= 0 && k + 1 < args.size()) {
    caixas = args[k + 1].toLongLong();
    args.remove(k, 2);
  }
  const QString arquivo = !args.isEmpty() ? args.first() : criarPlanta(pasta, caixas);

  db::Database banco(QStringLiteral("Data_Base"));
  banco.setParams({QStringLiteral("SERVER NAME=") + arquivo});
  banco.setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, QStringLiteral("EXPEDIDOR1"), std::nullopt, false}));
  banco.execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(1); END;"));
  saida << "caixas na planta: " << valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.LOTE_ENTRADA")) << '\n';
  const qint64 romaneio = romaneioDe30(banco);

  // Opening: from asking for the station to the first paint of its orders.
  QElapsedTimer t;
  t.start();
  TF_ExpedicaoNovoDetalhe janela(AberturaEstacao(romaneio, 1).contexto(ContextoEstacao::Misto));
  PrimeiraPintura pintura;
  // The filter sits on the grid's viewport, so what is caught is the first paint of the orders
  // themselves.
  janela.DBGrid2->viewport()->installEventFilter(&pintura);
  janela.show();
  // If the paint already happened inside show(), the event loop is skipped. Otherwise the elapsed
  // time is read only after exec() returns.
  if (!pintura.pintou) QApplication::exec();
  saida << QStringLiteral("abertura do romaneio de %1 pedidos até a primeira pintura: %2 ms (meta: <= 500 ms)\n")
               .arg(janela.sessao().dados().Q_Pedidos.recordCount())
               .arg(double(t.nsecsElapsed()) / 1e6, 0, 'f', 1);

  // Order changes, three rounds over the manifest.
  QList<double> trocas;
  // Three rounds over 30 orders give 90 samples, so the reported p99 is the slowest change.
  for (int volta = 0; volta < 3; ++volta) {
    for (int n = 1; n <= 30; ++n) {
      t.restart();
      janela.sessao().irParaPedido(900000 + n);
      trocas << double(t.nsecsElapsed()) / 1e6;
    }
  }
  imprimir(QStringLiteral("troca de pedido (%1 trocas)").arg(trocas.size()), figuras(trocas), QStringLiteral("p99 <= 50 ms"));

  // A third party's label: EAN, weight and production date, the product by its EAN.
  InterpretacaoCodigo interpretacao(1);
  db::Query eans;
  eans.setSql(QStringLiteral("SELECT CODIGO_EAN FROM TAVRO_VEN.PRODUTO_EAN WHERE LENGTH(CODIGO_EAN) = 13"));
  eans.open();
  QStringList codigos;
  // Cycles through the 13-digit EANs, rewinding at the end, until there are 2000 codes. An empty
  // table ends the loop with no codes. For n 0 a code is the EAN, then "001000" from 1000 + n mod
  // 9000 in six digits, then "251110", then "00000".
  for (int n = 0; codigos.size() < 2000; ++n) {
    if (eans.eof()) eans.first();
    if (eans.isEmpty()) break;
    codigos << eans.field(0).asString() + QStringLiteral("%1").arg(1000 + n % 9000, 6, 10, QLatin1Char('0')) +
                   QStringLiteral("251110") + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
    eans.next();
  }
  int achados = 0;
  imprimir(QStringLiteral("etiqueta de terceiro interpretada (%1 códigos)").arg(codigos.size()),
           cronometrar(interpretacao, codigos, &achados), QStringLiteral("p99 <= 1 ms"));
  saida << "  produtos encontrados pelo EAN: " << achados << '\n';

  // Short EANs (ten digits) matched by the tail of 20,000 EANs.
  const qint64 ean0 = valor(QStringLiteral("SELECT NVL(MAX(ID_PRODUTO_EAN), 0) FROM TAVRO_VEN.PRODUTO_EAN"));
  const qint64 produto = valor(QStringLiteral("SELECT MIN(SEQUENCIAL_PRODUTO) FROM TAVRO_VEN.PRODUTO"));
  const qint64 existentes = valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.PRODUTO_EAN"));
  banco.startTransaction();
  // Fills the EAN table up to 20000 rows, numbering from its current count. Each new code is "789"
  // followed by n in ten digits: n 37 gives "7890000000037".
  for (qint64 n = existentes; n < 20000; ++n) {
    banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, SEQUENCIAL_PRODUTO, CODIGO_EAN) VALUES (%1, %2, '%3')")
                      .arg(ean0 + n + 1).arg(produto).arg(QStringLiteral("789%1").arg(n, 10, 10, QLatin1Char('0'))));
  }
  banco.execSql(QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, DESCRICAO, CAMPO_CHAVE) "
                               "VALUES (990, 'BANCADA EAN CURTO', 20)"));
  // Layout 990 reads the whole 20-character code as the box number, its first 10 digits as the
  // EAN, 4 digits of weight from position 11 and 6 of date from position 15.
  banco.execSql(QStringLiteral("INSERT INTO TAVRO_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                               "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) "
                               "SELECT 990, 990, 'NUMERO_CAIXA', 1, 20 FROM DUAL UNION ALL "
                               "SELECT 991, 990, 'EAN13', 1, 10 FROM DUAL UNION ALL "
                               "SELECT 992, 990, 'PESO_LIQUIDO', 11, 4 FROM DUAL UNION ALL "
                               "SELECT 993, 990, 'DATA_PRODUCAO', 15, 6 FROM DUAL"));
  banco.commit();
  saida << "EANs na planta: " << valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.PRODUTO_EAN")) << '\n';
  QStringList curtos;
  for (int n = 0; n < 500; ++n) {
    // (n·37) mod 20000 is at most 18463 for n below 500, so the 500 heads are distinct. For n 1
    // the code is "0000000037" + "1234" + "251110", whose head is the tail of "7890000000037"
    // whenever that row was inserted above.
    curtos << QStringLiteral("%1").arg((n * 37) % 20000, 10, 10, QLatin1Char('0')) + QStringLiteral("1234251110");
  }
  // A fresh instance is built after the layout rows are committed.
  InterpretacaoCodigo curta(1);
  imprimir(QStringLiteral("EAN curto pelo final, entre 20.000 (%1 códigos)").arg(curtos.size()), cronometrar(curta, curtos, &achados),
           QStringLiteral("medido; a busca pelo final não usa índice"));
  saida << "  produtos encontrados pelo EAN: " << achados << '\n';

  // The window is closed before the operator it may call on is cleared.
  janela.reject();
  Operador::definir(nullptr);
  return 0;
}
