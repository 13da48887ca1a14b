// The station's box labels with the product's field-list layout: the label of a box
// read in weighing mode, the box label after a weighing, the reprint of the last box and
// the hook-rack label; the file the workstations wrote and the bytes the printer gets.
#include "Golden.h"
#include "PlantaEtiquetas.h"
#include "base/Abort.h"
#include "db/Query.h"
#include "devices/PastaConfiguracoes.h"
#include "labels/ArquivoEtiqueta.h"
#include "labels/EtiquetaCaixa.h"
#include "labels/EtiquetaGancheira.h"
#include "labels/FilaEtiquetas.h"
#include "suporte/TesteComOperador.h"

#include <QFile>
#include <QtTest>

namespace {

// Returns an empty array when the file cannot be opened, so a label that was never written
// compares as empty instead of erroring.
QByteArray lerArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds a fixed-text field as record, F, the text and its length. For example, fixo(7, "^XZ")
// gives "7|F|^XZ|3", the same shape as the variable fields written out by hand below.
QString fixo(int registro, const QString& texto) {
  return QStringLiteral("%1|F|%2|%3").arg(registro).arg(texto).arg(texto.size());
}

// The plant's box label: ZPL commands in fixed texts, the box's values between them.
const QStringList kCamposCaixa = {
    fixo(1, QStringLiteral("^XA^CI0")),
    fixo(2, QStringLiteral("^FO40,30^A0N,30,30^FD")), QStringLiteral("2|V|DESCRICAO|20"), fixo(2, QStringLiteral("^FS")),
    fixo(3, QStringLiteral("^FO40,70^A0N,25,25^FDPESO LIQ: ")), QStringLiteral("3|V|PESO|8|990D000"), fixo(3, QStringLiteral(" KG^FS")),
    fixo(4, QStringLiteral("^FO40,110^BY2^BCN,80,Y,N,N^FD")), QStringLiteral("4|V|CODIGO_BARRA|30"), fixo(4, QStringLiteral("^FS")),
    fixo(5, QStringLiteral("^FO40,230^A0N,22,22^FDPROD: ")), QStringLiteral("5|V|DATA_PRODUCAO|11|DD/MM/YYYY"),
    fixo(5, QStringLiteral("VAL: ")), QStringLiteral("5|V|DATA_VALIDADE|10|DD/MM/YYYY"), fixo(5, QStringLiteral("^FS")),
    fixo(6, QStringLiteral("^FO40,260^A0N,22,22^FD")), QStringLiteral("6|V|CAMPO_MARCA|20"), fixo(6, QStringLiteral("^FS")),
    fixo(7, QStringLiteral("^XZ"))};

}  // namespace

// Each test gets a fresh plant holding layout 50 and one box numbered 00000123007. The temporary
// folder, and the configuration path set from it, last the whole run.
class TstEtiquetasCaixa : public TesteComOperador {
  Q_OBJECT

  std::unique_ptr<PlantaEtiquetas> planta_;
  // Shared by every test and holding the printer file, so leftovers from one test are removed in
  // init rather than by a new folder.
  QTemporaryDir pasta_;
  ContextoEtiqueta contexto_;
  std::unique_ptr<FilaEtiquetas> fila_;
  // Counts calls to the context's scale shut-off hook, so each test can check whether a refusal
  // stops the scale.
  int balancaDesligada_ = 0;

  // The printer port is a plain file in the temporary folder, so what the printer would receive
  // can be read back byte for byte.
  QString porta() const { return pasta_.filePath(QStringLiteral("impressora.prn")); }

 private Q_SLOTS:
  // Runs once, so the configuration folder used by the code under test is the temporary one for
  // every test.
  void initTestCase() { PastaConfiguracoes::definir(pasta_.path()); }

  void init() {
    TesteComOperador::init();
    planta_ = std::make_unique<PlantaEtiquetas>();
    // Layout 50 gets the box field list and is made the material's layout; the refusal rows below
    // break exactly these links.
    planta_->layoutCampos(50, kCamposCaixa);
    planta_->layoutDoMaterial(50);
    // The box's stock row. CODIGO_ALMOXARIFADO 1 matches contexto_.empresa, and the "caixa de
    // outra empresa" row breaks that by setting it to 2.
    planta_->executar({QStringLiteral(
        "INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO, QUANTIDADE, "
        "TARA_EMBALAGEM, TARA_CAIXA, TARA_TOTAL, DATA_PRODUCAO, DATA_VALIDADE, ID_LINHA_PRODUCAO) VALUES (1, '00000123007', 1, 1, "
        "12.345, 1, 0.25, 0.5, 0.75, TO_DATE('14/12/2026 08:30', 'DD/MM/YYYY HH24:MI'), TO_DATE('13/01/2027', 'DD/MM/YYYY'), 1)")});
    // The folder outlives each test, so the printer file is removed for the tests that assert no
    // label was sent.
    QFile::remove(porta());
    // The queue works on the plant's database, which is why cleanup destroys it before the plant.
    fila_ = std::make_unique<FilaEtiquetas>(&planta_->database());
    balancaDesligada_ = 0;
    // Reset whole because tests change fields such as codigoFabrica; the values set next are the
    // ones the expected messages and barcodes are built from.
    contexto_ = ContextoEtiqueta();
    contexto_.empresa = 1;
    contexto_.porta = porta();
    contexto_.fila = fila_.get();
    contexto_.cliente = QStringLiteral("55");
    contexto_.numeroLote = 12;
    contexto_.linhaDescricao = QStringLiteral("DESOSSA");
    contexto_.codigoFabrica = QStringLiteral("7");
    contexto_.desligarBalanca = [this] { ++balancaDesligada_; };
  }

  void cleanup() {
    // The queue holds a pointer to the plant's database, so it must go first.
    fila_.reset();
    planta_.reset();
    TesteComOperador::cleanup();
  }

  // The file as the workstations wrote it, and the one text the printer receives.
  void caixaLidaNoArquivoENaImpressora() {
    // The scanned code arrives with spaces around it and the label keeps it trimmed. Building
    // writes only the workstation file, never the printer.
    EtiquetaCaixa construtor(contexto_);
    const auto e = construtor.construirCaixaLida(QStringLiteral(" 000001230077890012345326121400 "), QStringLiteral("00000123007"), 0, {});
    QVERIFY2(e.has_value(), qPrintable(operador_.textos().join(u'|')));
    QCOMPARE(e->layout, 50);
    QCOMPARE(e->codigoBarra, QStringLiteral("000001230077890012345326121400"));
    QCOMPARE_GOLDEN(lerArquivo(ArquivoEtiqueta::caminho()), "caixa_lida.txt");
    // Only enviar writes the port file.
    QVERIFY(!QFile::exists(porta()));
    construtor.enviar(*e, true);
    QCOMPARE_GOLDEN(lerArquivo(porta()), "caixa_lida.prn");
    // The good path shows no message box at all.
    QVERIFY(operador_.mostradas.isEmpty());
  }

  // Each row gives the scanned box, an optional SQL that breaks the data first, the exact message,
  // its font size and the number of scale shut-offs. A missing stock row or a foreign company
  // stops the scale; a bad layout does not.
  void caixaLidaRecusada_data() {
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("desligou");
    QTest::newRow("sem estoque") << "00000999007" << QString() << "Carcaça expedida, ou não foi passada pela Pesagem de Quarteio !" << 18 << 1;
    QTest::newRow("caixa de outra empresa")
        << "00000123007" << "UPDATE TAVRO_PCP.LOTE_ENTRADA SET CODIGO_ALMOXARIFADO = 2"
        << "Carcaça expedida, ou não foi passada pela Pesagem de Quarteio !" << 18 << 1;
    QTest::newRow("layout inativo")
        << "00000123007" << "UPDATE TAVRO_VEN.LAYOUT_EXP SET ATIVO = 0"
        << "O Layout (50) parametrizado no Material, encontrasse \"Inativo\", alterar o Layout no cadastro de Materiais!" << 20 << 0;
    // With no layout on the material, the id in the message is empty ("O Layout ()") and the font
    // is still 20.
    QTest::newRow("material sem layout")
        << "00000123007" << "UPDATE TAVRO_MAT.MATERIAL SET ID_LAYOUT_EXP = NULL"
        << "O Layout () parametrizado no Material, encontrasse \"Inativo\", alterar o Layout no cadastro de Materiais!" << 20 << 0;
  }

  void caixaLidaRecusada() {
    QFETCH(QString, caixa);
    QFETCH(QString, ajuste);
    // The break is applied after init built the good data, so each row differs from the good path
    // by one change.
    if (!ajuste.isEmpty()) planta_->executar({ajuste});
    EtiquetaCaixa construtor(contexto_);
    // The same text is passed as the scanned code and as the box number.
    QVERIFY(!construtor.construirCaixaLida(caixa, caixa, 0, {}).has_value());
    QCOMPARE(operador_.mostradas.size(), 1);
    QTEST(operador_.mostradas[0].texto, "mensagem");
    QTEST(operador_.mostradas[0].tamanhoFonte, "tamanho");
    QTEST(balancaDesligada_, "desligou");
  }

  void semCodigoDeFabrica() {
    // The box exists and its layout is active, so the empty factory code alone causes the refusal.
    // The message keeps its leading CRLF and trailing space, is compared exactly, and is shown in
    // the detailed form.
    contexto_.codigoFabrica.clear();
    EtiquetaCaixa construtor(contexto_);
    QVERIFY(!construtor.construirCaixaLida(QStringLiteral("X"), QStringLiteral("00000123007"), 0, {}).has_value());
    QCOMPARE(operador_.textos(), QStringList{QStringLiteral(
                                     "\r\nÉ necessário parametrizar o Código de Fábrica no Cadastro de Linha de Produção (Linha: DESOSSA)! ")});
    QVERIFY(operador_.mostradas[0].layoutDetalhado);
  }

  // A field whose column the query does not have: the box names the layout, the file
  // goes away, the scale stops taking weights, and the read is abandoned.
  void layoutQueNaoFormata() {
    planta_->layoutCampos(51, {QStringLiteral("1|V|COLUNA_QUE_NAO_HA|5")});
    planta_->layoutDoMaterial(51);
    // A file is written first so the final check proves the file is deleted, not merely left
    // unwritten.
    ArquivoEtiqueta::gravar({QStringLiteral("anterior")});
    EtiquetaCaixa construtor(contexto_);
    // Unlike the refusals, this formatting failure throws Abort after its message instead of
    // returning empty.
    QVERIFY_THROWS_EXCEPTION(Abort, construtor.construirCaixaLida(QStringLiteral("X"), QStringLiteral("00000123007"), 0, {}));
    QCOMPARE(operador_.textos(), QStringList{QStringLiteral("Erro ao formatar campo do arquivo! Verifique Lay-Out de Exportação : LAYOUT 51'!'")});
    QCOMPARE(operador_.mostradas[0].tipo, Operador::Tipo::Erro);
    QCOMPARE(balancaDesligada_, 1);
    QVERIFY(!QFile::exists(ArquivoEtiqueta::caminho()));
  }

  void numeroDaCaixa() { QCOMPARE(EtiquetaCaixa::numeroCaixa(123, QStringLiteral("7")), QStringLiteral("00000123007")); }

  // After a weighing: the values given, the weighing's own messages.
  void depoisDaPesagem() {
    ValoresEtiquetaCaixa v;
    // 124 with factory code "7" gives "00000124007", the same padding as in numeroDaCaixa, and the
    // barcode checked below starts with it.
    v.numeroCaixa = EtiquetaCaixa::numeroCaixa(124, contexto_.codigoFabrica);
    v.dataProducao = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
    v.dataValidade = QDateTime(QDate(2027, 1, 13), QTime(9, 0));
    v.peso = v.pesoLiquido = 1.005;
    v.pesoBruto = 1.755;
    v.quantidade = 1;
    v.codigoProduto = 101;
    v.sequencialProduto = 1;
    EtiquetaCaixa construtor(contexto_);
    const auto e = construtor.construirPesagem(v);
    QVERIFY2(e.has_value(), qPrintable(operador_.textos().join(u'|')));
    QCOMPARE(e->codigoBarra, QStringLiteral("000001240077890001005326121400"));
    // Mask 990D000 at width 8 turns 1.005 into "1,005" plus three spaces of padding. The fixed
    // text " KG^FS" adds the fourth space.
    QVERIFY(lerArquivo(ArquivoEtiqueta::caminho()).contains("PESO LIQ: 1,005    KG^FS"));

    // Each construirPesagem checks the layout again, so this update refuses the next build of the
    // same values.
    planta_->executar({QStringLiteral("UPDATE TAVRO_VEN.LAYOUT_EXP SET ATIVO = 0")});
    QVERIFY(!construtor.construirPesagem(v).has_value());
    // On this path the inactive-layout text reads "encontra-se", while the read path's text reads
    // "encontrasse"; each is pinned exactly.
    QCOMPARE(operador_.textos().last(),
             QStringLiteral("O Layout (50) parametrizado no Material, encontra-se \"Inativo\", alterar o Layout no cadastro de Materiais!"));

    planta_->executar({QStringLiteral("UPDATE TAVRO_VEN.LAYOUT_EXP SET ATIVO = 1")});
    planta_->layoutCampos(52, {QStringLiteral("1|V|NAO_HA|5")});
    planta_->layoutDoMaterial(52);
    // Here a field the query lacks returns empty rather than throwing. It shows two messages: a
    // font-19 box naming layout 52 by id and description, then a warning carrying the underlying
    // error.
    QVERIFY(!construtor.construirPesagem(v).has_value());
    QCOMPARE(operador_.mostradas.size(), 3);
    QCOMPARE(operador_.mostradas[1].texto, QStringLiteral("Erro ao formatar Etiqueta! Verifique Lay-Out de Exportação : 52 - LAYOUT 52!"));
    QCOMPARE(operador_.mostradas[1].tamanhoFonte, 19);
    QVERIFY(operador_.mostradas[2].texto.startsWith(QStringLiteral("Erro original : ")));
    QCOMPARE(operador_.mostradas[2].titulo, QStringLiteral(".::Advertência::."));
    // The scale was turned off once across the three builds of the same values.
    QCOMPARE(balancaDesligada_, 1);
  }

  // The label of a box written in a transaction goes out only when it commits.
  void enviadaSoComOCommit() {
    // enviar inside a transaction hands the label to the queue on the plant's database. Rollback
    // drops it and commit writes it, giving the same bytes as the direct send.
    EtiquetaCaixa construtor(contexto_);
    const auto e = construtor.construirCaixaLida(QStringLiteral("X"), QStringLiteral("00000123007"), 0, {});
    QVERIFY(e.has_value());
    planta_->database().startTransaction();
    construtor.enviar(*e, true);
    QVERIFY(!QFile::exists(porta()));
    planta_->database().rollback();
    QVERIFY(!QFile::exists(porta()));
    planta_->database().startTransaction();
    construtor.enviar(*e, true);
    planta_->database().commit();
    QCOMPARE_GOLDEN(lerArquivo(porta()), "caixa_lida.prn");
  }

  void ultimaEtiquetaRecusada_data() {
    QTest::addColumn<double>("tara");
    QTest::addColumn<double>("lote");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem tara") << 0.0 << 12.0 << "Informe a Tara !";
    QTest::newRow("sem lote") << 0.5 << 0.0 << "Informe o Lote !";
    // Both values are set here, but the plant has no order items, so no box of the user is found.
    QTest::newRow("nenhuma caixa do usuário") << 0.5 << 12.0 << "Etiqueta Inexistente !";
  }

  void ultimaEtiquetaRecusada() {
    QFETCH(double, tara);
    QFETCH(double, lote);
    EtiquetaCaixa construtor(contexto_);
    QVERIFY(!construtor.imprimirUltimaEtiqueta(tara, lote));
    QCOMPARE(operador_.mostradas.size(), 1);
    QTEST(operador_.mostradas[0].texto, "mensagem");
    QCOMPARE(operador_.mostradas[0].tamanhoFonte, 28);
    // Every refusal here, including the missing box, uses font 28 and turns the scale off once.
    QCOMPARE(balancaDesligada_, 1);
  }

  // The operator's newest shipped box of the company, its number rebuilt with the
  // line's factory code; the layout's use is not stamped.
  void ultimaEtiqueta() {
    // Two orders for customer 55, one per company. Company 2's box '999' is dated SYSDATE, so it
    // would be the newest without the company filter; matching caixa_lida.prn shows it was
    // skipped.
    planta_->executar({
        QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (1, 1, 1, 55, 'A')"),
        QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (2, 1, 2, 55, 'A')"),
        QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (1, 1, 1)"),
        QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (2, 2, 2)"),
        QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
                       "PESO, QUANTIDADE, DATA_PRODUCAO, ID_LOTE_ENTRADA) VALUES (10, 1, '123', 1, 12.345, 1, "
                       "TO_DATE('14/12/2026 08:30', 'DD/MM/YYYY HH24:MI'), 1)"),
        QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
                       "PESO, QUANTIDADE, DATA_PRODUCAO) VALUES (11, 2, '999', 2, 3, 1, SYSDATE)"),
    });
    EtiquetaCaixa construtor(contexto_);
    QVERIFY2(construtor.imprimirUltimaEtiqueta(0.5, 12), qPrintable(operador_.textos().join(u'|')));
    QCOMPARE_GOLDEN(lerArquivo(porta()), "caixa_lida.prn");
    // A separate query on the "Data_Base" connection confirms the reprint left the layout's
    // last-use date unset.
    db::Query uso(QStringLiteral("Data_Base"));
    uso.setSql(QStringLiteral("SELECT DATA_ULTIMA_UTILIZACAO FROM TAVRO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 50"));
    uso.open();
    QVERIFY(uso.fieldByName(QStringLiteral("DATA_ULTIMA_UTILIZACAO")).isNull());
  }

  void etiquetaDaGancheira() {
    EtiquetaGancheira gancheira(contexto_);
    // With no PARAMETROS row for company 1 there is no rack layout, so the first call refuses with
    // a font-12 message.
    QVERIFY(!gancheira.imprimeEtiquetaGancheira(7));
    QCOMPARE(operador_.textos(),
             QStringList{QStringLiteral("É necessário configurar o Layout de Etiqueta da Gancheira no Cadastro de Parâmetros de Produção!!!")});
    QCOMPARE(operador_.mostradas[0].tamanhoFonte, 12);

    // Layout 60 starts inactive, as the next refusal and the later UPDATE to ATIVO = 1 show. Its
    // query sums PESO for the rack bound to :ID_GANCHEIRA.
    planta_->layoutCampos(60, {fixo(1, QStringLiteral("^XA")), QStringLiteral("2|V|ID_GANCHEIRA|5|0"), QStringLiteral("2|V|PESO|8|990D000"),
                               fixo(3, QStringLiteral("^XZ"))},
                          0, QStringLiteral("SELECT ID_GANCHEIRA, SUM(PESO) PESO FROM TAVRO_PCP.LOTE_ENTRADA WHERE ID_GANCHEIRA = :ID_GANCHEIRA "
                                            "GROUP BY ID_GANCHEIRA"));
    planta_->executar({QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETROS (CODIGO_EMPRESA, LAYOUT_GANCHEIRA) VALUES (1, 60)")});
    QVERIFY(!gancheira.imprimeEtiquetaGancheira(7));
    QCOMPARE(operador_.textos().last(),
             QStringLiteral("O Layout (60) parametrizado nos Parãmetros de Produção, encontrasse \"Inativo\", alterar o Layout no cadastro de "
                            "Parâmetros de Produção!"));

    planta_->executar({QStringLiteral("UPDATE TAVRO_VEN.LAYOUT_EXP SET ATIVO = 1 WHERE ID_LAYOUT_EXP = 60"),
                       QStringLiteral("UPDATE TAVRO_PCP.LOTE_ENTRADA SET ID_GANCHEIRA = 7")});
    // A rack with no boxes counts as success, yet nothing is sent and no workstation file is left.
    QVERIFY(gancheira.imprimeEtiquetaGancheira(8));  // a rack with no box: no label, no file
    QVERIFY(!QFile::exists(porta()));
    QVERIFY(!QFile::exists(ArquivoEtiqueta::caminho()));
    QVERIFY(gancheira.imprimeEtiquetaGancheira(7));
    // Rack 7 holds the one box, so the sum is 12.345. It is printed with a decimal comma between
    // the fixed ^XA and ^XZ, and the sent text ends with CRLF.
    QCOMPARE(lerArquivo(porta()), QByteArray("^XA7    12,345^XZ\r\n"));
  }
};

QTEST_MAIN(TstEtiquetasCaixa)
#include "tst_etiquetas_caixa.moc"
