// The load's capacity figures and the loading sheet on a large plant (1,000,000 labelled
// boxes, 200,000 shipped): a group of 3 manifests with 3,000 boxes asked for its release
// and truck figures as the station asks on every read, with the plans the engine chose;
// then the loading sheet of 10 manifests of 40 orders of 8 items with criteria, until
// the preview's first page and until the whole PDF. A plant file may be given as the
// argument ("expedicao db demo FILE --caixas 1000000 --romaneios 5000"); without one it
// is built in a temporary folder first. Prints; fails on nothing.
#include "base/Operador.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "erp/Demo.h"
#include "erp/Rotinas.h"
#include "forms/U_Preview.h"
#include "shipping/DadosRelatorioExpedicao.h"
#include "station/LiberacaoCarga.h"
#include "shipping/RelatorioExpedicao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlite3.h>

namespace {

QTextStream saida(stdout);

// Builds 1,000,000 boxes and 5000 manifests inside pasta.
QString criarPlanta(const QTemporaryDir& pasta) {
  const QString arquivo = pasta.filePath(QStringLiteral("grande.db"));
  erp::OpcoesDemo opcoes;
  opcoes.caixas = 1000000;
  opcoes.romaneios = 5000;
  opcoes.estacao = QStringLiteral("BANCADA");
  opcoes.portaImpressora = QStringLiteral("/dev/null");
  saida << "criando a planta (" << opcoes.caixas << " caixas) ...\n";
  saida.flush();
  db::Database banco;
  banco.setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, true}));
  erp::criarDemo(banco, opcoes);
  return arquivo;
}

// NVL makes an empty table give 0, so the next number taken from it is 1.
qint64 maximo(db::Database& banco, const QString& tabela, const QString& coluna) {
  db::Query q;
  q.setDatabase(&banco);
  q.setSql(QStringLiteral("SELECT NVL(MAX(%1), 0) FROM %2").arg(coluna, tabela));
  q.open();
  return q.field(0).asInteger();
}

struct Ids {
  qint64 romaneio, pedido, item, caixa, criterio;
};

// Each field is the next free number of its table. romaneios advances them in place as it writes.
Ids proximos(db::Database& banco) {
  return {maximo(banco, QStringLiteral("TAVRO_VEN.ROMANEIO"), QStringLiteral("SEQUENCIAL_ROMANEIO")) + 1,
          maximo(banco, QStringLiteral("TAVRO_VEN.PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO")) + 1,
          maximo(banco, QStringLiteral("TAVRO_VEN.ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")) + 1,
          maximo(banco, QStringLiteral("TAVRO_VEN.ITEM_PEDIDO_LOTE"), QStringLiteral("ID_ITEM_PEDIDO_LOTE")) + 1,
          maximo(banco, QStringLiteral("TAVRO_VEN.CRITERIO_EXPEDICAO"), QStringLiteral("ID_CRITERIO_EXPEDICAO")) + 1};
}

// Manifests with `pedidos` orders of `itens` items each, each item with `caixas` shipped
// boxes and one criterion; the first one is the master of the others when `grupo`.
QList<qint64> romaneios(db::Database& banco, int quantos, int pedidos, int itens, int caixas, bool grupo, const QVariant& pesagem) {
  Ids id = proximos(banco);
  QList<qint64> criados;
  banco.startTransaction();
  // The master is the first manifest created. With grupo, the others point to it, and only it
  // carries the weighing; without grupo, both columns stay null.
  const qint64 mestre = id.romaneio;
  for (int r = 0; r < quantos; ++r) {
    const qint64 romaneio = id.romaneio++;
    criados << romaneio;
    banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO_MESTRE, "
                                 "ID_PESAGEM, DATA_SAIDA, PLACA_VEICULO) VALUES (:R, 1, :M, :P, SYSDATE, 'QBC 1D23')"),
                  {{QStringLiteral("R"), romaneio},
                   {QStringLiteral("M"), grupo && r > 0 ? QVariant(mestre) : QVariant()},
                   {QStringLiteral("P"), grupo && r == 0 ? pesagem : QVariant()}});
    for (int p = 0; p < pedidos; ++p) {
      const qint64 pedido = id.pedido++;
      // Each order's number equals its sequential number, and every order goes to the smallest
      // client code.
      banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                                   "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ORDEM_CARREGAMENTO, OBSERVACAO) "
                                   "SELECT :P, :P, 1, :R, MIN(CODIGO_CLIENTE), 1, :O, 'Entregar pela doca 2' FROM TAVRO_FIN.CLIENTE"),
                    {{QStringLiteral("P"), pedido}, {QStringLiteral("R"), romaneio}, {QStringLiteral("O"), p + 1}});
      for (int i = 0; i < itens; ++i) {
        const qint64 item = id.item++;
        // MOD(:I, 12) spreads the items over the twelve product numbers from the smallest. The
        // shipped quantity equals caixas and the weight is caixas·20: 10 boxes give 200.
        banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                                     "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, EXPEDIDO) "
                                     "SELECT :I, :P, MIN(SEQUENCIAL_PRODUTO) + MOD(:I, 12), 200, :C, :C * 20, 1 FROM TAVRO_VEN.PRODUTO"),
                      {{QStringLiteral("I"), item}, {QStringLiteral("P"), pedido}, {QStringLiteral("C"), caixas}});
        banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, CRITERIO, "
                                     "DATA_INICIAL, DATA_FINAL, QUANTIDADE) VALUES (:K, :I, 'P', SYSDATE - 3, SYSDATE, 10)"),
                      {{QStringLiteral("K"), id.criterio++}, {QStringLiteral("I"), item}});
        for (int c = 0; c < caixas; ++c) {
          // Each box is numbered 'B' followed by its row id and weighs 20.125. capacidade asks for
          // 3×10×10×10 = 3000 boxes; relatorio asks for 10×40×8×1 = 3200.
          banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, "
                                       "PESO, QUANTIDADE) VALUES (:L, :I, 'B' || :L, 20.125, 1)"),
                        {{QStringLiteral("L"), id.caixa}, {QStringLiteral("I"), item}});
          ++id.caixa;
        }
      }
    }
  }
  // Everything goes in one transaction, so the manifests appear only once complete.
  banco.commit();
  return criados;
}

// The engine's plan of a statement: the lines that read a whole table.
QStringList varreduras(db::embutido::ConexaoEmbutida& c, const QString& sql) {
  QStringList r;
  sqlite3_stmt* s = nullptr;
  const QByteArray texto = "EXPLAIN QUERY PLAN " + c.tradutor().traduzir(sql)->sql.toUtf8();
  if (sqlite3_prepare_v2(c.nativo(), texto.constData(), -1, &s, nullptr) != SQLITE_OK) return {QStringLiteral("(sem plano)")};
  while (sqlite3_step(s) == SQLITE_ROW) {
    const QString linha = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
    // A line that starts with SCAN and has no USING reads the table itself; lines that go through
    // an index are dropped. An empty list therefore means every table is reached through an index.
    if (linha.startsWith(QStringLiteral("SCAN")) && !linha.contains(QStringLiteral("USING"))) r << linha;
  }
  sqlite3_finalize(s);
  return r;
}

double percentil(QList<double> tempos, double p) {
  std::sort(tempos.begin(), tempos.end());
  // value() gives 0 on an empty list. The index is floor(p·n), capped at the last sample: with
  // 1000 times, p99 is index 990 and p 1.0 is the maximum.
  return tempos.value(std::min<qsizetype>(tempos.size() - 1, static_cast<qsizetype>(p * tempos.size())));
}

void capacidade(db::Database& banco, db::embutido::ConexaoEmbutida& c) {
  // A new weighing with a tare of 9000 is attached to the group's master by romaneios.
  const qint64 pesagem = maximo(banco, QStringLiteral("TAVRO_PEC.PESAGEM"), QStringLiteral("ID_PESAGEM")) + 1;
  banco.execSql(QStringLiteral("INSERT INTO TAVRO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PLACA, TARA) VALUES (:P, 1, 'QBC-1D23', 9000)"),
                {{QStringLiteral("P"), pesagem}});
  const QList<qint64> grupo = romaneios(banco, 3, 10, 10, 10, true, pesagem);
  // The figures are asked for through the last manifest of the group, not through its master.
  const LiberacaoCarga l(grupo.last());
  QList<double> tempos;
  QElapsedTimer t;
  double carregado = 0;
  for (int k = 0; k < 1000; ++k) {
    t.start();
    const bool liberada = l.possuiLiberacaoCargaMaxima();
    const auto v = l.dadosVeiculo();
    tempos << t.nsecsElapsed() / 1e6;
    // The sentinels mean -1 for no vehicle data and -2 for a release found. The figure printed
    // comes from the last of the 1000 rounds.
    carregado = v ? v->carregado : -1;
    if (liberada) carregado = -2;
  }
  saida << "grupo de 3 romaneios, 3.000 caixas (" << QString::number(carregado, 'f', 1) << " kg carregados)\n"
        << "  possuiLiberacaoCargaMaxima + Q_DadosVeiculo, 1.000 vezes: p50 " << QString::number(percentil(tempos, 0.5), 'f', 3)
        << " ms, p99 " << QString::number(percentil(tempos, 0.99), 'f', 3) << " ms, máximo "
        << QString::number(percentil(tempos, 1.0), 'f', 3) << " ms\n";
  for (const char* nome : {"PossuiLiberacaoCargaMaxima", "Q_DadosVeiculo"}) {
    const QStringList v = varreduras(c, db::sentenca(QStringLiteral("LiberacaoCarga"), QString::fromLatin1(nome)));
    saida << "  plano de " << nome << ": " << (v.isEmpty() ? QStringLiteral("só índices") : v.join(QStringLiteral("; "))) << '\n';
  }
}

void relatorio(db::Database& banco) {
  const QList<qint64> dez = romaneios(banco, 10, 40, 8, 1, false, {});
  QStringList numeros;
  for (qint64 r : dez) numeros << QString::number(r);
  DadosRelatorioExpedicao::Opcoes o;
  // The manifest numbers are joined with commas into the IN clause.
  o.clausulaIn = numeros.join(u',');
  o.criterios = true;
  o.linhasObservacao = true;
  o.empresa = 1;

  QElapsedTimer t;
  t.start();
  DadosRelatorioExpedicao dados;
  dados.carregar(o);
  const double leitura = t.nsecsElapsed() / 1e6;
  RelatorioExpedicao r(dados);
  QPrinter impressora(QPrinter::HighResolution);
  QPrintPreviewWidget previa(&impressora);
  // The preview's paint request draws the report onto the preview printer, so updatePreview
  // includes drawing it. primeira counts from the start of loading, so it includes leitura.
  QObject::connect(&previa, &QPrintPreviewWidget::paintRequested, [&](QPrinter* p) { r.imprimir(*p); });
  r.prepararPagina(impressora);
  previa.updatePreview();
  const double primeira = t.nsecsElapsed() / 1e6;
  const int paginas = previa.pageCount();

  QTemporaryDir pasta;
  // The PDF run reloads into fresh data and restarts the timer, so inteiro excludes the preview.
  t.start();
  DadosRelatorioExpedicao dadosPdf;
  dadosPdf.carregar(o);
  RelatorioExpedicao rPdf(dadosPdf);
  const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
  TF_Preview::salvarPdf(rPdf, pdf);
  const double inteiro = t.nsecsElapsed() / 1e6;
  // The PDF's size is read while pasta still exists; the folder is removed when the function
  // returns.
  saida << "relatório de 10 romaneios × 40 pedidos × 8 itens com critérios (" << paginas << " páginas)\n"
        << "  leitura " << QString::number(leitura, 'f', 0) << " ms; prévia até a primeira página "
        << QString::number(primeira, 'f', 0) << " ms; PDF inteiro " << QString::number(inteiro, 'f', 0) << " ms ("
        << QString::number(QFileInfo(pdf).size() / 1024.0, 'f', 0) << " KB)\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  erp::instalarRotinas();
  OperadorRoteirizado operador;
  Operador::definir(&operador);
  QTemporaryDir pasta;
  const QString arquivo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : criarPlanta(pasta);
  // The figures are added to a copy: the plant given stays as it was.
  const QString copia = pasta.filePath(QStringLiteral("copia.db"));
  // A given plant is copied together with its two companion files. A built plant is already
  // temporary and is used as it is.
  if (argc > 1) {
    for (const QString& sufixo : {QString(), QStringLiteral("-autonomo"), QStringLiteral("-sequencias")}) {
      QFile::copy(arquivo + sufixo, copia + sufixo);
    }
  }
  const QString usado = argc > 1 ? copia : arquivo;
  auto conexao = db::embutido::ConexaoEmbutida::abrir({usado, QStringLiteral("EXPEDIDOR1"), std::nullopt, false});
  db::Database banco(QStringLiteral("Data_Base"));
  banco.setHandle(conexao);
  banco.execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(1); END;"));
  // These figures are the largest ids, not row counts.
  saida << "caixas na planta: " << maximo(banco, QStringLiteral("TAVRO_PCP.LOTE_ENTRADA"), QStringLiteral("ID_LOTE_ENTRADA"))
        << ", expedidas: " << maximo(banco, QStringLiteral("TAVRO_VEN.ITEM_PEDIDO_LOTE"), QStringLiteral("ID_ITEM_PEDIDO_LOTE")) << '\n';
  // Flushing before each long stage makes the lines so far appear while it runs.
  saida.flush();
  capacidade(banco, *conexao);
  saida.flush();
  relatorio(banco);
  return 0;
}
