// The code readers: a serial scanner on a pseudo-terminal, a keyboard-style scanner typing
// into an edit field, the guard against typed and pasted codes, the manual entry, sounds.
#include "devices/GuardaLeitorTeclado.h"
#include "devices/LeitorCodigos.h"
#include "devices/PastaConfiguracoes.h"
#include "devices/Pseudoterminal.h"
#include "devices/SimuladorLeitor.h"
#include "devices/SomEstacao.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

// Registering Origem with QMetaType lets QSignalSpy keep it inside a QVariant and lets
// value<LeitorCodigos::Origem>() get it back; initTestCase repeats the registration at run time
// for the queued signal arguments.
Q_DECLARE_METATYPE(LeitorCodigos::Origem)

namespace {

// Serial scanner parameters at 9600 baud, 8 data bits, 1 stop bit, no parity and no flow control
// on the given port. Tests change single fields on the returned copy before handing it to the
// reader.
ParametrosLeitor leitorSerial(const QString& porta) {
  ParametrosLeitor p;
  p.tipo_leitor = QStringLiteral("S");
  p.porta_leitor = porta;
  p.bits_segundos_leitor = 9600;
  p.bits_dados_leitor = 8;
  p.Bits_Parada_leitor = 1;
  p.Paridade_leitor = QStringLiteral("Nenhum");
  p.Controle_Fluxo_leitor = QStringLiteral("Nenhum");
  return p;
}

// Types text into a field one key at a time, `intervalo` ms apart.
void digitar(QLineEdit& campo, const QString& texto, int intervalo) {
  // keyClick takes a char, so each QChar goes through toLatin1, and callers pass only digits and
  // ASCII letters. With intervalo 0 there is no wait, so the whole code arrives in one burst, as a
  // keyboard scanner would type it.
  for (QChar c : texto) {
    QTest::keyClick(&campo, c.toLatin1());
    if (intervalo) QTest::qWait(intervalo);
  }
}

}  // namespace

class TstLeitores : public QObject {
  Q_OBJECT

  QTemporaryDir pasta_;

 private Q_SLOTS:
  // Runs once before every slot. It points the settings folder at pasta_, which lives as long as
  // the test object, so whatever the readers store lands in a temporary directory.
  void initTestCase() {
    qRegisterMetaType<LeitorCodigos::Origem>();
    PastaConfiguracoes::definir(pasta_.path());
  }

  // Three rules are checked in one run. Input is trimmed and upper-cased (" abc123 " becomes
  // "ABC123"). Bytes are cut at CR LF, so one write can end a code and start the next. A partial
  // code is held until its terminator arrives ("0001" then "2" gives "00012").
  void leitorSerialEntregaCodigos() {
    SimuladorLeitor scanner;
    QVERIFY(scanner.linha().abrirPty());
    LeitorCodigos leitor;
    ParametrosLeitor p = leitorSerial(scanner.linha().endereco());
    // The scanner's handshake lines do not exist on a pseudo-terminal; bytes flow anyway.
    p.Controle_Fluxo_leitor = QStringLiteral("Hardware");
    leitor.setParametros(p);
    // The spy is made before abrirSeSerial, so no code that arrives right after opening is missed.
    QSignalSpy codigos(&leitor, &LeitorCodigos::codigoRecebido);
    leitor.abrirSeSerial();
    QVERIFY(leitor.leitorSerial().conectado());
    // The flow control that was asked for reaches the port's configuration even though the
    // pseudo-terminal has no handshake lines.
    QCOMPARE(leitor.leitorSerial().ComPortLeitor().configuracao().controleFluxo, QSerialPort::HardwareControl);
    scanner.enviarCodigo(QStringLiteral(" abc123 "));
    scanner.linha().escrever("789\r\n0001");  // a code and the start of the next
    scanner.linha().escrever("2\r\n");
    // QTRY_COMPARE keeps the event loop running until three signals have come, because pty bytes
    // reach the reader only through its queued reads.
    QTRY_COMPARE(codigos.count(), 3);
    QCOMPARE(codigos[0][0].toString(), QStringLiteral("ABC123"));
    QCOMPARE(codigos[0][1].value<LeitorCodigos::Origem>(), LeitorCodigos::Origem::Serial);
    QCOMPARE(codigos[1][0].toString(), QStringLiteral("789"));
    QCOMPARE(codigos[2][0].toString(), QStringLiteral("00012"));
  }

  // While a read is processed, what the scanner sends is thrown away.
  void leitorSuspensoDescarta() {
    SimuladorLeitor scanner;
    QVERIFY(scanner.linha().abrirPty());
    LeitorCodigos leitor;
    leitor.setParametros(leitorSerial(scanner.linha().endereco()));
    QSignalSpy codigos(&leitor, &LeitorCodigos::codigoRecebido);
    leitor.abrirSeSerial();
    // The 100 ms wait lets the "DURANTE" bytes arrive while the reader is suspended. Otherwise
    // they could be read only after retomarLeitor and be delivered.
    leitor.leitorSerial().suspenderLeitor();
    scanner.enviarCodigo(QStringLiteral("DURANTE"));
    QTest::qWait(100);
    leitor.leitorSerial().retomarLeitor();
    scanner.enviarCodigo(QStringLiteral("DEPOIS"));
    // Exactly one code means "DURANTE" was neither delivered on its own nor glued onto the front
    // of "DEPOIS".
    QTRY_COMPARE(codigos.count(), 1);
    QCOMPARE(codigos[0][0].toString(), QStringLiteral("DEPOIS"));
  }

  void alertaBelNoFio_data() {
    QTest::addColumn<int>("feedback");
    QTest::addColumn<QByteArray>("esperado");
    // With feedback 1, alertarLeitor writes five BEL bytes down the line; with 0 it writes
    // nothing.
    QTest::newRow("com retorno") << 1 << QByteArray(5, '\a');
    QTest::newRow("sem retorno") << 0 << QByteArray();
  }

  void alertaBelNoFio() {
    QFETCH(int, feedback);
    Pseudoterminal pty;
    QVERIFY(pty.aberto());
    QByteArray fio;
    // The master side of the pty collects every byte the reader writes to the slave path.
    connect(&pty, &Pseudoterminal::recebido, this, [&](const QByteArray& d) { fio += d; });
    LeitorSerial leitor;
    QVERIFY(leitor.abrirConexaoLeitor(leitorSerial(pty.caminhoEscravo())));
    leitor.setFeedBackLeitorSerial(feedback);
    leitor.alertarLeitor();
    QTest::qWait(150);
    QTEST(fio, "esperado");
  }

  void leitorSemPorta() {
    LeitorSerial leitor;
    QSignalSpy mensagens(&leitor, &LeitorSerial::mensagem);
    // An empty port name fails and emits one message with the value 20 as its second argument. A
    // device path that does not exist also fails, but silently, so the count stays at 1.
    QVERIFY(!leitor.abrirConexaoLeitor(leitorSerial(QString())));
    QCOMPARE(mensagens.count(), 1);
    QCOMPARE(mensagens[0][0].toString(), QStringLiteral("\r\nÉ necessário configurar a porta do Leitor no Parâmetros de Produção! "));
    QCOMPARE(mensagens[0][1].toInt(), 20);
    // A port that is not there: no message, the scanner simply stays closed.
    QVERIFY(!leitor.abrirConexaoLeitor(leitorSerial(QStringLiteral("/dev/nao-existe"))));
    QCOMPARE(mensagens.count(), 1);
  }

  // The reader's texts are compared exactly; the scale's record upper-cases them.
  void paridadeDoLeitor_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QSerialPort::Parity>("paridade");
    QTest::newRow("Par") << QStringLiteral("Par") << QSerialPort::EvenParity;
    // The reader matches its parity text exactly, so "par" in lower case is not "Par" and ends up
    // as SpaceParity.
    QTest::newRow("par em minúsculas vira espaço") << QStringLiteral("par") << QSerialPort::SpaceParity;
    QTest::newRow("Ímpar") << QStringLiteral("Ímpar") << QSerialPort::OddParity;
    QTest::newRow("Nenhum") << QStringLiteral("Nenhum") << QSerialPort::NoParity;
  }

  void paridadeDoLeitor() {
    QFETCH(QString, texto);
    Pseudoterminal pty;
    LeitorSerial leitor;
    ParametrosLeitor p = leitorSerial(pty.caminhoEscravo());
    p.Paridade_leitor = texto;
    p.bits_segundos_leitor = 115200;  // not a reader rate: the current one stays
    leitor.abrirConexaoLeitor(p);
    QTEST(leitor.ComPortLeitor().configuracao().paridade, "paridade");
    QCOMPARE(leitor.ComPortLeitor().configuracao().baud, 9600);
    // paridadeDeTexto, the scale side's conversion, compares upper-cased text. So "par" gives
    // ppPar there, while the reader turned the same text into SpaceParity.
    QCOMPARE(paridadeDeTexto(texto), texto.toUpper() == u"PAR" ? ppPar : texto == u"Ímpar" ? ppImpar : ppNenhum);
  }

  void digitacaoLentaApagada_data() {
    QTest::addColumn<bool>("permite");
    QTest::addColumn<int>("intervalo");
    QTest::addColumn<QString>("sobra");
    // The first row, with keys 0 ms apart, is scanner speed and keeps the code. Keys 120 ms apart
    // count as typing and are erased unless manual entry is allowed. The "sobra" column is read
    // only for the slow rows.
    QTest::newRow("leitor de teclado, sem permissão") << false << 0 << QStringLiteral("7891234567895");
    QTest::newRow("digitado devagar, sem permissão") << false << 120 << QString();
    QTest::newRow("digitado devagar, com permissão") << true << 120 << QStringLiteral("7891234567895");
  }

  void digitacaoLentaApagada() {
    QFETCH(bool, permite);
    QFETCH(int, intervalo);
    QLineEdit campo;
    GuardaLeitorTeclado guarda(&campo);
    guarda.setPermiteCodBarManual(permite);
    campo.show();
    digitar(campo, QStringLiteral("7891234567895"), intervalo);
    if (intervalo == 0) QCOMPARE(campo.text(), QStringLiteral("7891234567895"));
    // Waiting one guard window plus 100 ms leaves time for any clearing to happen before the field
    // is checked.
    QTest::qWait(GuardaLeitorTeclado::kIntervalo + 100);
    // A scanner's code is taken (and the field emptied by the station) well in time.
    if (intervalo == 0) QCOMPARE(campo.text(), QString());
    else QTEST(campo.text(), "sobra");
  }

  // A second code read quickly after the first gets its own time, from its first key.
  void segundaLeituraRapidaNaoCortada() {
    QLineEdit campo;
    GuardaLeitorTeclado guarda(&campo);
    campo.show();
    digitar(campo, QStringLiteral("111"), 0);
    campo.clear();  // the station took the code
    // From the first code's first key, kIntervalo - 150 + 250 = kIntervalo + 100 ms have passed at
    // the check. That is past the first code's window but inside the second's, which started at
    // "2".
    QTest::qWait(GuardaLeitorTeclado::kIntervalo - 150);
    digitar(campo, QStringLiteral("222"), 0);
    QTest::qWait(250);  // past the first code's 620 ms
    QCOMPARE(campo.text(), QStringLiteral("222"));
  }

  void colarRecusadoSemPermissao_data() {
    QTest::addColumn<bool>("permite");
    QTest::addColumn<QString>("texto");
    QTest::newRow("sem permissão") << false << QString();
    QTest::newRow("com permissão") << true << QStringLiteral("7891234567895");
  }

  void colarRecusadoSemPermissao() {
    QFETCH(bool, permite);
    QLineEdit campo;
    GuardaLeitorTeclado guarda(&campo);
    guarda.setPermiteCodBarManual(permite);
    campo.show();
    QApplication::clipboard()->setText(QStringLiteral("7891234567895"));
    // Ctrl+V with a barcode on the clipboard: without permission the field stays empty, with
    // permission the code is pasted.
    QTest::keyClick(&campo, Qt::Key_V, Qt::ControlModifier);
    QTEST(campo.text(), "texto");
    QTest::keyClick(&campo, Qt::Key_Insert, Qt::ShiftModifier);
    if (!permite) {
      QCOMPARE(campo.text(), QString());
      // Without permission the guard also empties the clipboard, so after Shift+Insert neither the
      // field nor the clipboard holds the code.
      QCOMPARE(QApplication::clipboard()->text(), QString());
    }
    // No context menu offers Paste, to anyone.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
    // eventFilter returning true means the context-menu event is consumed. No menu appears,
    // whatever the permission.
    QVERIFY(guarda.eventFilter(&campo, &menu));
  }

  void entradaManual() {
    QLineEdit campo;
    GuardaLeitorTeclado guarda(&campo);
    LeitorCodigos leitor;
    QSignalSpy codigos(&leitor, &LeitorCodigos::codigoRecebido);
    QSignalSpy pedidos(&guarda, &GuardaLeitorTeclado::entradaManualPedida);
    campo.show();
    // Without permission Ctrl+Shift+E requests nothing and entradaManual returns false without
    // emitting.
    QTest::keyClick(&campo, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pedidos.count(), 0);
    QVERIFY(!leitor.entradaManual(QStringLiteral("abc")));
    QCOMPARE(codigos.count(), 0);

    guarda.setPermiteCodBarManual(true);
    // The guard and the reader keep separate permission flags, so both must be set before manual
    // entry works.
    leitor.setPermiteCodBarManual(true);
    QTest::keyClick(&campo, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pedidos.count(), 1);
    QVERIFY(leitor.entradaManual(QStringLiteral(" abc ")));
    QCOMPARE(codigos.count(), 1);
    // Accepted manual text is trimmed and upper-cased like a scanned code, but carries
    // Origem::Manual.
    QCOMPARE(codigos[0][0].toString(), QStringLiteral("ABC"));
    QCOMPARE(codigos[0][1].value<LeitorCodigos::Origem>(), LeitorCodigos::Origem::Manual);
  }

  // Sounds never fail a station: a missing file beeps, a machine without audio stays quiet.
  void sons() {
    SomEstacao semArquivo(QDir(pasta_.path()).filePath(QStringLiteral("nao-existe.wav")));
    QSignalSpy bipes(&semArquivo, &SomEstacao::bipe);
    // A missing wav file leaves the sound disabled, and tocar then emits one bipe instead of
    // playing.
    semArquivo.abrir();
    QVERIFY(!semArquivo.habilitado());
    semArquivo.tocar();
    QCOMPARE(bipes.count(), 1);

    const QString wav = QDir(pasta_.path()).filePath(QStringLiteral("ok.wav"));
    QFile f(wav);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray dados(800, '\x80');  // 0.1 s of silence, 8 kHz mono 8-bit
    QDataStream s(&f);
    // QDataStream writes the numbers little-endian, as the WAVE format needs. The text tags go
    // straight through f; both write through the same QFile, so they land in order.
    s.setByteOrder(QDataStream::LittleEndian);
    f.write("RIFF");
    // The RIFF size counts everything after this field: 4 ("WAVE") + 8 + 16 (fmt chunk) + 8 (data
    // header) + 800 samples = 836.
    s << quint32(36 + dados.size());
    f.write("WAVEfmt ");
    // The 16-byte fmt body: PCM format 1, 1 channel, 8000 Hz, byte rate 8000 × 1 × 8 / 8 = 8000,
    // block align 1, 8 bits per sample.
    s << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    f.write("data");
    s << quint32(dados.size());
    f.write(dados);
    f.close();
    SomEstacao ok(wav);
    QSignalSpy bipesOk(&ok, &SomEstacao::bipe);
    ok.abrir();
    ok.tocar();
    QTest::qWait(200);
    // When the audio device plays the file no beep is expected; where it is disabled, tocar falls
    // back to exactly one bipe.
    QCOMPARE(bipesOk.count(), ok.habilitado() ? 0 : 1);
  }
};

// QTEST_MAIN builds a QApplication, which the widgets and the clipboard in these tests need.
QTEST_MAIN(TstLeitores)
#include "tst_leitores.moc"
