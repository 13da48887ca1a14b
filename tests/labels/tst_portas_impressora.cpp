// Label printer ports as the plant writes them, the senders' bytes and messages, and the
// queue that holds labels until the transaction that wrote their boxes ends. Ports are
// real: files, loopback listeners, pseudo-terminals and a spooler of the test's own.
#include "base/PaginaAnsi.h"
#include "devices/ArquivoIni.h"
#include "devices/PastaConfiguracoes.h"
#include "devices/Pseudoterminal.h"
#include "labels/EnvioEtiqueta.h"
#include "labels/ErroImpressora.h"
#include "labels/FilaEtiquetas.h"
#include "labels/PortaImpressora.h"
#include "suporte/CupsPrivado.h"
#include "suporte/Leituras.h"
#include "suporte/PlantaTeste.h"
#include "suporte/TesteComOperador.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>

namespace {

// Returns an empty array when the file is missing, which the checks below use for ports that were
// never written.
QByteArray lerArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates on open, so writing a file again replaces its contents.
void gravarArquivo(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A loopback port nobody listens on.
quint16 portaFechada() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost);
  return s.serverPort();
}

// Builds a one-line box label sent by the station sender, which reports failures to the operator
// instead of throwing.
Etiqueta etiquetaDeCaixa(const QString& porta, const QString& texto) {
  return Etiqueta{QStringLiteral("caixa"), 7, porta, {texto}, Etiqueta::Remetente::Estacao};
}

}  // namespace

class TstPortasImpressora : public TesteComOperador {
  Q_OBJECT

  QTemporaryDir pasta_;
  // Created in initTestCase, after the configuration folder is set, and destroyed in
  // cleanupTestCase.
  std::unique_ptr<CupsPrivado> cups_;

  QString caminho(const QString& nome) const { return pasta_.filePath(nome); }

 private Q_SLOTS:
  void initTestCase() {
    PastaConfiguracoes::definir(pasta_.path());
    // The spooler must be the test's before anything in the process asks for one.
    cups_ = std::make_unique<CupsPrivado>();
  }
  void cleanupTestCase() { cups_.reset(); }

  void portasDaPlanta_data() {
    QTest::addColumn<QString>("porta");
    QTest::addColumn<bool>("generica");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("destino");
    using T = PortaImpressora::Tipo;
    // Names that are not paths resolve to files inside the configuration folder; the expected
    // destinations below join that folder and the name directly.
    const QString pasta = PastaConfiguracoes::caminho();
    QTest::newRow("TSPRN") << "TSPRN" << false << int(T::TextoPadrao) << QString();
    // Case matters: only uppercase TSPRN is the text printer, so lowercase is an ordinary file
    // name.
    QTest::newRow("tsprn em minúsculas é um arquivo") << "tsprn" << true << int(T::Arquivo) << pasta + "tsprn";
    // The generica flag makes "generic" in any case the generic queue. Without the flag, the same
    // word is a file name.
    QTest::newRow("GENERIC do remetente de modelos") << "generic" << true << int(T::Generica) << QString();
    QTest::newRow("GENERIC da estação é um nome") << "GENERIC" << false << int(T::Arquivo) << pasta + "GENERIC";
    QTest::newRow("caminho") << "/tmp/etiquetas.prn" << false << int(T::Arquivo) << "/tmp/etiquetas.prn";
    // COM and LPT numbers count from 1 and device numbers from 0: COM3 is ttyS2, LPT2 is lp1, and
    // PRN is lp0.
    QTest::newRow("COM3") << "COM3" << false << int(T::Serial) << "/dev/ttyS2";
    QTest::newRow("LPT2") << "LPT2" << false << int(T::Arquivo) << "/dev/usb/lp1";
    QTest::newRow("PRN é a LPT1") << "PRN" << false << int(T::Arquivo) << "/dev/usb/lp0";
    QTest::newRow("rede") << "zebra-doca:9100" << false << int(T::Tcp) << "zebra-doca";
    // 70000 is above the highest TCP port, 65535, so the port is invalid.
    QTest::newRow("porta de rede fora da faixa") << "zebra:70000" << false << int(T::Invalida) << QString();
    QTest::newRow("compartilhamento do Windows") << "\\\\servidor\\zebra" << false << int(T::Invalida) << QString();
    QTest::newRow("caminho do Windows") << "C:\\TEMP\\etq.txt" << false << int(T::Invalida) << QString();
    QTest::newRow("vazia") << "  " << false << int(T::Invalida) << QString();
  }

  void portasDaPlanta() {
    QFETCH(QString, porta);
    QFETCH(bool, generica);
    const PortaImpressora p = PortaImpressora::resolver(porta, generica);
    QTEST(int(p.tipo()), "tipo");
    QTEST(p.destino(), "destino");
    // Every invalid port's error message must mention TSPRN.
    if (p.tipo() == PortaImpressora::Tipo::Invalida) QVERIFY2(p.erro().contains(u"TSPRN"), qPrintable(p.erro()));
  }

  // The label file's lines reach the port as one text and one line break, in the
  // workstations' code page; a file standing for a printer keeps every label.
  void arquivoDaEstacaoUnidoEAcrescentado() {
    const QString arquivo = caminho(QStringLiteral("etiqueta.txt"));
    // The file mixes CRLF and bare LF line ends.
    gravarArquivo(arquivo, ansi::codificar(QStringLiteral("^XA\r\n^FO50,50^FDAÇÚCAR 1€ 中^FS\n^XZ\r\n")));
    const QString porta = caminho(QStringLiteral("impressora.prn"));
    FilaEtiquetas fila(nullptr);
    fila.enviarArquivoImpressora(arquivo, porta, QStringLiteral("caixa"), 1);
    fila.enviarArquivoImpressora(arquivo, porta, QStringLiteral("caixa"), 1);
    // The lines are joined without breaks and end in one CRLF. Ç and Ú become single bytes, €
    // becomes 0x80, and 中, which the code page lacks, becomes "?".
    const QByteArray uma = "^XA^FO50,50^FDA\xC7\xDA" "CAR 1\x80 ?^FS^XZ\r\n";
    // The second send appends to the port file, so both labels remain.
    QCOMPARE(lerArquivo(porta), uma + uma);
    // A successful send shows the operator nothing.
    QVERIFY(operador_.mostradas.isEmpty());
  }

  void arquivoAusenteOuVazioNaoEnvia() {
    const QString porta = caminho(QStringLiteral("nada.prn"));
    FilaEtiquetas fila(nullptr);
    QSignalSpy resultados(&fila, &FilaEtiquetas::resultado);
    fila.enviarArquivoImpressora(caminho(QStringLiteral("nao-existe.txt")), porta, QStringLiteral("caixa"), 1);
    // A file holding only line breaks counts as empty.
    gravarArquivo(caminho(QStringLiteral("vazio.txt")), "\r\n\r\n");
    fila.enviarArquivoImpressora(caminho(QStringLiteral("vazio.txt")), porta, QStringLiteral("caixa"), 1);
    QVERIFY(!QFile::exists(porta));
    // Neither case emits a result signal.
    QCOMPARE(resultados.count(), 0);
    QVERIFY(operador_.mostradas.isEmpty());
  }

  void naoImprimirConstroiENadaEnvia() {
    const QString porta = caminho(QStringLiteral("nao-imprimir.prn"));
    gravarArquivo(caminho(QStringLiteral("etq.txt")), "^XA^XZ\r\n");
    FilaEtiquetas fila(nullptr);
    // With no printing set, nothing reaches the port.
    fila.setNaoImprimir(true);
    fila.enviarArquivoImpressora(caminho(QStringLiteral("etq.txt")), porta, QStringLiteral("caixa"), 1);
    QVERIFY(!QFile::exists(porta));
    QVERIFY(operador_.mostradas.isEmpty());
  }

  void redeRecebeExatamenteOsBytes() {
    QTcpServer impressora;
    QVERIFY(impressora.listen(QHostAddress::LocalHost));
    const QString porta = QStringLiteral("127.0.0.1:%1").arg(impressora.serverPort());
    // The network sender writes UTF-8 and adds a CRLF; the station file test above writes the code
    // page instead.
    EnvioEtiqueta::EnviarTextoImpressora(QStringLiteral("^XA^FDPEÇA ĀB^FS^XZ"), porta);
    QTRY_VERIFY(impressora.hasPendingConnections());
    QTcpSocket* s = impressora.nextPendingConnection();
    QByteArray recebido;
    // Reads until the sender disconnects or the closing CRLF arrives, since the bytes may come in
    // several chunks.
    QTRY_VERIFY((recebido += s->readAll(), s->state() == QAbstractSocket::UnconnectedState || recebido.endsWith("\r\n")));
    // Ç is C3 87 and Ā is C4 80 in UTF-8.
    QCOMPARE(recebido, QByteArray("^XA^FDPE\xC3\x87" "A \xC4\x80" "B^FS^XZ\r\n"));
  }

  // Whatever goes wrong, the station's sender tells the operator (18) and goes on; the
  // label-template sender raises one message.
  void redeRecusada() {
    // Nothing listens on this port, so the connection is refused at once.
    const QString porta = QStringLiteral("127.0.0.1:%1").arg(portaFechada());
    QElapsedTimer relogio;
    relogio.start();
    FilaEtiquetas fila(nullptr);
    fila.adicionar(etiquetaDeCaixa(porta, QStringLiteral("^XA^XZ\r\n")));
    // The station sender shows one message and returns without throwing.
    QCOMPARE(operador_.textos(), QStringList{QStringLiteral("Problemas ao abrir a porta ") + porta + QStringLiteral(" da impressora !")});
    QCOMPARE(operador_.mostradas[0].tamanhoFonte, 18);
    QVERIFY(!operador_.mostradas[0].detalhes.isEmpty());
    try {
      EnvioEtiqueta::EnviarTextoImpressora(QStringLiteral("^XA^XZ"), porta);
      QFAIL("a porta recusada não falhou");
    } catch (const ErroImpressora& e) {
      // The template sender throws instead, with the word "conexão" in its message.
      QCOMPARE(e.mensagem(), QStringLiteral("Problemas ao abrir conexão com a porta ") + porta + QStringLiteral(" da impressora !"));
    }
    // Both refusals together must take less than 3 seconds.
    QVERIFY2(relogio.elapsed() < 3000, qPrintable(QString::number(relogio.elapsed())));
  }

  // A printer that takes the connection and never reads: the job gives up when the
  // write deadline passes, not later.
  void redeQueNaoLe() {
    QTcpServer impressora;
    QVERIFY(impressora.listen(QHostAddress::LocalHost));
    const QString porta = QStringLiteral("127.0.0.1:%1").arg(impressora.serverPort());
    // 48 M characters are more than the socket buffers take, so the write blocks while the server
    // never reads.
    const QString grande(48 * 1024 * 1024, u'A');
    QElapsedTimer relogio;
    relogio.start();
    FilaEtiquetas fila(nullptr);
    fila.adicionar(etiquetaDeCaixa(porta, grande));
    const qint64 decorrido = relogio.elapsed();
    QCOMPARE(operador_.textos(), QStringList{QStringLiteral("Problemas ao enviar dados para a impressora !")});
    // The window brackets the write deadline: not much earlier, not much later.
    QVERIFY2(decorrido >= 4000 && decorrido < 9000, qPrintable(QString::number(decorrido)));
  }

  void serialNoPseudoterminal() {
    Pseudoterminal impressora;
    QVERIFY(impressora.aberto());
    // port.ini maps COM7 to the pseudo-terminal's slave device.
    ArquivoIni(PastaConfiguracoes::portIni()).gravarSecao(QStringLiteral("Portas"), {{QStringLiteral("COM7"), impressora.caminhoEscravo()}});
    QByteArray recebido;
    connect(&impressora, &Pseudoterminal::recebido, this, [&](const QByteArray& d) { recebido += d; });
    FilaEtiquetas fila(nullptr);
    fila.adicionar(etiquetaDeCaixa(QStringLiteral("COM7"), QStringLiteral("^XA^FDCOM^FS^XZ\r\n")));
    // Any operator message means the send failed; the join puts them in the failure text.
    QVERIFY2(operador_.mostradas.isEmpty(), qPrintable(operador_.textos().join(u'|')));
    QTRY_COMPARE(recebido, QByteArray("^XA^FDCOM^FS^XZ\r\n"));
  }

  void portaInvalidaNaEstacao() {
    FilaEtiquetas fila(nullptr);
    fila.adicionar(etiquetaDeCaixa(QStringLiteral("\\\\servidor\\zebra"), QStringLiteral("^XA^XZ\r\n")));
    QCOMPARE(operador_.textos(),
             QStringList{QStringLiteral("Problemas ao abrir conexão com a porta \\\\servidor\\zebra da impressora !")});
    // The details must show the expected host:porta form.
    QVERIFY(operador_.mostradas[0].detalhes.contains(u"host:porta"));
  }

  // Labels of boxes written in a transaction wait for it: a rollback drops them (a refused
  // box of a group undoes the group), a commit sends them; a printer failing after the
  // commit is told and the rows stay.
  void etiquetasEsperamATransacao() {
    PlantaTeste planta;
    planta.executar({QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')")});
    const QString porta = caminho(QStringLiteral("transacao.prn"));
    // Given the database, the queue holds labels while a transaction is open.
    FilaEtiquetas fila(&planta.database());
    QList<ResultadoEtiqueta> fim;
    connect(&fila, &FilaEtiquetas::resultado, this, [&](const ResultadoEtiqueta& r) { fim << r; });
    const auto caixa = [&](int n) {
      // Each box writes a pallet row and queues its label in the same transaction.
      planta.database().execSql(QStringLiteral("INSERT INTO TAVRO_PCP.PALLET (ID_PALLET, CODIGO_EMPRESA) VALUES (:N, 1)"),
                                {{QStringLiteral("N"), n}});
      fila.adicionar(etiquetaDeCaixa(porta, QStringLiteral("caixa %1\r\n").arg(n)));
    };

    planta.database().startTransaction();
    caixa(1);
    caixa(2);
    // While the transaction is open, both labels wait and the port file does not exist.
    QCOMPARE(fila.pendentes(), 2);
    QVERIFY(!QFile::exists(porta));
    planta.database().rollback();  // the third box was refused
    QCOMPARE(fila.pendentes(), 0);
    QVERIFY(!QFile::exists(porta));
    // A rollback reports each dropped label as Descartada: two results for two labels.
    QCOMPARE(fim.size(), 2);
    QCOMPARE(fim[0].situacao, ResultadoEtiqueta::Situacao::Descartada);

    planta.database().startTransaction();
    caixa(1);
    caixa(2);
    planta.database().commit();
    // A commit sends the held labels in the order they were added.
    QCOMPARE(lerArquivo(porta), QByteArray("caixa 1\r\ncaixa 2\r\n"));
    QCOMPARE(fim.last().situacao, ResultadoEtiqueta::Situacao::Enviada);

    const QString desligada = QStringLiteral("127.0.0.1:%1").arg(portaFechada());
    planta.database().startTransaction();
    // Pallet 3 is written along with a customer label sent to a closed port.
    planta.database().execSql(QStringLiteral("INSERT INTO TAVRO_PCP.PALLET (ID_PALLET, CODIGO_EMPRESA) VALUES (3, 1)"));
    fila.adicionar(Etiqueta{QStringLiteral("cliente"), 9, desligada, {QStringLiteral("^XA^XZ")}, Etiqueta::Remetente::Modelo});
    planta.database().commit();
    // The printer failure does not undo the commit. The count is 3: pallets 1 and 2 from the
    // second transaction plus pallet 3. The rolled-back rows are gone.
    QCOMPARE(linhas(planta, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.PALLET"))[0][0].toInt(), 3);
    // After the commit, the failure is joined with a carriage return to a line naming the label,
    // shown to the operator and carried in the result.
    const QString esperado = QStringLiteral("Problemas ao abrir conexão com a porta ") + desligada +
                             QStringLiteral(" da impressora !\rErro na impressão da Etiqueta Cliente.");
    QCOMPARE(operador_.textos(), QStringList{esperado});
    QCOMPARE(fim.last().situacao, ResultadoEtiqueta::Situacao::Falhou);
    QCOMPARE(fim.last().mensagem, esperado);
  }

  // Outside a transaction a customer label's failure reaches whoever printed it.
  void clienteForaDaTransacaoLevantaOErro() {
    FilaEtiquetas fila(nullptr);
    const QString desligada = QStringLiteral("127.0.0.1:%1").arg(portaFechada());
    // Without a database there is no transaction, so the template sender's ErroImpressora reaches
    // the caller.
    QVERIFY_THROWS_EXCEPTION(ErroImpressora, fila.adicionar(Etiqueta{QStringLiteral("cliente"), 9, desligada,
                                                                     {QStringLiteral("^XA^XZ")}, Etiqueta::Remetente::Modelo}));
    QVERIFY(operador_.mostradas.isEmpty());
  }

  void spooler() {
    // The spooler depends on the machine; without it the test is skipped with the reason.
    if (!cups_->disponivel()) QSKIP(qPrintable(QStringLiteral("sem spooler de teste: ") + cups_->motivo()));
    // A non-empty return means the queue was created.
    QVERIFY(!cups_->criarFila(QStringLiteral("ZEBRA_DOCA"), true).isEmpty());
    QVERIFY(!cups_->criarFila(QStringLiteral("Generic_Text_Only")).isEmpty());

    // GENERIC, any case: the queue named like it, the text as it is.
    EnvioEtiqueta::EnviarTextoImpressora(QStringLiteral("^XA^FDPEÇA^FS^XZ"), QStringLiteral("generic"));
    // The generic queue gets the UTF-8 text with no line break added.
    QCOMPARE(cups_->recebido(QStringLiteral("Generic_Text_Only")), QByteArray("^XA^FDPE\xC3\x87" "A^FS^XZ"));

    // A queue named as the port: the station's bytes, raw.
    FilaEtiquetas fila(nullptr);
    fila.adicionar(etiquetaDeCaixa(QStringLiteral("ZEBRA_DOCA"), QStringLiteral("^XA^FDAÇO^FS^XZ\r\n")));
    QVERIFY2(operador_.mostradas.isEmpty(), qPrintable(operador_.textos().join(u'|')));
    // A queue named like the port gets the station's code-page bytes unchanged: Ç is the single
    // byte C7.
    QCOMPARE(cups_->recebido(QStringLiteral("ZEBRA_DOCA")), QByteArray("^XA^FDA\xC7O^FS^XZ\r\n"));
  }

  // TSPRN: the lines printed as text on the default printer, read back from the page.
  void impressoraPadraoEmTexto() {
    if (!cups_->disponivel()) QSKIP(qPrintable(QStringLiteral("sem spooler de teste: ") + cups_->motivo()));
    // The page is read back with pdftotext; without it the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("sem pdftotext (pacote poppler-utils)");
    // PAPEL is created with the same true flag as ZEBRA_DOCA, and the TSPRN output below is read
    // from this queue.
    QVERIFY(!cups_->criarFila(QStringLiteral("PAPEL"), true).isEmpty());
    FilaEtiquetas fila(nullptr);
    fila.adicionar(etiquetaDeCaixa(QStringLiteral("TSPRN"), QStringLiteral("PICANHA 12,345 KG\r\n")));
    QVERIFY2(operador_.mostradas.isEmpty(), qPrintable(operador_.textos().join(u'|')));
    const QByteArray pagina = cups_->recebido(QStringLiteral("PAPEL"));
    QVERIFY2(pagina.startsWith("%PDF"), pagina.left(40).constData());
    gravarArquivo(caminho(QStringLiteral("pagina.pdf")), pagina);
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {caminho(QStringLiteral("pagina.pdf")), QStringLiteral("-")});
    // Waits up to 10 seconds for the conversion to finish.
    QVERIFY(texto.waitForFinished(10000));
    QVERIFY2(texto.readAllStandardOutput().contains("PICANHA 12,345 KG"), "o texto não está na página");
  }
};

QTEST_MAIN(TstPortasImpressora)
#include "tst_portas_impressora.moc"
