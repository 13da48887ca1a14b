// The scale's links for real: a pseudo-terminal in place of the serial cable, a loopback
// port in place of the network scale, a temporary file for file mode. The simulator plays
// the scale; the station's objects read it.
#include "devices/ArquivoIni.h"
#include "devices/ConexaoBalanca.h"
#include "devices/LeitorArquivoBalanca.h"
#include "devices/MapaPortas.h"
#include "devices/PastaConfiguracoes.h"
#include "devices/PerfilBalanca.h"
#include "devices/PesagemBalanca.h"
#include "devices/PortaSerial.h"
#include "devices/SeparadorPacotes.h"
#include "devices/SimuladorBalanca.h"

#include <QtTest>

using Pacotes = QList<QByteArray>;

namespace {

// The station's weighing side wired to a scale link, as the loading station wires it.
struct Estacao {
  // The port's name is the PORT.INI section that semParametrosNaoAbre and serialNoPseudoterminal
  // read back with ConfiguracaoPorta::carregar.
  PortaSerial porta{QStringLiteral("ComPortBalanca")};
  ConexaoBalanca conexao;
  PesagemBalanca pesagem;
  QStringList avisos;

  // A 100 ms reopening interval keeps the reconnection tests short. Each received stretch of bytes
  // goes to the weighing, and a lost link resets it. Warnings are collected so tests can compare
  // their exact texts. produtoCarregado is set so that readings are treated as weighing a loaded
  // product.
  Estacao() {
    conexao.setPortasBalanca({&porta});
    conexao.setIntervaloReabertura(100);
    QObject::connect(&conexao, &ConexaoBalanca::trecho, &pesagem, &PesagemBalanca::tratarLeituraBalanca);
    QObject::connect(&conexao, &ConexaoBalanca::linkPerdido, &pesagem, &PesagemBalanca::linkPerdido);
    // Only the warning text, the second argument, is kept.
    QObject::connect(&conexao, &ConexaoBalanca::aviso, &conexao, [this](const QString&, const QString& t) { avisos << t; });
    pesagem.contexto().produtoCarregado = true;
  }
  // Parameters are set and the weighing activated before conectarBalanca, so the first bytes from
  // the link find the weighing ready. 0 selects the first port given to setPortasBalanca. 7 is the
  // id that comes back through gravarPortaDetectada, as deteccaoDePorta checks.
  void conectar(TParametrizacaoPeriferico p) {
    pesagem.setParametros(p);
    pesagem.ativar();
    conexao.conectarBalanca(p, 0, 7);
  }
  EstadoPesagem& e() { return pesagem.estado(); }
};

// Starts from the model's profile and replaces only the port, so the framing and line settings
// stay the model's own.
TParametrizacaoPeriferico serial(const QString& modelo, const QString& porta) {
  TParametrizacaoPeriferico p = PerfilBalanca::parametros(modelo);
  p.PortaComunicacao = porta;
  return p;
}

}  // namespace

class TstLigacoesBalanca : public QObject {
  Q_OBJECT

  QTemporaryDir pasta_;

 private Q_SLOTS:
  // Brazilian Portuguese becomes the default locale, and the expected displayed weights such as
  // "012,50" use a decimal comma.
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QVERIFY(pasta_.isValid());
  }
  // Each test starts without PORT.INI and with the settings folder set again, so ports and maps
  // written by one test cannot leak into the next.
  void init() {
    QFile::remove(pasta_.filePath(QStringLiteral("PORT.INI")));
    PastaConfiguracoes::definir(pasta_.path());
  }

  void separadorPacotes_data() {
    QTest::addColumn<QByteArray>("inicio");
    QTest::addColumn<QByteArray>("fim");
    QTest::addColumn<bool>("incluir");
    QTest::addColumn<Pacotes>("leituras");
    QTest::addColumn<Pacotes>("pacotes");
    // The "zz" before the start byte is dropped. One packet spans two reads, and the next packet
    // starts in the same read as the previous end.
    QTest::newRow("início e fim, dividido") << QByteArray("\x02") << QByteArray("\x03") << true
                                            << Pacotes{"zz\x02" "ab", "c\x03\x02" "d", "e\x03"}
                                            << Pacotes{"\x02" "abc\x03", "\x02" "de\x03"};
    // A second start byte before any end throws away "ab" and begins a new packet from there.
    QTest::newRow("novo início antes do fim recomeça") << QByteArray("\x02") << QByteArray("\x03") << true
                                                       << Pacotes{"\x02" "ab\x02" "cd\x03"} << Pacotes{"\x02" "cd\x03"};
    // With an end marker only, data is cut at CR LF, even when the CR and LF arrive in different
    // reads. Delimiters are left out because incluir is false, and the trailing "xy" is held back.
    QTest::newRow("só fim, sem delimitadores") << QByteArray() << QByteArray("\r\n") << false
                                               << Pacotes{"abc\r", "\ndef\r\nxy"} << Pacotes{"abc", "def"};
    // With a start marker only, bytes before the first start are dropped and every later read
    // passes through as it is.
    QTest::newRow("só início: sincroniza e repassa") << QByteArray("\x02") << QByteArray() << true
                                                    << Pacotes{"lixo\x02" "ab", "cd"} << Pacotes{"\x02" "ab", "cd"};
    QTest::newRow("nenhum: repassa cada leitura") << QByteArray() << QByteArray() << true << Pacotes{"a", "bc"}
                                                 << Pacotes{"a", "bc"};
    // 5000 bytes with no end exceed the separator's maximum, so they are discarded. The following
    // complete packet still comes through.
    QTest::newRow("pacote sem fim além do máximo é descartado")
        << QByteArray("\x02") << QByteArray("\x03") << true << Pacotes{"\x02" + QByteArray(5000, 'x'), "\x02" "ok\x03"}
        << Pacotes{"\x02" "ok\x03"};
  }

  void separadorPacotes() {
    QFETCH(QByteArray, inicio);
    QFETCH(QByteArray, fim);
    QFETCH(bool, incluir);
    QFETCH(Pacotes, leituras);
    SeparadorPacotes s;
    s.setInicio(inicio);
    s.setFim(fim);
    s.setIncluirDelimitadores(incluir);
    Pacotes recebidos;
    connect(&s, &SeparadorPacotes::pacote, this, [&](const QByteArray& p) { recebidos << p; });
    // Reads are fed in order and the packets emitted are compared with the expected list.
    for (const QByteArray& l : leituras) s.receber(l);
    QTEST(recebidos, "pacotes");
  }

  // The file starts with a comment, a Portas section and a section whose lines end in LF only.
  // Saving the same section twice must keep the other sections, leave one [ComPortBalanca], keep
  // the comment first and write every line with CR LF.
  void portIniReescreveSoASuaSecao() {
    const QString arquivo = PastaConfiguracoes::portIni();
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("; feito pelo técnico\r\n[Portas]\r\nCOM3=/dev/ttyUSB0\r\n\r\n[F_ExpedicaoNovo]\nPORT=LPT1\n");
    f.close();
    ConfiguracaoPorta c;
    c.porta = QStringLiteral("COM3");
    c.baud = 4800;
    c.paridade = QSerialPort::EvenParity;
    QVERIFY(c.gravar(QStringLiteral("ComPortBalanca")));
    c.baud = 19200;
    QVERIFY(c.gravar(QStringLiteral("ComPortBalanca")));
    ArquivoIni ini(arquivo);
    // The lookup ignores case in both the section name and the key.
    QCOMPARE(ini.valor(QStringLiteral("portas"), QStringLiteral("com3")), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(ini.valor(QStringLiteral("F_ExpedicaoNovo"), QStringLiteral("PORT")), QStringLiteral("LPT1"));
    const ConfiguracaoPorta lida = ConfiguracaoPorta::carregar(QStringLiteral("ComPortBalanca"), {});
    QCOMPARE(lida.baud, 19200);
    QCOMPARE(lida.paridade, QSerialPort::EvenParity);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    QVERIFY(texto.startsWith("; feito pelo t"));
    QCOMPARE(texto.count("[ComPortBalanca]"), 1);
    QVERIFY(!texto.contains("\n\n[F_"));  // written with CR LF throughout
  }

  void nomesDePortas_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("caminho");
    QTest::newRow("caminho como escrito") << QStringLiteral("/dev/serial/by-id/Usb-X") << QStringLiteral("/dev/serial/by-id/Usb-X");
    // An unmapped COMn becomes /dev/ttyS(n-1), so COM3 gives /dev/ttyS2. COM6 is mapped to "COM7",
    // which is not a path, so it falls back to /dev/ttyS5.
    QTest::newRow("COM sem mapa") << QStringLiteral("COM3") << QStringLiteral("/dev/ttyS2");
    QTest::newRow("COM mapeada") << QStringLiteral("com5") << QStringLiteral("/tmp/balanca5");
    QTest::newRow("mapa que não é caminho é ignorado") << QStringLiteral("COM6") << QStringLiteral("/dev/ttyS5");
    // LPTn without a map becomes /dev/usb/lp(n-1). PRN is treated as LPT1 and so follows LPT1's
    // map.
    QTest::newRow("LPT sem mapa") << QStringLiteral("lpt2") << QStringLiteral("/dev/usb/lp1");
    QTest::newRow("PRN é a LPT1 mapeada") << QStringLiteral("PRN") << QStringLiteral("/tmp/etiquetas.prn");
    QTest::newRow("outro nome não é porta aqui") << QStringLiteral("GENERIC") << QString();
    QTest::newRow("COM0 não existe") << QStringLiteral("COM0") << QString();
  }

  void nomesDePortas() {
    // init removed PORT.INI, so the map is written again for every row before the name is looked
    // up.
    ArquivoIni(PastaConfiguracoes::portIni())
        .gravarSecao(QStringLiteral("Portas"), {{QStringLiteral("COM5"), QStringLiteral("/tmp/balanca5")},
                                                {QStringLiteral("COM6"), QStringLiteral("COM7")},
                                                {QStringLiteral("LPT1"), QStringLiteral("/tmp/etiquetas.prn")}});
    QFETCH(QString, nome);
    QTEST(MapaPortas::caminho(nome), "caminho");
  }

  void serialNoPseudoterminal_data() {
    QTest::addColumn<QString>("modelo");
    // One row per model from PerfilBalanca::modelos(), so each profile is run against its own
    // simulator.
    for (const QString& m : PerfilBalanca::modelos()) QTest::newRow(m.toLatin1().constData()) << m;
  }

  void serialNoPseudoterminal() {
    QFETCH(QString, modelo);
    SimuladorBalanca balanca(modelo);
    QVERIFY(balanca.linha().abrirPty());
    balanca.setIntervalo(20);
    balanca.setPeso(15.25, 3);
    Estacao estacao;
    estacao.conectar(serial(modelo, balanca.linha().endereco()));
    QVERIFY(estacao.porta.aberta());
    balanca.iniciar();
    // Waits until the weighing confirms a stable reading; then the stabilized weight must equal
    // what the simulator sends, with no warnings raised.
    QTRY_VERIFY(estacao.e().lampadaConfirmacao);
    QCOMPARE(estacao.e().peso_bruto_estabilizado, 15.25);
    QVERIFY(estacao.avisos.isEmpty());
    // Closing the station stores the port's settings for the setup dialog.
    estacao.conexao.fechar();
    // The port stored under ComPortBalanca on closing is the pty address, so the setup dialog
    // would offer it.
    QCOMPARE(ConfiguracaoPorta::carregar(QStringLiteral("ComPortBalanca"), {}).porta, balanca.linha().endereco());
  }

  // The cable is pulled and plugged back (a new device node behind the same name): the
  // station reads the scale again without being restarted, and what was on offer goes.
  void serialQueSomeEVolta() {
    const QString link = QDir(pasta_.path()).filePath(QStringLiteral("balanca"));
    auto balanca = std::make_unique<SimuladorBalanca>(QStringLiteral("TOLEDO"));
    QVERIFY(balanca->linha().abrirPty(link));
    balanca->setIntervalo(20);
    balanca->setPeso(10);
    balanca->iniciar();
    Estacao estacao;
    QSignalSpy perdido(&estacao.conexao, &ConexaoBalanca::linkPerdido);
    QSignalSpy voltou(&estacao.conexao, &ConexaoBalanca::linkRestabelecido);
    estacao.conectar(serial(QStringLiteral("TOLEDO"), link));
    QTRY_COMPARE(estacao.e().peso_bruto_estabilizado, 10.0);
    QVERIFY(estacao.e().lampadaConfirmacao);

    // Destroying the simulator closes its pty. The station must report the lost link exactly once
    // and turn off both the lamp and the confirm button.
    balanca.reset();
    QTRY_COMPARE(perdido.count(), 1);
    QVERIFY(!estacao.e().lampadaConfirmacao);
    QVERIFY(!estacao.e().botaoConfirmarHabilitado);

    balanca = std::make_unique<SimuladorBalanca>(QStringLiteral("TOLEDO"));
    QVERIFY(balanca->linha().abrirPty(link));
    balanca->setIntervalo(20);
    balanca->setPeso(0);
    balanca->iniciar();
    // linkRestabelecido already fired on the first open, so the reopening brings the count to at
    // least 2.
    QTRY_VERIFY(voltou.count() >= 2);  // the first open and the reopening
    balanca->setPeso(11);
    QTRY_COMPARE(estacao.e().peso_bruto_estabilizado, 11.0);
  }

  // The operator picks the other scale: it is read, and the first one's port is let go.
  void trocaDeBalanca() {
    SimuladorBalanca doca(QStringLiteral("TOLEDO")), plataforma(QStringLiteral("LIDER"));
    QVERIFY(doca.linha().abrirPty());
    QVERIFY(plataforma.linha().abrirPty());
    for (SimuladorBalanca* b : {&doca, &plataforma}) {
      b->setIntervalo(20);
      b->iniciar();
    }
    doca.setPeso(5);
    plataforma.setPeso(300);
    Estacao estacao;
    PortaSerial segunda(QStringLiteral("ComPortBalanca1"));
    // Two ports are offered. In conectarBalanca the second argument picks one: 0 is estacao.porta,
    // 1 is segunda.
    estacao.conexao.setPortasBalanca({&estacao.porta, &segunda});
    estacao.conectar(serial(QStringLiteral("TOLEDO"), doca.linha().endereco()));
    QTRY_COMPARE(estacao.e().peso_bruto_estabilizado, 5.0);
    const TParametrizacaoPeriferico p = serial(QStringLiteral("LIDER"), plataforma.linha().endereco());
    estacao.pesagem.setParametros(p);
    // Switching to index 1 must close the first port before the second is read.
    estacao.conexao.conectarBalanca(p, 1, 8);
    QVERIFY(!estacao.porta.aberta());
    QVERIFY(segunda.aberta());
    QTRY_COMPARE(estacao.e().peso_bruto_estabilizado, 300.0);
  }

  void portaInexistente() {
    Estacao estacao;
    estacao.conectar(serial(QStringLiteral("TOLEDO"), QStringLiteral("/dev/nao-existe")));
    // A missing path gives exactly one warning, with the configured path quoted in it.
    QCOMPARE(estacao.avisos,
             QStringList{QStringLiteral("Porta de Comunicação parametrizada \"/dev/nao-existe\" não existe ou está indisponível.")});
    // A regular file is no port either.
    const QString arquivo = QDir(pasta_.path()).filePath(QStringLiteral("arquivo"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // existe rejects a regular file, so only device nodes count as ports.
    QVERIFY(!PortaSerial::existe(arquivo));
  }

  // Without parameters the port takes its settings from PORT.INI and is not opened.
  void semParametrosNaoAbre() {
    SimuladorBalanca balanca(QStringLiteral("TOLEDO"));
    QVERIFY(balanca.linha().abrirPty());
    ConfiguracaoPorta c;
    c.porta = balanca.linha().endereco();
    c.baud = 2400;
    // Stored under the same section name as estacao.porta, so the port picks up this baud rate and
    // path from PORT.INI.
    c.gravar(QStringLiteral("ComPortBalanca"));
    Estacao estacao;
    TParametrizacaoPeriferico p;
    p.balancaComunicacao = QStringLiteral("S");
    // The parameters carry only the serial mode, with no port and no line settings.
    estacao.conexao.conectarBalanca(p, 0);
    QVERIFY(!estacao.porta.aberta());
    QCOMPARE(estacao.porta.configuracao().baud, 2400);
    QCOMPARE(estacao.porta.configuracao().porta, balanca.linha().endereco());
  }

  void tcpNoLoopbackSomeEVolta() {
    SimuladorBalanca balanca(QStringLiteral("DIGITRON"));
    // Listening on port 0 lets the system pick a free port, which portaTcp then reports.
    QVERIFY(balanca.linha().abrirTcp(0));
    const quint16 porta = balanca.linha().portaTcp();
    balanca.setIntervalo(20);
    balanca.setPeso(8.5, 2);
    balanca.iniciar();
    Estacao estacao;
    estacao.conexao.ssClientBalanca().setIntervaloReconexao(100);
    QSignalSpy perdido(&estacao.conexao, &ConexaoBalanca::linkPerdido);
    TParametrizacaoPeriferico p = PerfilBalanca::parametros(QStringLiteral("DIGITRON"));
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    // balancaIpPorta is an int16_t field, so the port number is cast to fit it.
    p.balancaIpPorta = static_cast<int16_t>(porta);
    estacao.conectar(p);
    QTRY_COMPARE(estacao.e().peso_bruto_estabilizado, 8.5);
    // Waiting past kVerificacaoTcp lets the periodic link check run at least once; while weights
    // keep arriving it must raise no warning.
    QTest::qWait(ConexaoBalanca::kVerificacaoTcp + 50);
    QVERIFY(estacao.avisos.isEmpty());

    // Closing the simulator's server drops the station's client. After the server listens again on
    // the same port, the client must reconnect by itself, which clientes() confirms.
    balanca.linha().fechar();
    QTRY_COMPARE(perdido.count(), 1);
    QVERIFY(!estacao.e().lampadaConfirmacao);
    QVERIFY(balanca.linha().abrirTcp(porta));
    balanca.setPeso(0);
    QTRY_COMPARE(balanca.linha().clientes(), 1);
    balanca.setPeso(9.75);
    QTRY_COMPARE(estacao.e().peso_bruto_estabilizado, 9.75);
  }

  void tcpQueNaoConecta() {
    QTcpServer reservada;
    // Listening and then closing gives a port number that was free a moment ago, so the connection
    // attempt is expected to be refused.
    QVERIFY(reservada.listen(QHostAddress::LocalHost));
    const quint16 porta = reservada.serverPort();
    reservada.close();  // nobody listens there now
    Estacao estacao;
    TParametrizacaoPeriferico p = PerfilBalanca::parametros(QStringLiteral("TOLEDO"));
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = static_cast<int16_t>(porta);
    estacao.conectar(p);
    // The socket's reason when the attempt fails, then the check of the link; the client
    // keeps trying without saying it again.
    QTRY_COMPARE(estacao.avisos.size(), 2);
    QCOMPARE(estacao.avisos.first(), QStringLiteral("Não foi possível abrir a porta de comunicação \"127.0.0.1:%1\n"
                                                    "Connection refused")
                                         .arg(porta));
    QCOMPARE(estacao.avisos.last(), QStringLiteral("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe ou está "
                                                   "indisponível.")
                                        .arg(porta));
    // 1.5 s of retries must add no further warning to the two already collected.
    QTest::qWait(1500);
    QCOMPARE(estacao.avisos.size(), 2);
  }

  // The scale moved from the configured port: detection finds it and stores its port.
  void deteccaoDePorta() {
    SimuladorBalanca balanca(QStringLiteral("TOLEDO"));
    const QString link = QDir(pasta_.path()).filePath(QStringLiteral("com7"));
    QVERIFY(balanca.linha().abrirPty(link));
    balanca.setIntervalo(20);
    balanca.iniciar();
    ArquivoIni::Valores mapa;
    // COM1 to COM20 are mapped, and only COM7 points at the simulator; the configured COM3 leads
    // nowhere.
    for (int n = 1; n <= 20; ++n) {
      mapa.append({QStringLiteral("COM%1").arg(n), n == 7 ? link : QStringLiteral("/nao-existe/com%1").arg(n)});
    }
    ArquivoIni(PastaConfiguracoes::portIni()).gravarSecao(QStringLiteral("Portas"), mapa);
    Estacao estacao;
    QVariant idGravado;
    QString portaGravada;
    // Detection reports what it found through this callback. The port name "COM7" comes with the
    // id 7 that Estacao::conectar passed to conectarBalanca.
    estacao.conexao.gravarPortaDetectada = [&](const QVariant& id, const QString& porta) {
      idGravado = id;
      portaGravada = porta;
    };
    TParametrizacaoPeriferico p = serial(QStringLiteral("TOLEDO"), QStringLiteral("COM3"));
    p.detectar_porta_serial = 1;
    estacao.conectar(p);
    QTRY_COMPARE(portaGravada, QStringLiteral("COM7"));
    QCOMPARE(idGravado, QVariant(7));
    balanca.setPeso(4.5);
    QTRY_COMPARE(estacao.e().peso_bruto_estabilizado, 4.5);
  }

  void deteccaoSemBalanca() {
    ArquivoIni::Valores mapa;
    for (int n = 1; n <= 20; ++n) mapa.append({QStringLiteral("COM%1").arg(n), QStringLiteral("/nao-existe/com%1").arg(n)});
    ArquivoIni(PastaConfiguracoes::portIni()).gravarSecao(QStringLiteral("Portas"), mapa);
    Estacao estacao;
    TParametrizacaoPeriferico p = serial(QStringLiteral("TOLEDO"), QStringLiteral("COM3"));
    p.detectar_porta_serial = 1;
    estacao.conectar(p);
    // With no port answering, detection ends in this warning instead of storing a port.
    QTRY_VERIFY(estacao.avisos.contains(
        QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!")));
  }

  void modoArquivo() {
    const QString arquivo = QDir(pasta_.path()).filePath(QStringLiteral("peso.txt"));
    // Each call rewrites the whole file: the reading line, then a second line "resto".
    auto escrever = [&](const QByteArray& linha) {
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(linha + "\r\nresto\r\n");
    };
    EstadoPesagem estado;
    ContextoPesagem ctx;
    ctx.produtoCarregado = true;
    ctx.limitePeso = 5;
    LeitorArquivoBalanca leitor(estado, ctx);
    leitor.setArquivo(arquivo);
    escrever("PB 000300");  // left over from before the switch: deleted when it goes on
    // Switching on deletes a file left over from before.
    leitor.ligar();
    QVERIFY(!QFile::exists(arquivo));

    escrever("PB 000300");  // 30 kg already on the scale when switched on: not taken
    leitor.lerArquivo();
    // A reading already present at switch-on is consumed and deleted without being taken, so the
    // display stays at "000,00". The digits carry one decimal place: 000300 is 30 kg, 000030 is 3
    // kg, 000125 is 12.5 kg.
    QCOMPARE(estado.pesoBrutoExibido, QStringLiteral("000,00"));
    QVERIFY(!QFile::exists(arquivo));
    // Readings of 3 kg: below the limit, and never equal to a reading placeholder.
    escrever("PB 000030");
    leitor.lerArquivo();
    QVERIFY(!estado.lampadaConfirmacao);
    // Two equal readings of 12.5 kg are not enough; the third one in a row lights the lamp, shows
    // "012,50" and sets habilita_botao to 1.
    for (int i = 0; i < 2; ++i) {
      escrever("PB 000125");
      leitor.lerArquivo();
      QVERIFY(!estado.lampadaConfirmacao);
    }
    escrever("PB 000125");
    leitor.lerArquivo();
    QVERIFY(estado.lampadaConfirmacao);
    QCOMPARE(estado.peso_bruto_estabilizado, 12.5);
    QCOMPARE(estado.pesoBrutoExibido, QStringLiteral("012,50"));
    QCOMPARE(estado.habilita_botao, 1);
    // Garbage is skipped and the file deleted all the same.
    escrever("PB xx");
    // The lamp is turned off first, and the unreadable line is still consumed: the file is
    // deleted.
    estado.apagarLampada();
    leitor.lerArquivo();
    QVERIFY(!QFile::exists(arquivo));
  }

  void modoArquivoPrimeiraLeituraDeTresQuilos() {
    const QString arquivo = QDir(pasta_.path()).filePath(QStringLiteral("peso3.txt"));
    EstadoPesagem estado;
    ContextoPesagem ctx;
    ctx.produtoCarregado = true;
    LeitorArquivoBalanca leitor(estado, ctx);
    leitor.setArquivo(arquivo);
    leitor.ligar();
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("PB 000030\n");
    f.close();
    // No lerArquivo call is made here; the file disappears only once the reader's own timer has
    // read it.
    QTRY_VERIFY(!QFile::exists(arquivo));  // read by the 500 ms timer
    QVERIFY(!estado.lampadaConfirmacao);
  }
};

// QTEST_GUILESS_MAIN uses a QCoreApplication, because these tests need the event loop but no
// widgets.
QTEST_GUILESS_MAIN(TstLigacoesBalanca)
#include "tst_ligacoes_balanca.moc"
