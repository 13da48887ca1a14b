// The embedded engine answers as the ERP's server does where a station's decisions rest
// on it: decimal numbers, the columns' declared limits, implicit conversions, the types
// of computed columns, month arithmetic and sequences, and errors in the server's words.
// Each case is a statement (DML first, the query last), its binds and the server's
// answer: rows ("a|b;c") or the error's code ("ORA-01438").
#include "db/Error.h"
#include "db/Query.h"
#include "suporte/BancoTeste.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Compares the embedded engine with the answers the server gives, through data-driven Qt tests.
// Planta loads db/servidor.sql into a BancoTeste; a single instance returned by planta() serves
// every table-driven case, while slots that need a fresh sequence or empty caches build their own.
// Each _data slot declares three columns with colunas and adds rows with caso, which splits the
// text into statements at lines holding only ';'. The matching slot fetches the row and hands it
// to responde, which runs the statements in a transaction, compares the rows or the error's code
// and message, and rolls back so the shared data stays as loaded.
class Planta : public BancoTeste {
 public:
  Planta() { executarFixture(QStringLiteral("db/servidor.sql")); }
};

// One plant for the whole table; each case runs in a transaction rolled back after it.
Planta& planta() {
  // A function-local static is built on the first call and kept until the program exits, so every
  // case shares its connection and data.
  static Planta p;
  return p;
}

void responde(const QStringList& instrucoes, const QVariantMap& binds, const QString& esperado) {
  db::Database& b = planta().database();
  b.startTransaction();
  QString obtido;
  int codigo = -1;
  try {
    // Every statement but the last runs with execSql; the last is read with linhas into the
    // "a|b;c" form that rows are written in.
    for (qsizetype k = 0; k + 1 < instrucoes.size(); ++k) b.execSql(instrucoes[k], binds);
    obtido = BancoTeste::linhas(b, instrucoes.last(), binds);
  } catch (const db::Error& e) {
    // Any db::Error takes the place of the rows, and because it is caught, the rollback below
    // always runs.
    obtido = e.mensagem();
    codigo = e.codigo();
  }
  b.rollback();
  // A row expectation must match exactly; an error expectation only has to begin the message, so a
  // case may check the code alone or the whole text.
  if (!esperado.startsWith(QStringLiteral("ORA-"))) {
    QCOMPARE(obtido, esperado);
    return;
  }
  QVERIFY2(obtido.startsWith(esperado), qPrintable(obtido));
  // The code is the five digits after "ORA-": "ORA-01438" gives mid(4, 5) = "01438", which is
  // 1438.
  QCOMPARE(codigo, esperado.mid(4, 5).toInt());
  // The engine's own English never reaches the operator.
  static const QRegularExpression ingles(QStringLiteral("constraint|no such|failed|syntax|database|overflow"),
                                         QRegularExpression::CaseInsensitiveOption);
  QVERIFY2(!ingles.match(obtido).hasMatch(), qPrintable(obtido));
}

void colunas() {
  QTest::addColumn<QStringList>("sql");
  QTest::addColumn<QVariantMap>("binds");
  QTest::addColumn<QString>("esperado");
}

QTestData& caso(const char* nome, const QString& sql, const QString& esperado, const QVariantMap& binds = {}) {
  // Splits on a line holding only ';', so a case reads as its statements in order. binds defaults
  // to none.
  return QTest::newRow(nome) << sql.split(QStringLiteral("\n;\n")) << binds << esperado;
}

}  // namespace

class TstServidor : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void numeros_data() {
    colunas();
    // The engine computes in decimal: 0.1 + 0.2 equals 0.3 exactly, and results print with a
    // decimal comma.
    caso("0,1 + 0,2 = 0,3", "SELECT CASE WHEN 0.1 + 0.2 = 0.3 THEN 'igual' ELSE 'diferente' END FROM DUAL", "igual");
    caso("dois pesos somados", "SELECT SUM(PESO) FROM TAVRO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ROMANEIO = 100", "25,3");
    caso("total expedido igual ao limite",
         "SELECT R.SEQUENCIAL_ROMANEIO FROM TAVRO_VEN.ROMANEIO R WHERE R.PESO_LIMITE = (SELECT SUM(L.PESO) FROM "
         "TAVRO_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)",
         "100");
    caso("produtos e diferenças", "SELECT 1.1 * 3, 0.7 + 0.1, 3 * 0.1 - 0.3, 1 - 0.9 - 0.1 FROM DUAL", "3,3|0,8|0|0");
    // The weights are 12.1, 13.2 and 0.1, so the average is 25.4 / 3, printed to 15 significant
    // digits, while the running sum goes 12.1, 25.3, 25.4.
    caso("média e soma corrida",
         "SELECT AVG(PESO) OVER (), SUM(PESO) OVER (ORDER BY SEQUENCIAL_ITEM_PEDIDO_LOTE) FROM TAVRO_VEN.ITEM_PEDIDO_LOTE "
         "ORDER BY SEQUENCIAL_ITEM_PEDIDO_LOTE",
         "8,46666666666667|12,1;8,46666666666667|25,3;8,46666666666667|25,4");
    // Halves round away from zero on the exact decimal, so 2.675 gives 2.68, -2.5 gives -3, and a
    // negative place rounds 1250 to 1300.
    caso("ROUND metade para longe do zero",
         "SELECT ROUND(2.675, 2), ROUND(1.005, 2), ROUND(0.285, 2), ROUND(-2.5), ROUND(1250, -2), ROUND(-1250, -2) FROM DUAL",
         "2,68|1,01|0,29|-3|1300|-1300");
    caso("TRUNC exato", "SELECT TRUNC(2.9999999999), TRUNC(0.29 * 100), TRUNC(-1.5), TRUNC(1234.5678, 2), TRUNC(1299, -2) FROM DUAL",
         "2|29|-1|1234,56|1200");
    // 9007199254740993 is 2^53 + 1, beyond what a double holds exactly; the key, its sum, MOD and
    // the conversion from text must all stay exact.
    caso("inteiros além de 2^53",
         "SELECT CHAVE, CHAVE + 1, MOD(CHAVE, 10), CHAVE / 1, TO_NUMBER('9007199254740993') - 1 FROM TAVRO.GRANDE",
         "9007199254740993|9007199254740994|3|9007199254740993|9007199254740992");
    // Numeric text converts in arithmetic, and "1,5" reads with the comma as the decimal
    // separator, so 2 * '1,5' is 3.
    caso("texto numérico em conta", "SELECT '10' + 1, 2 * '1,5', -'3' FROM DUAL", "11|3|-3");
    caso("texto que não é número em conta", "SELECT 'dez' + 1 FROM DUAL", "ORA-01722");
    caso("estouro em potência", "SELECT POWER(10, 400) FROM DUAL", "ORA-01426");
    caso("estouro em produto", "SELECT 1e300 * 1e300 FROM DUAL", "ORA-01426");
    caso("divisão por zero", "SELECT 1 / 0 FROM DUAL", "ORA-01476");
    caso("raiz de negativo", "SELECT SQRT(-1) FROM DUAL", "ORA-01428");
  }
  void numeros() {
    QFETCH(QStringList, sql);
    QFETCH(QVariantMap, binds);
    QFETCH(QString, esperado);
    responde(sql, binds, esperado);
  }

  void limites_data() {
    colunas();
    // The cases show PESO_LIMITE holds nine integer digits and three decimals, and PLACA_VEICULO
    // holds eight characters.
    const QString limite = QStringLiteral("UPDATE TAVRO_VEN.ROMANEIO SET PESO_LIMITE = %1 WHERE SEQUENCIAL_ROMANEIO = 100\n;\n"
                                          "SELECT PESO_LIMITE FROM TAVRO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 100");
    const QString placa = QStringLiteral("UPDATE TAVRO_VEN.ROMANEIO SET PLACA_VEICULO = %1 WHERE SEQUENCIAL_ROMANEIO = 100\n;\n"
                                         "SELECT PLACA_VEICULO FROM TAVRO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 100");
    // Values are rounded to the column's three decimals before the precision check: 12.3456
    // becomes 12.346.
    caso("arredonda à escala", limite.arg(QStringLiteral("12.3456")), "12,346");
    caso("ligado arredonda metade para longe do zero", limite.arg(QStringLiteral(":P")), "12,346", {{"P", 12.3455}});
    caso("no limite da precisão", limite.arg(QStringLiteral("999999999.999")), "999999999,999");
    caso("maior que a precisão", limite.arg(QStringLiteral("1234567890.1")), "ORA-01438");
    // 999999999.9996 rounds to 1000000000.000, which needs ten integer digits and is refused.
    caso("arredondado passa da precisão", limite.arg(QStringLiteral(":P")), "ORA-01438", {{"P", 999999999.9996}});
    caso("texto ligado com vírgula", limite.arg(QStringLiteral(":P")), "12,5", {{"P", "12,5"}});
    caso("texto ligado que não é número", limite.arg(QStringLiteral(":P")), "ORA-01722", {{"P", "doze"}});
    caso("texto maior que a coluna", placa.arg(QStringLiteral("'ABC12345X'")), "ORA-12899");
    caso("texto ligado maior que a coluna", placa.arg(QStringLiteral(":P")), "ORA-12899", {{"P", "ABC-12345"}});
    // The limit counts characters, not bytes: eight accented characters fit in eight.
    caso("acentos contam como caracteres", placa.arg(QStringLiteral(":P")), "ÇÃOÉÍÓÚ1", {{"P", "ÇÃOÉÍÓÚ1"}});
    // A number stored in a text column takes the session format, so 12.5 becomes "12,5".
    caso("número num VARCHAR2", placa.arg(QStringLiteral("12.5")), "12,5");
    caso("INSERT ... SELECT arredonda",
         "INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, PESO_LIMITE) SELECT 103, 1.23456 FROM DUAL\n;\n"
         "SELECT PESO_LIMITE FROM TAVRO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 103",
         "1,235");
    caso("INSERT ... SELECT maior que a coluna",
         "INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, PLACA_VEICULO) SELECT 104, 'PLACA LONGA' FROM DUAL\n;\n"
         "SELECT 1 FROM DUAL",
         "ORA-12899");
    caso("a mensagem nomeia a coluna", placa.arg(QStringLiteral("'ABC12345X'")),
         "ORA-12899: valor muito grande para a coluna \"TAVRO_VEN\".\"ROMANEIO\".\"PLACA_VEICULO\" (real: 9, máximo: 8)");
  }
  void limites() {
    QFETCH(QStringList, sql);
    QFETCH(QVariantMap, binds);
    QFETCH(QString, esperado);
    responde(sql, binds, esperado);
  }

  void conversoes_data() {
    colunas();
    const QString romaneioDoDia = QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM TAVRO_VEN.ROMANEIO WHERE DATA > :D");
    const QString placaDe = QStringLiteral("SELECT PLACA_VEICULO FROM TAVRO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :1");
    // Comparing the text column CODIGO with a number converts each row's text, so one row that is
    // not a number fails the whole query, as TAVRO.CHAVE shows.
    caso("VARCHAR2 com NUMBER converte o texto",
         "SELECT SEQUENCIAL_ITEM_PEDIDO_LOTE FROM TAVRO_VEN.ITEM_PEDIDO_LOTE WHERE CODIGO = 42 ORDER BY 1", "1;2");
    caso("VARCHAR2 que não é número", "SELECT COUNT(*) FROM TAVRO.CHAVE WHERE CODIGO = 7", "ORA-01722");
    caso("IN de números com VARCHAR2", "SELECT COUNT(*) FROM TAVRO_VEN.ITEM_PEDIDO_LOTE WHERE CODIGO IN (7, 42)", "3");
    // Text compared with a NUMBER converts even with spaces around the digits.
    caso("NUMBER com literal de texto", "SELECT PLACA_VEICULO FROM TAVRO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = ' 101 '",
         "XYZ9876");
    caso("NUMBER com texto ligado", placaDe, "XYZ9876", {{"1", "101"}});
    caso("NUMBER com texto ligado que não é número", placaDe, "ORA-01722", {{"1", "cento e um"}});
    caso("NUMBER decimal com texto ligado",
         "SELECT SEQUENCIAL_ITEM_PEDIDO_LOTE FROM TAVRO_VEN.ITEM_PEDIDO_LOTE WHERE PESO = :1", "1", {{"1", "12,1"}});
    // Dates read from text as DD/MM/YYYY, optionally with a time; the three errors separate text
    // that is not a date, a day the month lacks and a month above 12.
    caso("DATE com texto", "SELECT SEQUENCIAL_ROMANEIO FROM TAVRO_VEN.ROMANEIO WHERE DATA = '17/06/2024'", "101");
    caso("DATE com texto ligado", romaneioDoDia, "101", {{"D", "10/06/2024 08:30:00"}});
    caso("BETWEEN de datas ligadas como texto",
         "SELECT SEQUENCIAL_ROMANEIO FROM TAVRO_VEN.ROMANEIO WHERE DATA BETWEEN :A AND :B", "100",
         {{"A", "01/06/2024"}, {"B", "15/06/2024"}});
    caso("texto que não é data", romaneioDoDia, "ORA-01858", {{"D", "ontem"}});
    caso("dia que o mês não tem", romaneioDoDia, "ORA-01847", {{"D", "31/02/2024"}});
    caso("mês inválido", romaneioDoDia, "ORA-01843", {{"D", "10/13/2024"}});
    caso("DECODE compara como texto",
         "SELECT DECODE(SEQUENCIAL_ROMANEIO, '100', 'primeiro', 'outro') FROM TAVRO_VEN.ROMANEIO ORDER BY SEQUENCIAL_ROMANEIO",
         "primeiro;outro");
    caso("DECODE compara como número",
         "SELECT DECODE(CODIGO, 42, 'quarenta e dois', 'outro') FROM TAVRO_VEN.ITEM_PEDIDO_LOTE ORDER BY SEQUENCIAL_ITEM_PEDIDO_LOTE",
         "quarenta e dois;quarenta e dois;outro");
    // DECODE converts every result to the first one's type, so 'x' cannot become a number.
    caso("DECODE converte o resultado",
         "SELECT DECODE(SEQUENCIAL_ROMANEIO, 100, 1, 'x') FROM TAVRO_VEN.ROMANEIO ORDER BY SEQUENCIAL_ROMANEIO", "ORA-01722");
    // LIKE on a number compares its text in the session format: "12,%" matches 12,1 only.
    caso("LIKE sobre número no formato da sessão",
         "SELECT COUNT(*) FROM TAVRO_VEN.ITEM_PEDIDO_LOTE WHERE PESO LIKE '12,%'", "1");
  }
  void conversoes() {
    QFETCH(QStringList, sql);
    QFETCH(QVariantMap, binds);
    QFETCH(QString, esperado);
    responde(sql, binds, esperado);
  }

  void datas_data() {
    colunas();
    // MONTHS_BETWEEN is a whole number when both days match or both are month ends, with the hours
    // ignored; otherwise the remainder counts in 31-day months.
    const QString entre = QStringLiteral("SELECT MONTHS_BETWEEN(TO_DATE('%1', 'DD/MM/YYYY HH24:MI'), "
                                         "TO_DATE('%2', 'DD/MM/YYYY HH24:MI')) FROM DUAL");
    caso("últimos dias dos meses", entre.arg(QStringLiteral("31/03/2024 00:00"), QStringLiteral("29/02/2024 00:00")), "1");
    caso("mesmo dia do mês", entre.arg(QStringLiteral("15/03/2024 10:00"), QStringLiteral("15/01/2024 18:00")), "2");
    // 30/03 against 29/02 is 1 month plus 1/31 = 1.0322580645...
    caso("dias diferentes em meses de 31", entre.arg(QStringLiteral("30/03/2024 00:00"), QStringLiteral("29/02/2024 00:00")),
         "1,03225806451613");
    // One month plus a day and a half: 2 + 1.5/31 = 2.0483870967...; swapping the dates gives the
    // negative.
    caso("com as horas", entre.arg(QStringLiteral("16/03/2024 12:00"), QStringLiteral("15/01/2024 00:00")), "2,04838709677419");
    caso("para trás", entre.arg(QStringLiteral("15/01/2024 00:00"), QStringLiteral("16/03/2024 12:00")), "-2,04838709677419");
    caso("elemento de data desconhecido", "SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY XX') FROM DUAL", "ORA-01821");
    caso("elemento de TO_DATE desconhecido", "SELECT TO_DATE('10/06/2024', 'DD/MM/ZZZZ') FROM DUAL", "ORA-01821");
    // An unknown element in a number format has its own code, distinct from the date formats
    // above.
    caso("elemento de número desconhecido", "SELECT TO_CHAR(5, 'X99') FROM DUAL", "ORA-01481");
  }
  void datas() {
    QFETCH(QStringList, sql);
    QFETCH(QVariantMap, binds);
    QFETCH(QString, esperado);
    responde(sql, binds, esperado);
  }

  void erros_data() {
    colunas();
    // Each name states the condition its code stands for; the messages come in Portuguese, and
    // responde rejects the engine's own English words.
    caso("tabela inexistente", "SELECT * FROM TAVRO_VEN.NADA", "ORA-00942");
    caso("coluna inexistente", "SELECT NADA FROM TAVRO_VEN.ROMANEIO", "ORA-00904");
    caso("coluna ambígua",
         "SELECT DATA FROM TAVRO_VEN.ROMANEIO R, TAVRO_VEN.ITEM_PEDIDO_LOTE L WHERE R.SEQUENCIAL_ROMANEIO = L.SEQUENCIAL_ROMANEIO",
         "ORA-00918");
    caso("chave repetida", "INSERT INTO TAVRO.CHAVE VALUES ('7')\n;\nSELECT 1 FROM DUAL", "ORA-00001");
    caso("campo obrigatório",
         "INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO_LOTE) VALUES (9)\n;\nSELECT 1 FROM DUAL", "ORA-01400");
    caso("campo obrigatório alterado para nulo", "UPDATE TAVRO_VEN.ITEM_PEDIDO_LOTE SET NUMERO_CAIXA = NULL\n;\nSELECT 1 FROM DUAL",
         "ORA-01407");
    caso("romaneio inexistente",
         "INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO_LOTE, SEQUENCIAL_ROMANEIO, NUMERO_CAIXA) "
         "VALUES (9, 999, '9')\n;\nSELECT 1 FROM DUAL",
         "ORA-02291");
    caso("romaneio com caixas", "DELETE TAVRO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 100\n;\nSELECT 1 FROM DUAL", "ORA-02292");
    caso("verificação", "UPDATE TAVRO_VEN.ITEM_PEDIDO_LOTE SET PESO = -1\n;\nSELECT 1 FROM DUAL",
         "ORA-02290: restrição de verificação (CK_PESO_POSITIVO) violada");
    caso("valores demais", "INSERT INTO TAVRO.CHAVE (CODIGO) VALUES ('1', '2')\n;\nSELECT 1 FROM DUAL", "ORA-00913");
    caso("sequência inexistente", "SELECT TAVRO.SQ_NADA.NEXTVAL FROM DUAL", "ORA-02289");
  }
  void erros() {
    QFETCH(QStringList, sql);
    QFETCH(QVariantMap, binds);
    QFETCH(QString, esperado);
    responde(sql, binds, esperado);
  }

  // Columns a view computes keep the expression's type: a date is a date.
  void colunasCalculadasDaVisao() {
    // Opens on the shared plant directly rather than by alias.
    db::Query q;
    q.setDatabase(&planta().database());
    q.setSql(QStringLiteral("SELECT * FROM TAVRO_VEN.V_CAIXA ORDER BY NUMERO_CAIXA"));
    q.open();
    QCOMPARE(q.fieldNames(), (QStringList{"NUMERO_CAIXA", "DATA_SEGUINTE", "DATA_CAIXA", "PESO_DOBRO"}));
    const QList<db::Tipo> tipos = {db::Tipo::Texto, db::Tipo::Data, db::Tipo::Data, db::Tipo::Numero};
    for (int k = 0; k < tipos.size(); ++k) QCOMPARE(q.field(k).dataType(), tipos[k]);
    // A date at midnight prints without a time and one with a time prints it, as the second row's
    // 08:30 shows.
    QCOMPARE(q.fieldByName(QStringLiteral("DATA_SEGUINTE")).asString(), QStringLiteral("11/06/2024"));
    q.next();
    QCOMPARE(q.fieldByName(QStringLiteral("DATA_CAIXA")).asString(), QStringLiteral("10/06/2024 08:30:00"));
    // DECODE gives its results as the first one's type: a text when that one is NULL.
    q.setSql(QStringLiteral("SELECT DECODE(SEQUENCIAL_ROMANEIO, 100, NULL, 2.5) D FROM TAVRO_VEN.ROMANEIO ORDER BY 1"));
    q.open();
    // Row 100 gives NULL and row 101 gives '2,5'; ascending order puts nulls last, so the first
    // row is the text "2,5".
    QCOMPARE(q.field(0).dataType(), db::Tipo::Texto);
    QCOMPARE(q.field(0).value(), QVariant(QStringLiteral("2,5")));
  }

  // A sequence named twice in one row gives the row one number; the next row, the next.
  void sequenciaUmaVezPorLinha() {
    // A private plant, so the sequence starts where the fixture leaves it rather than where
    // earlier cases moved it.
    Planta p;
    // ROMANEIO has two rows, so two numbers are drawn: 500 and 501, each repeated across the row's
    // columns.
    QCOMPARE(p.linhas(QStringLiteral("SELECT TAVRO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL A, TAVRO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL B "
                                     "FROM TAVRO_VEN.ROMANEIO ORDER BY 1")),
             QStringLiteral("500|500;501|501"));
    // In one row, two NEXTVALs and a CURRVAL all give 502, and the next statement draws 503.
    p.executar({QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO_LOTE, SEQUENCIAL_ROMANEIO, "
                               "NUMERO_CAIXA, CODIGO) VALUES (TAVRO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, 100, "
                               "TAVRO_VEN.SQ_ITEM_PEDIDO_LOTE.CURRVAL, TAVRO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL)")});
    QCOMPARE(p.linhas(QStringLiteral("SELECT NUMERO_CAIXA, CODIGO FROM TAVRO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO_LOTE = 502")),
             QStringLiteral("502|502"));
    QCOMPARE(p.linhas(QStringLiteral("SELECT TAVRO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL FROM DUAL")), QStringLiteral("503"));
  }

  // Statements nested beyond what the engine walks stop with a message; what a search
  // dialog or a plant's layout builds still runs.
  void aninhamento() {
    // A nesting depth of 12,500 parentheses and a chain of 5,000 additions must both be refused
    // with "aninhada demais".
    const QString fundo = QStringLiteral("SELECT ") + QString(12500, u'(') + u'1' + QString(12500, u')') + QStringLiteral(" FROM DUAL");
    const QString corrente = QStringLiteral("SELECT 1") + QStringLiteral(" + 1").repeated(5000) + QStringLiteral(" FROM DUAL");
    for (const QString& sql : {fundo, corrente}) {
      try {
        planta().linhas(sql);
        QFAIL("a instrução devia ser recusada");
      } catch (const db::Error& e) {
        QVERIFY2(e.mensagem().contains(QStringLiteral("aninhada demais")), qPrintable(e.mensagem()));
      }
    }
    // Sixteen inline views, as a search dialog nests its filters over a plant's query.
    QString busca = QStringLiteral("SELECT NUMERO_CAIXA, PESO FROM TAVRO_VEN.ITEM_PEDIDO_LOTE ORDER BY NUMERO_CAIXA");
    for (int k = 0; k < 16; ++k) {
      // Every box number starts with '1', so each level keeps all three rows and the outermost
      // order is descending.
      busca = QStringLiteral("SELECT * FROM (\n%1\n)\n/* Clausula WHERE */\nWHERE (PESO > %2 OR NUMERO_CAIXA LIKE '1%')\n"
                             "/* Clausula ORDER BY */\nORDER BY NUMERO_CAIXA DESC")
                  .arg(busca)
                  .arg(k);
    }
    QCOMPARE(planta().linhas(busca), QStringLiteral("1003|0,1;1002|13,2;1001|12,1"));
    // Thirty nested NVLs, on either side.
    QString nvl = QStringLiteral("PESO");
    QString nvlDireita = QStringLiteral("PESO");
    for (int k = 0; k < 30; ++k) {
      // Because PESO is not null, the left NVLs return it at every level, and the right ones fall
      // through each NULL to it.
      nvl = QStringLiteral("NVL(%1, %2)").arg(nvl).arg(k);
      nvlDireita = QStringLiteral("NVL(NULL, %1)").arg(nvlDireita);
    }
    QCOMPARE(planta().linhas(QStringLiteral("SELECT %1, %2 FROM TAVRO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO_LOTE = 1")
                                 .arg(nvl, nvlDireita)),
             QStringLiteral("12,1|12,1"));
    // A long sum of columns, as a report adds its months.
    QCOMPARE(planta().linhas(QStringLiteral("SELECT PESO") + QStringLiteral(" + PESO - 0.1").repeated(40) +
                             QStringLiteral(" FROM TAVRO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO_LOTE = 1")),
             QStringLiteral("492,1"));
  }

  // A whole shift of statements built with literals: the caches keep their size.
  void cachesLimitados() {
    // A private plant, so both caches start empty and 3000 distinct texts fill them to their
    // capacities and no further.
    Planta p;
    for (int k = 0; k < 3000; ++k) {
      p.linhas(QStringLiteral("SELECT NUMERO_CAIXA FROM TAVRO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = '%1'").arg(k));
    }
    QCOMPARE(p.conexao()->tradutor().tamanhoCache(), db::embutido::Tradutor::kCapacidadeCache);
    QCOMPARE(p.conexao()->tamanhoCacheStmts(), db::embutido::ConexaoEmbutida::kCapacidadeStmts);
    // The most recent ones are still served from the cache, and still right.
    QCOMPARE(p.linhas(QStringLiteral("SELECT NUMERO_CAIXA FROM TAVRO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = '1001'")),
             QStringLiteral("1001"));
  }
};

QTEST_GUILESS_MAIN(TstServidor)
#include "tst_servidor.moc"
