// The ERP's server routines on a small plant: what each does to the rows the module
// reads afterwards, called with the statements the module sends.

#include "db/Error.h"
#include "suporte/Leituras.h"
#include "suporte/PlantaTeste.h"

#include <QtTest>

namespace {

// Two companies; a weight product (sirloin), a unit product (jerky, 48 h of rest after
// production) and a substitute (rump); an order of two items on manifest 1; boxes in
// stock at the head office (one in a room not for sale) and one at the branch.
void plantaPequena(BancoTeste& b) {
  // Rows are listed so that each one refers only to keys inserted above it. Warehouse 11 belongs
  // to company 1 and warehouse 21 to company 2. Address 113 lies in room 3, the one with
  // DISPONIVEL_VENDA 0. Product 1 is sold by weight ('P') with package 1 (0.9) and individual and
  // collective weights 0.02 and 0.05. Product 3 is grouped as the substitute of product 1. Orders
  // 10 and 11 both sit on manifest 1, with items 100 and 101 on order 10 and item 110 on order 11.
  b.executar({
      QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'MATRIZ')"),
      QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL')"),
      QStringLiteral("INSERT INTO TAVRO_PCP.CAMARA (ID_CAMARA, DESCRICAO, DISPONIVEL_VENDA) VALUES (1, 'RESFRIADOS', 1)"),
      QStringLiteral("INSERT INTO TAVRO_PCP.CAMARA (ID_CAMARA, DESCRICAO, DISPONIVEL_VENDA) VALUES (3, 'SEQUESTRO', 0)"),
      QStringLiteral("INSERT INTO TAVRO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (11, 1, 'ESTOQUE')"),
      QStringLiteral("INSERT INTO TAVRO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (21, 2, 'ESTOQUE')"),
      QStringLiteral("INSERT INTO TAVRO_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, DESCRICAO, ID_CAMARA) "
                     "VALUES (111, 11, 'C1', 1)"),
      QStringLiteral("INSERT INTO TAVRO_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, DESCRICAO, ID_CAMARA) "
                     "VALUES (113, 11, 'C3', 3)"),
      QStringLiteral("INSERT INTO TAVRO_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, DESCRICAO, ID_CAMARA) "
                     "VALUES (211, 21, 'C1', 1)"),
      QStringLiteral("INSERT INTO TAVRO_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'CAIXA', 0.9)"),
      QStringLiteral("INSERT INTO TAVRO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (501, 'PICANHA')"),
      QStringLiteral("INSERT INTO TAVRO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (502, 'CHARQUE')"),
      QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, TIPO_UNIDADE_MEDIDA, "
                     "PESO_LIQUIDO, ID_EMBALAGEM, EMBALAGEM_INDIVIDUAL, EMBALAGEM_COLETIVA) "
                     "VALUES (1, 1001, 'PICANHA', 501, 'P', 20, 1, 0.02, 0.05)"),
      QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, TIPO_UNIDADE_MEDIDA, "
                     "HORAS_LIBERACAO_VENDA) VALUES (2, 1002, 'CHARQUE', 502, 'U', 48)"),
      QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA) "
                     "VALUES (3, 1003, 'ALCATRA', 'P')"),
      QStringLiteral("INSERT INTO TAVRO_VEN.GRUPO_PRODUTO (ID_GRUPO_PRODUTO, SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (1, 1, 3)"),
      QStringLiteral("INSERT INTO TAVRO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (5, 'AÇOUGUE')"),
      QStringLiteral("INSERT INTO TAVRO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, NOME_FANTASIA) VALUES (1, 'ANA LIMA', 'ANA')"),
      QStringLiteral("INSERT INTO TAVRO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME) VALUES (2, 'BETO')"),
      QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1)"),
      QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, "
                     "CODIGO_REPRESENTANTE) VALUES (10, 110, 1, 1, 5, 2)"),
      QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, "
                     "CODIGO_REPRESENTANTE) VALUES (11, 111, 1, 1, 5, 1)"),
      QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                     "QUANTIDADE_FATURAR) VALUES (100, 10, 1, 60, 60)"),
      QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                     "QUANTIDADE_FATURAR) VALUES (101, 10, 2, 24, 24)"),
      QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                     "QUANTIDADE_FATURAR) VALUES (110, 11, 1, 40, 40)"),
  });
  // Each chained arg() fills the lowest remaining placeholder, so the eight values go to %1..%8 in
  // order. %2 sits inside quotes because the box number is text. %8 is pasted as SQL text, so the
  // production date is computed from the server's SYSDATE. Validity is always 60 days ahead.
  const QString caixa = QStringLiteral(
      "INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, "
      "ID_ENDERECO_ALMOXARIFADO, PESO, QUANTIDADE, DATA_PRODUCAO, DATA_VALIDADE) VALUES (%1, '%2', %3, %4, %5, %6, %7, %8, SYSDATE + 60)");
  // Stock records 1..6 are the ids that caixasExpedidas reports. CX3 is in address 113, whose room
  // is not for sale. CX4 is product 2 with 12 pieces, produced one hour ago (SYSDATE - 1/24), so
  // it is still inside its 48 h rest. CX5 is in the branch's warehouse 21. CX6 is 25 kg of the
  // substitute, product 3.
  b.executar({caixa.arg(1).arg(QStringLiteral("CX1")).arg(1).arg(11).arg(111).arg(20.1).arg(10).arg(QStringLiteral("SYSDATE - 5")),
              caixa.arg(2).arg(QStringLiteral("CX2")).arg(1).arg(11).arg(111).arg(19.9).arg(10).arg(QStringLiteral("SYSDATE - 4")),
              caixa.arg(3).arg(QStringLiteral("CX3")).arg(1).arg(11).arg(113).arg(21).arg(10).arg(QStringLiteral("SYSDATE - 3")),
              caixa.arg(4).arg(QStringLiteral("CX4")).arg(2).arg(11).arg(111).arg(10).arg(12).arg(QStringLiteral("SYSDATE - 1/24")),
              caixa.arg(5).arg(QStringLiteral("CX5")).arg(1).arg(21).arg(211).arg(20).arg(10).arg(QStringLiteral("SYSDATE - 2")),
              caixa.arg(6).arg(QStringLiteral("CX6")).arg(3).arg(11).arg(111).arg(25).arg(10).arg(QStringLiteral("SYSDATE - 2"))});
}

// A box read as the station writes it: the row and the item update in one block.
void expedir(BancoTeste& b, qint64 item, const QString& caixa, double peso, double quantidade = 1, qint64 produto = 1,
             const QVariant& capote = {}) {
  // The counter lives for the whole run and is never reset when a new plant is built, so row ids
  // only grow, across tests as well as within one.
  static qint64 id = 0;
  // The insert, the item update and the COMMIT run as one block, so a failure in the package call
  // leaves no half-written read (see rotinaQueFalhaDesfazOBloco). :CAIXA is bound to both ID_LOTE
  // and NUMERO_CAIXA. A null capote QVariant binds as NULL. The second argument of
  // ATUALIZA_ITEM_PEDIDO is passed exactly as the station sends it.
  b.database().execSql(QStringLiteral("BEGIN INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, "
                                      "PESO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO, ID_ITEM_PEDIDO_LOTE_CAPOTE, TARA) "
                                      "VALUES (:ID, :ITEM, :CAIXA, :PESO, :CAIXA, :PRODUTO, :QUANTIDADE, SYSDATE, :CAPOTE, 0); "
                                      "TAVRO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(:ITEM, 1); COMMIT; END;"),
                       {{QStringLiteral("ID"), ++id},
                        {QStringLiteral("ITEM"), item},
                        {QStringLiteral("CAIXA"), caixa},
                        {QStringLiteral("PESO"), peso},
                        {QStringLiteral("PRODUTO"), produto},
                        {QStringLiteral("QUANTIDADE"), quantidade},
                        {QStringLiteral("CAPOTE"), capote}});
}

// The reversal of a box: its rows leave the item, the item reopens and is updated.
void estornar(BancoTeste& b, qint64 item, const QString& caixa) {
  // The delete matches on box number and item, so every row of that box on the item goes,
  // including both rows of a box read in two parts. EXPEDIDO is cleared before the update so the
  // item is recomputed as open; here the update takes a single argument.
  b.database().execSql(QStringLiteral("BEGIN DELETE TAVRO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = :CAIXA AND SEQUENCIAL_ITEM_PEDIDO = :ITEM; "
                                      "UPDATE TAVRO_VEN.ITEM_PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM; "
                                      "TAVRO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(:ITEM); COMMIT; END;"),
                       {{QStringLiteral("CAIXA"), caixa}, {QStringLiteral("ITEM"), item}});
}

// Returns the stock records that read as shipped: EXPEDIDO = 1 and a link to a shipped row that
// points back at the same record. A one-sided link does not count. The list is sorted ascending so
// it compares directly with literals such as {1, 2}, and it is empty when nothing matches.
QList<qint64> caixasExpedidas(BancoTeste& b) {
  QList<qint64> ids;
  for (const QVariantList& l : linhas(b, QStringLiteral("SELECT L.ID_LOTE_ENTRADA FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_VEN.ITEM_PEDIDO_LOTE I "
                                                       "WHERE L.EXPEDIDO = 1 AND I.ID_ITEM_PEDIDO_LOTE = L.ID_ITEM_PEDIDO_LOTE "
                                                       "AND I.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA ORDER BY 1"))) {
    ids << l[0].toLongLong();
  }
  return ids;
}

// Runs the action and returns the db::Error message it throws, or an empty string if it returns
// normally. Tests therefore read isEmpty() as "the call succeeded". Exceptions of any other type
// are not caught and end the test.
QString mensagemDe(const std::function<void()>& acao) {
  try {
    acao();
  } catch (const db::Error& e) {
    return e.mensagem();
  }
  return {};
}

}  // namespace

// Most slots build a fresh plant. bloqueioDeProducao, mensagemDeErroLegivel and funcoesDeConsulta
// keep one static plant across their data rows, so those rows may only read.
class TstRotinas : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Reads ("caixa=peso[xquantidade][^capote]") and reversals on one item; the item's
  // shipped units and weight, and which stock records read as shipped.
  void totaisDoItem_data() {
    // Item under test; 101 is the unit product, any other value is shipped as product 1.
    QTest::addColumn<qint64>("item");
    // Each read has the form "caixa=peso[xquantidade][^capote]", parsed in totaisDoItem.
    QTest::addColumn<QStringList>("leituras");
    QTest::addColumn<QStringList>("estornos");
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<double>("peso");
    QTest::addColumn<QList<qint64>>("expedidas");
    // 20.1 + 19.9 = 40.0 kg over two boxes; stock records 1 and 2 read as shipped.
    QTest::newRow("duas caixas") << qint64(100) << QStringList{"CX1=20.1", "CX2=19.9"} << QStringList{} << 2.0 << 40.0
                                 << QList<qint64>{1, 2};
    // After CX1 is reversed, only CX2 remains: 1 box and 19.9 kg, and record 1 is back in stock.
    QTest::newRow("uma estornada volta ao estoque")
        << qint64(100) << QStringList{"CX1=20.1", "CX2=19.9"} << QStringList{"CX1"} << 1.0 << 19.9 << QList<qint64>{2};
    QTest::newRow("todas estornadas") << qint64(100) << QStringList{"CX1=20.1"} << QStringList{"CX1"} << 0.0 << 0.0 << QList<qint64>{};
    // "CX4=10x12" ships 10 kg holding 12 pieces. The unit product counts pieces, so the quantity
    // is 12, not 1.
    QTest::newRow("por unidade conta peças") << qint64(101) << QStringList{"CX4=10x12"} << QStringList{} << 12.0 << 10.0
                                             << QList<qint64>{4};
    // Both rows share one box number, and the second carries ID_ITEM_PEDIDO_LOTE_CAPOTE 1. The
    // weights add up (14.5 + 15.5 = 30) but the box counts once. The number is not in stock, so no
    // record reads as shipped.
    QTest::newRow("capote em duas linhas conta uma peça")
        << qint64(100) << QStringList{"R000000000001011=14.5", "R000000000001011=15.5^1"} << QStringList{} << 1.0 << 30.0
        << QList<qint64>{};
    // CX5 is in company 2's warehouse while the order belongs to company 1, so it counts on the
    // item while its stock record stays unshipped.
    QTest::newRow("caixa de outra empresa não sai do estoque") << qint64(100) << QStringList{"CX5=20"} << QStringList{} << 1.0
                                                               << 20.0 << QList<qint64>{};
    // A box missing from stock still adds to the item's totals.
    QTest::newRow("caixa fora do estoque") << qint64(100) << QStringList{"99999=18"} << QStringList{} << 1.0 << 18.0
                                           << QList<qint64>{};
  }
  void totaisDoItem() {
    QFETCH(qint64, item);
    QFETCH(QStringList, leituras);
    QFETCH(QStringList, estornos);
    QFETCH(double, quantidade);
    QFETCH(double, peso);
    QFETCH(QList<qint64>, expedidas);
    // A fresh plant per data row, so the static row ids in expedir are the only state carried
    // between rows.
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    for (const QString& l : leituras) {
      // Group 1 is the box, 2 the weight, 3 the optional piece count after 'x', 4 the optional
      // capote after '^'. For example, "CX4=10x12" gives CX4, 10, 12 and no capote. The pattern is
      // static so it is compiled once.
      static const QRegularExpression forma(QStringLiteral(R"(^(\w+)=([\d.]+)(?:x(\d+))?(?:\^(\d+))?$)"));
      const QRegularExpressionMatch m = forma.match(l);
      QVERIFY(m.hasMatch());
      // An absent group 4 gives a null QVariant, which expedir binds as NULL.
      const QVariant capote = m.captured(4).isEmpty() ? QVariant() : QVariant(m.captured(4).toLongLong());
      // The quantity defaults to 1 when no 'x' part is given. Item 101 holds product 2; every
      // other item here holds product 1.
      expedir(*b, item, m.captured(1), m.captured(2).toDouble(), m.captured(3).isEmpty() ? 1 : m.captured(3).toDouble(),
              item == 101 ? 2 : 1, capote);
    }
    // All reversals run after all reads, matching the order of the data columns.
    for (const QString& e : estornos) estornar(*b, item, e);
    const QVector<QVariantList> totais = linhas(*b, QStringLiteral("SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO FROM TAVRO_VEN.ITEM_PEDIDO "
                                                                  "WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                                                   {{QStringLiteral("ITEM"), item}});
    QCOMPARE(totais[0][0].toDouble(), quantidade);
    // Weights are compared in grams after rounding, so 19.9 stored as binary floating point still
    // equals 19900.
    QCOMPARE(qRound64(totais[0][1].toDouble() * 1000), qRound64(peso * 1000));
    QCOMPARE(caixasExpedidas(*b), expedidas);
    // A box put back in stock holds no link to a shipped row.
    QCOMPARE(valor(*b, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.LOTE_ENTRADA WHERE EXPEDIDO = 0 AND ID_ITEM_PEDIDO_LOTE IS NOT NULL"))
                 .toInt(),
             0);
  }

  // In a triangular export the boxes came from a third party for this order and may lie
  // in the branch's warehouse; the mark serves the next update only.
  void recepcaoTriangular() {
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    // Reception 1 belongs to company 2, has type 'X' and is tied to order 10. Its item 7 names
    // CX5, and CX5's stock record is linked back to item 7.
    b->executar({QStringLiteral("INSERT INTO TAVRO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
                                "SEQUENCIAL_PEDIDO_EXPORT_LOCAL) VALUES (1, 2, 'X', 10)"),
                 QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, NUMERO_CAIXA, "
                                "SEQUENCIAL_PRODUTO) VALUES (7, 1, 'CX5', 1)"),
                 QStringLiteral("UPDATE TAVRO_PCP.LOTE_ENTRADA SET ID_ITEM_RECEPCAO_PRODUTO = 7 WHERE NUMERO_CAIXA = 'CX5'")});
    // This first read runs without the mark, so CX5 behaves like any branch box and stays in
    // stock.
    expedir(*b, 100, QStringLiteral("CX5"), 20);
    QCOMPARE(caixasExpedidas(*b), QList<qint64>{});
    // The mark and the update run in one block; the mark covers only this update of item 100.
    b->executar({QStringLiteral("BEGIN TAVRO_VEN.pkg_item_pedido_lote.set_recepcao_triangular(1); "
                                "TAVRO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(100); END;")});
    // Under the mark the branch's record 5 now reads as shipped.
    QCOMPARE(caixasExpedidas(*b), QList<qint64>{5});
    // The shipped row keeps the reception item 7 that the stock record pointed at.
    QCOMPARE(valor(*b, QStringLiteral("SELECT ID_ITEM_RECEPCAO_PRODUTO FROM TAVRO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'CX5'")).toInt(), 7);
    // Reversed, and shipped again without the mark: the branch's box stays in stock.
    estornar(*b, 100, QStringLiteral("CX5"));
    expedir(*b, 100, QStringLiteral("CX5"), 20);
    QCOMPARE(caixasExpedidas(*b), QList<qint64>{});
  }

  // A routine that fails undoes the whole block that called it, and its message reaches
  // the caller.
  void rotinaQueFalhaDesfazOBloco() {
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    // The block flags item 100 and then updates item 999, which does not exist. The error stops
    // the block before its COMMIT.
    const QString mensagem = mensagemDe([&] {
      b->executar({QStringLiteral("BEGIN UPDATE TAVRO_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 100; "
                                  "TAVRO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(999); COMMIT; END;")});
    });
    // QVERIFY2 prints the message received, so a changed wording shows in the test log.
    QVERIFY2(mensagem.contains(QStringLiteral("Item de pedido 999 não encontrado")), qPrintable(mensagem));
    // Item 100 is still open: the update that ran before the failing call inside the block was
    // undone too.
    QCOMPARE(valor(*b, QStringLiteral("SELECT EXPEDIDO FROM TAVRO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 100")).toInt(), 0);
    // Inside the caller's transaction only the block is undone.
    b->database().startTransaction();
    // This change is made in the caller's transaction, outside any block.
    b->executar({QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 101")});
    // Pallet 42 is not in the plant, so the routine fails. This block has no COMMIT of its own.
    QVERIFY(!mensagemDe([&] {
               b->executar({QStringLiteral("BEGIN UPDATE TAVRO_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 100; "
                                           "TAVRO_PCP.PKG_PALLET.DESMONTAR_PALLET(42, 1); END;")});
             }).isEmpty());
    // The commit keeps item 101's change; item 100's change went with the failed block.
    b->database().commit();
    QCOMPARE(linhas(*b, QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, EXPEDIDO FROM TAVRO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO "
                                      "IN (100, 101) ORDER BY 1")),
             (QVector<QVariantList>{{qlonglong(100), qlonglong(0)}, {qlonglong(101), qlonglong(1)}}));
  }

  // The session's company is the package's per connection.
  void empresaDaSessao() {
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    // A second connection to the same plant, used to show that the value is held per connection.
    auto outra = b->outraSessao();
    const QString setEmpresa = QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;");
    const QString empresa = QStringLiteral("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual");
    // The main session binds in lower case; the other session below binds in upper case with a
    // text value, and both read back their number.
    b->database().execSql(setEmpresa, {{QStringLiteral("empresa"), 2}});
    QCOMPARE(valor(*b, empresa).toInt(), 2);
    // The other connection has not set a company, so it reads null even after the main session set
    // 2.
    QVERIFY(outra->valor(empresa).isNull());
    outra->executar(setEmpresa, {{QStringLiteral("EMPRESA"), QStringLiteral("1")}});
    QCOMPARE(outra->valor(empresa).toInt(), 1);
    // The getter can also be used in a WHERE clause; company 2 is 'FILIAL'.
    QCOMPARE(valor(*b, QStringLiteral("SELECT RAZAO_SOCIAL FROM TAVRO_FIS.EMPRESA WHERE CODIGO_EMPRESA = TAVRO.PKG_TAVRO.GET_EMPRESA")).toString(),
             QStringLiteral("FILIAL"));
  }

  // What the connected user may do and see.
  void permissoesDoUsuario_data() {
    QTest::addColumn<QString>("usuario");
    // The three flags in the order insert, update, delete, as the query reads them.
    QTest::addColumn<QVariantList>("flags");
    QTest::addColumn<QList<int>>("empresas");
    // A user with no USUARIO row reads all flags as 0 and sees both companies.
    QTest::newRow("sem cadastro") << QStringLiteral("VISITANTE") << QVariantList{0, 0, 0} << QList<int>{1, 2};
    // EXPEDIDOR2 has a USUARIO_EMPRESA row only for company 2, so only company 2 passes
    // PERMISSAO_EMPRESA.
    QTest::newRow("só altera, na filial") << QStringLiteral("EXPEDIDOR2") << QVariantList{1, 0, 1} << QList<int>{2};
    // SUPERVISOR is registered with no USUARIO_EMPRESA rows and still sees both companies, so the
    // company filter only narrows when such rows exist.
    QTest::newRow("supervisor") << QStringLiteral("SUPERVISOR") << QVariantList{0, 0, 0} << QList<int>{1, 2};
  }
  void permissoesDoUsuario() {
    QFETCH(QString, usuario);
    QFETCH(QVariantList, flags);
    QFETCH(QList<int>, empresas);
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    b->executar({QStringLiteral("INSERT INTO TAVRO.USUARIO (USERNAME, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES ('EXPEDIDOR2', 1, 0, 1)"),
                 QStringLiteral("INSERT INTO TAVRO.USUARIO (USERNAME, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES ('SUPERVISOR', 0, 0, 0)"),
                 QStringLiteral("INSERT INTO TAVRO.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('EXPEDIDOR2', 2)")});
    // The session connects as the row's user, so the package reads that user's rows.
    auto sessao = b->outraSessao(usuario);
    // NVL turns an unset flag into 0, which is what the "sem cadastro" row relies on.
    const QVector<QVariantList> r = sessao->consultar(QStringLiteral(
        "SELECT NVL(tavro.pkg_tavro.get_NO_INSERT,0) NO_INSERT, NVL(tavro.pkg_tavro.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(tavro.pkg_tavro.get_NO_DELETE,0) NO_DELETE from DUAL"));
    QCOMPARE(r[0].size(), 3);
    for (int k = 0; k < 3; ++k) QCOMPARE(r[0][k].toInt(), flags[k].toInt());
    QList<int> visiveis;
    // A company is visible when PERMISSAO_EMPRESA returns 1 for it, sorted so the list compares
    // with the expected one.
    for (const QVariantList& l : sessao->consultar(QStringLiteral("select codigo_empresa from tavro_fis.empresa "
                                                                  "where TAVRO.PERMISSAO_EMPRESA( empresa.codigo_empresa) = 1 order by 1"))) {
      visiveis << l[0].toInt();
    }
    QCOMPARE(visiveis, empresas);
  }

  void mensagemDeErroLegivel_data() {
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QString>("mensagem");
    // A package error keeps only its text; the ORA-20001 prefix is dropped.
    QTest::newRow("erro de pacote") << QStringLiteral("ORA-20001: Pallet 7 já foi desmontado.") << QStringLiteral("Pallet 7 já foi desmontado.");
    // The owner, table and column in the parentheses are read into the message.
    QTest::newRow("chave repetida") << QStringLiteral("ORA-00001: restrição exclusiva (TAVRO_VEN.PRODUTO.CODIGO_PRODUTO) violada")
                                    << QStringLiteral("Registro já cadastrado: já existe um registro com este valor de CODIGO_PRODUTO em "
                                                      "TAVRO_VEN.PRODUTO.");
    // The quoted owner, table and column lose their quotes in the message.
    QTest::newRow("campo obrigatório") << QStringLiteral("ORA-01400: não é possível inserir NULL em (\"TAVRO_PCP\".\"PARALISACAO\".\"ID_MOTIVO_PARALISACAO\")")
                                       << QStringLiteral("O campo ID_MOTIVO_PARALISACAO de TAVRO_PCP.PARALISACAO deve ser informado.");
    // The same text is expected for this code and for 02292 in the multi-line row below.
    QTest::newRow("referência") << QStringLiteral("ORA-02291: restrição de integridade violada - chave mãe não localizada")
                                << QStringLiteral("Operação não permitida: o registro se refere a um cadastro inexistente ou ainda é "
                                                  "usado por outros registros.");
    QTest::newRow("login") << QStringLiteral("ORA-01017: nome do usuário/senha inválido; logon negado")
                           << QStringLiteral("Usuário ou senha inválidos.");
    QTest::newRow("ocupado") << QStringLiteral("ORA-00054: recurso ocupado: outra estação está gravando nesta planta.") << QStringLiteral(
                                    "Outra estação está gravando nesta planta. Aguarde alguns instantes e tente novamente.");
    // Text without a known code comes back unchanged.
    QTest::newRow("desconhecido passa como veio") << QStringLiteral("Falha qualquer") << QStringLiteral("Falha qualquer");
    // Each line is translated on its own and the lines are joined again with "\n".
    QTest::newRow("várias linhas") << QStringLiteral("ORA-20001: Romaneio 9 não encontrado.\nORA-02292: restrição de integridade violada - registro filho localizado")
                                   << QStringLiteral("Romaneio 9 não encontrado.\nOperação não permitida: o registro se refere a um "
                                                     "cadastro inexistente ou ainda é usado por outros registros.");
  }
  // One plant is shared by every row and built on the first one. It is not filled, since
  // translation reads no rows.
  void mensagemDeErroLegivel() {
    QFETCH(QString, erro);
    static auto b = std::make_unique<PlantaTeste>();
    // The placeholder is named "1", so the bind map uses the key "1" for :1.
    QTEST(valor(*b, QStringLiteral("select tavro.pkg_erro.mensagem_erro(:1) mensagem from dual"), {{QStringLiteral("1"), erro}}).toString(),
          "mensagem");
  }

  // The engine's own refusal goes through the same translation.
  void mensagemDeUmaRecusaDeVerdade() {
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    // The plant has no motive 9, so the engine itself refuses the row; the block's COMMIT is never
    // reached.
    const QString erro = mensagemDe([&] {
      b->executar({QStringLiteral("BEGIN INSERT /*PRG #5127*/ INTO TAVRO_PCP.PARALISACAO ( ID_PARALISACAO , ID_MOTIVO_PARALISACAO , "
                                  "SEQUENCIAL_ROMANEIO , DATA_INICIAL , USUARIO ) VALUES ( TAVRO_PCP.SQ_PARALISACAO.NEXTVAL , 9 , 1 , "
                                  "SYSDATE , USER ); COMMIT; END;")});
    });
    QVERIFY(!erro.isEmpty());
    // The caught message is fed back through the translation, which must give the referential
    // text.
    QVERIFY(valor(*b, QStringLiteral("select tavro.pkg_erro.mensagem_erro(:1) mensagem from dual"), {{QStringLiteral("1"), erro}})
                .toString()
                .startsWith(QStringLiteral("Operação não permitida")));
  }

  // 0 free, 1 in a room not for sale, 2 the product's rest time has not passed; a box
  // that is not in the company's stock is free (the station's other checks speak of it).
  void bloqueioDeProducao_data() {
    QTest::addColumn<int>("empresa");
    QTest::addColumn<int>("material");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<int>("esperado");
    // CX1 is in a room for sale, and product 1 has no rest time.
    QTest::newRow("livre") << 1 << 501 << QStringLiteral("CX1") << 0;
    // CX3 is in address 113, whose room is not for sale, so the result is 1.
    QTest::newRow("câmara não disponível para venda") << 1 << 501 << QStringLiteral("CX3") << 1;
    // CX4 was produced one hour ago and product 2 needs 48 h, so the result is 2. The query takes
    // the material code (502), not the product's sequence.
    QTest::newRow("antes do tempo de liberação") << 1 << 502 << QStringLiteral("CX4") << 2;
    // CX5 is in company 2's stock, so for company 1 it reads as free.
    QTest::newRow("caixa de outra empresa") << 1 << 501 << QStringLiteral("CX5") << 0;
    QTest::newRow("caixa desconhecida") << 1 << 501 << QStringLiteral("NADA") << 0;
  }
  // The plant is built once by the lambda and shared by every row; no row writes to it.
  void bloqueioDeProducao() {
    QFETCH(int, empresa);
    QFETCH(int, material);
    QFETCH(QString, caixa);
    static std::unique_ptr<PlantaTeste> b = [] {
      auto novo = std::make_unique<PlantaTeste>();
      plantaPequena(*novo);
      return novo;
    }();
    QTEST(valor(*b, QStringLiteral("SELECT TAVRO_MAT.PKG_SALDO_ESTOQUE.VALIDA_BLOQUEIO_PRODUCAO(:P_CODIGO_EMPRESA, :P_CODIGO_MATERIAL, "
                                  ":P_NUMERO_CAIXA) BLOQUEIO FROM DUAL"),
                   {{QStringLiteral("P_CODIGO_EMPRESA"), empresa},
                    {QStringLiteral("P_CODIGO_MATERIAL"), material},
                    {QStringLiteral("P_NUMERO_CAIXA"), caixa}})
              .toInt(),
          "esperado");
  }

  // The rest time is measured on the server's clock.
  void bloqueioDeProducaoPassaComORelogio() {
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    const QString sql = QStringLiteral("SELECT TAVRO_MAT.PKG_SALDO_ESTOQUE.VALIDA_BLOQUEIO_PRODUCAO(1, 502, 'CX4') FROM DUAL");
    // One hour after production the 48 h rest still holds, so the result is 2.
    QCOMPARE(valor(*b, sql).toInt(), 2);
    // 172800 seconds is 48 h. After this setting the same box reads as free, so the check follows
    // this server setting and not the client's time.
    b->executar({QStringLiteral("ALTER SYSTEM SET ERP_RELOGIO = 172800")});
    QCOMPARE(valor(*b, sql).toInt(), 0);
  }

  // Campaign boxes go to key list 97, oldest first, up to what the campaign still holds.
  void etiquetasDeCampanhaFifo() {
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    // Campaign 1 runs until 10 days ahead and covers product 1 boxes produced from 30 days ago
    // through today, holding 2. Key 97 is preloaded with a row whose CARACTER is null.
    b->executar({QStringLiteral("INSERT INTO TAVRO_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, TIPO, DATA_VIGENCIA_FINAL) "
                                "VALUES (1, 1, 'NATAL', 'P', TRUNC(SYSDATE) + 10)"),
                 QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_CAMPANHA_FIFO (ID_ITEM_CAMPANHA_FIFO, ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, "
                                "DATA_INICIAL, DATA_FINAL, QUANTIDADE_DISPONIVEL) VALUES (1, 1, 1, TRUNC(SYSDATE) - 30, TRUNC(SYSDATE), 2)"),
                 QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (97, 999)")});
    const QString fifo = QStringLiteral("BEGIN tavro_pcp.pkg_lote_entrada.etiquetas_campanha_fifo(:EMPRESA, :PRODUTO, :CAMPANHA); END;");
    // Ordered by NUMERO, so the list shows the order in which the routine wrote the boxes.
    const QString lista = QStringLiteral("SELECT CARACTER FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 97 ORDER BY NUMERO");
    auto caixas = [&] {
      QStringList l;
      for (const QVariantList& r : linhas(*b, lista)) l << r[0].toString();
      return l;
    };
    // Campaign 0 gives CX1 (5 days old) and CX2 (4 days old): the two oldest product 1 boxes, as
    // many as the campaign holds. The preloaded row 999 is gone, or it would have added an empty
    // entry.
    b->database().execSql(fifo, {{QStringLiteral("EMPRESA"), 1}, {QStringLiteral("PRODUTO"), 1}, {QStringLiteral("CAMPANHA"), 0}});
    QCOMPARE(caixas(), (QStringList{QStringLiteral("CX1"), QStringLiteral("CX2")}));
    // Another campaign's list is not this one; a box shipped to the campaign frees a place.
    b->database().execSql(fifo, {{QStringLiteral("EMPRESA"), 1}, {QStringLiteral("PRODUTO"), 1}, {QStringLiteral("CAMPANHA"), 2}});
    QCOMPARE(caixas(), QStringList{});
    // Tying item 100 to campaign 1 makes the next shipped box count against that campaign.
    b->executar({QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO SET ID_CAMPANHA_FIFO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 100")});
    expedir(*b, 100, QStringLiteral("CX1"), 20.1);
    // With CX1 shipped, one place remains, and the next oldest box still in stock is CX2.
    b->database().execSql(fifo, {{QStringLiteral("EMPRESA"), 1}, {QStringLiteral("PRODUTO"), 1}, {QStringLiteral("CAMPANHA"), 1}});
    QCOMPARE(caixas(), QStringList{QStringLiteral("CX2")});
    // A campaign that ended holds nothing back.
    b->executar({QStringLiteral("UPDATE TAVRO_VEN.CAMPANHA_FIFO SET DATA_VIGENCIA_FINAL = TRUNC(SYSDATE) - 1")});
    b->database().execSql(fifo, {{QStringLiteral("EMPRESA"), 1}, {QStringLiteral("PRODUTO"), 1}, {QStringLiteral("CAMPANHA"), 0}});
    QCOMPARE(caixas(), QStringList{});
  }

  void movimentoDeEstoque() {
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    // Only the in/out letter is bound; the other arguments are fixed so that one call can be
    // repeated with a different letter.
    const QString incluir = QStringLiteral("BEGIN tavro_pcp.pkg_lote_entrada.incluir_conta_corrente(SYSDATE, 'PED', 1, 20.1, 1, 3, "
                                           "'CX1', 1, NULL, 10, 11, :ES); END;");
    // 'E' writes one stock movement for CX1 with the weight 20.1 and quantity 10 passed in the
    // call.
    b->database().execSql(incluir, {{QStringLiteral("ES"), QStringLiteral("E")}});
    QCOMPARE(linhas(*b, QStringLiteral("SELECT NUMERO_CAIXA, ENTRADA_SAIDA, PESO, QUANTIDADE FROM TAVRO_PCP.CONTA_CORRENTE_ESTOQUE")),
             (QVector<QVariantList>{{QStringLiteral("CX1"), QStringLiteral("E"), 20.1, qlonglong(10)}}));
    // Any letter other than E or S is refused with a message naming both.
    QVERIFY(mensagemDe([&] { b->database().execSql(incluir, {{QStringLiteral("ES"), QStringLiteral("X")}}); })
                .contains(QStringLiteral("entrada (E) ou saída (S)")));
  }

  void desmontarPallet() {
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    // Pallet 7 holds stock records 1 and 2.
    b->executar({QStringLiteral("INSERT INTO TAVRO_PCP.PALLET (ID_PALLET, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO) VALUES (7, 1, 1)"),
                 QStringLiteral("UPDATE TAVRO_PCP.LOTE_ENTRADA SET ID_PALLET = 7 WHERE ID_LOTE_ENTRADA IN (1, 2)")});
    const QString desmontar = QStringLiteral("BEGIN TAVRO_PCP.PKG_PALLET.DESMONTAR_PALLET(:ID_PALLET,1); COMMIT; END;");
    b->database().execSql(desmontar, {{QStringLiteral("ID_PALLET"), 7}});
    // After unassembly, no box points at pallet 7 any more.
    QCOMPARE(valor(*b, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.LOTE_ENTRADA WHERE ID_PALLET = 7")).toInt(), 0);
    // Each released box gets one log row with operation 3.
    QCOMPARE(linhas(*b, QStringLiteral("SELECT ID_LOTE_ENTRADA, OPERACAO FROM TAVRO_PCP.PALLET_LOG ORDER BY 1")),
             (QVector<QVariantList>{{qlonglong(1), qlonglong(3)}, {qlonglong(2), qlonglong(3)}}));
    QVERIFY(!valor(*b, QStringLiteral("SELECT DATA_DESMONTAGEM FROM TAVRO_PCP.PALLET")).isNull());
    // A second unassembly of the same pallet is refused.
    QVERIFY(mensagemDe([&] { b->database().execSql(desmontar, {{QStringLiteral("ID_PALLET"), 7}}); }).contains(QStringLiteral("já foi desmontado")));
    // Pallet 8 does not exist, so the call fails with "não cadastrado".
    QVERIFY(mensagemDe([&] { b->database().execSql(desmontar, {{QStringLiteral("ID_PALLET"), 8}}); }).contains(QStringLiteral("não cadastrado")));
  }

  void quarteioAutomatico() {
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    // The operator session's user name is what the reversal records as USUARIO_ESTORNO.
    auto operador = b->outraSessao(QStringLiteral("EXPEDIDOR1"));
    const QString gerar = QStringLiteral("BEGIN TAVRO_PCP.PKG_QUARTEIO.gerar_quarteio_automatico(1234567890123, 1, 3, 1); END;");
    // Generating band 1 twice still leaves one row for it in the table read below, so a repeat
    // adds no duplicate.
    operador->executar(gerar);
    operador->executar(gerar);
    operador->executar(QStringLiteral("BEGIN TAVRO_PCP.PKG_QUARTEIO.gerar_quarteio_automatico(1234567890123, 2, 3, 1); END;"));
    // Only band 1 is reversed; band 2 stays without a reversal user or date.
    operador->executar(QStringLiteral("BEGIN TAVRO_PCP.PKG_QUARTEIO.estornar_quarteio_automatico(1234567890123, 1); END;"));
    // NVL2 reduces the reversal date to 1 or 0, so the comparison does not depend on the clock.
    QCOMPARE(linhas(*b, QStringLiteral("SELECT BANDA, TIPO_PECA, ORIGEM, USUARIO_ESTORNO, NVL2(DATA_ESTORNO, 1, 0) FROM TAVRO_PCP.QUARTEIO "
                                      "ORDER BY BANDA")),
             (QVector<QVariantList>{{qlonglong(1), qlonglong(3), QStringLiteral("A"), QStringLiteral("EXPEDIDOR1"), qlonglong(1)},
                                    {qlonglong(2), qlonglong(3), QStringLiteral("A"), QVariant(), qlonglong(0)}}));
  }

  void portaSerialDaBalanca() {
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    b->executar({QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO) VALUES (1, 1, 'DOCA1')"),
                 QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, PORTA) "
                                "VALUES (3, 1, 'COM1')")});
    const QString setar = QStringLiteral("BEGIN tavro_pcp.pkg_parametro_balanca_item.setar_porta_serial_balanca(:p_id_parametro_balanca_item, "
                                         ":p_porta); END;");
    // "com4" is stored as "COM4": the routine writes the port in upper case.
    b->database().execSql(setar, {{QStringLiteral("p_id_parametro_balanca_item"), 3}, {QStringLiteral("p_porta"), QStringLiteral("com4")}});
    QCOMPARE(valor(*b, QStringLiteral("SELECT PORTA FROM TAVRO_PCP.PARAMETRO_BALANCA_ITEM")).toString(), QStringLiteral("COM4"));
    // Item 9 does not exist, so the call raises an error instead of doing nothing.
    QVERIFY(!mensagemDe([&] {
               b->database().execSql(setar, {{QStringLiteral("p_id_parametro_balanca_item"), 9}, {QStringLiteral("p_porta"), QStringLiteral("COM2")}});
             }).isEmpty());
  }

  // The manifest list counts a manifest as closed when no item of its orders is open.
  void encerrarEDesfazerExpedicao() {
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    // sum(distinct 1) is 1 when at least one item of the manifest's orders is open and NULL when
    // none is, and NVL turns that NULL into 0. With three open items it is still 1, not 3.
    const QString pendente = QStringLiteral("select nvl(sum(distinct 1),0) romaneio_pendente from tavro_ven.item_pedido i, tavro_ven.pedido p "
                                            "where i.sequencial_pedido = p.sequencial_pedido and i.expedido = 0 "
                                            "and p.sequencial_romaneio = :pSeq_Romaneio");
    const QVariantMap romaneio{{QStringLiteral("pSeq_Romaneio"), 1}};
    // Before closing, all three items of manifest 1 are open.
    QCOMPARE(valor(*b, pendente, romaneio).toInt(), 1);
    // Closing marks the items, so no open item remains.
    b->database().execSql(QStringLiteral("BEGIN TAVRO_VEN.PKG_ROMANEIO.ENCERRAR_EXPEDICAO_ROMANEIO(:SEQUENCIAL_ROMANEIO); END;"),
                          {{QStringLiteral("SEQUENCIAL_ROMANEIO"), 1}});
    QCOMPARE(valor(*b, pendente, romaneio).toInt(), 0);
    // Undoing closes its own transaction with COMMIT.
    const QString desfaz = QStringLiteral("BEGIN TAVRO_VEN.PKG_ROMANEIO.DESFAZ_ENCERR_EXPED_ROMANEIO(:P_SEQUENCIAL_ROMANEIO); COMMIT; END;");
    b->database().execSql(desfaz, {{QStringLiteral("P_SEQUENCIAL_ROMANEIO"), 1}});
    QCOMPARE(valor(*b, pendente, romaneio).toInt(), 1);
    // An item an operator closed before the manifest's closing stays closed when it is undone.
    b->executar({QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 101")});
    // Closing again while item 101 is already closed by hand.
    b->database().execSql(QStringLiteral("BEGIN TAVRO_VEN.PKG_ROMANEIO.ENCERRAR_EXPEDICAO_ROMANEIO(:SEQUENCIAL_ROMANEIO); END;"),
                          {{QStringLiteral("SEQUENCIAL_ROMANEIO"), 1}});
    b->database().execSql(desfaz, {{QStringLiteral("P_SEQUENCIAL_ROMANEIO"), 1}});
    // Undoing reopens items 100 and 110 but leaves 101 closed.
    QCOMPARE(linhas(*b, QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, EXPEDIDO FROM TAVRO_VEN.ITEM_PEDIDO ORDER BY 1")),
             (QVector<QVariantList>{{qlonglong(100), qlonglong(0)}, {qlonglong(101), qlonglong(1)}, {qlonglong(110), qlonglong(0)}}));
    // With order 11 invoiced ('F'), undoing the manifest's closing is refused.
    b->executar({QStringLiteral("UPDATE TAVRO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 11")});
    QVERIFY(mensagemDe([&] { b->database().execSql(desfaz, {{QStringLiteral("P_SEQUENCIAL_ROMANEIO"), 1}}); })
                .contains(QStringLiteral("já foi faturado")));
    // A manifest that does not exist is refused by number.
    QVERIFY(mensagemDe([&] { b->database().execSql(desfaz, {{QStringLiteral("P_SEQUENCIAL_ROMANEIO"), 77}}); })
                .contains(QStringLiteral("Romaneio 77 não encontrado")));
  }

  // A substitute shipped for an item is invoiced as itself when the load closes, and
  // goes back under the item when the closing is undone.
  void pedidoSimilar() {
    auto b = std::make_unique<PlantaTeste>();
    plantaPequena(*b);
    expedir(*b, 100, QStringLiteral("CX1"), 20.1);
    // CX6 carries 25 kg of product 3, the substitute, read under item 100.
    expedir(*b, 100, QStringLiteral("CX6"), 25, 1, 3);
    // Item 101 (product 2) is left out. Original items come first (no origin reads as 0), followed
    // by the rows split off from them.
    const auto itens = [&] {
      return linhas(*b, QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, QUANTIDADE_PESO, ROTULO, "
                                      "SEQUENCIAL_ITEM_PEDIDO_ORIGEM FROM TAVRO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10 "
                                      "AND SEQUENCIAL_PRODUTO <> 2 "
                                      "ORDER BY NVL(SEQUENCIAL_ITEM_PEDIDO_ORIGEM, 0), SEQUENCIAL_ITEM_PEDIDO"));
    };
    // Snapshot taken before settling, which the undo must restore exactly.
    const QVector<QVariantList> antes = itens();
    b->database().execSql(QStringLiteral("BEGIN tavro_ven.pkg_item_pedido_lote.ATUALIZA_PEDIDO_SIMILAR(:SEQUENCIAL_PEDIDO); COMMIT; END;"),
                          {{QStringLiteral("SEQUENCIAL_PEDIDO"), 10}});
    const QVector<QVariantList> depois = itens();
    // Settling adds one row beside item 100, which makes two rows.
    QCOMPARE(depois.size(), 2);
    QCOMPARE(depois[0][2].toDouble(), 35.0);  // 60 to invoice less the 25 kg of rump
    // Item 100 keeps only CX1's 20.1 kg; the substitute's weight moved to the new row.
    QCOMPARE(depois[0][3].toDouble(), 20.1);
    // The new row has product 3, its own 25 kg to invoice and weigh, the label SIMILAR, and item
    // 100 as its origin.
    QCOMPARE(depois[1][0].toInt(), 3);
    QCOMPARE(depois[1][2].toDouble(), 25.0);
    QCOMPARE(depois[1][3].toDouble(), 25.0);
    QCOMPARE(depois[1][4].toString(), QStringLiteral("SIMILAR"));
    QCOMPARE(depois[1][5].toInt(), 100);
    // Settling twice changes nothing more.
    b->database().execSql(QStringLiteral("BEGIN tavro_ven.pkg_item_pedido_lote.ATUALIZA_PEDIDO_SIMILAR(10); END;"));
    QCOMPARE(itens(), depois);
    b->database().execSql(QStringLiteral("BEGIN tavro_ven.pkg_item_pedido_lote.DESFAZER_PEDIDO_SIMILAR(:SEQUENCIAL_PEDIDO); COMMIT; END;"),
                          {{QStringLiteral("SEQUENCIAL_PEDIDO"), 10}});
    // Undoing removes the split row and restores item 100's quantity to invoice and its weight.
    QCOMPARE(itens(), antes);
  }

  // The session's pending accounting inconsistencies: written once, forgotten on reset.
  void inconsistenciasContabeis() {
    // No plant is loaded; the routines here touch only the inconsistency table.
    auto b = std::make_unique<PlantaTeste>();
    auto outra = b->outraSessao();
    const QString adiciona = QStringLiteral("BEGIN TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA(1, :CHAVE, 'NFS', '123', "
                                            "'CONTA SEM CENTRO DE CUSTO'); END;");
    // Entries are kept in the session until they are written; only the key varies between calls.
    b->database().execSql(adiciona, {{QStringLiteral("CHAVE"), QStringLiteral("A")}});
    b->database().execSql(adiciona, {{QStringLiteral("CHAVE"), QStringLiteral("B")}});
    outra->executar(adiciona, {{QStringLiteral("CHAVE"), QStringLiteral("OUTRA SESSAO")}});
    const QString grava = QStringLiteral("BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    // Writing twice in one call still leaves A and B once each, and the other session's entry is
    // absent.
    b->executar({grava, grava});
    QCOMPARE(linhas(*b, QStringLiteral("SELECT CHAVE FROM TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO ORDER BY CHAVE")),
             (QVector<QVariantList>{{QStringLiteral("A")}, {QStringLiteral("B")}}));
    // The other session drops its pending entry and empties the table before writing.
    outra->executar(QStringLiteral("BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                                   "DELETE TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    outra->executar(QStringLiteral("BEGIN TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"));
    // Nothing is written, because the reset dropped "OUTRA SESSAO" before the write.
    QCOMPARE(valor(*b, QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt(), 0);
  }

  // Functions read in queries, on one small plant.
  void funcoesDeConsulta_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("esperado");
    const auto nulo = QVariant();
    // Product 1 with 10 pieces and one box: 0.9 box + 0.05 collective + 10 × 0.02 individual =
    // 1.15.
    QTest::newRow("tara da caixa por peças") << QStringLiteral("SELECT TAVRO_VEN.peso_bruto_produto(1, 0, 10, 1) FROM DUAL") << QVariant(1.15);
    // Without the box count the result is the same as for one box.
    QTest::newRow("tara sem número de caixas") << QStringLiteral("SELECT TAVRO_VEN.peso_bruto_produto(1, 0, 10) FROM DUAL") << QVariant(1.15);
    // 40 net + 20 × 0.02 + 2 × (0.9 + 0.05) = 40 + 0.4 + 1.9 = 42.3.
    QTest::newRow("peso bruto de duas caixas") << QStringLiteral("SELECT TAVRO_VEN.peso_bruto_produto(1, 40, 20, 2) FROM DUAL") << QVariant(42.3);
    // Product 3 has no package, so the gross weight equals the 25 net.
    QTest::newRow("produto sem embalagens") << QStringLiteral("SELECT TAVRO_VEN.peso_bruto_produto(3, 25, 4) FROM DUAL") << QVariant(25.0);
    QTest::newRow("produto desconhecido") << QStringLiteral("SELECT TAVRO_VEN.peso_bruto_produto(99, 0, 1) FROM DUAL") << nulo;
    // Product 2 has product 1 as a component in warehouse 11, which belongs to company 1.
    QTest::newRow("componente") << QStringLiteral("SELECT TAVRO_VEN.PKG_PRODUTO.PPL_COMPOSICAO(1, 2, 1) FROM DUAL") << QVariant(1);
    // Product 3 substitutes product 1 through group 1, so it also counts as a component.
    QTest::newRow("substituto de componente") << QStringLiteral("SELECT TAVRO_VEN.PKG_PRODUTO.PPL_COMPOSICAO(1, 2, 3) FROM DUAL") << QVariant(1);
    // Product 1 has no composition rows.
    QTest::newRow("não é componente") << QStringLiteral("SELECT TAVRO_VEN.PKG_PRODUTO.PPL_COMPOSICAO(1, 1, 3) FROM DUAL") << QVariant(0);
    // The composition's warehouse belongs to company 1, so for company 2 it does not count.
    QTest::newRow("componente só na outra empresa") << QStringLiteral("SELECT TAVRO_VEN.PKG_PRODUTO.PPL_COMPOSICAO(2, 2, 1) FROM DUAL")
                                                    << QVariant(0);
    // Lot 5 is disqualified for destination 1, which reads as sigla " - " description.
    QTest::newRow("lote desclassificado") << QStringLiteral("SELECT TAVRO_PEC.desclassifica_destino_abate(5, 0, 1) FROM DUAL")
                                          << QVariant(QStringLiteral("UE - UNIÃO EUROPEIA"));
    QTest::newRow("lote liberado para o destino") << QStringLiteral("SELECT TAVRO_PEC.desclassifica_destino_abate(5, 0, 2) FROM DUAL") << nulo;
    // Lot 6's disqualification names animal 600 only, so animal 0 is not disqualified.
    QTest::newRow("só um animal desclassificado") << QStringLiteral("SELECT TAVRO_PEC.desclassifica_destino_abate(6, 0, 1) FROM DUAL") << nulo;
    QTest::newRow("o animal desclassificado") << QStringLiteral("SELECT TAVRO_PEC.desclassifica_destino_abate(6, 600, 1) FROM DUAL")
                                              << QVariant(QStringLiteral("UE - UNIÃO EUROPEIA"));
    // 3 trips less manifest 2 gives 2; manifest 3, with situation 'C', is not subtracted.
    QTest::newRow("saldo do pedido CT-e") << QStringLiteral("SELECT tavro_fis.pkg_cte_pedido.saldo_pedido_cte(1) FROM DUAL") << QVariant(2);
    QTest::newRow("CT-e desconhecido") << QStringLiteral("SELECT tavro_fis.pkg_cte_pedido.saldo_pedido_cte(9) FROM DUAL") << nulo;
    // Orders on manifest 1 name representatives 2 and 1. The trade name is used when present and
    // the name otherwise, joined by ", ".
    QTest::newRow("agentes do romaneio") << QStringLiteral("SELECT TAVRO_VEN.PKG_ROMANEIO.concatena_agente(1) FROM DUAL")
                                         << QVariant(QStringLiteral("ANA, BETO"));
    QTest::newRow("só os dígitos") << QStringLiteral("SELECT tavro.so_numero('12.345.678/0001-90') FROM DUAL")
                                   << QVariant(QStringLiteral("12345678000190"));
    QTest::newRow("sem dígitos é nulo") << QStringLiteral("SELECT tavro.so_numero('-/-') FROM DUAL") << nulo;
    // Description and brand are joined by a space; substr in the query limits the result to 30
    // characters.
    QTest::newRow("descrição do veículo") << QStringLiteral("SELECT substr(tavro_fro.descricao_equipamento(3),1,30) FROM DUAL")
                                          << QVariant(QStringLiteral("CAMINHÃO BAÚ VOLVO"));
  }
  void funcoesDeConsulta() {
    QFETCH(QString, sql);
    QFETCH(QVariant, esperado);
    // Built once, with the extra rows the function rows read; no row writes.
    static std::unique_ptr<PlantaTeste> b = [] {
      auto novo = std::make_unique<PlantaTeste>();
      plantaPequena(*novo);
      novo->executar(
          {QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO_COMPOSICAO (ID_PRODUTO_COMPOSICAO, SEQUENCIAL_PRODUTO, "
                          "SEQUENCIAL_PRODUTO_COMPONENTE, CODIGO_ALMOXARIFADO) VALUES (1, 2, 1, 11)"),
           QStringLiteral("INSERT INTO TAVRO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO) VALUES (1, 'UE', 'UNIÃO EUROPEIA')"),
           QStringLiteral("INSERT INTO TAVRO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO) VALUES (2, 'MI', 'MERCADO INTERNO')"),
           QStringLiteral("INSERT INTO TAVRO_PEC.LOTE_ABATE (ID_LOTE_ABATE) VALUES (5)"),
           QStringLiteral("INSERT INTO TAVRO_PEC.LOTE_ABATE (ID_LOTE_ABATE) VALUES (6)"),
           QStringLiteral("INSERT INTO TAVRO_PEC.DESCLASSIFICACAO_LOTE_ABATE (ID_DESCLASSIFICACAO_LOTE_ABATE, ID_LOTE_ABATE, ID_DESTINO_ABATE) "
                          "VALUES (1, 5, 1)"),
           QStringLiteral("INSERT INTO TAVRO_PEC.DESCLASSIFICACAO_LOTE_ABATE (ID_DESCLASSIFICACAO_LOTE_ABATE, ID_LOTE_ABATE, ID_REGISTRO_ABATE, "
                          "ID_DESTINO_ABATE) VALUES (2, 6, 600, 1)"),
           QStringLiteral("INSERT INTO TAVRO_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, CODIGO_EMPRESA, QUANTIDADE_VIAGENS) VALUES (1, 1, 3)"),
           QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, ID_CTE_PEDIDO) VALUES (2, 1, 1)"),
           QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, ID_CTE_PEDIDO, SITUACAO_ROMANEIO) "
                          "VALUES (3, 1, 1, 'C')"),
           QStringLiteral("INSERT INTO TAVRO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, MARCA) VALUES (3, 'CAMINHÃO BAÚ', 'VOLVO')")});
      return novo;
    }();
    const QVariant v = valor(*b, sql);
    // A null expectation requires a null result, and the value is printed when it is not.
    if (esperado.isNull()) {
      QVERIFY2(v.isNull(), qPrintable(v.toString()));
    } else if (esperado.typeId() == QMetaType::Double) {
      // Doubles are compared to thousandths, for example 1.15 gives 1150 on both sides.
      QCOMPARE(qRound(v.toDouble() * 1000), qRound(esperado.toDouble() * 1000));
    } else {
      // Integers and text compare as strings, so QVariant(1) matches a numeric 1 from the server.
      QCOMPARE(v.toString(), esperado.toString());
    }
  }

  void marcaUsoDoLayout() {
    auto b = std::make_unique<PlantaTeste>();
    // No plant is loaded; only the layout row is needed.
    b->executar({QStringLiteral("INSERT INTO TAVRO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO) VALUES (4, 'CAIXA')")});
    // The statement is sent with its extra spaces, as written elsewhere.
    b->database().execSql(QStringLiteral(" begin    tavro_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp);  end; "),
                          {{QStringLiteral("id_layout_exp"), 4}});
    // Both values come from the server in one row, so the check uses a single clock.
    const QVector<QVariantList> r = linhas(*b, QStringLiteral("SELECT DATA_ULTIMA_UTILIZACAO, SYSDATE FROM TAVRO_VEN.LAYOUT_EXP"));
    // The stored date must fall within 5 seconds of the server's current time.
    QVERIFY(qAbs(r[0][0].toDateTime().secsTo(r[0][1].toDateTime())) <= 5);
  }
};

// QTEST_GUILESS_MAIN supplies main without a GUI, and the moc include is needed because Q_OBJECT
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TstRotinas)
#include "tst_rotinas.moc"
