// Scale frames to weights and stability, per routine, fed through the same packet framing
// the scale link uses, and the generic routine's buffer and field rules on their own.
#include "devices/Balanca.h"
#include "devices/ConexaoBalanca.h"
#include "devices/PerfilBalanca.h"
#include "devices/PesagemBalanca.h"
#include "devices/PesagemLider.h"
#include "devices/SeparadorPacotes.h"

#include <QtTest>

using Trechos = QList<QByteArray>;

namespace {

// Frames as they would arrive, each read one element.
Trechos repetir(const QByteArray& quadro, int vezes) {
  // Each element reaches SeparadorPacotes as one separate read.
  Trechos t;
  for (int i = 0; i < vezes; ++i) t << quadro;
  return t;
}

// Splits every frame into two reads at its midpoint, so framing must join pieces across reads. For
// a 9-byte frame, left(4) and mid(4) give 4 + 5 bytes.
Trechos divididos(const Trechos& quadros) {
  Trechos t;
  for (const QByteArray& q : quadros) t << q.left(q.size() / 2) << q.mid(q.size() / 2);
  return t;
}

// Joins frames two by two into one read. With an odd count, value(i + 1) yields an empty array, so
// the last frame travels alone; 4 frames make 2 reads.
Trechos aosPares(const Trechos& quadros) {
  Trechos t;
  for (int i = 0; i < quadros.size(); i += 2) t << quadros[i] + quadros.value(i + 1);
  return t;
}

// The station's weighing side behind the link's packet framing.
struct Estacao {
  PesagemBalanca pesagem;
  SeparadorPacotes pacotes;
  int confirmacoes = 0;

  // The parameters go to the weighing side before the framer is configured from the same ones;
  // activation comes last, after context, tare and the confirm hook are in place.
  explicit Estacao(const TParametrizacaoPeriferico& p, double tara = 0, double limite = 0) {
    pesagem.setParametros(p);
    ConexaoBalanca::configurarPacotes(pacotes, p);
    QObject::connect(&pacotes, &SeparadorPacotes::pacote, &pesagem,
                     [this](const QByteArray& b) { pesagem.tratarLeituraBalanca(QString::fromLatin1(b)); });
    pesagem.contexto().produtoCarregado = true;
    pesagem.contexto().limitePeso = limite;
    pesagem.estado().valorTara = tara;
    // The comma expression counts the offer and then always accepts it.
    pesagem.confirmar = [this] { return ++confirmacoes, true; };
    pesagem.ativar();
  }
  void receber(const Trechos& trechos) {
    for (const QByteArray& t : trechos) pacotes.receber(t);
  }
  EstadoPesagem& e() { return pesagem.estado(); }
};

}  // namespace

class TstProtocolosBalanca : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Brazilian locale before every test, so displayed weights use a decimal comma, e.g. "7,500".
  void init() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

  void protocolo_data() {
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<Trechos>("trechos");
    QTest::addColumn<double>("peso");
    QTest::addColumn<bool>("estavel");
    QTest::addColumn<bool>("lampada");

    for (const QString& m : PerfilBalanca::modelos()) {
      // The two weights differ, 12.345 and 12.5, so each row can tell which kind of frame was kept
      // last.
      const QByteArray estavel = PerfilBalanca::quadro(m, 12.345, true);
      const QByteArray oscilando = PerfilBalanca::quadro(m, 12.5, false);
      const Trechos tres = repetir(estavel, 3);
      const QByteArray nome = m.toLatin1() + ": ";
      QTest::newRow(QByteArray(nome + "estável").constData()) << m << tres << 12.345 << true << true;
      QTest::newRow(QByteArray(nome + "oscilando").constData()) << m << repetir(oscilando, 3) << 12.5 << false << false;
      QTest::newRow(QByteArray(nome + "quadro dividido em duas leituras").constData()) << m << divididos(tres) << 12.345 << true << true;
      QTest::newRow(QByteArray(nome + "dois quadros numa leitura").constData()) << m << aosPares(repetir(estavel, 4)) << 12.345 << true << true;
      QTest::newRow(QByteArray(nome + "lixo antes do quadro").constData()) << m << Trechos{"\x03#zz" + estavel, estavel, estavel} << 12.345 << true << true;
      // A start character followed by far more than a frame, with no end: the line's garbage
      // must not stop the frames after it from being read.
      QTest::newRow(QByteArray(nome + "quadro maior que o buffer").constData())
          << m << (Trechos{"\x02" + QByteArray(300, 'x')} + tres) << 12.345 << true << true;
      QTest::newRow(QByteArray(nome + "oscilou e parou").constData()) << m << (Trechos{oscilando, oscilando} + tres) << 12.345 << true << true;
      // A stable zero counts as stable only for the generic routine, and in no routine does it
      // light the lamp.
      QTest::newRow(QByteArray(nome + "zero estável").constData()) << m << repetir(PerfilBalanca::quadro(m, 0, true), 3) << 0.0 << (m == u"GENERICA")
                                           << false;
    }
    // A negative weight is no weight: the generic routine repeats the last one, unstable;
    // the fixed routines show it and never offer it.
    const QByteArray negativoG = PerfilBalanca::quadro(QStringLiteral("GENERICA"), -5, true);
    // One unstable 8 and then four negative frames: the weight stays at 8 and is unstable.
    QTest::newRow("GENERICA: negativo repete o anterior, instável")
        << QStringLiteral("GENERICA")
        << (repetir(PerfilBalanca::quadro(QStringLiteral("GENERICA"), 8, false), 1) + repetir(negativoG, 4)) << 8.0 << false
        << false;
    QTest::newRow("TOLEDO: negativo") << QStringLiteral("TOLEDO")
                                      << repetir(PerfilBalanca::quadro(QStringLiteral("TOLEDO"), -5, true), 3) << -5.0
                                      << false << false;
    QTest::newRow("LIDER: negativo") << QStringLiteral("LIDER")
                                     << repetir(PerfilBalanca::quadro(QStringLiteral("LIDER"), -5, true), 3) << -5.0 << false
                                     << false;
  }

  // The lamp column says whether a weight was offered, and the stabilised gross weight is compared
  // only when it was.
  void protocolo() {
    QFETCH(QString, modelo);
    QFETCH(Trechos, trechos);
    QFETCH(double, peso);
    QFETCH(bool, estavel);
    QFETCH(bool, lampada);
    Estacao estacao(PerfilBalanca::parametros(modelo));
    estacao.receber(trechos);
    // Fails first when nothing was framed, so the rows cannot pass on default values.
    QVERIFY2(!estacao.e().ultimoQuadro.isEmpty(), "nenhum quadro lido");
    QCOMPARE(estacao.e().ultimoPeso, peso);
    QCOMPARE(estacao.e().ultimoEstavel, estavel);
    QCOMPARE(estacao.e().lampadaConfirmacao, lampada);
    if (lampada) QCOMPARE(estacao.e().peso_bruto_estabilizado, peso);
  }

  // DIGITRON frames whose stability character is elsewhere in the frame are not stable.
  void digitronEstabilidadeSoNaPosicao() {
    // The frame carries an 'S', but not at the configured stability position, so four repeats
    // still light nothing.
    TParametrizacaoPeriferico p = PerfilBalanca::parametros(QStringLiteral("DIGITRON"));
    Estacao estacao(p);
    estacao.receber(repetir(QByteArrayLiteral("\x02M01234S\r"), 4));  // an 'S' after the weight field
    QCOMPARE(estacao.e().lampadaConfirmacao, false);
  }

  // With start character 0x02, the rows show a frame as the 25 characters after a start. Leading
  // junk before the start is dropped, and text past 25 characters is discarded up to the next
  // start.
  void geraStringLeitura_data() {
    QTest::addColumn<QStringList>("trechos");
    QTest::addColumn<QStringList>("quadros");
    QTest::addColumn<int>("resto");  // characters left in the buffer (checked through the next frame)

    const QString s = QStringLiteral("\x02");
    const QString corpo24(24, u'a');
    QTest::newRow("quadro ainda chegando fica a partir do início")
        << QStringList{QStringLiteral("xx") + s + corpo24, QStringLiteral("b")} << QStringList{corpo24 + u'b'} << 0;
    QTest::newRow("dois quadros numa leitura") << QStringList{s + QString(25, u'1') + s + QString(25, u'2')}
                                               << QStringList{QString(25, u'1'), QString(25, u'2')} << 0;
    QTest::newRow("quadro maior que o tamanho: o excesso é descartado antes do próximo")
        << QStringList{s + QString(25, u'1') + QStringLiteral("zzz") + s + QString(25, u'2')}
        << QStringList{QString(25, u'1'), QString(25, u'2')} << 0;
    // 300 characters with no start yield no frame, and only the last 200 stay buffered.
    QTest::newRow("sem caractere de início o buffer guarda só os últimos 200")
        << QStringList{QString(300, u'x')} << QStringList{} << 200;
  }

  void geraStringLeitura() {
    QFETCH(QStringList, trechos);
    QFETCH(QStringList, quadros);
    TBalanca b;
    b.setCaracterInicioString(2);
    QStringList lidos;
    for (const QString& t : trechos) {
      // The first call feeds the new text. Calls with empty text then drain every further frame
      // already buffered, until one returns empty.
      for (QString q = b.geraStringLeitura(t); !q.isEmpty(); q = b.geraStringLeitura({})) lidos << q;
    }
    QCOMPARE(lidos, quadros);
    QFETCH(int, resto);
    if (resto) {
      // The buffer holds 200 characters: a start and 24 more make a frame of 'x's + 24.
      const QString q = b.geraStringLeitura(QStringLiteral("\x02") + QString(25, u'y'));
      QCOMPARE(q, QString(25, u'y'));
    }
  }

  // The field is six characters at position 2 with two decimals: "  1234" gives 1234 / 100 =
  // 12.34. A comma or a single point is dropped before converting. Anything that does not convert
  // leaves the previous 7.0 in place and marks it unstable.
  void processarString_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<double>("peso");
    QTest::addColumn<bool>("estavel");
    QTest::newRow("brancos e dígitos") << QStringLiteral("  1234") << 12.34 << true;
    QTest::newRow("vírgula apagada") << QStringLiteral(" 12,34") << 12.34 << true;
    QTest::newRow("ponto apagado") << QStringLiteral(" 12.34") << 12.34 << true;
    QTest::newRow("zero") << QStringLiteral("000000") << 0.0 << true;
    QTest::newRow("negativo repete o anterior e não é estável") << QStringLiteral(" -1234") << 7.0 << false;
    QTest::newRow("letra repete o anterior e não é estável") << QStringLiteral(" 12A34") << 7.0 << false;
    QTest::newRow("branco no meio não converte") << QStringLiteral("12 345") << 7.0 << false;
    QTest::newRow("brancos à direita") << QStringLiteral("1234  ") << 12.34 << true;
    QTest::newRow("só brancos não converte") << QStringLiteral("      ") << 7.0 << false;
    QTest::newRow("segundo ponto não converte") << QStringLiteral("1.2.34") << 7.0 << false;
    QTest::newRow("tabulação não é branco") << QStringLiteral("\t 1234") << 7.0 << false;
    QTest::newRow("dígito não ASCII não converte") << (QStringLiteral(" 12") + QChar(0x0661) + QStringLiteral("34")) << 7.0
                                                   << false;
  }

  void processarString() {
    QFETCH(QString, campo);
    TBalanca b;
    // The stability flag is character 1 and must be "E"; the weight field starts right after it.
    b.setPosicaoCaracterEstabilizacao(1);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    b.setPosicaoInicioPeso(2);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(2);
    b.setUtilizaEstabilizacaoBalanca(1);
    // The flag 'O' is not 'E', and the field "000700" gives 700 / 100 = 7.0.
    b.processarString(QStringLiteral("O000700\r\n"));  // the previous reading: 7 kg, moving
    QCOMPARE(b.Peso(), 7.0);
    b.processarString(QStringLiteral("E") + campo + QStringLiteral("\r\n"));
    QTEST(b.Peso(), "peso");
    QTEST(b.PesoEstavel(), "estavel");
  }

  // With no stability character, stability comes from repeats. With 3 checks, the 1st to 3rd equal
  // readings are unstable and the 4th onward are stable.
  void estabilidadePorLeiturasRepetidas() {
    TBalanca b;
    b.setPosicaoInicioPeso(1);
    b.setTamanhoPeso(5);
    b.setCasasDecimaisPeso(3);
    b.setUtilizaEstabilizacaoBalanca(0);
    b.setQuantidadeVerificacoesPeso(3);
    QList<bool> estaveis;
    for (int i = 0; i < 5; ++i) {
      b.processarString(QStringLiteral("12345"));
      estaveis << b.PesoEstavel();
    }
    QCOMPARE(estaveis, (QList<bool>{false, false, false, true, true}));
    // A garbled frame in between is not a repeat: counting starts over.
    b.processarString(QStringLiteral("12-45"));
    QCOMPARE(b.PesoEstavel(), false);
    b.processarString(QStringLiteral("12345"));
    QCOMPARE(b.PesoEstavel(), false);
    // Without repeats asked for, nothing is stable; with the capture protocol, all is.
    b.setQuantidadeVerificacoesPeso(0);
    b.processarString(QStringLiteral("12345"));
    QCOMPARE(b.PesoEstavel(), false);
    // The capture protocol overrides the count: even a new value, 11111, is stable at once.
    b.setUtilizaProtocoloPrt1(true);
    b.processarString(QStringLiteral("11111"));
    QCOMPARE(b.PesoEstavel(), true);
  }

  // With a buffer size of 8, the 8-character frame is read: "00123" at position 2 gives 123. The
  // 5-character "E0099" is not processed, and the earlier weight stays.
  void quadroCurtoRepeteLeituraAnterior() {
    TBalanca b;
    b.setTamanhoBuffer(8);
    b.setPosicaoInicioPeso(2);
    b.setTamanhoPeso(5);
    b.setUtilizaProtocoloPrt1(true);
    b.processarString(QStringLiteral("E00123  "));
    QCOMPARE(b.Peso(), 123.0);
    b.processarString(QStringLiteral("E0099"));
    QCOMPARE(b.Peso(), 123.0);
    QCOMPARE(b.StringProcessada(), false);
  }

  // RetornaValor returns the last complete start-to-end frame with its delimiters. A trailing
  // partial frame and a stray end before the first start are both ignored, and with no complete
  // frame it returns empty.
  void liderUsaUltimoQuadroCompleto() {
    const QString q1 = QStringLiteral("\x02" "E   1,000\x03"), q2 = QStringLiteral("\x02" "E   2,000\x03");
    QCOMPARE(PesagemLider::RetornaValor(QStringLiteral("\x02"), QStringLiteral("\x03"), q1 + q2 + QStringLiteral("\x02" "E   3,")),
             q2);
    QCOMPARE(PesagemLider::RetornaValor(QStringLiteral("\x02"), QStringLiteral("\x03"), QStringLiteral("\x03") + q1), q1);
    QCOMPARE(PesagemLider::RetornaValor(QStringLiteral("\x02"), QStringLiteral("\x03"), QStringLiteral("\x02" "E  ")),
             QString());
  }

  // The confirm cycle's arming: a box is offered once, then only after the scale unloads.
  void armamento_data() {
    QTest::addColumn<QString>("modelo");
    for (const QString& m : PerfilBalanca::modelos()) QTest::newRow(m.toLatin1().constData()) << m;
  }

  // Tare 0.5, limit 2.0 and automatic weighing on. Six stable frames of 20 give exactly one
  // confirmation, with net 20 − 0.5 = 19.5. A stable 21 that follows without an unload is refused.
  // Zero frames, first unstable then stable, re-arm the cycle, and only then is 22 taken.
  void armamento() {
    QFETCH(QString, modelo);
    Estacao estacao(PerfilBalanca::parametros(modelo), 0.5, 2.0);
    estacao.pesagem.contexto().pesaAutomatico = true;
    const QByteArray caixa = PerfilBalanca::quadro(modelo, 20, true);
    estacao.receber(repetir(caixa, 6));
    QCOMPARE(estacao.confirmacoes, 1);
    QCOMPARE(estacao.e().peso_bruto_estabilizado, 20.0);
    QCOMPARE(estacao.e().peso_liquido_estabilizado, 19.5);
    QVERIFY(estacao.e().pesoConfirmadoVisivel);
    // The next box on the scale without unloading first is not taken.
    estacao.receber(repetir(PerfilBalanca::quadro(modelo, 21, true), 6));
    QCOMPARE(estacao.confirmacoes, 1);
    estacao.receber(repetir(PerfilBalanca::quadro(modelo, 0, false), 2));
    estacao.receber(repetir(PerfilBalanca::quadro(modelo, 0, true), 2));
    estacao.receber(repetir(PerfilBalanca::quadro(modelo, 22, true), 6));
    QCOMPARE(estacao.confirmacoes, 2);
    QCOMPARE(estacao.e().peso_bruto_estabilizado, 22.0);
  }

  // A net weight of a kilogram or less is never offered (the generic and counting routines).
  void liquidoAbaixoDeUmQuilo() {
    // Net 1.4 − 0.5 = 0.9 stays at or below a kilogram. The reading is stable but is never
    // offered.
    for (const QString& m : {QStringLiteral("GENERICA"), QStringLiteral("TOLEDO"), QStringLiteral("DIGITRON")}) {
      Estacao estacao(PerfilBalanca::parametros(m), 0.5);
      estacao.receber(repetir(PerfilBalanca::quadro(m, 1.4, true), 4));
      QVERIFY2(!estacao.e().lampadaConfirmacao, qPrintable(m));
      QVERIFY2(estacao.e().ultimoEstavel, qPrintable(m));
    }
  }

  // The stable weight that was on offer must not stay on offer once the scale shows 0.
  void zeroEstavelApagaOferta() {
    TParametrizacaoPeriferico p = PerfilBalanca::parametros(QStringLiteral("GENERICA"));
    p.protocoloBalancaPrix = 1;  // every parsed weight counts as stable
    Estacao estacao(p);
    // One frame is enough, since the Prix flag makes it stable at once.
    estacao.receber({PerfilBalanca::quadro(QStringLiteral("GENERICA"), 20, true)});
    QVERIFY(estacao.e().lampadaConfirmacao);
    estacao.receber({PerfilBalanca::quadro(QStringLiteral("GENERICA"), 0, true)});
    QVERIFY(!estacao.e().lampadaConfirmacao);
    QVERIFY(!estacao.e().botaoConfirmarHabilitado);
  }

  // While estorno is set, no frame is read at all. Frames are also skipped when the traceability
  // label is in use and no product code was entered.
  void leiturasIgnoradas() {
    Estacao estacao(PerfilBalanca::parametros(QStringLiteral("GENERICA")));
    estacao.pesagem.contexto().estorno = true;
    estacao.receber(repetir(PerfilBalanca::quadro(QStringLiteral("GENERICA"), 20, true), 3));
    QVERIFY(estacao.e().ultimoQuadro.isEmpty());
    estacao.pesagem.contexto().estorno = false;
    estacao.pesagem.contexto().utilizaEtiquetaRast = true;
    estacao.pesagem.contexto().codigoProdutoInformado = false;
    estacao.receber(repetir(PerfilBalanca::quadro(QStringLiteral("GENERICA"), 20, true), 3));
    QVERIFY(estacao.e().ultimoQuadro.isEmpty());
  }

  // The plant switched stabilisation off: whatever is shown may be confirmed.
  void semEstabilizacao() {
    // With stabilisation disabled, one unstable 7.5 frame is enough to light the lamp and take the
    // weight, which shows as "7,500" in the Brazilian locale.
    TParametrizacaoPeriferico p = PerfilBalanca::parametros(QStringLiteral("TOLEDO"));
    Estacao estacao(p);
    estacao.pesagem.contexto().desabEstabilizacaoPesagem = true;
    estacao.receber({PerfilBalanca::quadro(QStringLiteral("TOLEDO"), 7.5, false)});
    QVERIFY(estacao.e().lampadaConfirmacao);
    QCOMPARE(estacao.e().pesoBrutoExibido, QStringLiteral("7,500"));
    QCOMPARE(estacao.e().peso_bruto_estabilizado, 7.5);
  }

  // With TempoEspera set, nothing is read during receiving. QTRY_COMPARE keeps the event loop
  // turning until the deferred reading lights the lamp.
  void tempoEsperaNaoBloqueia() {
    TParametrizacaoPeriferico p = PerfilBalanca::parametros(QStringLiteral("GENERICA"));
    p.TempoEspera = 50;
    Estacao estacao(p);
    estacao.receber(repetir(PerfilBalanca::quadro(QStringLiteral("GENERICA"), 12.345, true), 3));
    QVERIFY(estacao.e().ultimoQuadro.isEmpty());
    QTRY_COMPARE(estacao.e().lampadaConfirmacao, true);
  }
};

QTEST_GUILESS_MAIN(TstProtocolosBalanca)
#include "tst_protocolos_balanca.moc"
