// The person of a station run without windows: answers taken in order, then the harmless
// one, marked; approvals consumed one by one, the approver told and his password never.
#include "station/OperadorRoteiro.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

class TstOperadorRoteiro : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void respostasSeEsgotam() {
    OperadorRoteiro o;
    bool ok = false;
    o.setRespostas(OperadorRoteiro::lerRespostas(QStringLiteral("3, 1"), &ok));
    QVERIFY(ok);
    QCOMPARE(o.perguntarEstacao(Operador::Pergunta::CargaMaxima), 3);
    QCOMPARE(o.perguntar({QStringLiteral("Liberar?"), Operador::Tipo::Pergunta}), Operador::Sim);
    QCOMPARE(o.perguntarEstacao(Operador::Pergunta::EncerraItem), 0);
    QCOMPARE(o.perguntar({QStringLiteral("De novo?"), Operador::Tipo::Pergunta}), Operador::Nao);
    const QJsonArray p = o.tomarPerguntas();
    QCOMPARE(p.size(), 4);
    QCOMPARE(p[0].toObject().value(QStringLiteral("pergunta")).toString(), QStringLiteral("perguntaCargaMaxima"));
    QVERIFY(!p[1].toObject().value(QStringLiteral("padrao")).toBool());
    QVERIFY(p[2].toObject().value(QStringLiteral("padrao")).toBool());
    QVERIFY(p[3].toObject().value(QStringLiteral("padrao")).toBool());
    QVERIFY(o.tomarPerguntas().isEmpty());
    OperadorRoteiro::lerRespostas(QStringLiteral("1,sim"), &ok);
    QVERIFY(!ok);
  }

  void aprovacoes() {
    OperadorRoteiro o;
    o.setAprovacoes({{QStringLiteral("SUPERVISOR"), QStringLiteral("segredo")}});
    const auto c = o.pedirCredenciais(QStringLiteral("Liberação"), {});
    QVERIFY(c);
    QCOMPARE(c->senha, QStringLiteral("segredo"));
    QVERIFY(!o.pedirCredenciais(QStringLiteral("Liberação"), {}));
    const QJsonArray p = o.tomarPerguntas();
    QCOMPARE(p[0].toObject().value(QStringLiteral("usuario")).toString(), QStringLiteral("SUPERVISOR"));
    QVERIFY(!QJsonDocument(p).toJson().contains("segredo"));
    QVERIFY(p[1].toObject().value(QStringLiteral("padrao")).toBool());
  }
};

QTEST_GUILESS_MAIN(TstOperadorRoteiro)
#include "tst_operador_roteiro.moc"
