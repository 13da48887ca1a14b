// The message window's product bar: what the code being read stands for, from stock,
// from the label as the plant's layout describes it, or from the pallet table.
#include "host/U_TAVRO.h"
#include "shipping/BarraProdutoMensagem.h"
#include "suporte/PlantaTeste.h"

#include <QtTest>

namespace {

// Two products, the company's warehouse and another company's, three label layouts
// (38 characters with EAN, weight, decimals and date; 12 with the box number only; 20
// with a short EAN), boxes in and out of stock, and two pallets.
struct Planta : PlantaTeste {
  // Base rows (companies, warehouses, products, pallets) come first in the one executar call and
  // the statements queued in comandos_ after them, so every product, warehouse and pallet a box
  // names already exists when the box is inserted.
  Planta() {
    QStringList sql{
        "INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')",
        "INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial')",
        "INSERT INTO TAVRO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'CAMARA 1')",
        "INSERT INTO TAVRO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (2, 2, 'CAMARA FILIAL')",
        "INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_BARRA) VALUES (1, 101, 'Picanha', '7891234567895')",
        "INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_BARRA) VALUES (2, 202, 'Alcatra', '17890000012345')",
        "INSERT INTO TAVRO_PCP.PALLET (ID_PALLET, CODIGO_EMPRESA, TIPO, SEQUENCIAL_PRODUTO) VALUES (123, 1, 'N', 1)",
        "INSERT INTO TAVRO_PCP.PALLET (ID_PALLET, CODIGO_EMPRESA, TIPO) VALUES (124, 1, 'M')",
    };
    // Fields are 1-based: box 1–8, plant 9–11, EAN 12–24, weight 25–30, decimal count 31, date
    // 32–37; that covers 37 characters, so the 38th belongs to no field, and the test's label
    // fills it with '9'.
    layout(1, 38, {{"NUMERO_CAIXA", 1, 8}, {"CODIGO_FABRICA", 9, 3}, {"EAN13", 12, 13}, {"PESO_LIQUIDO", 25, 6},
                   {"NUMERO_DECIMAIS", 31, 1}, {"DATA_PRODUCAO", 32, 6}});
    layout(2, 12, {{"NUMERO_CAIXA", 1, 12}});
    // A 20-character code carries a 10-digit EAN at 11–20: "00000000011789000001" splits into box
    // "0000000001" and "1789000001", the first ten digits of product 2's barcode "17890000012345".
    layout(3, 20, {{"NUMERO_CAIXA", 1, 10}, {"EAN13", 11, 10}});
    // box, product, warehouse, weight, production date, printed date, shipped, pallet
    caixa(1, "00012345001", 1, 1, "12", "01/06/2024", "05/06/2024", 0, "NULL");
    // No printed date, so the expected date for box 2 is its production date, 01/06/2024.
    caixa(2, "00054321001", 2, 1, "9", "01/06/2024", "NULL", 0, "NULL");
    caixa(3, "000000777777", 2, 1, "15.25", "03/06/2024", "NULL", 1, "NULL");
    // Boxes 4 and 5 sit on pallet 123: 10.5 + 12 = 22.5, the "22,500" expected for P123.
    caixa(4, "00000000001", 1, 1, "10.5", "01/06/2024", "NULL", 0, "123");
    caixa(5, "00000000002", 1, 1, "12", "01/06/2024", "NULL", 0, "123");
    caixa(6, "00000000003", 2, 1, "7", "01/06/2024", "NULL", 0, "124");
    executar(sql + comandos_);
  }

  // One field of a layout: the column it fills, its 1-based start position and its length in
  // characters.
  struct Item {
    const char* coluna;
    int posicao, digitos;
  };

  // Queues a layout row whose CAMPO_CHAVE holds the code length it applies to, then one row per
  // field; nothing runs until the constructor's executar.
  void layout(int id, int tamanho, const QList<Item>& itens) {
    comandos_ << QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, DESCRICAO, CAMPO_CHAVE) "
                                "VALUES (%1, 'ETIQUETA %2', %2)")
                     .arg(id)
                     .arg(tamanho);
    for (const Item& i : itens) {
      // itens_ numbers field rows across every layout, so ids stay unique after the first layout's
      // six fields.
      comandos_ << QStringLiteral("INSERT INTO TAVRO_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                                  "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (%1, %2, '%3', %4, %5)")
                       .arg(++itens_)
                       .arg(id)
                       .arg(QString::fromLatin1(i.coluna))
                       .arg(i.posicao)
                       .arg(i.digitos);
    }
  }

  // Arguments go verbatim into SQL: peso must be a numeric literal with a point, pallet a number
  // or "NULL", and the dates dd/MM/yyyy text or "NULL".
  void caixa(int id, const char* numero, int produto, int almoxarifado, const char* peso, const char* producao, const char* impressa,
             int expedido, const char* pallet) {
    // "NULL" stays a SQL NULL; any other text is wrapped in TO_DATE with the DD/MM/YYYY mask.
    auto data = [](const char* d) {
      return qstrcmp(d, "NULL") == 0 ? QStringLiteral("NULL") : QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY')").arg(QString::fromLatin1(d));
    };
    comandos_ << QStringLiteral("INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, "
                                "PESO, DATA_PRODUCAO, DATA_IMPRESSA, EXPEDIDO, ID_PALLET) VALUES (%1, '%2', %3, %4, %5, %6, %7, %8, %9)")
                     .arg(id)
                     .arg(QString::fromLatin1(numero))
                     .arg(produto)
                     .arg(almoxarifado)
                     .arg(QString::fromLatin1(peso))
                     .arg(data(producao), data(impressa))
                     .arg(expedido)
                     .arg(QString::fromLatin1(pallet));
  }

 private:
  QStringList comandos_;
  int itens_ = 0;
};

}  // namespace

class TstBarraProdutoMensagem : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // One plant serves every test of the class; it is built before the first and dropped after the
  // last.
  void initTestCase() { planta_ = std::make_unique<Planta>(); }
  void cleanupTestCase() { planta_.reset(); }

  // "hoje" in an expected date stands for the server's date.
  void descrever_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("pallet");
    QTest::addColumn<int>("empresa");
    // Four expected captions: number, product code, weight with three decimals and a comma, and
    // the date as dd/MM/yyyy.
    QTest::addColumn<QStringList>("esperado");
    // 38 characters: box 00012345, plant 001, EAN, weight 012503 with 3 decimals, 10/06/2024.
    const auto etiqueta = [](const char* caixa, const char* peso = "0125033", const char* data = "240610") {
      return QStringLiteral("%1%2%3%4%5").arg(QString::fromLatin1(caixa), QStringLiteral("001"), QStringLiteral("7891234567895"),
                                                QString::fromLatin1(peso), QString::fromLatin1(data) + u'9');
    };
    // Box 00012345 is in a company-1 warehouse, so the record's weight 12 and printed date
    // 05/06/2024 win over the label's 12,503 and 10/06/2024.
    QTest::newRow("in stock: the box's record, not the label")
        << etiqueta("00012345") << false << 1 << QStringList{"00012345001", "101", "12,000", "05/06/2024"};
    // Box 1's warehouse belongs to company 1, so for a station of company 2 the label is read as
    // if the box were unknown.
    QTest::newRow("another company's stock is not the station's: the label speaks")
        << etiqueta("00012345") << false << 2 << QStringList{"00012345001", "101", "12,503", "10/06/2024"};
    QTest::newRow("in stock without a printed date: its production date")
        << etiqueta("00054321") << false << 1 << QStringList{"00054321001", "202", "9,000", "01/06/2024"};
    QTest::newRow("not in stock: product by the EAN's ending, weight and date of the label")
        << etiqueta("00099999") << false << 1 << QStringList{"00099999001", "101", "12,503", "10/06/2024"};
    // Decimal digit 2 turns 012503 into 125,03, shown as "125,030".
    QTest::newRow("two decimals when the label says so")
        << etiqueta("00099999", "0125032") << false << 1 << QStringList{"00099999001", "101", "125,030", "10/06/2024"};
    // An 'A' among the weight digits and month 13 in 241331 leave weight and date empty, while the
    // product still comes from the EAN.
    QTest::newRow("a garbled weight and an impossible date stay empty")
        << etiqueta("00099999", "01A5033", "241331") << false << 1 << QStringList{"00099999001", "101", "", ""};
    QTest::newRow("no EAN in the layout: the box's record, shipped or not")
        << "000000777777" << false << 1 << QStringList{"000000777777", "202", "15,250", "03/06/2024"};
    // With neither a record nor an EAN field, the weight falls back to 0,000 and the date to the
    // server's day.
    QTest::newRow("no EAN and no record: today on the server")
        << "000000888888" << false << 1 << QStringList{"000000888888", "", "0,000", "hoje"};
    QTest::newRow("short EAN: a barcode that starts with it")
        << "00000000011789000001" << false << 1 << QStringList{"0000000001", "202", "0,000", "hoje"};
    QTest::newRow("a length without layout") << "12345" << false << 1 << QStringList{"", "", "0,000", "hoje"};
    QTest::newRow("pallet of one product: its weight") << "P123" << true << 1 << QStringList{"123", "101", "22,500", "hoje"};
    QTest::newRow("pallet of several products") << "P124" << true << 1 << QStringList{"124", "Misto", "7,000", "hoje"};
    QTest::newRow("unknown pallet: bare captions") << "P999" << true << 1 << QStringList{"", "", "", ""};
    QTest::newRow("not a pallet number") << "PXYZ" << true << 1 << QStringList{"", "", "", ""};
  }

  void descrever() {
    QFETCH(QString, codigo);
    QFETCH(bool, pallet);
    QFETCH(int, empresa);
    QFETCH(QStringList, esperado);
    // The server's date is read at run time, so rows that expect today pass on any day.
    esperado.replaceInStrings(QStringLiteral("hoje"), tavro::DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(BarraProdutoMensagem(pallet, empresa).descrever(codigo), esperado);
  }

 private:
  std::unique_ptr<Planta> planta_;
};

QTEST_MAIN(TstBarraProdutoMensagem)
#include "tst_barra_produto_mensagem.moc"
