// "expedicao etiqueta zpl|preview" as a process on a demo plant: the bytes each kind of
// label reaches the printer with, the refusals and bad input, a network printer getting
// exactly those bytes, and the demo's labels drawn with barcodes a scanner reads back.
#include "db/embutido/ConexaoEmbutida.h"
#include "suporte/LeitorZbar.h"
#include "suporte/Leituras.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Output kept as raw bytes because labels are compared byte for byte, in Windows-1252 or UTF-8 and
// with CR LF.
struct Processo {
  int codigo = -1;
  QByteArray saida;
  QString erros;
};

// Like the station helper, but each run gets XDG_CONFIG_HOME set to the given folder, so
// configuration lookups land in the test's temporary folder.
Processo rodar(const QStringList& argumentos, const QString& configuracoes, const QByteArray& entrada = {}) {
  QProcess p;
  QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) amb.remove(QString::fromLatin1(v));
  amb.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracoes);
  p.setProcessEnvironment(amb);
  p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao"), argumentos);
  p.write(entrada);
  p.closeWriteChannel();
  // After 60 s the process is killed and an empty Processo with codigo -1 is returned.
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  // A crash gives -1; standard output stays undecoded.
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

// initTestCase builds one demo database and picks boxes and orders from it; every later slot reads
// those members, so it must run first, which QtTest guarantees.
class TstVerboEtiqueta : public QObject {
  Q_OBJECT

  QTemporaryDir pasta_;
  // Path of the demo database shared by every run.
  QString banco_;
  // A box in stock, a shipped box, and a placeholder, caixaListaCliente_, that no slot assigns.
  QString caixaEstoque_, caixaExpedida_, caixaListaCliente_;
  QString eanEstoque_, eanExpedida_;
  // Lowest order of company 1 whose client has a label layout of its own; 0 until initTestCase
  // finds one.
  qint64 pedidoListaCliente_ = 0;
  QString romaneioExpedida_, pedidoExpedida_;  // where caixaExpedida_ was shipped

  // Folder inside the temporary directory, removed together with it when the test object is
  // destroyed.
  QString configuracoes() const { return pasta_.filePath(QStringLiteral("config")); }
  // Wraps the verb and appends --banco, so every label run reads the same demo database.
  Processo etiqueta(const QStringList& argumentos) {
    return rodar(QStringList{QStringLiteral("etiqueta")} + argumentos + QStringList{QStringLiteral("--banco"), banco_}, configuracoes());
  }

 private Q_SLOTS:
  void initTestCase() {
    // The demo is created once with 300 boxes and 4 manifests and reused by all slots.
    banco_ = pasta_.filePath(QStringLiteral("demo.db"));
    const Processo demo = rodar({QStringLiteral("db"), QStringLiteral("demo"), banco_, QStringLiteral("--caixas"), QStringLiteral("300"),
                                 QStringLiteral("--romaneios"), QStringLiteral("4")},
                                configuracoes());
    QVERIFY2(demo.codigo == 0, qPrintable(demo.erros));
    // A separate read connection named "leitura" over the same file, used only to pick test data.
    db::Database banco(QStringLiteral("leitura"));
    banco.setHandle(db::embutido::ConexaoEmbutida::abrir({banco_, {}, std::nullopt, false}));
    // A box in the head office's stock, one shipped in an order of the company's
    // customer label, and the order of the client that has a field-list label of its own.
    const QVariantList estoque = linhas(banco, QStringLiteral(
        "SELECT L.NUMERO_CAIXA, P.CODIGO_BARRA FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_VEN.PRODUTO P, TAVRO_MAT.ALMOXARIFADO A "
        "WHERE P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO "
        "AND A.CODIGO_EMPRESA = 1 AND L.EXPEDIDO = 0 ORDER BY L.ID_LOTE_ENTRADA")).value(0);
    // First box shipped in an order of a company 1 client with no layout of its own, so its
    // customer label uses the company's layout.
    const QVariantList expedida = linhas(banco, QStringLiteral(
        "SELECT IPL.NUMERO_CAIXA, PR.CODIGO_BARRA FROM TAVRO_VEN.ITEM_PEDIDO_LOTE IPL, TAVRO_VEN.ITEM_PEDIDO IP, TAVRO_VEN.PEDIDO P, "
        "TAVRO_FIN.CLIENTE C, TAVRO_VEN.PRODUTO PR WHERE IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO "
        "AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND P.CODIGO_EMPRESA = 1 "
        "AND C.LAYOUT_ETQ_CLIENTE_EXPEDICAO IS NULL AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
        "AND IPL.ID_LOTE_ENTRADA IS NOT NULL ORDER BY IPL.ID_ITEM_PEDIDO_LOTE")).value(0);
    pedidoListaCliente_ = valor(banco, QStringLiteral("SELECT MIN(P.SEQUENCIAL_PEDIDO) FROM TAVRO_VEN.PEDIDO P, TAVRO_FIN.CLIENTE C "
                                                      "WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND P.CODIGO_EMPRESA = 1 "
                                                      "AND C.LAYOUT_ETQ_CLIENTE_EXPEDICAO IS NOT NULL")).toLongLong();
    // Stops the suite here if the demo lacks any of the three cases, instead of failing later with
    // empty arguments.
    QVERIFY(estoque.size() == 2 && expedida.size() == 2 && pedidoListaCliente_ > 0);
    caixaEstoque_ = estoque[0].toString();
    eanEstoque_ = estoque[1].toString();
    caixaExpedida_ = expedida[0].toString();
    eanExpedida_ = expedida[1].toString();
    // Manifest and order number where caixaExpedida_ was shipped, used to open the station on
    // them.
    const QVariantList onde = linhas(banco, QStringLiteral(
        "SELECT P.SEQUENCIAL_ROMANEIO, P.NUMERO_PEDIDO FROM TAVRO_VEN.ITEM_PEDIDO_LOTE IPL, TAVRO_VEN.ITEM_PEDIDO IP, "
        "TAVRO_VEN.PEDIDO P WHERE IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO "
        "AND IPL.NUMERO_CAIXA = :C"), {{QStringLiteral("C"), caixaExpedida_}}).value(0);
    QVERIFY(onde.size() == 2);
    romaneioExpedida_ = onde[0].toString();
    pedidoExpedida_ = onde[1].toString();
  }

  // The box label: Windows-1252, the file's lines joined and one CR LF; the customer
  // ZPL label: UTF-8, a job per copy each with its CR LF; a field-list customer label:
  // each line with its CR LF.
  void bytesDeCadaEtiqueta() {
    // Box label for a stock box; the order is required, as the "sem pedido" refusal shows.
    const Processo caixa = etiqueta({QStringLiteral("zpl"), QStringLiteral("--caixa"), caixaEstoque_, QStringLiteral("--pedido"),
                                     QString::number(pedidoListaCliente_)});
    QVERIFY2(caixa.codigo == 0, qPrintable(caixa.erros));
    QVERIFY(caixa.saida.startsWith("^XA^CI27"));
    QVERIFY(caixa.saida.endsWith("^FS^XZ\r\n"));
    // Exactly one newline: the file's lines were joined and only the final CR LF remains.
    QCOMPARE(caixa.saida.count('\n'), 1);
    QVERIFY(caixa.saida.contains("Produ\xE7\xE3o: "));  // Windows-1252
    QVERIFY(caixa.saida.contains(QByteArray("^FDCaixa " + caixaEstoque_.toLatin1())));

    // Two copies must give two complete jobs, each ending in ^XZ and CR LF.
    const Processo zpl = etiqueta({QStringLiteral("zpl"), QStringLiteral("--caixa"), caixaExpedida_, QStringLiteral("--cliente"),
                                   QStringLiteral("--copias"), QStringLiteral("2")});
    QVERIFY2(zpl.codigo == 0, qPrintable(zpl.erros));
    QCOMPARE(zpl.saida.count("^XA"), 2);
    QCOMPARE(zpl.saida.count("^XZ\r\n"), 2);
    // Cyrillic text must reach the printer as UTF-8 bytes, unlike the box label.
    QVERIFY(zpl.saida.contains(QStringLiteral("ГОВЯДИНА").toUtf8()));
    QVERIFY(zpl.saida.contains(QByteArray("^BEN,110,Y,N^FD" + eanExpedida_.toLatin1())));
    const Processo zpl300 = etiqueta({QStringLiteral("zpl"), QStringLiteral("--caixa"), caixaExpedida_, QStringLiteral("--cliente"),
                                      QStringLiteral("--resolucao"), QStringLiteral("2")});
    // Resolution 2 changes the header to ^CI28 with print width 1200.
    QVERIFY2(zpl300.saida.startsWith("^XA^CI28^PW1200"), zpl300.saida.left(40).constData());

    const Processo lista = etiqueta({QStringLiteral("zpl"), QStringLiteral("--caixa"), caixaEstoque_, QStringLiteral("--pedido"),
                                     QString::number(pedidoListaCliente_), QStringLiteral("--cliente")});
    QVERIFY2(lista.codigo == 0, qPrintable(lista.erros));
    const QList<QByteArray> linhasLista = lista.saida.split('\n');
    // Splitting on '\n' leaves an empty last element after the final CR LF, so 7 parts mean six
    // lines.
    QCOMPARE(linhasLista.size(), 7);  // six lines and nothing after the last CR LF
    QCOMPARE(linhasLista.first(), QByteArray("^XA^CI27^PW812^LL406\r"));
    // Index 4, the fifth line, is the box-number barcode; each line still ends in '\r' because
    // only '\n' was split on.
    QCOMPARE(linhasLista[4], QByteArray("^FO24,160^BY2^BCN,100,Y,N,N^FD" + caixaEstoque_.toLatin1() + "^FS\r"));
  }

  void recusasEEntradaInvalida_data() {
    // codigo 1 for refusals by the plant's rules, 2 for bad arguments; CAIXA_ESTOQUE and
    // CAIXA_EXPEDIDA are replaced in the test with the boxes found in initTestCase.
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("caixa que não está no estoque") << QStringList{"zpl", "--caixa", "99999999999", "--pedido", "1"} << 1
                                                   << QStringLiteral("Carcaça expedida, ou não foi passada pela Pesagem de Quarteio !");
    QTest::newRow("sem pedido") << QStringList{"zpl", "--caixa", "CAIXA_ESTOQUE"} << 1 << QStringLiteral("informe o pedido");
    QTest::newRow("layout inativo ou ausente") << QStringList{"zpl", "--caixa", "CAIXA_EXPEDIDA", "--cliente", "--layout", "777"} << 1
                                               << QStringLiteral("O Layout de etiqueta (777) parametrizado nos Parâmetros de Venda, "
                                                                 "está \"Inativo\"!");
    QTest::newRow("cópias sem cliente") << QStringList{"zpl", "--caixa", "1", "--copias", "2"} << 2 << QStringLiteral("--copias só com --cliente");
    QTest::newRow("resolução 4") << QStringList{"zpl", "--caixa", "1", "--resolucao", "4"} << 2 << QStringLiteral("--resolucao deve ser um número inteiro de 1 a 3: 4");
    QTest::newRow("saída e porta") << QStringList{"zpl", "--caixa", "1", "--saida", "x", "--porta", "y"} << 2 << QStringLiteral("--saida ou --porta, não ambos");
    QTest::newRow("prévia sem png") << QStringList{"preview", "--caixa", "1"} << 2 << QStringLiteral("informe --png");
    QTest::newRow("prévia em 400 dpi") << QStringList{"preview", "--caixa", "1", "--png", "x.png", "--dpi", "400"} << 2
                                       << QStringLiteral("--dpi: 203, 300 ou 600");
  }
  void recusasEEntradaInvalida() {
    QFETCH(QStringList, argumentos);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    argumentos.replaceInStrings(QStringLiteral("CAIXA_ESTOQUE"), caixaEstoque_);
    argumentos.replaceInStrings(QStringLiteral("CAIXA_EXPEDIDA"), caixaExpedida_);
    const Processo p = etiqueta(argumentos);
    QCOMPARE(p.codigo, codigo);
    QVERIFY2(p.erros.contains(mensagem), qPrintable(p.erros));
    // Neither kind of failure writes any label bytes.
    QVERIFY(p.saida.isEmpty());
  }

  // A network printer gets exactly what the label is, once.
  void portaDeRede() {
    QTcpServer impressora;
    // Listens on a free local port; the process connects, sends and exits before the test accepts.
    QVERIFY(impressora.listen(QHostAddress::LocalHost));
    const QStringList caixa{QStringLiteral("zpl"), QStringLiteral("--caixa"), caixaExpedida_, QStringLiteral("--cliente")};
    const Processo enviado = etiqueta(caixa + QStringList{QStringLiteral("--porta"), QStringLiteral("127.0.0.1:%1").arg(impressora.serverPort())});
    QVERIFY2(enviado.codigo == 0, qPrintable(enviado.erros));
    // The connection waits in the listen backlog, so it can be taken after the process has ended.
    QVERIFY(impressora.waitForNewConnection(5000));
    QTcpSocket* s = impressora.nextPendingConnection();
    QByteArray recebido;
    while (s->waitForReadyRead(1000)) recebido += s->readAll();
    // A final read collects what arrived with the last wait that returned false.
    recebido += s->readAll();
    // Same label printed to standard output must equal the bytes sent, so the printer got it
    // exactly once.
    QCOMPARE(recebido, etiqueta(caixa).saida);
  }

  // The headless station's customer-label action: the copies go to the printer given,
  // each label told in the action's answer; a box of another order is refused.
  void etiquetaClienteNaEstacao() {
    // A plain file path used as the printer, so the bytes sent can be read back.
    const QString impressora = pasta_.filePath(QStringLiteral("estacao.prn"));
    // Two copies for the shipped box in its own order, then one copy for a box number that is not
    // in that order.
    const QByteArray entrada = QStringLiteral("@pedido %1\n@etiqueta-cliente 2 %2\n@etiqueta-cliente 1 99999999999\n")
                                   .arg(pedidoExpedida_, caixaExpedida_)
                                   .toUtf8();
    const Processo p = rodar({QStringLiteral("estacao"), QStringLiteral("--banco"), banco_, QStringLiteral("--romaneio"), romaneioExpedida_,
                              QStringLiteral("--impressora"), impressora},
                             configuracoes(), entrada);
    QVERIFY2(p.codigo == 0, qPrintable(p.erros));
    // Split keeps empty parts; index 0 is the opening state, 1 the @pedido answer, 2 the print and
    // 3 the refusal.
    const QList<QByteArray> respostas = p.saida.split('\n');
    QVERIFY2(respostas.size() >= 4, p.saida.constData());
    const QJsonObject impressa = QJsonDocument::fromJson(respostas[2]).object();
    QVERIFY2(impressa.value(QStringLiteral("ok")).toBool(), respostas[2].constData());
    const QJsonArray etiquetas = impressa.value(QStringLiteral("etiquetas")).toArray();
    // Two copies are reported as one label entry.
    QCOMPARE(etiquetas.size(), 1);
    const QJsonObject e = etiquetas[0].toObject();
    QCOMPARE(e.value(QStringLiteral("situacao")).toString(), QStringLiteral("enviada"));
    QCOMPARE(e.value(QStringLiteral("tipo")).toString(), QStringLiteral("cliente"));
    QFile arquivo(impressora);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QByteArray impresso = arquivo.readAll();
    QCOMPARE(impresso.count("^XA"), 2);
    // The entry's byte count equals the whole file, both copies included.
    QCOMPARE(e.value(QStringLiteral("bytes")).toInteger(), static_cast<qint64>(impresso.size()));
    const QJsonObject recusada = QJsonDocument::fromJson(respostas[3]).object();
    QVERIFY(!recusada.value(QStringLiteral("ok")).toBool());
    QVERIFY2(recusada.value(QStringLiteral("erro")).toString().startsWith(QStringLiteral("Etiqueta não localizada!")), respostas[3].constData());
    // A refused action carries no label list.
    QVERIFY(!recusada.contains(QStringLiteral("etiquetas")));
  }

  // The demo's labels as a layout maintainer sees them, their barcodes read back.
  void previaDasEtiquetasDaDemo_data() {
    QTest::addColumn<QStringList>("argumentos");
    // Space-separated tokens for the barcodes the preview must contain, replaced in the test with
    // real codes.
    QTest::addColumn<QString>("codigos");
    QTest::newRow("caixa") << QStringList{"--caixa", "CAIXA_ESTOQUE", "--pedido", "PEDIDO"} << QStringLiteral("CODIGO_CAIXA");
    QTest::newRow("cliente zpl 203") << QStringList{"--caixa", "CAIXA_EXPEDIDA", "--cliente"} << QStringLiteral("CAIXA_EXPEDIDA EAN");
    // The 300 dpi preview is drawn from the resolution-2 label.
    QTest::newRow("cliente zpl 300") << QStringList{"--caixa", "CAIXA_EXPEDIDA", "--cliente", "--resolucao", "2", "--dpi", "300"}
                                     << QStringLiteral("CAIXA_EXPEDIDA EAN");
    QTest::newRow("cliente em lista de campos") << QStringList{"--caixa", "CAIXA_ESTOQUE", "--pedido", "PEDIDO", "--cliente"}
                                                << QStringLiteral("CAIXA_ESTOQUE");
  }
  void previaDasEtiquetasDaDemo() {
    // zbarimg reads the barcodes back; without it the slot is skipped, not failed.
    if (!temZbar()) QSKIP("zbarimg (zbar-tools) não instalado: os códigos não podem ser lidos de volta");
    QFETCH(QStringList, argumentos);
    QFETCH(QString, codigos);
    argumentos.replaceInStrings(QStringLiteral("CAIXA_ESTOQUE"), caixaEstoque_);
    argumentos.replaceInStrings(QStringLiteral("CAIXA_EXPEDIDA"), caixaExpedida_);
    // replaceInStrings is case-sensitive, so "--pedido" keeps its name and only the standalone
    // PEDIDO becomes the order number.
    argumentos.replaceInStrings(QStringLiteral("PEDIDO"), QString::number(pedidoListaCliente_));
    // The box label's code is the one its program carries (box, factory, EAN, weight, date).
    QString codigoCaixa;
    if (codigos == u"CODIGO_CAIXA") {
      const Processo zpl = etiqueta(QStringList{QStringLiteral("zpl")} + argumentos);
      // 17 is the length of "^BCN,120,Y,N,N^FD"; the code runs from there up to the next ^FS.
      const int i = static_cast<int>(zpl.saida.indexOf("^BCN,120,Y,N,N^FD")) + 17;
      codigoCaixa = QString::fromLatin1(zpl.saida.mid(i, zpl.saida.indexOf("^FS", i) - i));
      // The code must be 40 characters long and include the product's EAN.
      QCOMPARE(codigoCaixa.size(), 40);
      QVERIFY(codigoCaixa.contains(eanEstoque_));
    }
    // One image per data row, named by its tag.
    const QString png = pasta_.filePath(QStringLiteral("%1.png").arg(QTest::currentDataTag()));
    const Processo p = etiqueta(QStringList{QStringLiteral("preview"), QStringLiteral("--png"), png} + argumentos);
    QVERIFY2(p.codigo == 0, qPrintable(p.erros));
    QCOMPARE(p.erros, QString());  // every command of the demo's labels is drawn
    QImage imagem(png);
    QVERIFY(!imagem.isNull());
    // Tokens are replaced one by one, then sorted so the expected list is in ascending order.
    QStringList esperados = codigos.split(u' ');
    esperados.replaceInStrings(QStringLiteral("CODIGO_CAIXA"), codigoCaixa);
    esperados.replaceInStrings(QStringLiteral("CAIXA_EXPEDIDA"), caixaExpedida_);
    esperados.replaceInStrings(QStringLiteral("CAIXA_ESTOQUE"), caixaEstoque_);
    esperados.replaceInStrings(QStringLiteral("EAN"), eanExpedida_);
    esperados.sort();
    QCOMPARE(lerCodigos(imagem), esperados);
  }
};

// Full test main with an application object, unlike the guiless mains of the other tests.
QTEST_MAIN(TstVerboEtiqueta)
#include "tst_verbo_etiqueta.moc"
