// The numeric edit as operators type into it at the station.
#include "forms/Label3D.h"
#include "forms/NumEdit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

struct Tela {
  QWidget janela;
  NumEdit* numero = new NumEdit(&janela);
  QLineEdit* outro = new QLineEdit(&janela);
  Tela() {
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(numero);
    l->addWidget(outro);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    numero->setFocus();
  }
};

}  // namespace

class TstNumEdit : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void digitacao_data() {
    QTest::addColumn<int>("decimais");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("texto");
    // With two decimals the third digit after the comma is refused, so "1,234" stops at "1,23".
    QTest::newRow("a parte decimal não passa do tamanho") << 2 << "1,234" << "1,23";
    QTest::newRow("ponto vira vírgula") << 3 << "12.5" << "12,5";
    QTest::newRow("letras recusadas") << 2 << "1a2b" << "12";
    QTest::newRow("sem decimais, sem separador") << 0 << "12,5" << "125";
    // Trace: "1,2" leaves the cursor at the end, the second comma moves it to just after the
    // existing comma, and the "3" is inserted there, giving "1,32".
    QTest::newRow("separador repetido leva o cursor para depois dele") << 2 << "1,2,3" << "1,32";
    QTest::newRow("separador corta a parte longa") << 2 << "12345" << "12345";
  }

  // Setting the decimal count before clearing means the empty edit starts under the row's rule;
  // keyClicks sends each character as its own key press.
  void digitacao() {
    QFETCH(int, decimais);
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    Tela t;
    t.numero->setDecimals(decimais);
    t.numero->clear();
    QTest::keyClicks(t.numero, teclas);
    QCOMPARE(t.numero->text(), texto);
  }

  // The comma typed after the "1" splits "12345" into "1,2345", and the digits after the comma are
  // then cut to two, leaving "1,23".
  void separadorCortaOQueSobra() {
    Tela t;
    t.numero->clear();
    QTest::keyClicks(t.numero, QStringLiteral("12345"));
    t.numero->setCursorPosition(1);
    QTest::keyClick(t.numero, ',');
    QCOMPARE(t.numero->text(), QStringLiteral("1,23"));
  }

  // Minus toggles a leading sign instead of being typed at the cursor. The cursor stays on the
  // same digit even though the text shifts by one. On zero the sign is not added.
  void sinalAlternaSemMoverOCursor() {
    Tela t;
    t.numero->setText(QStringLiteral("12,50"));
    t.numero->setCursorPosition(1);  // before the 2
    QTest::keyClick(t.numero, '-');
    QCOMPARE(t.numero->text(), QStringLiteral("-12,50"));
    QCOMPARE(t.numero->text().mid(t.numero->cursorPosition(), 1), QStringLiteral("2"));
    QTest::keyClick(t.numero, '-');
    QCOMPARE(t.numero->text(), QStringLiteral("12,50"));
    QCOMPARE(t.numero->text().mid(t.numero->cursorPosition(), 1), QStringLiteral("2"));
    t.numero->setText(QStringLiteral("0,00"));
    QTest::keyClick(t.numero, '-');
    QCOMPARE(t.numero->text(), QStringLiteral("0,00"));
  }

  // lerValor takes the dot as the thousands separator and the comma as the decimal one; an empty
  // string reads as zero.
  void valorLido() {
    QCOMPARE(NumEdit::lerValor(QStringLiteral("1.234,5")), 1234.5);
    QCOMPARE(NumEdit::lerValor(QStringLiteral("-0,25")), -0.25);
    QCOMPARE(NumEdit::lerValor(QString()), 0.0);
    Tela t;
    t.numero->setValue(1234.5);
    QCOMPARE(t.numero->text(), QStringLiteral("1234,50"));  // focused: fixed notation
    t.outro->setFocus();
    // The grouped form appears only after focus leaves, so QTRY_COMPARE polls until the focus-out
    // has been processed.
    QTRY_COMPARE(t.numero->text(), QStringLiteral("1.234,50"));
    QCOMPARE(t.numero->value(), 1234.5);
  }

  // A minimum and maximum both zero means no range, so 11 is accepted; "sai" is whether focus may
  // leave the edit.
  void intervalo_data() {
    QTest::addColumn<double>("minimo");
    QTest::addColumn<double>("maximo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("sai");
    QTest::newRow("sem intervalo") << 0.0 << 0.0 << "11" << true;
    QTest::newRow("dentro") << 1.0 << 10.0 << "10" << true;
    QTest::newRow("acima") << 1.0 << 10.0 << "11" << false;
    QTest::newRow("abaixo") << 1.0 << 10.0 << "0,5" << false;
  }

  void intervalo() {
    QFETCH(double, minimo);
    QFETCH(double, maximo);
    QFETCH(QString, digitado);
    QFETCH(bool, sai);
    Tela t;
    t.numero->setMinValue(minimo);
    t.numero->setMaxValue(maximo);
    QSignalSpy saiu(t.numero, &NumEdit::saiu);
    QSignalSpy fora(t.numero, &NumEdit::outOfRange);
    // Selecting all first makes the typed text replace whatever the edit held.
    t.numero->selectAll();
    QTest::keyClicks(t.numero, digitado);
    t.outro->setFocus();
    // The short wait lets the focus change and any refusal run before the checks. An out-of-range
    // value keeps focus in the edit and emits outOfRange instead of saiu.
    QTest::qWait(50);
    QCOMPARE(t.numero->hasFocus(), !sai);
    QCOMPARE(saiu.count(), sai ? 1 : 0);
    QCOMPARE(fora.count(), sai ? 0 : 1);
  }

  void rotulo3D() {
    Label3D l(QStringLiteral("<F2>"));
    l.setColorHigh(Qt::white);
    l.setColorShadow(Qt::black);
    // Lowered swaps the two colours, so the highlight colour reads black; Floating puts them back.
    l.setStyle(Label3D::Estilo::Lowered);
    QCOMPARE(l.colorHigh(), QColor(Qt::black));
    l.setStyle(Label3D::Estilo::Floating);
    QCOMPARE(l.colorHigh(), QColor(Qt::white));
    QCOMPARE(l.depthShadow(), 5);
    QCOMPARE(l.depthHigh(), 0);
    // A negative highlight depth is clamped to zero.
    l.setDepthHigh(-3);
    QCOMPARE(l.depthHigh(), 0);
    // The label's size is the mnemonic-aware text size plus five in each direction.
    QCOMPARE(l.size(), l.fontMetrics().size(Qt::TextShowMnemonic, QStringLiteral("<F2>")) + QSize(5, 5));
    QVERIFY(!l.grab().isNull());
  }
};

QTEST_MAIN(TstNumEdit)
#include "tst_numedit.moc"
