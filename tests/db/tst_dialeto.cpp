// The ERP's dialect on the embedded engine: each statement is run on a small plant and
// its rows compared, never its translated text.
#include "db/Error.h"
#include "db/Query.h"
#include "db/embutido/Rotinas.h"
#include "suporte/BancoTeste.h"

#include <QtTest>

namespace {

// Registers, in the embedded engine's routine table, the package routines the statements below
// call; each gets a name, a return type and two counts, and a body that works on the calling
// session.
void registrarPacotes() {
  using db::embutido::InfoRotina;
  using db::embutido::Sessao;
  // Keeps the first argument in the session's "EMPRESA" state; GET_EMPRESA reads it back, and a
  // session that never set it gets a null, as blocos checks.
  db::embutido::registrarRotina(InfoRotina{QStringLiteral("TAVRO.PKG_TAVRO.SET_EMPRESA"), db::Tipo::Desconhecido, 1, 1},
                                [](Sessao& s, const QVariantList& a) {
                                  s.definirEstado(QStringLiteral("EMPRESA"), a[0]);
                                  return QVariant();
                                });
  db::embutido::registrarRotina(InfoRotina{QStringLiteral("TAVRO.PKG_TAVRO.GET_EMPRESA"), db::Tipo::Numero, 0, 0},
                                [](Sessao& s, const QVariantList&) { return s.estado(QStringLiteral("EMPRESA")); });
  // Returns 1 only for company 1 and 0 for any other.
  db::embutido::registrarRotina(InfoRotina{QStringLiteral("TAVRO.PERMISSAO_EMPRESA"), db::Tipo::Numero, 1, 1},
                                [](Sessao&, const QVariantList& a) { return QVariant(a[0].toLongLong() == 1 ? 1 : 0); });
  // Writes what it is given, so a block's atomicity can be seen.
  db::embutido::registrarRotina(InfoRotina{QStringLiteral("TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"),
                                           db::Tipo::Desconhecido, 0, 0},
                                [](Sessao& s, const QVariantList&) {
                                  // Inserts key 77, so a block calling it shows whether its writes
                                  // stay or are undone.
                                  s.executar(QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN (CHAVE, CARACTER) VALUES (77, 'gravada')"));
                                  return QVariant();
                                });
  db::embutido::registrarRotina(InfoRotina{QStringLiteral("TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.FALHA"), db::Tipo::Desconhecido, 0, 0},
                                [](Sessao&, const QVariantList&) -> QVariant {
                                  // Always throws an ORA-coded error, which blocoAtomico uses to
                                  // make a block fail halfway.
                                  throw db::Error(QStringLiteral("ORA-20001: falha da rotina"));
                                });
}

// Loads db/dialeto.sql into a fresh test database; each slot builds its own, so writes and
// sequence values never carry over.
class Planta : public BancoTeste {
 public:
  Planta() { executarFixture(QStringLiteral("db/dialeto.sql")); }
};

}  // namespace

class TstDialeto : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The table is filled once, before any slot runs a statement.
  void initTestCase() { registrarPacotes(); }

  void resultados_data() {
    // esperado joins columns with '|' and rows with ';'; a NULL is an empty field, numbers use a
    // decimal comma and dates print as DD/MM/YYYY, with the time only when it is not midnight.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");
    // pseudo-columns and DUAL
    QTest::newRow("DUAL tem DUMMY") << "SELECT * FROM DUAL" << "X";
    QTest::newRow("comentário de programa") << "SELECT /*PRG #4760*/ * FROM DUAL" << "X";
    // The embedded engine reports user SYSTEM; the next row shows UID behaves as a number.
    QTest::newRow("USER") << "select user \"USER\" from dual" << "SYSTEM";
    QTest::newRow("UID é número") << "select uid + 0 from dual" << "0";
    // NULL and empty texts
    QTest::newRow("'' é NULL") << "SELECT NVL('', 'vazio'), CASE WHEN '' IS NULL THEN 1 ELSE 0 END FROM DUAL" << "vazio|1";
    QTest::newRow("TRIM de brancos é NULL") << "SELECT NVL(TRIM('   '), 'n') FROM DUAL" << "n";
    QTest::newRow("|| ignora NULL") << "SELECT 'a' || NULL || 'b', NVL(NULL || NULL, 'n') FROM DUAL" << "ab|n";
    // The number 7 turns into text; characters 1 to 9 of "7 - PICANHA" give "7 - PICAN".
    QTest::newRow("|| com número e SUBSTR") << "SELECT SUBSTR(7 || ' - ' || 'PICANHA', 1, 9) FROM DUAL" << "7 - PICAN";
    QTest::newRow("|| com data no formato da sessão")
        << "SELECT SEQUENCIAL_ROMANEIO || ' - Data Saída: ' || DATA FROM TAVRO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 102"
        << "102 - Data Saída: 17/06/2024";
    // The fixture's empty seals were stored as NULL; two manifests have them.
    QTest::newRow("'' inserido é NULL") << "SELECT COUNT(*) FROM TAVRO_VEN.ROMANEIO WHERE NUMERO_LACRE IS NULL" << "2";
    // NVL, NVL2, DECODE
    QTest::newRow("NVL2") << "SELECT NVL2(NULL, 'a', 'b'), NVL2(1, 'a', 'b') FROM DUAL" << "b|a";
    QTest::newRow("DECODE: NULL casa com NULL") << "SELECT DECODE(NULL, NULL, 'sim', 'nao') FROM DUAL" << "sim";
    // 1 matches no search value and takes the default 'c'; 9 has no default, so NULL, the empty
    // field after '|'.
    QTest::newRow("DECODE: padrão e sem padrão") << "SELECT DECODE(1, 2, 'a', 3, 'b', 'c'), DECODE(9, 2, 'a') FROM DUAL" << "c|";
    QTest::newRow("DECODE de coluna")
        << "SELECT DECODE(SITUACAO, 'F', 'faturado', 'A', 'aberto', 'outro') FROM TAVRO_VEN.PEDIDO ORDER BY 1"
        << "aberto;faturado;outro";
    // numbers
    QTest::newRow("divisão exata") << "SELECT 25/10, 10/5, ROUND((25/10)+0.4999) FROM DUAL" << "2,5|2|3";
    // 1/24/60/6 of a day times 86400 seconds is 10 seconds.
    QTest::newRow("um décimo de minuto") << "SELECT ROUND(1/24/60/6 * 86400) FROM DUAL" << "10";
    // 2,675 rounds to 2,68 in decimal arithmetic, and -2,5 rounds away from zero to -3.
    QTest::newRow("ROUND decimal") << "SELECT ROUND(2.675, 2), ROUND(-2.5), ROUND(25/10, 2) FROM DUAL" << "2,68|-3|2,5";
    // TRUNC cuts toward zero, so -1,5 gives -1.
    QTest::newRow("TRUNC de número") << "SELECT TRUNC(12.345, 2), TRUNC(-1.5) FROM DUAL" << "12,34|-1";
    // MOD keeps the sign of the dividend: MOD(-7, 3) = -1.
    QTest::newRow("MOD e GREATEST") << "SELECT MOD(7, 3), MOD(-7, 3), GREATEST(3, 9, 4), LEAST(3, 9, 4) FROM DUAL" << "1|-1|9|3";
    // SUM over no rows is NULL, which NVL turns into 0.
    QTest::newRow("SUM(DISTINCT 1)") << "SELECT NVL(SUM(DISTINCT 1), 0) FROM TAVRO_VEN.PEDIDO WHERE 1 = 0" << "0";
    // dates
    QTest::newRow("TRUNC(data) + 0.99999")
        << "SELECT TRUNC(TO_DATE('16/06/2024 13:45:10', 'DD/MM/YYYY HH24:MI:SS')) + 0.99999 FROM DUAL" << "16/06/2024 23:59:59";
    QTest::newRow("fim do período inclui 23:59:59")
        << "SELECT SEQUENCIAL_ROMANEIO FROM TAVRO_VEN.ROMANEIO WHERE DATA BETWEEN TRUNC(TO_DATE('10/06/2024','DD/MM/YYYY')) "
           "AND (TRUNC(TO_DATE('16/06/2024','DD/MM/YYYY')) + 0.99999) ORDER BY 1"
        << "100;101";
    // Noon to the next midnight is half a day.
    QTest::newRow("data - data") << "SELECT TO_DATE('17/06/2024','DD/MM/YYYY') - TO_DATE('16/06/2024 12:00','DD/MM/YYYY HH24:MI') FROM DUAL"
                                 << "0,5";
    QTest::newRow("TO_DATE com separador diferente") << "SELECT TO_DATE('16/06/2024', 'DD-MM-YYYY') FROM DUAL" << "16/06/2024";
    QTest::newRow("TRUNC(NULL)") << "SELECT NVL(TO_CHAR(TRUNC(DATA_FATURAMENTO)), 'nulo') FROM TAVRO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"
                                 << "nulo";
    // One month after 31 January falls on the last day of February, the 29th in 2024.
    QTest::newRow("ADD_MONTHS e LAST_DAY")
        << "SELECT ADD_MONTHS(TO_DATE('31/01/2024','DD/MM/YYYY'), 1), LAST_DAY(TO_DATE('10/02/2023','DD/MM/YYYY')) FROM DUAL"
        << "29/02/2024|28/02/2023";
    // format models
    QTest::newRow("TO_CHAR de número") << "SELECT TO_CHAR(7, '000'), TRIM(TO_CHAR(7, '000')), TO_CHAR(-7, '000') FROM DUAL"
                                       << " 007|007|-007";
    // FM drops the padding and the NLS argument swaps the separators; '0.99' keeps the sign blank.
    QTest::newRow("TO_CHAR com NLS")
        << "SELECT TO_CHAR(1234.5, 'FM999G990D00', 'NLS_NUMERIC_CHARACTERS='',.'''), TO_CHAR(0.5, '0.99') FROM DUAL"
        << "1.234,50| 0.50";
    QTest::newRow("TO_CHAR de data")
        << "SELECT TO_CHAR(DATA, 'DDMMYYYY'), TO_CHAR(DATA, 'HH24:MI'), TO_CHAR(DATA, 'YYMMDD') FROM TAVRO_VEN.ROMANEIO "
           "WHERE SEQUENCIAL_ROMANEIO = 100"
        << "10062024|08:30|240610";
    QTest::newRow("TO_NUMBER") << "SELECT TO_NUMBER('12,5') + 1, TO_NUMBER('0042') FROM DUAL" << "13,5|42";
    // texts
    QTest::newRow("RPAD e LPAD cortam") << "SELECT RPAD('PICANHA', 10) || '#', RPAD('PICANHA BOVINA', 7), LPAD('5', 3, '0'), LPAD('12345', 3) FROM DUAL"
                                        << "PICANHA   #|PICANHA|005|123";
    QTest::newRow("REPLACE com dois argumentos") << "SELECT REPLACE('A' || CHR(13) || 'B', CHR(13)) FROM DUAL" << "AB";
    QTest::newRow("UPPER e LOWER acentuados") << "SELECT UPPER('ação é já'), LOWER('AÇÃO') FROM DUAL" << "AÇÃO É JÁ|ação";
    QTest::newRow("LIKE diferencia maiúsculas") << "SELECT COUNT(*) FROM DUAL WHERE 'abc' LIKE 'A%'" << "0";
    // The second 'C' in ABCABC is at 6; LENGTH('') is NULL, so NVL gives -1.
    QTest::newRow("INSTR e LENGTH") << "SELECT INSTR('ABCABC', 'C', 1, 2), LENGTH('ação'), NVL(LENGTH(''), -1) FROM DUAL" << "6|4|-1";
    // wm_concat joins the rows with commas, in the order shown.
    QTest::newRow("wm_concat") << " select wm_concat (r.sequencial_regiao_venda||' - '|| r.nome) familia from tavro_fin.regiao_venda r"
                               << "1 - SUL,2 - Região Sudeste";
    // names
    QTest::newRow("esquema em qualquer caixa") << "select count(*) from Tavro_Ven.Pedido" << "3";
    QTest::newRow("tabela como qualificador")
        << "SELECT PEDIDO.NUMERO_PEDIDO FROM TAVRO_VEN.PEDIDO WHERE PEDIDO.SEQUENCIAL_PEDIDO > 2" << "P-3";
    QTest::newRow("esquema.tabela.coluna")
        << "SELECT TAVRO_VEN.PEDIDO.NUMERO_PEDIDO FROM TAVRO_VEN.PEDIDO WHERE TAVRO_VEN.PEDIDO.SEQUENCIAL_PEDIDO = 1" << "P-1";
    // The quoted alias keeps its case and accent, and DESC puts "SUL" before "Região Sudeste".
    QTest::newRow("nome com aspas e acento")
        << "SELECT * FROM (SELECT NOME \"Região de Venda\" FROM TAVRO_FIN.REGIAO_VENDA) ORDER BY \"Região de Venda\" DESC"
        << "SUL;Região Sudeste";
    // outer joins written with (+)
    QTest::newRow("(+) simples")
        << "SELECT R.SEQUENCIAL_ROMANEIO, SE.DESCRICAO FROM TAVRO_VEN.ROMANEIO R, TAVRO_VEN.SETOR_ENTREGA SE "
           "WHERE SE.ID_SETOR_ENTREGA (+) = R.ID_SETOR_ENTREGA ORDER BY 1"
        << "100|DOCA 1;101|;102|";
    QTest::newRow("(+) em cadeia")
        << "SELECT P.NUMERO_PEDIDO, R.PLACA_VEICULO, RV.NOME FROM TAVRO_FIN.REGIAO_VENDA RV, TAVRO_VEN.PEDIDO P, TAVRO_VEN.ROMANEIO R "
           "WHERE R.SEQUENCIAL_ROMANEIO(+) = P.SEQUENCIAL_ROMANEIO AND RV.SEQUENCIAL_REGIAO_VENDA(+) = R.SEQUENCIAL_REGIAO_VENDA "
           "ORDER BY 1"
        << "P-1|ABC1234|SUL;P-2|ABC1234|SUL;P-3|XYZ9876|Região Sudeste";
    // The NVL filter in WHERE runs after the join: 101 goes because its order is not in situation
    // 'A', while 102, with no order, gets 'A' from NVL and stays.
    QTest::newRow("(+) com filtro da tabela opcional no WHERE")
        << "SELECT R.SEQUENCIAL_ROMANEIO FROM TAVRO_VEN.ROMANEIO R, TAVRO_VEN.PEDIDO P "
           "WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO(+) AND NVL(P.SITUACAO, 'A') = 'A' ORDER BY 1"
        << "100;102";
    // A constant compared with (+) joins only the 'F' orders, so every manifest stays and only 100
    // finds P-2.
    QTest::newRow("(+) com constante fica na junção")
        << "SELECT R.SEQUENCIAL_ROMANEIO, P.NUMERO_PEDIDO FROM TAVRO_VEN.ROMANEIO R, TAVRO_VEN.PEDIDO P "
           "WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO(+) AND P.SITUACAO(+) = 'F' ORDER BY 1"
        << "100|P-2;101|;102|";
    // The analytic SUM covers all joined rows of manifest 100, 35,5, and DISTINCT folds them to
    // one line.
    QTest::newRow("análise sobre junção externa")
        << "SELECT DISTINCT R.SEQUENCIAL_ROMANEIO, sum( P.VALOR ) over() TOTAL FROM TAVRO_VEN.ROMANEIO R, TAVRO_VEN.PEDIDO P "
           "WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO(+) AND R.SEQUENCIAL_ROMANEIO = 100"
        << "100|35,5";
    // ROWNUM
    QTest::newRow("ROWNUM <= n") << "SELECT COUNT(*) FROM (SELECT * FROM TAVRO_VEN.PEDIDO WHERE ROWNUM <= 2)" << "2";
    // ROWNUM is given before ORDER BY: rows 1 and 3 pass and are then sorted descending.
    QTest::newRow("ROWNUM antes do ORDER BY")
        << "SELECT X FROM (SELECT 1 X FROM DUAL UNION ALL SELECT 3 FROM DUAL UNION ALL SELECT 2 FROM DUAL) "
           "WHERE ROWNUM <= 2 ORDER BY X DESC"
        << "3;1";
    // The first candidate gets ROWNUM 1 and fails, so no row ever reaches 2.
    QTest::newRow("ROWNUM = 2 nunca vale") << "SELECT COUNT(*) FROM (SELECT 1 FROM TAVRO_VEN.PEDIDO WHERE ROWNUM = 2)" << "0";
    QTest::newRow("ROWNUM com COUNT") << "SELECT COUNT(*) FROM TAVRO_VEN.PEDIDO WHERE SITUACAO <> 'X' AND ROWNUM = 1" << "1";
    QTest::newRow("ROWNUM = 1 em subconsulta correlata")
        << "SELECT R.SEQUENCIAL_ROMANEIO, (SELECT P.NUMERO_PEDIDO FROM TAVRO_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = "
           "R.SEQUENCIAL_ROMANEIO AND ROWNUM = 1) PRIMEIRO FROM TAVRO_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO > 100 ORDER BY 1"
        << "101|P-3;102|";
    // The inner ORDER BY runs first, so ROWNUM = 1 takes the highest order.
    QTest::newRow("último registro pela consulta ordenada")
        << "SELECT * FROM (SELECT SEQUENCIAL_PEDIDO FROM TAVRO_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO DESC) WHERE ROWNUM = 1" << "3";
    QTest::newRow("ROWNUM na lista") << "SELECT ROWNUM FROM TAVRO_VEN.PEDIDO ORDER BY 1" << "1;2;3";
    // ordering and set operations
    QTest::newRow("NULLs por último no ASC")
        << "SELECT X FROM (SELECT 1 X FROM DUAL UNION ALL SELECT NULL FROM DUAL UNION ALL SELECT 2 FROM DUAL) ORDER BY X" << "1;2;";
    QTest::newRow("NULLs primeiro no DESC")
        << "SELECT X FROM (SELECT 1 X FROM DUAL UNION ALL SELECT NULL FROM DUAL UNION ALL SELECT 2 FROM DUAL) ORDER BY X DESC"
        << ";2;1";
    // Manifest 102 is the only one with no order.
    QTest::newRow("MINUS") << "SELECT SEQUENCIAL_ROMANEIO FROM TAVRO_VEN.ROMANEIO MINUS SELECT SEQUENCIAL_ROMANEIO FROM TAVRO_VEN.PEDIDO"
                           << "102";
    QTest::newRow("NOT EXISTS correlato")
        << "SELECT RO.SEQUENCIAL_ROMANEIO FROM TAVRO_VEN.ROMANEIO RO WHERE NOT EXISTS (SELECT * FROM TAVRO_VEN.PEDIDO "
           "WHERE TRUNC(PEDIDO.DATA_FATURAMENTO) IS NOT NULL AND PEDIDO.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO) ORDER BY 1"
        << "101;102";
    QTest::newRow("CASE primeira condição vence")
        << "SELECT CASE WHEN VALOR > 20 THEN 'alto' WHEN VALOR > 5 THEN 'medio' ELSE 'sem' END FROM TAVRO_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"
        << "alto;medio;sem";
    QTest::newRow("visão em linha sem apelido e ORDER BY dentro")
        << "SELECT * FROM ( SELECT NUMERO_PEDIDO FROM TAVRO_VEN.PEDIDO ORDER BY NUMERO_PEDIDO DESC ) WHERE NUMERO_PEDIDO <> 'P-2'"
        << "P-3;P-1";
    // package routines
    QTest::newRow("rotina com parênteses") << "SELECT TAVRO.PERMISSAO_EMPRESA( 1 ) FROM DUAL" << "1";
    // DUAL holds exactly one row.
    QTest::newRow("UPDATE DUAL") << "SELECT COUNT(*) FROM DUAL" << "1";
  }

  void resultados() {
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    Planta p;
    // Each row gets a fresh plant before its statement runs.
    QCOMPARE(BancoTeste::linhas(p.database(), sql), esperado);
  }

  // Unquoted names come back in upper case; quoted ones as written. Every column has the
  // type the server gives it, expressions included.
  void nomesETiposDasColunas() {
    Planta p;
    db::Query q;
    q.setDatabase(&p.database());
    q.setSql(QStringLiteral("select /*PRG #5127*/ user Usuario , sysdate Data , ped.sequencial_pedido Pedido , "
                            "ped.sequencial_romaneio Romaneio, SYSDATE \"Data\", to_number('12') N, nvl(ped.data_faturamento, sysdate) F, "
                            "'a' || 1 T, trunc(sysdate) - 3 D3, ativa, decode(ped.situacao, 'A', 1, 0) Z "
                            "from tavro_ven.pedido ped, (select 1 ativa from dual) x where ped.sequencial_pedido = :PEDIDO"));
    // The bind is named in lower case while the statement says :PEDIDO; the match ignores case.
    q.paramByName(QStringLiteral("pedido")).setValue(1);
    q.open();
    // Unquoted aliases come back upper-cased; "Data" keeps its case and stays distinct from DATA.
    QCOMPARE(q.fieldNames(), (QStringList{"USUARIO", "DATA", "PEDIDO", "ROMANEIO", "Data", "N", "F", "T", "D3", "ATIVA", "Z"}));
    const QList<db::Tipo> tipos = {db::Tipo::Texto, db::Tipo::Data,  db::Tipo::Numero, db::Tipo::Numero,
                                   db::Tipo::Data,  db::Tipo::Numero, db::Tipo::Data,  db::Tipo::Texto,
                                   db::Tipo::Data,  db::Tipo::Numero, db::Tipo::Numero};
    // Expressions get types too: 'a' || 1 is text, trunc(sysdate) - 3 a date and DECODE to 1 or 0
    // a number.
    for (int k = 0; k < tipos.size(); ++k) QCOMPARE(q.field(k).dataType(), tipos[k]);
    QCOMPARE(q.fieldByName(QStringLiteral("data")).asDateTime().date(), QDate::currentDate());
  }

  void parametrosLigados() {
    Planta p;
    // A bound text is data: quotes, "%" and ";" change nothing of the statement.
    const QString malicioso = QStringLiteral("O'Brien; DROP TABLE TAVRO_VEN.PEDIDO; --%");
    // Bind names match in any case: :Chave takes CHAVE and :DADOS takes dados.
    p.database().execSql(QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN (CHAVE, CARACTER) VALUES (:Chave, :DADOS)"),
                         {{QStringLiteral("CHAVE"), 5}, {QStringLiteral("dados"), malicioso}});
    // Key 5 bound as the text "5" still finds the numeric key.
    QCOMPARE(BancoTeste::linhas(p.database(), QStringLiteral("SELECT CARACTER FROM TAVRO.CLAUSULA_IN WHERE CHAVE = :1"), {{"1", "5"}}), malicioso);
    // The bound pattern "O'B%" keeps its quote as data and matches the one row.
    QCOMPARE(BancoTeste::linhas(p.database(), QStringLiteral("SELECT COUNT(*) FROM TAVRO.CLAUSULA_IN WHERE CARACTER LIKE :p"),
                    {{"p", "O'B%"}}),
             QStringLiteral("1"));
    // Still three orders: the text bound above ran no statement of its own.
    QCOMPARE(BancoTeste::linhas(p.database(), QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.PEDIDO")), QStringLiteral("3"));
    // The key-list table takes its values as text, into numbers and dates.
    p.database().execSql(QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )"),
                         {{"CHAVE", 8}, {"DADOS", "12"}});
    p.database().execSql(QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( :CHAVE , :DADOS )"),
                         {{"CHAVE", 9}, {"DADOS", "16/06/2024"}});
    // Key 8 gives NUMERO 12 + 1 = 13 with no date; key 9 gives 16/06/2024 + 1 with no number.
    QCOMPARE(BancoTeste::linhas(p.database(), QStringLiteral("SELECT NUMERO + 1, DATA + 1 FROM TAVRO.CLAUSULA_IN WHERE CHAVE IN (8, 9) ORDER BY CHAVE")),
             QStringLiteral("13|;|17/06/2024"));
    // A key bound as text finds a number; an empty text binds as NULL.
    QCOMPARE(BancoTeste::linhas(p.database(), QStringLiteral("SELECT PLACA_VEICULO FROM TAVRO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :1"),
                    {{"1", "101"}}),
             QStringLiteral("XYZ9876"));
    QCOMPARE(BancoTeste::linhas(p.database(), QStringLiteral("SELECT NVL(:X, 'nulo') FROM DUAL"), {{"X", ""}}), QStringLiteral("nulo"));
    // The server allows '#' and '$' inside a bind name.
    QCOMPARE(BancoTeste::linhas(p.database(), QStringLiteral("SELECT :LOTE#1 + :LOTE$2 + :#3 FROM DUAL"),
                                {{"LOTE#1", 1}, {"LOTE$2", 2}, {"#3", 4}}),
             QStringLiteral("7"));
    // Search dialogs upper-case both sides of a LIKE over a quoted, accented alias.
    QCOMPARE(BancoTeste::linhas(p.database(),
                    QStringLiteral("SELECT * FROM (\nSELECT NOME \"Região de Venda\" FROM TAVRO_FIN.REGIAO_VENDA\n)\n/* Clausula WHERE */\n"
                                   "WHERE Upper(\"Região de Venda\") LIKE :P\n/* Clausula ORDER BY */\nORDER BY \"Região de Venda\""),
                    {{"P", "%GIÃO%"}}),
             QStringLiteral("Região Sudeste"));
  }

  void sequencias() {
    Planta p;
    // The fixture's sequence starts at 1000; the second NEXTVAL gives 1001.
    QCOMPARE(BancoTeste::linhas(p.database(), QStringLiteral("select /*PRG#4398*/ tavro_pcp.sq_numero_caixa.nextval caixa from dual")),
             QStringLiteral("1000"));
    QCOMPARE(BancoTeste::linhas(p.database(), QStringLiteral("SELECT TAVRO_PCP.SQ_NUMERO_CAIXA.NEXTVAL SEQUENCIAL FROM DUAL")), QStringLiteral("1001"));
    // CURRVAL without a schema repeats this session's last value.
    QCOMPARE(BancoTeste::linhas(p.database(), QStringLiteral("SELECT SQ_NUMERO_CAIXA.CURRVAL FROM DUAL")), QStringLiteral("1001"));
    // A number handed out is never handed out again, even when its transaction rolls back.
    p.database().startTransaction();
    // This draws 1002; the rollback does not return it, so the next value is 1003.
    BancoTeste::linhas(p.database(), QStringLiteral("SELECT TAVRO_PCP.SQ_NUMERO_CAIXA.NEXTVAL FROM DUAL"));
    p.database().rollback();
    QCOMPARE(BancoTeste::linhas(p.database(), QStringLiteral("SELECT TAVRO_PCP.SQ_NUMERO_CAIXA.NEXTVAL FROM DUAL")), QStringLiteral("1003"));
    // Another session of the process draws from the same sequence.
    auto outra = p.outraSessao();
    // The other session continues the same count at 1004.
    QCOMPARE(outra->valor(QStringLiteral("SELECT TAVRO_PCP.SQ_NUMERO_CAIXA.NEXTVAL FROM DUAL")).toLongLong(), 1004);
    // An unknown sequence raises db::Error.
    QVERIFY_THROWS_EXCEPTION(db::Error, BancoTeste::linhas(p.database(), QStringLiteral("SELECT TAVRO_VEN.SQ_NAO_EXISTE.NEXTVAL SEQUENCIAL FROM DUAL")));
    // A column computed by a subquery in a derived table is computed once per row, however
    // often the query around it names it (the manifest list's situation reads its counts
    // four times).
    QCOMPARE(BancoTeste::linhas(p.database(), QStringLiteral("SELECT X.N, X.N + 0, CASE WHEN X.N > 0 THEN X.N END FROM "
                                                 "(SELECT (SELECT TAVRO_PCP.SQ_NUMERO_CAIXA.NEXTVAL FROM DUAL) N FROM DUAL) X")),
             QStringLiteral("1005|1005|1005"));
  }

  void blocos() {
    Planta p;
    db::Database& b = p.database();
    // The company is bound by name into the block and kept in the session's state.
    b.execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;"), {{"empresa", 2}});
    QCOMPARE(BancoTeste::linhas(b, QStringLiteral("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual")), QStringLiteral("2"));
    // One manifest belongs to company 2.
    QCOMPARE(BancoTeste::linhas(b, QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.ROMANEIO WHERE CODIGO_EMPRESA = TAVRO.PKG_TAVRO.GET_EMPRESA")),
             QStringLiteral("1"));
    // The company belongs to the session.
    QVERIFY(p.outraSessao()->valor(QStringLiteral("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual")).isNull());
    // Blocks joined with no separator before END, calls without parentheses, DELETE without FROM.
    b.execSql(QStringLiteral("BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    QCOMPARE(BancoTeste::linhas(b, QStringLiteral("SELECT COUNT(*) FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 77")), QStringLiteral("1"));
    // The routine inserts key 77 again and the DELETE without FROM then empties the table in the
    // same block, leaving 0 rows.
    b.execSql(QStringLiteral("BEGIN  TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;  DELETE TAVRO.CLAUSULA_IN;END;"));
    QCOMPARE(BancoTeste::linhas(b, QStringLiteral("SELECT COUNT(*) FROM TAVRO.CLAUSULA_IN")), QStringLiteral("0"));
    // The fresh plant's sequence gives 1000 to the insert; the COMMIT inside the block keeps it.
    b.execSql(QStringLiteral(" begin \n   INSERT /*PRG #5127*/ INTO TAVRO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, tavro_pcp.sq_numero_caixa.nextval); \n"
                             " commit; \n end; "));
    QCOMPARE(BancoTeste::linhas(b, QStringLiteral("SELECT NUMERO FROM TAVRO.CLAUSULA_IN")), QStringLiteral("1000"));
    // The statement only has to be accepted; nothing is checked after it.
    b.execSql(QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY"));
  }

  // A block is atomic: a failure undoes the whole block and nothing before it.
  void blocoAtomico() {
    Planta p;
    db::Database& b = p.database();
    const QString bloco = QStringLiteral(
        "BEGIN INSERT INTO TAVRO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (3, 1); TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.FALHA; END;");
    try {
      // The insert of key 3 runs, then FALHA throws, so the insert must be undone.
      b.execSql(bloco);
      QFAIL("o bloco devia falhar");
    } catch (const db::Error& e) {
      QVERIFY(e.mensagem().contains(QStringLiteral("ORA-20001: falha da rotina")));
    }
    QCOMPARE(BancoTeste::linhas(b, QStringLiteral("SELECT COUNT(*) FROM TAVRO.CLAUSULA_IN")), QStringLiteral("0"));
    // A failed block opens no transaction that stays behind.
    QVERIFY(!b.inTransaction());

    b.startTransaction();
    b.execSql(QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 1)"));
    // Inside the caller's transaction the failed block undoes only its own insert; key 4 stays and
    // the transaction stays open.
    QVERIFY_THROWS_EXCEPTION(db::Error, b.execSql(bloco));
    QVERIFY(b.inTransaction());
    b.commit();
    // After the commit only key 4 remains.
    QCOMPARE(BancoTeste::linhas(b, QStringLiteral("SELECT CHAVE FROM TAVRO.CLAUSULA_IN")), QStringLiteral("4"));
  }

  // COMMIT inside a block commits the caller's transaction, as on the server; the
  // caller's later commit finds nothing to do.
  void commitDentroDoBloco() {
    Planta p;
    db::Database& b = p.database();
    b.startTransaction();
    b.execSql(QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1)"));
    // The block's COMMIT also commits key 1 from the caller and ends the transaction.
    b.execSql(QStringLiteral("BEGIN \n INSERT INTO TAVRO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 2); \n COMMIT; \nEND; "));
    QVERIFY(!b.inTransaction());
    // Both calls find no transaction, and keys 1 and 2 survive the rollback.
    b.rollback();
    b.commit();
    QCOMPARE(BancoTeste::linhas(b, QStringLiteral("SELECT CHAVE FROM TAVRO.CLAUSULA_IN ORDER BY 1")), QStringLiteral("1;2"));
  }

  // Keys over several columns, named or not, and a reference to one.
  void chavesCompostas() {
    // A bare test database without the dialect fixture, so the tables are created here.
    BancoTeste b;
    b.executar({QStringLiteral("CREATE TABLE TAVRO_MAT.GRUPO (CODIGO_FAMILIA NUMBER(5) NOT NULL, CODIGO_GRUPO NUMBER(5) NOT NULL, "
                               "NOME VARCHAR2(60), CONSTRAINT PK_GRUPO PRIMARY KEY (CODIGO_FAMILIA, CODIGO_GRUPO), UNIQUE (NOME))"),
                QStringLiteral("CREATE TABLE TAVRO_MAT.MATERIAL (CODIGO_MATERIAL NUMBER(10) PRIMARY KEY, CODIGO_FAMILIA NUMBER(5), "
                               "CODIGO_GRUPO NUMBER(5), FOREIGN KEY (CODIGO_FAMILIA, CODIGO_GRUPO) REFERENCES TAVRO_MAT.GRUPO "
                               "(CODIGO_FAMILIA, CODIGO_GRUPO))"),
                QStringLiteral("INSERT INTO TAVRO_MAT.GRUPO VALUES (1, 1, 'Bovinos')"),
                QStringLiteral("INSERT INTO TAVRO_MAT.MATERIAL VALUES (10, 1, 1)")});
    // (1, 1) repeats the composite primary key.
    QVERIFY_THROWS_EXCEPTION(db::Error, b.executar({QStringLiteral("INSERT INTO TAVRO_MAT.GRUPO VALUES (1, 1, 'Outro')")}));
    // No group (1, 2) exists for the composite foreign key to reference.
    QVERIFY_THROWS_EXCEPTION(db::Error, b.executar({QStringLiteral("INSERT INTO TAVRO_MAT.MATERIAL VALUES (11, 1, 2)")}));
  }

  void naoEntendidoFalhaComClareza_data() {
    QTest::addColumn<QString>("sql");
    // Each row gives a statement the engine must refuse and a piece its message must contain,
    // compared ignoring case.
    QTest::addColumn<QString>("trecho");  // what the message must name
    QTest::newRow("hierárquica") << "SELECT * FROM TAVRO_VEN.PEDIDO CONNECT BY PRIOR SEQUENCIAL_PEDIDO = SEQUENCIAL_ROMANEIO"
                                 << "hierárquica";
    QTest::newRow("IF em bloco") << "BEGIN IF 1 = 1 THEN NULL; END IF; END;" << "IF";
    QTest::newRow("rotina inexistente em bloco") << "BEGIN TAVRO.PKG_NADA.FAZ(1); END;" << "TAVRO.PKG_NADA.FAZ";
    QTest::newRow("função desconhecida") << "SELECT SOUNDEX('a') FROM DUAL" << "SOUNDEX";
    // (+) inside an OR is refused instead of being read as a join.
    QTest::newRow("(+) dentro de OR") << "SELECT 1 FROM TAVRO_VEN.PEDIDO P, TAVRO_VEN.ROMANEIO R WHERE P.SEQUENCIAL_ROMANEIO = "
                                         "R.SEQUENCIAL_ROMANEIO(+) OR 1 = 1"
                                      << "(+)";
    QTest::newRow("nome entre aspas inexistente") << "SELECT \"NAOEXISTE\" FROM DUAL" << "NAOEXISTE";
    QTest::newRow("tabela ambígua") << "SELECT * FROM PARAMETROS" << "PARAMETROS";
    QTest::newRow("ROWNUM > n") << "SELECT 1 FROM DUAL WHERE ROWNUM > 1" << "ROWNUM";
    QTest::newRow("coluna sem tipo") << "CREATE TABLE TAVRO_X.NOVA (ID NUMBER(10), VA NOT NULL)" << "tipo da coluna";
    // A NUL character inside a literal must give ORA-00911.
    QTest::newRow("NUL num literal") << QStringLiteral("SELECT 'a") + QChar(0) + QStringLiteral("b' FROM DUAL") << "ORA-00911";
  }

  void naoEntendidoFalhaComClareza() {
    QFETCH(QString, sql);
    QFETCH(QString, trecho);
    Planta p;
    try {
      // Any statement here must throw; reaching QFAIL means it ran.
      BancoTeste::linhas(p.database(), sql);
      QFAIL("a instrução devia ser recusada");
    } catch (const db::Error& e) {
      QVERIFY2(e.mensagem().contains(trecho, Qt::CaseInsensitive), qPrintable(e.mensagem()));
      // The error also carries the statement exactly as it was sent.
      QCOMPARE(e.sql(), sql);
    }
  }
};

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TstDialeto)
#include "tst_dialeto.moc"
