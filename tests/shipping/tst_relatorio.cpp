// The loading sheet, read back from its PDF: which manifests print, the loading order and
// customer columns, quantities in lines and summary, family and group filters, criteria
// columns per kind, observations, and what the command line refuses.
#include "PlantaExpedicao.h"
#include "base/Abort.h"
#include "forms/U_Preview.h"
#include "shipping/DadosRelatorioExpedicao.h"
#include "shipping/RelatorioExpedicao.h"
#include "shipping/U_ExpedicaoNovoRelatorio.h"
#include "suporte/JanelasTeste.h"
#include "suporte/TesteComOperador.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Manifest 30: orders 1 and 2 of the same customer at loading order 1 (order 1 has an
// observation), order 3 of another customer at loading order 2. Manifest 31 has no sales
// agent. Manifest 32: one order at loading order 5. Products: 101 family 1 group 1
// (10 kg boxes), 202 family 1 group 2, 303 family 2 (pieces).
class PlantaRelatorio : public PlantaExpedicao {
 public:
  // Builds on the PlantaExpedicao data. The UPDATEs change product 1 and customer 1, which must
  // already exist there or the UPDATEs change nothing. Products 1 and 2 are sold by 10 kg and 20
  // kg boxes, product 3 by 0.5 kg pieces.
  PlantaRelatorio() {
    executar({
        QStringLiteral("INSERT INTO TAVRO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, NOME_FANTASIA, CIDADE, UF) "
                       "VALUES (7, 'ANA LIMA REPRESENTAÇÕES', 'ANA', 'CUIABÁ', 'MT')"),
        QStringLiteral("INSERT INTO TAVRO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (1, 'BOVINOS')"),
        QStringLiteral("INSERT INTO TAVRO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (2, 'MIÚDOS')"),
        QStringLiteral("INSERT INTO TAVRO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES (1, 1, 'CORTES')"),
        QStringLiteral("INSERT INTO TAVRO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES (1, 2, 'COSTELAS')"),
        QStringLiteral("INSERT INTO TAVRO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (1, 'M1', 1, 1)"),
        QStringLiteral("INSERT INTO TAVRO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (2, 'M2', 1, 2)"),
        QStringLiteral("INSERT INTO TAVRO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (3, 'M3', 2, 1)"),
        QStringLiteral("UPDATE TAVRO_VEN.PRODUTO SET CODIGO_MATERIAL = 1, PESO_LIQUIDO = 10, DESCRICAO = 'PICANHA' WHERE SEQUENCIAL_PRODUTO = 1"),
        QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, PESO_LIQUIDO) "
                       "VALUES (2, 202, 'COSTELA', 2, 20)"),
        QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, PESO_LIQUIDO, "
                       "ESPECIE_VOLUME, TIPO_UNIDADE_MEDIDA) VALUES (3, 303, 'FÍGADO', 3, 0.5, 'PC', 'U')"),
        QStringLiteral("UPDATE TAVRO_FIN.CLIENTE SET NOME_FANTASIA = 'AÇOUGUE DO ZÉ' WHERE CODIGO_CLIENTE = 1"),
        QStringLiteral("INSERT INTO TAVRO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTASIA) VALUES (2, 'Mercado Sul', 'MERCADO SUL')"),
        QStringLiteral("INSERT INTO TAVRO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, 'PREMIUM')"),
        QStringLiteral("INSERT INTO TAVRO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO) VALUES (1, 'CLASSE A')"),
    });
    // All three manifests have the same company and departure date.
    for (int r : {30, 31, 32}) {
      executar({QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_SAIDA) VALUES (%1, 1, "
                               "TO_DATE('12/06/2024', 'DD/MM/YYYY'))")
                    .arg(r)});
    }
    // The observation is an SQL expression that joins two lines with CR LF; the report shows its
    // first line as "Observação: Entregar cedo".
    pedido(1, 30, 1, 1, 7, QStringLiteral("'Entregar cedo' || CHR(13) || CHR(10) || 'portão 2'"));
    pedido(2, 30, 1, 1, 7);
    pedido(3, 30, 2, 2, 7);
    // A null QVariant writes NULL as the agent, which keeps manifest 31 out of the report.
    pedido(4, 31, 1, 1, QVariant());
    pedido(5, 32, 1, 5, 7);
    // A weight item not yet shipped: 25 kg of 10 kg boxes.
    item(11, 1, 1, QStringLiteral("QUANTIDADE = 25"));
    // This item is marked shipped, so its line shows 2 boxes and 41,50 kg rather than the 40
    // ordered.
    item(21, 2, 2, QStringLiteral("QUANTIDADE = 40, QUANTIDADE_EXPEDIDO = 2, QUANTIDADE_PESO = 41.5, EXPEDIDO = 1"));
    item(31, 3, 3, QStringLiteral("QUANTIDADE = 12"));
    // The CANCELADO label marks the item as cancelled, and the report leaves it out.
    item(32, 3, 1, QStringLiteral("QUANTIDADE = 30, ROTULO = 'CANCELADO'"));
    item(41, 4, 1, QStringLiteral("QUANTIDADE = 10"));
    item(51, 5, 2, QStringLiteral("QUANTIDADE = 60"));
    // One criterion of each kind: a date range on item 11, lot 4477 on item 21, and quality plus
    // classification on item 31. criteriosEObservacoes expects their columns.
    executar({QStringLiteral("INSERT INTO TAVRO_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, CRITERIO, "
                             "DATA_INICIAL, DATA_FINAL, QUANTIDADE) VALUES (1, 11, 'P', TO_DATE('01/06/2024', 'DD/MM/YYYY'), "
                             "TO_DATE('05/06/2024', 'DD/MM/YYYY'), 4)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, CRITERIO, "
                             "NUMERO_LOTE, QUANTIDADE) VALUES (2, 21, 'L', 4477, 9)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, CRITERIO, "
                             "QUANTIDADE, ID_QUALIDADE_CARCACA, ID_CLASSIFICACAO_PESAGEM) VALUES (3, 31, 'C', 6, 1, 1)")});
  }

  // NUMERO_PEDIDO is 8000 + n (order 3 becomes 8003). observacao is pasted in as raw SQL, so the
  // default is the literal NULL and a text must come quoted.
  void pedido(int n, int romaneio, int cliente, int ordem, const QVariant& representante, const QString& observacao = QStringLiteral("NULL")) {
    executar({QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                             "CODIGO_CLIENTE, ORDEM_CARREGAMENTO, CODIGO_REPRESENTANTE, OBSERVACAO) VALUES (%1, %2, 1, %3, %4, %5, %6, %7)")
                  .arg(n)
                  .arg(8000 + n)
                  .arg(romaneio)
                  .arg(cliente)
                  .arg(ordem)
                  .arg(representante.isNull() ? QStringLiteral("NULL") : representante.toString())
                  .arg(observacao)});
  }
  // Inserts the item with shipping mode 'L', then applies ajuste as the SET list of an UPDATE, so
  // ajuste must be a valid assignment list.
  void item(int n, int pedido, int produto, const QString& ajuste) {
    executar({QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                             "MODO_EMBARQUE) VALUES (%1, %2, %3, 'L')")
                  .arg(n)
                  .arg(pedido)
                  .arg(produto),
              QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO SET %1 WHERE SEQUENCIAL_ITEM_PEDIDO = %2").arg(ajuste).arg(n)});
  }
};

// The manifests go in as comma-separated text; the company is always 1.
DadosRelatorioExpedicao::Opcoes opcoes(const QString& romaneios = QStringLiteral("30,31,32")) {
  DadosRelatorioExpedicao::Opcoes o;
  o.clausulaIn = romaneios;
  o.empresa = 1;
  return o;
}

// The report's text as pdftotext lays it out.
QStringList textoDoPdf(const QString& pdf) {
  QProcess p;
  // pdftotext with -layout keeps columns on one line and writes to standard output.
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // Gives an empty list on timeout (30 s) or a nonzero exit, which callers check with isEmpty.
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  // Ligatures ("ﬁ") come back as the letters they join.
  QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).split(u'\n');
  // simplified collapses each run of spaces to one space, so column gaps match expected strings
  // such as "202 COSTELA 2 41,50".
  for (QString& l : linhas) l = l.simplified();
  return linhas;
}

// Loads the data, builds the report and saves it as a PDF in a temporary folder. The text is read
// before the function returns and the folder is removed. A failed save gives an empty list.
QStringList imprimir(const DadosRelatorioExpedicao::Opcoes& o) {
  DadosRelatorioExpedicao dados;
  dados.carregar(o);
  RelatorioExpedicao relatorio(dados);
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
  if (!TF_Preview::salvarPdf(relatorio, pdf)) return {};
  return textoDoPdf(pdf);
}

// Keeps, in order, the lines that start with inicio.
QStringList comecandoCom(const QStringList& linhas, const QString& inicio) {
  QStringList r;
  for (const QString& l : linhas) {
    if (l.startsWith(inicio)) r << l;
  }
  return r;
}

int linhasCom(const QStringList& linhas, const QString& trecho) {
  int n = 0;
  // Each line that contains trecho adds 1 to the count.
  for (const QString& l : linhas) n += l.contains(trecho);
  return n;
}

}  // namespace

// TesteComOperador provides operador_, whose textos() records each message shown, in order.
class TstRelatorio : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:
  void romaneiosELinhas() {
    PlantaRelatorio p;
    // The default options print manifests 30, 31 and 32.
    const QStringList t = imprimir(opcoes());
    QVERIFY(!t.isEmpty());
    // A manifest without a sales agent is left out; every other one starts a page.
    QCOMPARE(comecandoCom(t, QStringLiteral("Expedição - Romaneio:")),
             (QStringList{QStringLiteral("Expedição - Romaneio: 30"), QStringLiteral("Expedição - Romaneio: 32")}));
    QVERIFY(linhasCom(t, QStringLiteral("Romaneio: 31")) == 0);
    // Loading order 1 is the first of manifest 30, 2 its last; a single one is the first.
    QCOMPARE(linhasCom(t, QStringLiteral("1 - FUNDO 1 AÇOUGUE DO ZÉ 101 PICANHA")), 1);
    QCOMPARE(linhasCom(t, QStringLiteral("2 - PORTA 2 MERCADO SUL 303 FÍGADO")), 1);
    QCOMPARE(linhasCom(t, QStringLiteral("5 - FUNDO 1 AÇOUGUE DO ZÉ 202 COSTELA")), 1);
    // The second order of the same customer and loading order: no customer columns (its
    // line reads as its summary line does).
    QCOMPARE(t.count(QStringLiteral("202 COSTELA 2 41,50")), 2);
    // 25 kg of 10 kg boxes: 3 boxes on the line, 2,5 in the summary; a cancelled item is not
    // listed; shipped items show what was shipped.
    QVERIFY(t.contains(QStringLiteral("1 - FUNDO 1 AÇOUGUE DO ZÉ 101 PICANHA 3 25,00")));
    QVERIFY(t.contains(QStringLiteral("101 PICANHA 2,5 25,00")));
    QCOMPARE(linhasCom(t, QStringLiteral("FÍGADO")), 2);  // its line and its piece summary
    QVERIFY(t.contains(QStringLiteral("303 FÍGADO 12 6,00")));
    // The box totals for manifest 30: 2,5 + 2 = 4,5 boxes and 25 + 41,5 = 66,50 kg.
    QVERIFY(t.contains(QStringLiteral("Total Caixas 4,5 66,50")));
    // 12 pieces of 0.5 kg make 6,00 kg.
    QVERIFY(t.contains(QStringLiteral("Total Peças 12 6,00")));
    // 4,5 boxes + 12 pieces = 16,50 and 66,50 + 6,00 = 72,500 kg.
    QVERIFY(t.contains(QStringLiteral("Total Geral 16,50 72,500")));
    // The agent's data and the page's frame.
    QVERIFY(linhasCom(t, QStringLiteral("Agente: ANA")) == 2);
    QVERIFY(linhasCom(t, QStringLiteral("UF: MT Cidade: CUIABÁ")) == 2);
    QVERIFY(linhasCom(t, QStringLiteral("CORVINEL Software")) == 2);
    QVERIFY(linhasCom(t, QStringLiteral("Página 2")) == 1);
    // With no family filter, each page says < Todas >.
    QCOMPARE(linhasCom(t, QStringLiteral("Família: < Todas >")), 2);
    // Observations print after their order, without the handwriting lines unless asked.
    QCOMPARE(linhasCom(t, QStringLiteral("Observação: Entregar cedo")), 1);
    // Without the options set, neither the arrival and departure lines nor the criteria print.
    QCOMPARE(linhasCom(t, QStringLiteral("Hora Chegada:")), 0);
    QCOMPARE(linhasCom(t, QStringLiteral("Critérios de Expedição")), 0);
  }

  void criteriosEObservacoes() {
    PlantaRelatorio p;
    DadosRelatorioExpedicao::Opcoes o = opcoes(QStringLiteral("30"));
    // Manifest 30 alone, with criteria and handwriting lines on.
    o.criterios = true;
    o.linhasObservacao = true;
    const QStringList t = imprimir(o);
    // Three items of manifest 30 have criteria, so the heading prints three times.
    QCOMPARE(linhasCom(t, QStringLiteral("Critérios de Expedição")), 3);
    // Each kind of criterion shows its own columns, from the left.
    QVERIFY(t.contains(QStringLiteral("Data Inicial Data Final Quantidade")));
    QVERIFY(t.contains(QStringLiteral("01/06/2024 05/06/2024 4")));
    QVERIFY(t.contains(QStringLiteral("Número do Lote Quantidade")));
    QVERIFY(t.contains(QStringLiteral("4477 9")));
    QVERIFY(t.contains(QStringLiteral("Quantidade Qualidade Classificação")));
    QVERIFY(t.contains(QStringLiteral("6 PREMIUM CLASSE A")));
    // The handwriting line prints once for the single order with an observation.
    QCOMPARE(linhasCom(t, QStringLiteral("Hora Chegada: _____:_____:_____ Hora Saída: _____:_____:_____")), 1);
  }

  void familiasEGrupos_data() {
    QTest::addColumn<QString>("familias");
    QTest::addColumn<QString>("grupos");
    QTest::addColumn<QStringList>("produtos");
    QTest::addColumn<QString>("rotulos");
    QTest::newRow("todas") << QString() << QString() << QStringList{"101", "202", "303"} << "Família: < Todas > Grupo: < Todos >";
    QTest::newRow("família sem grupo: todos os grupos dela") << "1" << QString() << QStringList{"101", "202"}
                                                              << "Família: 1 - BOVINOS Grupo: < Todos >";
    // "1\n\n" splits into "1" and two empty entries, and the filter must ignore the empty ones.
    QTest::newRow("família e grupo") << "1\n\n" << "2" << QStringList{"202"} << "Família: 1 - BOVINOS Grupo: 2 - COSTELAS";
    // A group given without a family applies no filter, and both labels stay at their defaults.
    QTest::newRow("grupo sem família não filtra") << QString() << "2" << QStringList{"101", "202", "303"}
                                                  << "Família: < Todas > Grupo: < Todos >";
  }
  void familiasEGrupos() {
    QFETCH(QString, familias);
    QFETCH(QString, grupos);
    QFETCH(QStringList, produtos);
    QFETCH(QString, rotulos);
    PlantaRelatorio p;
    DadosRelatorioExpedicao::Opcoes o = opcoes(QStringLiteral("30"));
    // Splitting an empty string gives a list with one empty entry, which must count as no filter.
    o.familias = familias.split(u'\n');
    o.grupos = grupos.split(u'\n');
    const QStringList t = imprimir(o);
    QStringList vistos;
    // A product counts as printed when its code and name appear together on some line.
    const QList<QPair<QString, QString>> todos = {{"101", "PICANHA"}, {"202", "COSTELA"}, {"303", "FÍGADO"}};
    for (const auto& [produto, nome] : todos) {
      if (linhasCom(t, produto + u' ' + nome) > 0) vistos << produto;
    }
    QCOMPARE(vistos, produtos);
    // The first Família line and the first Grupo line, joined by a space, must read as the row's
    // label text.
    QCOMPARE(comecandoCom(t, QStringLiteral("Família:")).first() + u' ' + comecandoCom(t, QStringLiteral("Grupo:")).first(), rotulos);
  }

  // A memo line that is no number fails before anything is read or printed.
  void linhaInvalidaNaoImprime() {
    PlantaRelatorio p;
    DadosRelatorioExpedicao::Opcoes o = opcoes();
    // "um" is no number, so carregar throws and no manifest is loaded.
    o.familias = {QStringLiteral("1"), QStringLiteral("um")};
    DadosRelatorioExpedicao dados;
    QVERIFY_THROWS_EXCEPTION(std::exception, dados.carregar(o));
    QVERIFY(dados.romaneios().isEmpty());
    // clausulaValida refuses anything other than a list of numbers, refuses empty text, and
    // accepts "30,31".
    QVERIFY(!DadosRelatorioExpedicao::clausulaValida(QStringLiteral("1) OR (1=1")));
    QVERIFY(!DadosRelatorioExpedicao::clausulaValida(QString()));
    QVERIFY(DadosRelatorioExpedicao::clausulaValida(QStringLiteral("30,31")));
  }

  // The window: the labels follow the memos, groups need a family, and a selection with
  // nothing printable is an error.
  void janela() {
    PlantaRelatorio p;
    // Opens the window on manifest 31, which has no agent and so nothing to print, for company 1.
    TF_ExpedicaoNovoRelatorio w(QStringLiteral("31"), 1);
    QVERIFY(janelas_teste::mostrar(w));
    // Asking for groups before a family is given shows this warning through operador_.
    w.btngrupoClick();
    QCOMPARE(operador_.textos().last(), QStringLiteral("Atenção! Informe a Família"));
    w.MemoFamilia->setPlainText(QStringLiteral("1"));
    w.MemoGrupo->setPlainText(QStringLiteral("2"));
    // The exit handlers run as if focus had left the memos; with family 1 and group 2, both labels
    // are expected empty.
    w.MemoFamiliaExit();
    w.MemoGrupoExit();
    QCOMPARE(w.lblFamilia->text(), QString());
    QCOMPARE(w.lblGrupo->text(), QString());
    w.MemoFamilia->clear();
    // Clearing the family resets its label to "< Todas > ", with a trailing space, and empties the
    // group memo.
    w.MemoFamiliaExit();
    QCOMPARE(w.lblFamilia->text(), QStringLiteral("< Todas > "));
    QVERIFY(w.MemoGrupo->toPlainText().isEmpty());
    // Manifest 31 prints nothing, so the click shows the message and throws Abort.
    QVERIFY_THROWS_EXCEPTION(Abort, w.B_VisualizaClick(false));
    QVERIFY(operador_.textos().last().startsWith(QStringLiteral("Nenhum romaneio a imprimir")));

    // A printable one opens the preview with its pages.
    w.clausula_in = QStringLiteral("30,32");
    int paginas = 0;
    // quandoModal is armed before the click that opens the preview; manifests 30 and 32 give two
    // pages.
    janelas_teste::quandoModal<TF_Preview>([&](TF_Preview* preview) {
      paginas = preview->totalPaginas();
      preview->close();
    });
    w.B_VisualizaClick(false);
    QCOMPARE(paginas, 2);
  }

  // The command line: a PDF, or an error and no file.
  void linhaDeComando_data() {
    // Exit 0 writes the PDF; 2 rejects a manifest list that is not numbers; 1 covers a bad family
    // and a selection with nothing to print. The file exists only on 0.
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("saida");
    QTest::newRow("ok") << QStringList{"--romaneios", "30,32", "--criterios"} << 0;
    QTest::newRow("romaneios que não são números") << QStringList{"--romaneios", "1) OR (1=1"} << 2;
    QTest::newRow("família que não é número") << QStringList{"--romaneios", "30", "--familias", "1,x"} << 1;
    QTest::newRow("nada a imprimir") << QStringList{"--romaneios", "31"} << 1;
  }
  void linhaDeComando() {
    QFETCH(QStringList, argumentos);
    QFETCH(int, saida);
    auto p = std::make_unique<PlantaRelatorio>();
    const QString banco = p->arquivo();
    // The plant's database file is consolidated before the child process opens it.
    BancoTeste::consolidar(banco);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    QProcess processo;
    // The expedicao program beside the test executable runs its relatorio command against that
    // database.
    processo.start(QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao"),
                   QStringList{"relatorio", "--banco", banco, "--pdf", pdf} + argumentos);
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitCode(), saida);
    QCOMPARE(QFile::exists(pdf), saida == 0);
    // The ok row passes --criterios, so manifests 30 and 32 print the three criteria headings of
    // manifest 30.
    if (saida == 0) QCOMPARE(linhasCom(textoDoPdf(pdf), QStringLiteral("Critérios de Expedição")), 3);
  }
};

EXPEDICAO_TEST_MAIN(TstRelatorio)
#include "tst_relatorio.moc"
