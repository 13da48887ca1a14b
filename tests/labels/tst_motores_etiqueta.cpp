// The two label engines over the plant's layouts, through the data layer: the field-list
// engine (columns generated from the layout's fields, formatted by the database) and the
// ZPL-template engine (placeholders filled from the layout's data query).
#include "Golden.h"
#include "PlantaEtiquetas.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "devices/PastaConfiguracoes.h"
#include "labels/ErroEtiqueta.h"
#include "labels/EtiquetaZPL.h"
#include "labels/LayoutCampos.h"
#include "suporte/TesteComOperador.h"

#include <QDate>
#include <QFile>
#include <QtTest>

namespace {

// Names its single parameter SEQ. The tests bind it as "SEQ" and also as "seq", and both forms
// reach the same row.
const QString kProduto = QStringLiteral("SELECT P.DESCRICAO, P.CODIGO_PRODUTO FROM TAVRO_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = :SEQ");

// Returns an empty array when the file cannot be opened, so a missing output file fails a
// comparison instead of stopping the test.
QByteArray lerArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The box label's data query, bound as the builders bind it.
QVariantMap valoresCaixa(const QString& caixa, double peso, const QDate& producao) {
  // Binds every value the box statement reads. Validity is the production day plus 30 days, both
  // at 08:30: 2026-12-14 gives 2027-01-13. The gross weight is the net weight plus 0.75, so 12.345
  // gives 13.095.
  return {{QStringLiteral("NUMERO_CAIXA"), caixa},
          {QStringLiteral("DATA_PRODUCAO"), QDateTime(producao, QTime(8, 30))},
          {QStringLiteral("DATA_VALIDADE"), QDateTime(producao.addDays(30), QTime(8, 30))},
          {QStringLiteral("PESO"), peso},
          {QStringLiteral("PESO_LIQUIDO"), peso},
          {QStringLiteral("PESO_BRUTO"), peso + 0.75},
          {QStringLiteral("NUMERO_LOTE"), 12.0},
          {QStringLiteral("QUANTIDADE"), 1.0},
          {QStringLiteral("TARA_EMBALAGEM"), 0.25},
          {QStringLiteral("TARA_CAIXA"), 0.5},
          {QStringLiteral("CODIGO_PRODUTO"), 101.0},
          {QStringLiteral("PRODUTO_SIMILAR"), 0.0},
          {QStringLiteral("SEQUENCIAL_PRODUTO_SIMILAR"), 1.0},
          {QStringLiteral("SEQUENCIAL_PRODUTO"), 1.0},
          {QStringLiteral("CODIGO_EMPRESA"), 1.0},
          {QStringLiteral("CODIGO_FABRICA"), QStringLiteral("7")},
          {QStringLiteral("CLIENTE"), QStringLiteral("55")}};
}

// Runs the box label's data query from the LayoutEtiqueta set with the given values and returns it
// already open. The caller owns the query and reads its first row through fieldByName.
std::unique_ptr<db::Query> abrirCaixa(const QVariantMap& valores) {
  auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
  // linhasSentenca feeds setSql here, while dadosDaCaixa hands sentenca of the same statement to
  // LayoutCampos::gerar.
  q->setSql(db::linhasSentenca(QStringLiteral("LayoutEtiqueta"), QStringLiteral("Q_CarneComOsso")));
  ligarValores(*q, valores);
  q->open();
  return q;
}

}  // namespace

// Each test gets a fresh PlantaEtiquetas from init and loses it in cleanup, so layouts written by
// one test never reach the next. Layout ids still differ per test.
class TstMotoresEtiqueta : public TesteComOperador {
  Q_OBJECT

  std::unique_ptr<PlantaEtiquetas> planta_;
  // The temporary folder becomes the configuration folder for the whole run and is removed when
  // the fixture is destroyed.
  QTemporaryDir pasta_;

 private Q_SLOTS:
  // Runs once, before any test creates a PlantaEtiquetas.
  void initTestCase() { PastaConfiguracoes::definir(pasta_.path()); }
  void init() {
    TesteComOperador::init();
    planta_ = std::make_unique<PlantaEtiquetas>();
  }
  // Undoes init in reverse order: the plant goes before the base class cleans up.
  void cleanup() {
    planta_.reset();
    TesteComOperador::cleanup();
  }

  // Record 1 holds "^XA", record 2 the description and "^XZ": three columns, X1, X2 and
  // X2, and two lines per data row, the text padded and cut by the database.
  void registrosViramLinhas() {
    // Each field reads as record|F or V|content|width, with an optional mask after a further bar.
    // F is fixed text and V is a column of the data query. The column alias follows the record
    // number, which is why both record-2 fields are X2.
    planta_->layoutCampos(10, {QStringLiteral("1|F|^XA|3"), QStringLiteral("2|V|DESCRICAO|10"), QStringLiteral("2|F|^XZ|3")});
    const LayoutCampos layout(10);
    db::Query dados(QStringLiteral("Data_Base"));
    dados.setSql(kProduto);
    // The select is generated around an already open query, and that query's parameter must be
    // bound first.
    dados.paramByName(QStringLiteral("SEQ")).setAsInteger(1);
    dados.open();
    QCOMPARE(layout.gerarSelect(dados, QString::fromLatin1(LayoutCampos::kSemColunas)),
             QStringLiteral("SELECT /*PRG #7843*/ RPAD('^XA', 3) AS X1, RPAD(\"DESCRICAO\", 10) AS X2\r, RPAD('^XZ', 3) AS X2   FROM (") +
                 kProduto + u')');
    // Here the parameter is passed as lowercase "seq" and still binds :SEQ. Record 2 joins its two
    // fields on one line: "PICANHA" padded to 10, then "^XZ".
    QCOMPARE(layout.gerar(kProduto, {{QStringLiteral("seq"), 1}}, QString::fromLatin1(LayoutCampos::kSemColunas)),
             (QStringList{QStringLiteral("^XA"), QStringLiteral("PICANHA   ^XZ")}));

    // Two rows: each row's lines once, in order; a fixed text longer than its width is cut.
    planta_->layoutCampos(11, {QStringLiteral("1|V|DESCRICAO|4"), QStringLiteral("2|F|'FIM'|4")});
    // No parameters and two product rows, so each row yields its record-1 line and then its
    // record-2 line.
    const QString dois = QStringLiteral("SELECT P.DESCRICAO FROM TAVRO_VEN.PRODUTO P ORDER BY P.SEQUENCIAL_PRODUTO");
    // The width cuts both kinds of field. "PICANHA" and "CUPIM" become "PICA" and "CUPI". The
    // fixed text 'FIM' keeps its quotes as characters, so five characters are cut to "'FIM".
    QCOMPARE(LayoutCampos(11).gerar(dois, {}, QString::fromLatin1(LayoutCampos::kSemColunas)),
             (QStringList{QStringLiteral("PICA"), QStringLiteral("'FIM"), QStringLiteral("CUPI"), QStringLiteral("'FIM")}));
  }

  // The column's type decides its expression; a type the engine does not format adds
  // nothing, and a layout left without columns prints one blank line per row.
  void tiposDasColunas_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QStringList>("esperado");
    // Group G is printed as a dot and decimal D as a comma: 1234.5 with three decimals gives
    // "1.234,500".
    QTest::newRow("número com vírgula") << "SELECT 1234.5 VALOR FROM DUAL" << "9G990D000" << QStringList{"1.234,500"};
    // A mask of zeros pads on the left: 7 gives "007".
    QTest::newRow("número inteiro") << "SELECT 7 VALOR FROM DUAL" << "000" << QStringList{"007"};
    QTest::newRow("data e hora")
        << "SELECT TO_DATE('14/12/2026 08:05', 'DD/MM/YYYY HH24:MI') VALOR FROM DUAL" << "DD/MM/YY HH24:MI" << QStringList{"14/12/26 08:05"};
    // With no mask the text is cut at the width of 14: "CONTRAFILE MAT".
    QTest::newRow("texto cortado") << "SELECT 'CONTRAFILE MATURADO' VALOR FROM DUAL" << "" << QStringList{"CONTRAFILE MAT"};
    // The column yields no expression, and the layout is left without columns; the row still
    // yields one empty line.
    QTest::newRow("blob não vira coluna") << "SELECT LOGOTIPO VALOR FROM TAVRO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1" << ""
                                          << QStringList{""};
  }

  void tiposDasColunas() {
    QFETCH(QString, sql);
    QFETCH(QString, formato);
    // One record, one variable field, width 14, and the row's mask appended after the last bar. An
    // empty mask leaves the trailing bar with nothing after it.
    planta_->layoutCampos(12, {QStringLiteral("1|V|VALOR|14|") + formato});
    QTEST(LayoutCampos(12).gerar(sql, {}, QString::fromLatin1(LayoutCampos::kSemColunas)), "esperado");
  }

  // The decimal comma comes from the statement, not from the machine's locale.
  void virgulaEmQualquerLocale() {
    // Keeps the default locale so it can be restored after the call.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    planta_->layoutCampos(13, {QStringLiteral("1|V|PESO|8|990D000")});
    const QStringList linhas = LayoutCampos(13).gerar(QStringLiteral("SELECT :PESO PESO FROM DUAL"), {{QStringLiteral("PESO"), 12.5}},
                                                      QString::fromLatin1(LayoutCampos::kSemColunas));
    // Restored before QCOMPARE, because a failing comparison returns at once and would leave
    // English as the default for later tests.
    QLocale::setDefault(antes);
    QCOMPARE(linhas, QStringList{QStringLiteral("12,500")});
  }

  // The column's name is a quoted identifier: written in another case it is another
  // name, and the server refuses the generated select.
  void conteudoEmMinusculasFalha() {
    // The content is a lowercase "descricao", while the data query's column is DESCRICAO.
    planta_->layoutCampos(14, {QStringLiteral("1|V|descricao|10")});
    // Continue lets the test go on past the expected failure. The embedded engine does not throw
    // here, so the check below is recorded as an expected failure rather than a failure.
    QEXPECT_FAIL("", "o motor embutido compara nomes entre aspas sem distinguir maiúsculas; o servidor recusa (ORA-00904)", Continue);
    QVERIFY_THROWS_EXCEPTION(db::Error, LayoutCampos(14).gerar(kProduto, {{QStringLiteral("SEQ"), 1}},
                                                               QString::fromLatin1(LayoutCampos::kSemColunas)));
  }

  // The box label's barcode: box, factory, product barcode, grams, "3", date, "00".
  void codigoDeBarrasDaCaixa_data() {
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<double>("peso");
    QTest::addColumn<QString>("codigo");
    // The weight appears as six digits of grams, 012345, followed by "3" and the production date
    // 2026-12-14 as 261214, then "00".
    QTest::newRow("12,345 kg") << "00000123007" << 12.345 << "000001230077890012345326121400";
    // 1.005 kg becomes 001005 in the same place.
    QTest::newRow("1,005 kg") << "00000124007" << 1.005 << "000001240077890001005326121400";
    // The box number is trimmed before use; 0.5 kg becomes 000500.
    QTest::newRow("caixa com espaços") << "  00000125007 " << 0.5 << "000001250077890000500326121400";
  }

  void codigoDeBarrasDaCaixa() {
    QFETCH(QString, caixa);
    QFETCH(double, peso);
    // Each row uses the same production date, so the date digits stay the same in every code.
    auto caixaAberta = abrirCaixa(valoresCaixa(caixa, peso, QDate(2026, 12, 14)));
    db::Query& q = *caixaAberta;
    // The box query must return exactly one row for the given values.
    QCOMPARE(q.recordCount(), 1);
    QTEST(q.fieldByName(QStringLiteral("CODIGO_BARRA")).asString(), "codigo");
    // Every expected code has 30 characters, which matches the 30 stated here.
    QCOMPARE(q.fieldByName(QStringLiteral("QUANTIDADE_DIGITOS")).asInteger(), 30);
    // ETIQUETA is the box number without its spaces.
    QCOMPARE(q.fieldByName(QStringLiteral("ETIQUETA")).asString(), caixa.trimmed());
    // Product code 101.0 is printed as six digits, padded with zeros.
    QCOMPARE(q.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString(), QStringLiteral("000101"));
  }

  // Reads the remaining columns of the same box query with the default weight of 12.345 kg.
  void dadosDaCaixa() {
    auto caixaAberta = abrirCaixa(valoresCaixa(QStringLiteral("00000123007"), 12.345, QDate(2026, 12, 14)));
    db::Query& q = *caixaAberta;
    QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("PICANHA"));
    QCOMPARE(q.fieldByName(QStringLiteral("TARA_TOTAL")).asFloat(), 0.75);
    // Gross weight 12.345 + 0.75 = 13.095 is truncated, not rounded, to 13.0.
    QCOMPARE(q.fieldByName(QStringLiteral("PESO_BRUTO")).asFloat(), 13.0);  // 13.095 truncated to 1 decimal
    QCOMPARE(q.fieldByName(QStringLiteral("CAMPO_SEXO")).asString(), QStringLiteral("FEMEA"));
    QCOMPARE(q.fieldByName(QStringLiteral("CAMPO_MARCA")).asString(), QStringLiteral("AÇOUGUE CENTRAL"));
    QCOMPARE(q.fieldByName(QStringLiteral("ENDERECO_EMPRESA")).asString(), QStringLiteral("Rua do Frigorífico 100"));
    QCOMPARE(q.fieldByName(QStringLiteral("QUINZENA")).asString(), QStringLiteral("."));
    // A weight bound as a double comes back as a number column.
    QCOMPARE(q.fieldByName(QStringLiteral("PESO")).dataType(), db::Tipo::Numero);
    // A date bound to the query is a date column on the server; the layout's date mask
    // prints it either way.
    planta_->layoutCampos(15, {QStringLiteral("1|V|DATA_PRODUCAO|11|DD/MM/YYYY"), QStringLiteral("1|V|DATA_VALIDADE|10|DD/MM/YYYY")});
    // Width 11 on the first field leaves one space after "14/12/2026", and the second field
    // follows it. Validity is 30 days after production: 13/01/2027.
    QCOMPARE(LayoutCampos(15).gerar(db::sentenca(QStringLiteral("LayoutEtiqueta"), QStringLiteral("Q_CarneComOsso")),
                                    valoresCaixa(QStringLiteral("1"), 1, QDate(2026, 12, 14)), QString::fromLatin1(LayoutCampos::kSemColunas)),
             QStringList{QStringLiteral("14/12/2026 13/01/2027")});
    // The embedded engine types the column of a date parameter as a number. The check below is
    // expected to fail and the test continues.
    QEXPECT_FAIL("", "o motor embutido tipa como número a coluna que é um parâmetro de data (:DATA_PRODUCAO)", Continue);
    QCOMPARE(q.fieldByName(QStringLiteral("DATA_PRODUCAO")).dataType(), db::Tipo::Data);
    // A similar product prints the other product's description.
    QVariantMap similar = valoresCaixa(QStringLiteral("00000123007"), 1, QDate(2026, 12, 14));
    // Setting the similar-product flag to 1.0 and pointing it at product 2 makes the box print
    // that product's description.
    similar[QStringLiteral("PRODUTO_SIMILAR")] = 1.0;
    similar[QStringLiteral("SEQUENCIAL_PRODUTO_SIMILAR")] = 2.0;
    QCOMPARE(abrirCaixa(similar)->fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("CUPIM"));
  }

  // ---------------------------------------------------------------- ZPL templates

  void placeholders_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("esperado");
    // Each occurrence of a placeholder is replaced, not only the first.
    QTest::newRow("duas vezes") << "SELECT '12,5' PESO FROM DUAL" << "^FD<<PESO>>^FS^FD<<PESO>>^FS" << "^FD12,5^FS^FD12,5^FS";
    // A lowercase placeholder is filled from the query's uppercase column.
    QTest::newRow("minúsculas com a forma da consulta")
        << "SELECT '12,5' PESO FROM DUAL" << "^FD<<peso>>^FS^FD<<PESO>>^FS" << "^FD12,5^FS^FD12,5^FS";
    // The UNICODE prefix makes the engine read the column's text as encoded characters instead of
    // printing it as it is.
    QTest::newRow("unicode") << "SELECT '41004200' NOME FROM DUAL" << "^FD<<UNICODE NOME>>^FS" << "^FDAB^FS";
    // ^CI28 in the template stays as written, and the accented characters are produced in the
    // output.
    QTest::newRow("unicode acentuado") << "SELECT 'E700E300' NOME FROM DUAL" << "^CI28^FD<<UNICODE NOME>>^FS" << "^CI28^FDçã^FS";
    // A number column is written the way the desktop writes it, with a decimal comma: 1.5 gives
    // "1,5".
    QTest::newRow("número como texto do desktop") << "SELECT 1.5 PESO FROM DUAL" << "<<PESO>>" << "1,5";
  }

  void placeholders() {
    QFETCH(QString, sql);
    QFETCH(QString, modelo);
    QFETCH(QString, esperado);
    // Stores layout 20 with its data query and its template.
    planta_->layoutZpl(20, sql, modelo);
    // No parameters, resolution "1", layout 20. The single row gives a single print job.
    QCOMPARE(EtiquetaZPL::compor({}, {}, QStringLiteral("1"), 20), QStringList{esperado});
  }

  void placeholderNaoPreenchidoPara() {
    // <<LOTE>> has no column in the query, so composition cannot fill every placeholder.
    planta_->layoutZpl(21, QStringLiteral("SELECT '12,5' PESO FROM DUAL"), QStringLiteral("^XA^FD<<peso>>^FS^FD<<LOTE>>^FS^XZ"));
    try {
      EtiquetaZPL::compor({}, {}, QStringLiteral("1"), 21);
      QFAIL("a etiqueta com campo por preencher foi composta");
    } catch (const ErroEtiqueta& e) {
      // Only the start of the message is fixed. The message names <<peso>> as written in the
      // template.
      QVERIFY2(e.mensagem().startsWith(QStringLiteral("O campo <<peso>> do Layout Etiqueta (21)")), qPrintable(e.mensagem()));
    }
  }

  void errosDoLayout_data() {
    QTest::addColumn<QString>("resolucao");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem layout") << "1" << 99 << "Layout Etiqueta (99) não localizado. Por favor verifique.";
    // A command of only blanks counts as empty.
    QTest::newRow("sql vazio") << "1" << 31 << "O campo Comando SQL do Layout Etiqueta (31) está vazio. Por favor verifique.";
    // Layout 30 has only its first template, so resolutions "2" and "3" find their templates
    // empty.
    QTest::newRow("300 dpi vazio") << "2" << 30 << "O campo Código ZPL 300 dpi do Layout Etiqueta (30) está vazio. Por favor verifique.";
    QTest::newRow("600 dpi vazio") << "3" << 30 << "O campo Código ZPL 600 dpi do Layout Etiqueta (30) está vazio. Por favor verifique.";
    // :LOTE in layout 32 has no entry in the parameter list.
    QTest::newRow("parâmetro não previsto")
        << "1" << 32 << "Parâmetro (LOTE) informado no SQL do Layout de Etiqueta (32) não previsto na Rotina de Impressão";
    // The lowercase "peso" entry binds :PESO, but its value "doze" is not a number, so binding
    // fails with the parameter's value and type in the message.
    QTest::newRow("parâmetro de tipo errado")
        << "1" << 33 << "Atenção Problemas no parâmetro PESO com valor doze e tipo de dados 1";
  }

  void errosDoLayout() {
    QFETCH(QString, resolucao);
    QFETCH(int, layout);
    // Every row recreates all four layouts; each row then composes only the layout named in its
    // data.
    planta_->layoutZpl(30, QStringLiteral("SELECT 1 X FROM DUAL"), QStringLiteral("^XA^XZ"));
    planta_->layoutZpl(31, QStringLiteral("   "), QStringLiteral("^XA^XZ"));
    planta_->layoutZpl(32, QStringLiteral("SELECT :PESO X FROM DUAL WHERE :LOTE = 1"), QStringLiteral("^XA^XZ"));
    planta_->layoutZpl(33, QStringLiteral("SELECT :PESO X FROM DUAL"), QStringLiteral("^XA^XZ"));
    TParametrosEtiquetaList lista;
    // The list holds one entry, typed as a number but carrying text.
    lista.Add({QStringLiteral("peso"), QStringLiteral("doze"), db::Tipo::Numero});
    try {
      EtiquetaZPL::compor(lista, {}, resolucao, layout);
      QFAIL("sem erro");
    } catch (const ErroEtiqueta& e) {
      QTEST(e.mensagem(), "mensagem");
    }
  }

  // A resolution without a template, or a station row whose resolution is empty, prints
  // nothing and says nothing; a station without a row prints at 203 dpi.
  void resolucoesSemModelo() {
    // The fourth argument fills the 300 dpi template; no 600 dpi template is given.
    planta_->layoutZpl(34, QStringLiteral("SELECT 1 X FROM DUAL"), QStringLiteral("^XA203^XZ"), QStringLiteral("^XA300^XZ"));
    // Resolution "4" has no template: the result is an empty list and no exception.
    QCOMPARE(EtiquetaZPL::compor({}, {}, QStringLiteral("4"), 34), QStringList());
    // An empty resolution falls back to the station's row.
    QCOMPARE(EtiquetaZPL::compor({}, {}, {}, 34), QStringList{QStringLiteral("^XA203^XZ")});
    // With the station set to '2', the empty resolution picks the 300 dpi template.
    planta_->executar({QStringLiteral("UPDATE TAVRO_PCP.PARAMETRO_BALANCA SET RESOLUCAO_IMPRESSORA_ZEBRA = '2'")});
    QCOMPARE(EtiquetaZPL::compor({}, {}, {}, 34), QStringList{QStringLiteral("^XA300^XZ")});
    // A row whose resolution is NULL prints nothing.
    planta_->executar({QStringLiteral("UPDATE TAVRO_PCP.PARAMETRO_BALANCA SET RESOLUCAO_IMPRESSORA_ZEBRA = NULL")});
    QCOMPARE(EtiquetaZPL::compor({}, {}, {}, 34), QStringList());
    // With no station row at all, printing falls back to 203 dpi.
    planta_->executar({QStringLiteral("DELETE FROM TAVRO_PCP.PARAMETRO_BALANCA")});
    QCOMPARE(EtiquetaZPL::compor({}, {}, {}, 34), QStringList{QStringLiteral("^XA203^XZ")});
  }

  // One print job per row of the data query, UTF-8 and CR LF each, the layout marked as
  // used; the parameters come from the query handed over, bound or not.
  void umTrabalhoPorLinha() {
    // The query repeats its row for each client that matches, once per product. NVL makes an
    // unbound :TARA count as 0, so the filter passes.
    planta_->layoutZpl(40,
                       QStringLiteral("SELECT P.DESCRICAO, C.NOME_FANTASIA, :QUANTIDADE_ETIQUETA COPIAS FROM TAVRO_VEN.PRODUTO P, "
                                      "TAVRO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND NVL(:TARA, 0) = 0 "
                                      "ORDER BY P.SEQUENCIAL_PRODUTO"),
                       QStringLiteral("^XA^CI28^FO50,50^FD<<DESCRICAO>> - <<NOME_FANTASIA>> (<<COPIAS>>)^FS^XZ"));
    db::Query consulta(QStringLiteral("Data_Base"));
    // This query is never opened. It only carries the parameters, and :TARA is left unbound on
    // purpose.
    consulta.setSql(QStringLiteral("SELECT 1 FROM DUAL WHERE :CODIGO_CLIENTE IS NOT NULL AND :QUANTIDADE_ETIQUETA IS NOT NULL AND :TARA IS NULL"));
    consulta.paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsString(QStringLiteral("55"));
    consulta.paramByName(QStringLiteral("QUANTIDADE_ETIQUETA")).setAsString(QStringLiteral("2"));
    // A file path stands in for the printer port, so the bytes written can be read back.
    const QString porta = pasta_.filePath(QStringLiteral("zpl.prn"));
    QVERIFY(ImprimirEtiquetaZPLConsulta(consulta, porta, {}, 40));
    // The whole print file must match the golden file byte for byte.
    QCOMPARE_GOLDEN(lerArquivo(porta), "cliente_zpl_203.prn");
    QVERIFY(!planta_->database().execSql(QStringLiteral("SELECT 1 FROM DUAL")));
    db::Query uso(QStringLiteral("Data_Base"));
    // The layout's last-used date must be set by the print call.
    uso.setSql(QStringLiteral("SELECT DATA_ULTIMA_UTILIZACAO FROM TAVRO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 40"));
    uso.open();
    QVERIFY(!uso.fieldByName(QStringLiteral("DATA_ULTIMA_UTILIZACAO")).isNull());
  }
};

QTEST_MAIN(TstMotoresEtiqueta)
#include "tst_motores_etiqueta.moc"
