// Labels on a large plant: composing a box's label and a ZPL customer label (p50, p99
// over 2,000 boxes each, nothing sent), sending a label to a printer on the loopback
// timed apart, drawing a preview, and the plan SQLite runs each label statement with
// (an index, never a scan of the boxes). A plant file may be given as the argument
// ("expedicao db demo FILE --caixas 1000000"); without one a plant of 100,000 boxes is
// built in a temporary folder first. Prints; fails on nothing.
#include "base/Operador.h"
#include "db/Database.h"
#include "db/Sentencas.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "db/embutido/Tradutor.h"
#include "devices/PastaConfiguracoes.h"
#include "erp/Demo.h"
#include "erp/Rotinas.h"
#include "labels/ComposicaoEtiqueta.h"
#include "labels/EnvioEtiqueta.h"
#include "labels/previa/PreviaZpl.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlite3.h>

#include <algorithm>

namespace {

QTextStream saida(stdout);

// Builds 100000 boxes inside pasta, so the plant is removed with the temporary folder at exit.
QString criarPlanta(const QTemporaryDir& pasta) {
  const QString arquivo = pasta.filePath(QStringLiteral("etiquetas.db"));
  erp::OpcoesDemo opcoes;
  opcoes.caixas = 100000;
  opcoes.estacao = QStringLiteral("BANCADA");
  opcoes.portaImpressora = QStringLiteral("/dev/null");
  saida << "criando a planta (" << opcoes.caixas << " caixas) ...\n";
  saida.flush();
  db::Database banco;
  banco.setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, true}));
  erp::criarDemo(banco, opcoes);
  return arquivo;
}

// Keeps only the first value of each row, as text.
QStringList coluna(db::embutido::ConexaoEmbutida& c, const QString& sql) {
  QStringList r;
  for (const QVariantList& l : c.consultar(sql)) r << l.value(0).toString();
  return r;
}

// Sorts its own copy and indexes at floor(q·n), capped at the last sample: with 2000 labels, p50
// is index 1000 and p99 is index 1980. An empty list prints nothing.
void tempos(const char* nome, QList<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.isEmpty()) return;
  const auto p = [&](double q) { return ms[std::min<qsizetype>(ms.size() - 1, static_cast<qsizetype>(q * ms.size()))]; };
  saida << QStringLiteral("%1: %2 etiquetas, p50 %3 ms, p99 %4 ms, máx %5 ms\n")
               .arg(QString::fromUtf8(nome))
               .arg(ms.size())
               .arg(p(0.50), 0, 'f', 3)
               .arg(p(0.99), 0, 'f', 3)
               .arg(ms.last(), 0, 'f', 3);
  saida.flush();
}

// A label that throws is counted in falhas and records no time, so the list returned can be
// shorter than caixas. falhas is shared by both runs.
QList<double> compor(const QStringList& caixas, const std::function<SolicitacaoEtiqueta(const QString&)>& pedido, int* falhas) {
  QList<double> ms;
  QElapsedTimer t;
  for (const QString& caixa : caixas) {
    t.start();
    try {
      ComposicaoEtiqueta::compor(pedido(caixa), {});
      ms << t.nsecsElapsed() / 1e6;
    } catch (const std::exception&) {
      ++*falhas;
    }
  }
  return ms;
}

void planos(db::embutido::ConexaoEmbutida& c) {
  const QList<QPair<QString, QString>> sentencas = {
      {QStringLiteral("LayoutEtiqueta"), QStringLiteral("Q_LoteEntrada")}, {QStringLiteral("LayoutEtiqueta"), QStringLiteral("Q_Layout")},
      {QStringLiteral("LayoutEtiqueta"), QStringLiteral("Q_Campos")},      {QStringLiteral("LayoutEtiqueta"), QStringLiteral("Q_CarneComOsso")},
      {QStringLiteral("EtiquetaCaixa"), QStringLiteral("UltimaCaixa")},    {QStringLiteral("EtiquetaCliente"), QStringLiteral("Q_NumCaixa")},
      {QStringLiteral("ComposicaoEtiqueta"), QStringLiteral("PedidoDaCaixa")}};
  saida << "\nplanos das consultas (SQLite):\n";
  for (const auto& [arquivo, nome] : sentencas) {
    // Each named statement is first translated by the connection's own translator, so the plan
    // shown is for the text SQLite actually prepares.
    const auto t = c.tradutor().traduzir(db::sentenca(arquivo, nome));
    saida << "  " << arquivo << '/' << nome << ":\n";
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = "EXPLAIN QUERY PLAN " + t->sql.toUtf8();
    // A statement that fails to prepare prints SQLite's message, and the loop moves on to the next
    // one.
    if (sqlite3_prepare_v2(c.nativo(), sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
      saida << "    (não preparada: " << sqlite3_errmsg(c.nativo()) << ")\n";
      continue;
    }
    while (sqlite3_step(st) == SQLITE_ROW) saida << "    " << reinterpret_cast<const char*>(sqlite3_column_text(st, 3)) << '\n';
    sqlite3_finalize(st);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  erp::instalarRotinas();
  OperadorRoteirizado operador;
  Operador::definir(&operador);
  QTemporaryDir pasta;
  // The configuration folder sits inside the temporary folder, so anything written there goes away
  // at exit.
  PastaConfiguracoes::definir(pasta.filePath(QStringLiteral("config")));
  const QString arquivo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : criarPlanta(pasta);

  auto conexao = db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, false});
  db::Database banco(QStringLiteral("Data_Base"));
  banco.setHandle(conexao);
  banco.execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(1); END;"));
  saida << "caixas na planta: " << conexao->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.LOTE_ENTRADA")).toLongLong() << '\n';

  // Boxes in the head office's stock spread over the plant, and shipped boxes of orders
  // with the company's ZPL customer label.
  const QStringList estoque = coluna(*conexao, QStringLiteral(
      "SELECT NUMERO_CAIXA FROM (SELECT L.NUMERO_CAIXA FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_MAT.ALMOXARIFADO A "
      "WHERE A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = 1 AND L.EXPEDIDO = 0 "
      "ORDER BY L.ID_LOTE_ENTRADA DESC) WHERE ROWNUM <= 2000"));
  // Takes the 2000 newest shipped boxes that have a lot, for clients with no label layout of their
  // own.
  const QStringList expedidas = coluna(*conexao, QStringLiteral(
      "SELECT NUMERO_CAIXA FROM (SELECT IPL.NUMERO_CAIXA FROM TAVRO_VEN.ITEM_PEDIDO_LOTE IPL, TAVRO_VEN.ITEM_PEDIDO IP, "
      "TAVRO_VEN.PEDIDO P, TAVRO_FIN.CLIENTE C WHERE IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO "
      "AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND P.CODIGO_EMPRESA = 1 "
      "AND C.LAYOUT_ETQ_CLIENTE_EXPEDICAO IS NULL AND IPL.ID_LOTE_ENTRADA IS NOT NULL ORDER BY IPL.ID_ITEM_PEDIDO_LOTE DESC) "
      "WHERE ROWNUM <= 2000"));
  const qint64 pedido = conexao->valor(QStringLiteral("SELECT MIN(SEQUENCIAL_PEDIDO) FROM TAVRO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1"))
                            .toLongLong();

  int falhas = 0;
  // Every box label names the same order, the smallest one of company 1.
  tempos("etiqueta de caixa (lista de campos)", compor(estoque, [&](const QString& c) {
           SolicitacaoEtiqueta s;
           s.caixa = c;
           s.sequencialPedido = pedido;
           return s;
         }, &falhas));
  tempos("etiqueta de cliente (modelo ZPL)", compor(expedidas, [](const QString& c) {
           SolicitacaoEtiqueta s;
           s.caixa = c;
           s.cliente = true;
           return s;
         }, &falhas));
  if (falhas) saida << "etiquetas recusadas: " << falhas << '\n';

  // Sending apart: the customer label to a printer on the loopback.
  if (!expedidas.isEmpty()) {
    QTcpServer impressora;
    impressora.listen(QHostAddress::LocalHost);
    QList<QTcpSocket*> conexoes;
    // Accepts every pending connection and reads and discards whatever arrives. Sockets from
    // nextPendingConnection are children of the server, so they go with it at the end of the
    // block.
    QObject::connect(&impressora, &QTcpServer::newConnection, [&] {
      while (QTcpSocket* s = impressora.nextPendingConnection()) {
        conexoes << s;
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
      }
    });
    SolicitacaoEtiqueta s;
    s.caixa = expedidas.first();
    s.cliente = true;
    // The label is composed once, with the loopback port as its destination, so only enviar is
    // inside the timed loop.
    const Etiqueta e = ComposicaoEtiqueta::compor(s, QStringLiteral("127.0.0.1:%1").arg(impressora.serverPort()));
    QList<double> ms;
    QElapsedTimer t;
    for (int k = 0; k < 200; ++k) {
      t.start();
      EnvioEtiqueta::enviar(e);
      ms << t.nsecsElapsed() / 1e6;
      // Nothing else runs the event loop, so processEvents after each send is what lets the server
      // accept and read.
      QCoreApplication::processEvents();
    }
    tempos("envio pela rede local (127.0.0.1)", ms);
  }

  // A preview of the customer label.
  if (!expedidas.isEmpty()) {
    SolicitacaoEtiqueta s;
    s.caixa = expedidas.first();
    s.cliente = true;
    QByteArray programa;
    const Etiqueta e = ComposicaoEtiqueta::compor(s, {});
    // The bytes of every job are joined into one program, which is what the preview draws.
    for (qsizetype k = 0; k < e.trabalhos.size(); ++k) programa += e.bytes(k);
    QList<double> ms;
    QElapsedTimer t;
    for (int k = 0; k < 50; ++k) {
      t.start();
      // A new PreviaZpl is built in each round, so construction is part of each sample.
      PreviaZpl(203).desenhar(programa);
      ms << t.nsecsElapsed() / 1e6;
    }
    tempos("prévia de uma etiqueta de cliente (203 dpi)", ms);
  }
  planos(*conexao);
  return 0;
}
