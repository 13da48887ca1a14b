// The label preview: what a label program prints, drawn dot for dot; its barcodes read
// back by a real decoder, its boxes, reversed fields and escapes where the printer puts
// them, and the commands it does not draw listed.
#include "suporte/LeitorZbar.h"
#include "labels/previa/PreviaZpl.h"

#include <QtTest>

namespace {

QImage desenharUma(const QByteArray& zpl, int dpi = 203) {
  PreviaZpl p(dpi);
  const QList<QImage> imagens = p.desenhar(zpl);
  return imagens.size() == 1 ? imagens.first() : QImage();
}

bool preto(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

}  // namespace

class TstPreviaZpl : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void codigosDeBarrasLidosDeVolta_data() {
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("code 128") << QByteArray("^XA^FO60,40^BY2^BCN,120,Y,N,N^FD000001230077890012345326121400^FS^XZ")
                              << QStringList{QStringLiteral("000001230077890012345326121400")};
    QTest::newRow("code 128 com subconjuntos da impressora")
        << QByteArray("^XA^FO60,40^BY2^BCN,100^FD>;0000012300>6A^FS^XZ") << QStringList{QStringLiteral("0000012300A")};
    QTest::newRow("ean-13 calcula o dígito") << QByteArray("^XA^FO80,40^BY3^BEN,120,Y,N^FD789100000123^FS^XZ")
                                             << QStringList{QStringLiteral("7891000001233")};
    QTest::newRow("2 de 5 intercalado") << QByteArray("^XA^FO60,40^BY3^B2N,120,Y,N,N^FD00123456^FS^XZ")
                                        << QStringList{QStringLiteral("00123456")};
    QTest::newRow("girado 90°") << QByteArray("^XA^FO200,40^BY2^BCR,120,Y,N,N^FD00000123007^FS^XZ")
                                << QStringList{QStringLiteral("00000123007")};
    QTest::newRow("dois na mesma etiqueta, com casa deslocada")
        << QByteArray("^XA^LH20,20^FO40,20^BY2^BCN,90^FDCX-1^FS^FO40,260^BY3^BEN,90^FD789100000123^FS^XZ")
        << QStringList{QStringLiteral("7891000001233"), QStringLiteral("CX-1")};
  }
  void codigosDeBarrasLidosDeVolta() {
    if (!temZbar()) QSKIP("zbarimg (zbar-tools) não instalado: os códigos não podem ser lidos de volta");
    QFETCH(QByteArray, zpl);
    QFETCH(QStringList, esperados);
    QCOMPARE(lerCodigos(desenharUma(zpl)), esperados);
  }

  // A box's border, a filled box, a field reversed over it, the label's home.
  void caixasEInversao() {
    const QImage img = desenharUma("^XA^PW400^LL300^LH10,10^FO0,0^GB200,100,4^FS^FO20,120^GB100,100,100^FS"
                                   "^FO45,145^FR^GB50,50,50^FS^XZ");
    QCOMPARE(img.size(), QSize(400, 300));
    QVERIFY(preto(img, 12, 12));     // border, at the home's offset
    QVERIFY(!preto(img, 8, 8));      // before the home
    QVERIFY(!preto(img, 100, 60));   // inside the border
    QVERIFY(preto(img, 40, 140));    // filled box
    QVERIFY(!preto(img, 80, 180));   // reversed field over it: white
    QVERIFY(!preto(img, 160, 250));  // outside everything
  }

  // A text written with escapes, or in another character set, prints the same letters.
  void textoPorEscapesECodigoDePagina_data() {
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<QByteArray>("igual");
    QTest::newRow("^FH") << QByteArray("^XA^FO20,20^A0N,40,40^FH^FD_41_C7^FS^XZ")
                         << QByteArray("^XA^FO20,20^A0N,40,40^FDA\xC7^FS^XZ");
    QTest::newRow("^FH com outro indicador") << QByteArray("^XA^FO20,20^A0N,40,40^FH\\^FD\\41B^FS^XZ")
                                            << QByteArray("^XA^FO20,20^A0N,40,40^FDAB^FS^XZ");
    QTest::newRow("^CI28 em UTF-8") << QByteArray("^XA^CI28^FO20,20^A0N,40,40^FDA\xC3\x87^FS^XZ")
                                    << QByteArray("^XA^CI27^FO20,20^A0N,40,40^FDA\xC7^FS^XZ");
    QTest::newRow("quebras de linha não contam") << QByteArray("^XA\r\n^FO20,20^A0N,40,40\r\n^FDAB^FS\r\n^XZ\r\n")
                                                 << QByteArray("^XA^FO20,20^A0N,40,40^FDAB^FS^XZ");
  }
  void textoPorEscapesECodigoDePagina() {
    QFETCH(QByteArray, zpl);
    QFETCH(QByteArray, igual);
    const QImage a = desenharUma(zpl);
    QVERIFY(!a.isNull());
    QCOMPARE(a, desenharUma(igual));
    QVERIFY(a != desenharUma("^XA^FO20,20^A0N,40,40^FDAC^FS^XZ"));
  }

  void tamanhoPadraoPorResolucaoEVariasEtiquetas() {
    PreviaZpl p(300);
    const QList<QImage> imagens = p.desenhar("~SD20^XA^FO10,10^A0N,30^FDUM^FS^PQ2^XZ^XA^FO10,700^GB10,10,10^FS^FT10,10^XZ");
    QCOMPARE(imagens.size(), 2);
    QCOMPARE(imagens[0].width(), 1200);            // four inches at 300 dpi
    QCOMPARE(imagens[0].height(), 300);            // one inch at least
    QVERIFY(imagens[1].height() >= 710);           // down to its last field
    QCOMPARE(imagens[0].dotsPerMeterX(), 11811);
    QCOMPARE(p.naoReconhecidos(), (QStringList{QStringLiteral("~SD"), QStringLiteral("^PQ"), QStringLiteral("^FT")}));
  }

  void codigoQueNaoCodificaViraAviso() {
    PreviaZpl p;
    QCOMPARE(p.desenhar("^XA^FO10,10^BEN,80^FDABC^FS^XZ").size(), 1);
    QCOMPARE(p.avisos().size(), 1);
    QVERIFY2(p.avisos().first().contains(QStringLiteral("ABC")), qPrintable(p.avisos().first()));
  }
};

QTEST_MAIN(TstPreviaZpl)
#include "tst_previa_zpl.moc"
