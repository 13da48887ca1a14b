// The demo plant: the same seed gives the same plant, it holds what a newcomer needs to
// load a truck, and the label codes it hands out lead to boxes the station can ship.

#include "db/Error.h"
#include "erp/Demo.h"
#include "erp/Esquema.h"
#include "erp/Rotinas.h"
#include "suporte/Leituras.h"
#include "suporte/PlantaTeste.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QtTest>

namespace {

// Only the seed varies between callers; box and manifest counts, the fixed current date, the
// station and the printer port stay the same, so two plants built from equal seeds can be compared
// table by table. plantaParaCarregarUmCaminhao reads the 600 boxes, the station name and the
// printer port back from the database.
erp::OpcoesDemo opcoesPequenas(quint64 semente) {
  erp::OpcoesDemo o;
  o.caixas = 600;
  o.romaneios = 8;
  o.semente = semente;
  o.hoje = QDate(2026, 3, 16);
  o.estacao = QStringLiteral("DOCA-01");
  o.portaImpressora = QStringLiteral("/tmp/etiquetas.prn");
  return o;
}

// Members are destroyed in reverse order. The database, declared after the folder, is therefore
// closed before the temporary folder holding its file is removed.
struct Planta {
  QTemporaryDir pasta;
  std::unique_ptr<db::Database> banco;
  erp::ResultadoDemo resultado;
};

// Each call opens a new file inside its own temporary folder, so the plants built side by side in
// mesmaSementeMesmaPlanta never share rows. The routines are installed before the database is
// opened and filled. The file is opened without the account fields that
// plantaParaCarregarUmCaminhao later supplies per operator.
std::unique_ptr<Planta> criar(const erp::OpcoesDemo& opcoes) {
  erp::instalarRotinas();
  auto p = std::make_unique<Planta>();
  p->banco = std::make_unique<db::Database>();
  p->banco->setHandle(db::embutido::ConexaoEmbutida::abrir({p->pasta.filePath(QStringLiteral("demo.db")), {}, std::nullopt, true}));
  p->resultado = erp::criarDemo(*p->banco, opcoes);
  return p;
}

// A digest of every row of every table of the schema, in the order the rows were
// stored. The webhook's and the gateway's passwords are drawn anew for each plant and left out.
QMap<QString, QByteArray> conteudo(db::Database& banco) {
  QMap<QString, QByteArray> tabelas;
  // Only CREATE TABLE statements, global temporary ones included, match and yield the qualified
  // name. Views, sequences and every other statement fall through the continue below, so only
  // stored rows are hashed.
  static const QRegularExpression tabela(QStringLiteral(R"(^CREATE (?:GLOBAL TEMPORARY )?TABLE ([\w.]+))"));
  for (const QString& sql : erp::instrucoesDoEsquema()) {
    const QRegularExpressionMatch m = tabela.match(sql);
    if (!m.hasMatch()) continue;
    const QString nome = m.captured(1);
    // For the two tables that hold per-plant secrets, only the listed columns are read, which
    // keeps the secret columns out of the digest. Every other table is read whole.
    const QString consulta = nome == u"TAVRO_MAT.INTEGRACAO_API" ? QStringLiteral("SELECT ID_INTEGRACAO_API, NOME, URL, USUARIO FROM ") + nome
                             : nome == u"TAVRO_NFE.PARAMETROS"
                                 ? QStringLiteral("SELECT CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO FROM ") + nome
                                 : QStringLiteral("SELECT * FROM ") + nome;
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QVariantList& l : linhas(banco, consulta)) {
      // A unit-separator byte follows each value and a record-separator byte follows each row.
      // Without them, the rows ("AB","C") and ("A","BC") would feed the same bytes to the hash.
      for (const QVariant& v : l) h.addData(QByteArray(v.toString().toUtf8() + '\x1f'));
      h.addData("\x1e");
    }
    // Digests are keyed by table name, so a single QMap comparison checks every table and a
    // mismatch names the table that differs.
    tabelas.insert(nome, h.result().toHex());
  }
  return tabelas;
}

}  // namespace

class TstDemo : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Equal seeds must give equal digests for every table. Seed 8 must change at least the box stock
  // table, which shows the seed actually reaches the generated rows.
  void mesmaSementeMesmaPlanta() {
    auto a = criar(opcoesPequenas(7));
    auto b = criar(opcoesPequenas(7));
    auto c = criar(opcoesPequenas(8));
    const QMap<QString, QByteArray> ca = conteudo(*a->banco);
    QCOMPARE(ca, conteudo(*b->banco));
    const QMap<QString, QByteArray> cc = conteudo(*c->banco);
    QVERIFY(ca.value(QStringLiteral("TAVRO_PCP.LOTE_ENTRADA")) != cc.value(QStringLiteral("TAVRO_PCP.LOTE_ENTRADA")));
    // The secrets are new each time.
    QVERIFY(a->resultado.senhaPapel != b->resultado.senhaPapel);
    // Only the first generated account is compared. It is enough to show that the account
    // passwords, like the role's, are not derived from the seed.
    QVERIFY(a->resultado.contas.first().senha != b->resultado.contas.first().senha);
  }

  // Two companies, stock with pallets, manifests in the three situations of the list,
  // the workstation with its scale and printer, the webhook at a loopback address.
  void plantaParaCarregarUmCaminhao() {
    auto p = criar(opcoesPequenas(1));
    db::Database& banco = *p->banco;
    QCOMPARE(p->resultado.caixas, 600);
    // With 600 boxes requested and seed 1, exactly 120 must come out shipped.
    QCOMPARE(p->resultado.expedidas, 120);
    QCOMPARE(linhas(banco, QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIS.EMPRESA"))[0][0].toInt(), 2);
    // The shipped count is checked again from the stock side. Each of the 120 boxes must be
    // flagged as shipped and linked to an order-item lot row.
    QCOMPARE(linhas(banco, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.LOTE_ENTRADA WHERE EXPEDIDO = 1 AND ID_ITEM_PEDIDO_LOTE IS NOT NULL"))[0][0]
                 .toInt(),
             120);
    QVERIFY(linhas(banco, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.LOTE_ENTRADA WHERE ID_PALLET IS NOT NULL"))[0][0].toInt() > 0);
    QVERIFY(linhas(banco, QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.PRODUTO_EAN"))[0][0].toInt() >= 10);
    // CAMPO_CHAVE is matched against a code's length in etiquetasLevamACaixasDoEstoque, so this
    // requires a layout for 44-character codes.
    QVERIFY(!linhas(banco, QStringLiteral("SELECT 1 FROM TAVRO_PCP.PARAMETRO_CODIGO_BARRAS WHERE CAMPO_CHAVE = 44")).isEmpty());
    // The manifest list's situations, as it computes them.
    QSet<QString> situacoes;
    // A manifest is CONCLUIDO when each of its orders has no unshipped item. It is PROCESSO when
    // some box is already attached to one of its items, and PENDENTE otherwise. A manifest with no
    // orders gives 0 = 0 and counts as CONCLUIDO.
    for (const QVariantList& l : linhas(banco, QStringLiteral(
             "SELECT CASE WHEN X.EXPEDIDOS = X.PEDIDOS THEN 'CONCLUIDO' WHEN X.TEM_ITEM_LOTE > 0 THEN 'PROCESSO' ELSE 'PENDENTE' END "
             "FROM (SELECT (SELECT COUNT(*) FROM TAVRO_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) PEDIDOS, "
             "(SELECT COUNT(*) FROM TAVRO_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NOT EXISTS "
             "(SELECT 1 FROM TAVRO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 0)) EXPEDIDOS, "
             "(SELECT COUNT(*) FROM TAVRO_VEN.ITEM_PEDIDO_LOTE L, TAVRO_VEN.ITEM_PEDIDO I, TAVRO_VEN.PEDIDO P "
             "WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
             "AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) TEM_ITEM_LOTE FROM TAVRO_VEN.V_ROMANEIO R) X"))) {
      situacoes.insert(l[0].toString());
    }
    // The set comparison requires all three situations to occur and no other value to appear.
    QCOMPARE(situacoes, (QSet<QString>{QStringLiteral("CONCLUIDO"), QStringLiteral("PROCESSO"), QStringLiteral("PENDENTE")}));
    // The items' totals are what their shipped boxes add up to.
    QCOMPARE(linhas(banco, QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.ITEM_PEDIDO I WHERE ROUND(I.QUANTIDADE_PESO, 3) <> "
                                          "ROUND((SELECT NVL(SUM(L.PESO), 0) FROM TAVRO_VEN.ITEM_PEDIDO_LOTE L "
                                          "WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO), 3)"))[0][0]
                 .toInt(),
             0);
    // The station row is joined to its scale item and scale model, filtered by the station and
    // company from the options. Exactly one row must come back.
    const QVector<QVariantList> estacao = linhas(banco, QStringLiteral(
        "SELECT P.PORTA_IMPRESSORA_1, B.NOME_MODELO_BALANCA, PBI.IP, PBI.IP_PORTA FROM TAVRO_PCP.PARAMETRO_BALANCA P, "
        "TAVRO_PCP.PARAMETRO_BALANCA_ITEM PBI, TAVRO_PCP.BALANCA B WHERE PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA "
        "AND B.ID_BALANCA = PBI.ID_BALANCA AND P.ESTACAO = 'DOCA-01' AND P.CODIGO_EMPRESA = 1"));
    QCOMPARE(estacao.size(), 1);
    QCOMPARE(estacao[0][0].toString(), QStringLiteral("/tmp/etiquetas.prn"));
    QCOMPARE(estacao[0][2].toString(), QStringLiteral("127.0.0.1"));
    QVERIFY(linhas(banco, QStringLiteral("SELECT URL FROM TAVRO_MAT.INTEGRACAO_API WHERE UPPER(NOME) = 'CORVINELWEBHOOKS'"))[0][0]
                .toString()
                .startsWith(QStringLiteral("http://127.0.0.1:")));
    // The operators' passwords, shown once, open their accounts.
    QCOMPARE(p->resultado.contas.size(), 3);
    // Each account is opened as a separate session on the same file with its generated user and
    // password. The session's user must match, so the passwords the demo prints actually
    // authenticate.
    for (const erp::ContaCriada& c : p->resultado.contas) {
      auto sessao = db::embutido::ConexaoEmbutida::abrir({p->pasta.filePath(QStringLiteral("demo.db")), c.usuario, c.senha, false});
      QCOMPARE(sessao->usuario(), c.usuario);
    }
  }

  // Every code handed out, cut by the layout of its length as the station cuts it, names a
  // box in stock of an open item's product, with the box's weight.
  void etiquetasLevamACaixasDoEstoque() {
    auto p = criar(opcoesPequenas(3));
    db::Database& banco = *p->banco;
    // Seed 3 is used here; the checks below hold for whatever codes that plant hands out, across
    // all manifests in the list.
    const QList<erp::EtiquetasDoRomaneio> lista = erp::etiquetasParaCarregar(banco);
    QVERIFY(!lista.isEmpty());
    QSet<QString> vistas;
    int codigos = 0;
    for (const erp::EtiquetasDoRomaneio& r : lista) {
      for (const QString& codigo : r.codigos) {
        ++codigos;
        QMap<QString, QPair<int, int>> itens;
        // The layout is selected by the code's length through CAMPO_CHAVE. Each item maps a column
        // to a 1-based start position and a digit count.
        for (const QVariantList& l : linhas(banco, QStringLiteral("SELECT I.COLUNA_RELACIONADA, I.POSICAO, I.QTD_DIGITOS "
                                                                  "FROM TAVRO_PCP.PARAMETRO_CODIGO_BARRAS P, TAVRO_PCP.ITEM_PARAMETRO_CODIGO_BARRAS I "
                                                                  "WHERE I.ID_PARAMETRO_CODIGO_BARRAS = P.ID_PARAMETRO_CODIGO_BARRAS "
                                                                  "AND P.CAMPO_CHAVE = %1").arg(codigo.size()))) {
          itens.insert(l[0].toString(), {l[1].toInt(), l[2].toInt()});
        }
        QVERIFY2(itens.contains(QStringLiteral("NUMERO_CAIXA")), qPrintable(codigo));
        // The 1-based position is turned into mid's 0-based index. For example, position 1 with 11
        // digits takes characters 0 to 10 of the code.
        auto cortar = [&](const char* coluna) {
          const QPair<int, int> i = itens.value(QString::fromLatin1(coluna));
          return codigo.mid(i.first - 1, i.second);
        };
        const QString caixa = cortar("NUMERO_CAIXA");
        // A box number may appear in only one code across all manifests, so no box is handed out
        // twice.
        QVERIFY2(!vistas.contains(caixa), qPrintable(caixa));
        vistas.insert(caixa);
        // The number of weight decimals is read from the code when its layout has that field;
        // otherwise it is taken as 2.
        const int decimais = itens.contains(QStringLiteral("NUMERO_DECIMAIS")) ? cortar("NUMERO_DECIMAIS").toInt() : 2;
        // The box must be in stock for a product that has an unshipped item in an order of this
        // same manifest, with the order and manifest in the same company.
        const QVector<QVariantList> estoque = linhas(banco, QStringLiteral(
            "SELECT L.EXPEDIDO, L.PESO, E.CODIGO_EAN, R.SEQUENCIAL_ROMANEIO FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_VEN.PRODUTO_EAN E, "
            "TAVRO_VEN.ITEM_PEDIDO I, TAVRO_VEN.PEDIDO P, TAVRO_VEN.ROMANEIO R WHERE L.NUMERO_CAIXA = '%1' "
            "AND E.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO AND I.EXPEDIDO = 0 "
            "AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
            "AND R.SEQUENCIAL_ROMANEIO = %2 AND R.CODIGO_EMPRESA = P.CODIGO_EMPRESA").arg(caixa).arg(r.romaneio));
        QVERIFY2(!estoque.isEmpty(), qPrintable(codigo));
        QCOMPARE(estoque[0][0].toInt(), 0);
        QCOMPARE(cortar("EAN13"), estoque[0][2].toString());
        // The code carries the weight as an integer scaled by 10 to the power of the decimals. For
        // example, 20.5 with 2 decimals reads as 2050. Both sides are rounded so floating error
        // cannot fail the comparison.
        QCOMPARE(qRound64(cortar("PESO_LIQUIDO").toDouble()), qRound64(estoque[0][1].toDouble() * std::pow(10.0, decimais)));
      }
    }
    // More than 20 codes must have been checked, so the loops above cannot pass vacuously.
    QVERIFY(codigos > 20);
  }

  void linhaDeComando_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("saida");
    QTest::newRow("planta pequena") << QStringList{QStringLiteral("--caixas"), QStringLiteral("50"), QStringLiteral("--romaneios"),
                                                   QStringLiteral("5"), QStringLiteral("--seed"), QStringLiteral("3")}
                                    << 0;
    // Invalid arguments must make the program exit with code 2; linhaDeComando also expects a
    // message on standard error in that case.
    QTest::newRow("tamanho inválido") << QStringList{QStringLiteral("--caixas"), QStringLiteral("muitas")} << 2;
    QTest::newRow("opção desconhecida") << QStringList{QStringLiteral("--pallets"), QStringLiteral("3")} << 2;
  }
  void linhaDeComando() {
    QFETCH(QStringList, argumentos);
    QFETCH(int, saida);
    QTemporaryDir pasta;
    QProcess expedicao;
    // The program path comes from the EXPEDICAO_PROGRAMA macro. The arguments are "db demo", the
    // new file, then the row's options.
    expedicao.start(QStringLiteral(EXPEDICAO_PROGRAMA),
                    QStringList{QStringLiteral("db"), QStringLiteral("demo"), pasta.filePath(QStringLiteral("p.db"))} + argumentos);
    // A run longer than 60 seconds fails the test instead of hanging it.
    QVERIFY(expedicao.waitForFinished(60000));
    QCOMPARE(expedicao.exitCode(), saida);
    const QString texto = QString::fromUtf8(expedicao.readAllStandardOutput());
    if (saida == 0) {
      QVERIFY2(texto.contains(QStringLiteral("SUPERVISOR")), qPrintable(texto));
      // "50 caixas" matches --caixas 50 in the only row expected to exit with 0.
      QVERIFY(texto.contains(QStringLiteral("50 caixas")));
    } else {
      QVERIFY(!QString::fromUtf8(expedicao.readAllStandardError()).isEmpty());
    }
  }
};

QTEST_GUILESS_MAIN(TstDemo)
#include "tst_demo.moc"
