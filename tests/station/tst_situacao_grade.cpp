// The colour rule of the station's grids, case by case: what decides a row's state and
// what overrides it.
#include "station/SituacaoGrade.h"

#include <QtTest>

using situacao_grade::Situacao;
// The declaration lets Situacao serve as a data column type for addColumn, QFETCH and QTEST.
Q_DECLARE_METATYPE(situacao_grade::Situacao)

class TstSituacaoGrade : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each row gives the grid, the restriction flag, three numbers whose meaning depends on the
  // grid, and the state expected.
  void linhas_data() {
    QTest::addColumn<QString>("grade");
    QTest::addColumn<bool>("restrito");
    QTest::addColumn<double>("a");  // item and order: EXPEDIDO; component: ordered
    QTest::addColumn<double>("b");  // item and order: LIBERADO; component: shipped
    QTest::addColumn<double>("c");  // item and order: TEM_ITEM_LOTE
    QTest::addColumn<Situacao>("esperada");
    QTest::newRow("item pendente") << "item" << false << 0.0 << 0.0 << 0.0 << Situacao::Pendente;
    QTest::newRow("item em processo") << "item" << false << 0.0 << 0.0 << 3.0 << Situacao::EmProcesso;
    QTest::newRow("item concluído") << "item" << false << 1.0 << 0.0 << 3.0 << Situacao::Concluido;
    QTest::newRow("item liberado") << "item" << false << 1.0 << 2.0 << 0.0 << Situacao::Liberado;
    // Released but nothing shipped yet, the item stays pending.
    QTest::newRow("item liberado ainda aberto") << "item" << false << 0.0 << 2.0 << 0.0 << Situacao::Pendente;
    QTest::newRow("item restrito concluído") << "item" << true << 1.0 << 0.0 << 3.0 << Situacao::Restricao;
    // An order that is shipped and released shows the default state, where an item would show
    // released.
    QTest::newRow("pedido liberado") << "pedido" << false << 1.0 << 1.0 << 3.0 << Situacao::Padrao;
    QTest::newRow("pedido concluído") << "pedido" << false << 1.0 << 0.0 << 3.0 << Situacao::Concluido;
    QTest::newRow("pedido restrito liberado") << "pedido" << true << 1.0 << 1.0 << 3.0 << Situacao::Restricao;
    // A component compares shipped with ordered: none is pending, part is in process, all or more
    // is concluded.
    QTest::newRow("componente nada") << "componente" << false << 4.0 << 0.0 << 0.0 << Situacao::Pendente;
    QTest::newRow("componente parte") << "componente" << false << 4.0 << 1.0 << 0.0 << Situacao::EmProcesso;
    QTest::newRow("componente tudo") << "componente" << false << 4.0 << 4.0 << 0.0 << Situacao::Concluido;
    QTest::newRow("componente além") << "componente" << false << 4.0 << 5.0 << 0.0 << Situacao::Concluido;
    // The restriction overrides the computed state in all three grids.
    QTest::newRow("componente restrito") << "componente" << true << 4.0 << 0.0 << 0.0 << Situacao::Restricao;
  }

  void linhas() {
    QFETCH(QString, grade);
    QFETCH(bool, restrito);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    // Item and order take the first number as an int; the component uses the first two as doubles
    // and ignores the third.
    const Situacao s = grade == u"item"     ? situacao_grade::item(restrito, int(a), b, c)
                       : grade == u"pedido" ? situacao_grade::pedido(restrito, int(a), b, c)
                                            : situacao_grade::componente(restrito, a, b);
    QTEST(s, "esperada");
  }

  // Either of the order's two tax situations restricts it.
  void restricao() {
    // Either tax situation equal to "B" restricts the order; "A" alone does not.
    QVERIFY(situacao_grade::restrito(QStringLiteral("B"), QString()));
    QVERIFY(situacao_grade::restrito(QString(), QStringLiteral("B")));
    QVERIFY(!situacao_grade::restrito(QStringLiteral("A"), QString()));
  }
};

// The slots need no widgets, so only a QCoreApplication is created.
QTEST_GUILESS_MAIN(TstSituacaoGrade)
#include "tst_situacao_grade.moc"
