// The integrations on a large plant (1,000,000 boxes): how long the shipping document of
// a manifest of 40 orders and 400 items takes to build, and the registry check of its 40
// customers, cold (every customer asked of the gateway simulator on 127.0.0.1) and warm
// (the day-long cache), the check's writes included; and the query plans of their
// statements, which must all be index lookups. A plant file may be given as the argument
// (made with "expedicao db demo FILE --caixas 1000000"); without one it is built first.
// Prints; fails on nothing.
#include "base/Configuracao.h"
#include "base/Operador.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "db/embutido/Tradutor.h"
#include "erp/Demo.h"
#include "erp/Rotinas.h"
#include "integrations/ConsultaClientesRomaneio.h"
#include "integrations/TExpedicao.h"
#include "simuladores/SimuladorSefaz.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <sqlite3.h>

namespace {

QTextStream saida(stdout);

// The manifest under which every order is inserted and for which the document and the check are
// asked.
constexpr qint64 kRomaneio = 9000001;
constexpr int kPedidos = 40;
constexpr int kItensPorPedido = 10;

// Returns only the file path; the file stays inside pasta, which is why the folder is owned by
// main and outlives the measures.
QString criarPlanta(const QTemporaryDir& pasta) {
  const QString arquivo = pasta.filePath(QStringLiteral("integracoes.db"));
  erp::OpcoesDemo opcoes;
  opcoes.caixas = 1000000;
  opcoes.estacao = QStringLiteral("BANCADA");
  opcoes.portaImpressora = QStringLiteral("/dev/null");
  saida << "criando a planta (" << opcoes.caixas << " caixas) ...\n";
  saida.flush();
  db::Database banco;
  banco.setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, true}));
  erp::criarDemo(banco, opcoes);
  return arquivo;
}

// The manifest of the measure: 40 orders of 40 legal-entity customers, 10 items each, in a
// category that asks for the registry check.
void criarRomaneio(db::Database& banco, quint16 portaGateway) {
  // Every insert of the manifest goes in one transaction, committed at the end.
  banco.startTransaction();
  banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.CATEGORIA_PEDIDO (ID_CATEGORIA_PEDIDO, DESCRICAO, CONSULTA_SIT_CLIENTE_SEFAZ, "
                               "GERAR_NOTA_REMESSA) VALUES (90, 'BANCADA COM CONSULTA', 1, 0)"));
  banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, NUMERO_LACRE) VALUES (:r, 1, 'L-1')"),
                {{QStringLiteral("r"), kRomaneio}});
  // Company 1's parameters are replaced so that the check reaches the simulator on the port it is
  // listening on.
  banco.execSql(QStringLiteral("DELETE TAVRO_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
  banco.execSql(QStringLiteral("INSERT INTO TAVRO_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO) VALUES (1, '127.0.0.1', :p, 'G')"),
                {{QStringLiteral("p"), QString::number(portaGateway)}});
  // This query and the Database built in main use the same connection name, "Data_Base".
  db::Query produto(QStringLiteral("Data_Base"));
  produto.setSql(QStringLiteral("SELECT MIN(SEQUENCIAL_PRODUTO) P FROM TAVRO_VEN.PRODUTO"));
  produto.open();
  // Every item uses this one product, the lowest sequence in the plant.
  const qint64 sequencialProduto = produto.fieldByName(QStringLiteral("P")).asInteger();
  for (int k = 0; k < kPedidos; ++k) {
    const qint64 cliente = 9000000 + k;
    const qint64 pedido = 9100000 + k;
    // The digits are k padded to 7 with a 0 appended, followed by "000100"; e.g. k = 3 gives
    // "00000030000100". Each customer therefore has a different number.
    const QString cnpj = QStringLiteral("%1000100").arg(QString::number(k).rightJustified(7, u'0') + u'0');
    banco.execSql(QStringLiteral("INSERT INTO TAVRO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTASIA, CGC, UF, TIPO_PESSOA) "
                                 "VALUES (:c, 'CLIENTE DA BANCADA', 'BANCADA', :cnpj, 'MT', 'J')"),
                  {{QStringLiteral("c"), cliente}, {QStringLiteral("cnpj"), cnpj}});
    banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                                 "CODIGO_CLIENTE, ID_CATEGORIA_PEDIDO) VALUES (:p, :p, 1, :r, :c, 90)"),
                  {{QStringLiteral("p"), pedido}, {QStringLiteral("r"), kRomaneio}, {QStringLiteral("c"), cliente}});
    for (int i = 0; i < kItensPorPedido; ++i) {
      // Item numbers are the order number times 100 plus i, so they stay unique while there are
      // fewer than 100 items per order; e.g. order 9100003, item 7 gives 910000307.
      banco.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                                   "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO) VALUES (:i, :p, :pr, 5, 5, 123.456)"),
                    {{QStringLiteral("i"), pedido * 100 + i}, {QStringLiteral("p"), pedido}, {QStringLiteral("pr"), sequencialProduto}});
    }
  }
  banco.commit();
}

// Sorts its own copy and takes the element at size/2, the upper middle for an even count. For
// example, it takes index 10 of 20 times and index 2 of 5. On an empty list value() gives 0.
double mediana(QList<double> tempos) {
  std::sort(tempos.begin(), tempos.end());
  return tempos.value(tempos.size() / 2);
}

// The engine's plan of a declared statement: a line per step; "SCAN" without an index is
// a full read of a table.
void plano(db::embutido::ConexaoEmbutida& conexao, const QString& arquivo, const QString& nome) {
  auto t = conexao.tradutor().traduzir(db::sentenca(arquivo, nome));
  if (t->sql.isEmpty()) return;  // a block: its statements are planned one by one when run
  // Each row of EXPLAIN QUERY PLAN describes one step of the plan, and its fourth column (index 3)
  // holds that step's text.
  const QByteArray sql = "EXPLAIN QUERY PLAN " + t->sql.toUtf8();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(conexao.nativo(), sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
    saida << "  " << arquivo << '/' << nome << ": " << sqlite3_errmsg(conexao.nativo()) << '\n';
    return;
  }
  saida << "  " << arquivo << '/' << nome << ":\n";
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const QString passo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    // A step such as "SCAN T USING INDEX X" counts as an index read and is not marked.
    const bool varredura = passo.startsWith(QStringLiteral("SCAN")) && !passo.contains(QStringLiteral("INDEX"));
    saida << "    " << (varredura ? "!! " : "") << passo << '\n';
  }
  sqlite3_finalize(stmt);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  erp::instalarRotinas();
  OperadorRoteirizado operador;
  Operador::definir(&operador);
  QTemporaryDir config;
  // Settings are read from and written to a fresh temporary folder, which is removed with config
  // when main returns.
  qputenv("EXPEDICAO_CONFIG", config.path().toUtf8());
  QTemporaryDir pasta;
  const QString arquivo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : criarPlanta(pasta);

  SimuladorSefaz gateway;
  // The port the simulator ends up on is read back from servidor().porta() when the manifest is
  // made.
  gateway.escutar(0);
  auto conexao = db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, false});
  db::Database banco(QStringLiteral("Data_Base"));
  banco.setParams({QStringLiteral("SERVER NAME=") + arquivo});
  banco.setHandle(conexao);
  // Selects company 1 in the session before any query runs.
  banco.execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(1); END;"));
  {
    db::Query caixas(QStringLiteral("Data_Base"));
    caixas.setSql(QStringLiteral("SELECT COUNT(*) N FROM TAVRO_PCP.LOTE_ENTRADA"));
    caixas.open();
    saida << "caixas na planta: " << caixas.fieldByName(QStringLiteral("N")).asInteger() << '\n';
  }
  criarRomaneio(banco, gateway.servidor().porta());

  TExpedicao expedicao;
  QList<double> tempos;
  qsizetype tamanho = 0;
  // Builds the document 21 times and leaves the first build out of the times as a warm-up, so the
  // median is taken over 20 builds. tamanho keeps the length of the last build.
  for (int k = 0; k < 21; ++k) {
    QElapsedTimer t;
    t.start();
    tamanho = expedicao.documento(kRomaneio, QStringLiteral("I")).escrever().size();
    if (k > 0) tempos << t.nsecsElapsed() / 1e6;
  }
  saida << "documento de " << kPedidos << " pedidos, " << kPedidos * kItensPorPedido << " itens (" << tamanho
        << " caracteres): mediana " << mediana(tempos) << " ms, pior " << *std::max_element(tempos.begin(), tempos.end())
        << " ms (alvo 50 ms)\n";

  ConsultaClientesRomaneio verificacao;
  verificacao.romaneioConsulta = kRomaneio;
  QElapsedTimer frio;
  frio.start();
  // The first check starts with an empty cache, so every customer is asked of the gateway;
  // recebidas counts the requests the simulator got.
  verificacao.executaConsultaSefaz();
  saida << "consulta de " << kPedidos << " clientes, fria (" << gateway.servidor().recebidas.size() << " pedidos ao gateway em 127.0.0.1): "
        << frio.nsecsElapsed() / 1e6 << " ms\n";
  tempos.clear();
  // These five runs should be served from the cache; any growth in recebidas during a run is
  // reported as a request that went to the gateway.
  for (int k = 0; k < 5; ++k) {
    const qsizetype antes = gateway.servidor().recebidas.size();
    QElapsedTimer quente;
    quente.start();
    verificacao.executaConsultaSefaz();
    tempos << quente.nsecsElapsed() / 1e6;
    if (gateway.servidor().recebidas.size() != antes) saida << "  (a consulta quente pediu ao gateway!)\n";
  }
  saida << "consulta de " << kPedidos << " clientes, quente (cache, gravações incluídas): mediana " << mediana(tempos) << " ms (alvo 100 ms)\n";

  saida << "planos (\"!!\": leitura da tabela inteira):\n";
  // Plans the three TExpedicao statements by name, then every declared statement of the two check
  // files.
  for (const char* nome : {"TDadosExpedicao", "TPedido", "TItemPedido"}) plano(*conexao, QStringLiteral("TExpedicao"), QString::fromLatin1(nome));
  for (const db::SentencaDeclarada& s : db::sentencasDeclaradas()) {
    if (s.arquivo == u"ConsultaClientesRomaneio" || s.arquivo == u"ConsultaCadastroSefaz") plano(*conexao, s.arquivo, s.nome);
  }
  saida.flush();
  return 0;
}
