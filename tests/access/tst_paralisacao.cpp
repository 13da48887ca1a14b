// Stoppages of a manifest: recorded from the loading station with a reason from the
// register, ended by the next read of that manifest.
#include "access/Paralisacao.h"
#include "access/U_ExpedicaoParalisacao.h"
#include "access/U_MotivoParalisacao.h"
#include "access/U_MotivoParalisacaoDetalhe.h"
#include "base/Operador.h"
#include "db/Query.h"
#include "forms/Grade.h"
#include "forms/EditCampo.h"
#include "forms/NumEdit.h"
#include "suporte/JanelasTeste.h"
#include "suporte/TesteComOperador.h"
#include "suporte/PlantaTeste.h"

#include <QLabel>
#include <QToolButton>

using namespace janelas_teste;

namespace {

// Manifest 7 with order 70, and two reasons; sequences start after them.
struct Planta : PlantaTeste {
  Planta() {
    executar({QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')"),
              QStringLiteral("INSERT INTO TAVRO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'Açougue Central')"),
              QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES (7, 1, SYSDATE)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, "
                             "SITUACAO) VALUES (70, 70, 1, 7, 1, 'A')"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO (ID_MOTIVO_PARALISACAO, DESCRICAO_MOTIVO) VALUES (1, 'FALTA DE PRODUTO')"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO (ID_MOTIVO_PARALISACAO, DESCRICAO_MOTIVO) VALUES (2, 'BALANCA QUEBRADA')"),
              QStringLiteral("DROP SEQUENCE TAVRO_PCP.SQ_MOTIVO_PARALISACAO"),
              QStringLiteral("CREATE SEQUENCE TAVRO_PCP.SQ_MOTIVO_PARALISACAO START WITH 3")});
  }

  QVariant valor(const QString& sql) {
    db::Query q;
    q.setSql(sql);
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
  }
};

void digitarMotivo(TF_ExpedicaoParalisacao& w, const QString& codigo) {
  w.NumEdit1->setFocus();
  w.NumEdit1->selectAll();
  QTest::keyClicks(w.NumEdit1, codigo);
  QTest::keyClick(w.NumEdit1, Qt::Key_Return);
}

}  // namespace

class TstParalisacao : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    TesteComOperador::init();
    erros().clear();
  }

  // The start is the server's time when the window opened, not when it was saved; the
  // row carries the reason, the manifest of the order and the database user.
  void gravaComHoraDaAbertura() {
    Planta planta;
    TF_ExpedicaoParalisacao w;
    w.vSequencialPedido = 70;
    quandoAberta(&w, [&] {
      QCOMPARE(w.lblDescricaoMotivo->text(), QStringLiteral("-"));
      // Twenty-five minutes pass on the server before the operator saves.
      planta.executar({QStringLiteral("ALTER SYSTEM SET ERP_RELOGIO = 1500")});
      digitarMotivo(w, QStringLiteral("2"));
      QCOMPARE(w.lblDescricaoMotivo->text(), QStringLiteral("BALANCA QUEBRADA"));
      w.B_Grava->click();
    });
    w.exec();
    QVERIFY(erros().isEmpty());
    db::Query q;
    q.setSql(QStringLiteral("SELECT ID_MOTIVO_PARALISACAO, SEQUENCIAL_ROMANEIO, ROUND((SYSDATE - DATA_INICIAL) * 1440) MINUTOS, "
                            "DATA_FINAL, USUARIO FROM TAVRO_PCP.PARALISACAO"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.fieldByName(QStringLiteral("ID_MOTIVO_PARALISACAO")).asInteger(), 2);
    QCOMPARE(q.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asInteger(), 7);
    QCOMPARE(q.fieldByName(QStringLiteral("MINUTOS")).asInteger(), 25);
    QVERIFY(q.fieldByName(QStringLiteral("DATA_FINAL")).isNull());
    QCOMPARE(q.fieldByName(QStringLiteral("USUARIO")).asString(), planta.valor(QStringLiteral("SELECT USER FROM DUAL")).toString());
    planta.executar({QStringLiteral("ALTER SYSTEM SET ERP_RELOGIO = 0")});
  }

  // An unknown or missing reason: an empty description, the database refuses the row,
  // and the window stays open with what was typed.
  void motivoInvalidoRecusado_data() {
    QTest::addColumn<QString>("codigo");
    QTest::newRow("código que não existe") << QStringLiteral("99");
    QTest::newRow("nenhum código") << QString();
  }
  void motivoInvalidoRecusado() {
    QFETCH(QString, codigo);
    Planta planta;
    TF_ExpedicaoParalisacao w;
    w.vSequencialPedido = 70;
    QVERIFY(mostrar(w));
    if (!codigo.isEmpty()) {
      digitarMotivo(w, codigo);
      QCOMPARE(w.lblDescricaoMotivo->text(), QString());
    }
    QVERIFY(!capturar([&] { w.B_GravaClick(); }).isEmpty());
    QVERIFY(w.isVisible());
    QCOMPARE(w.NumEdit1->value(), codigo.toDouble());
    QCOMPARE(planta.valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.PARALISACAO")).toInt(), 0);
  }

  // Each read that reaches the stoppage step ends one open stoppage, with the station's
  // clock; a manifest without one is left alone.
  void leituraEncerraUmaPorVez() {
    Planta planta;
    planta.executar({QStringLiteral("INSERT INTO TAVRO_PCP.PARALISACAO (ID_PARALISACAO, ID_MOTIVO_PARALISACAO, SEQUENCIAL_ROMANEIO) VALUES (1, 1, 7)"),
                     QStringLiteral("INSERT INTO TAVRO_PCP.PARALISACAO (ID_PARALISACAO, ID_MOTIVO_PARALISACAO, SEQUENCIAL_ROMANEIO) VALUES (2, 2, 7)")});
    const QString abertas = QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.PARALISACAO WHERE DATA_FINAL IS NULL");
    const QDateTime agora(QDate(2024, 6, 10), QTime(9, 30));
    QVERIFY(!paralisacao::encerrarParalisacao(8, agora));
    QVERIFY(paralisacao::encerrarParalisacao(7, agora));
    QCOMPARE(planta.valor(abertas).toInt(), 1);
    QVERIFY(paralisacao::encerrarParalisacao(7, agora.addSecs(60)));
    QCOMPARE(planta.valor(abertas).toInt(), 0);
    QVERIFY(!paralisacao::encerrarParalisacao(7, agora));
    QCOMPARE(planta.valor(QStringLiteral("SELECT TO_CHAR(MIN(DATA_FINAL), 'DD/MM/YYYY HH24:MI') || ' ' || TO_CHAR(MAX(DATA_FINAL), "
                                         "'HH24:MI') FROM TAVRO_PCP.PARALISACAO"))
                 .toString(),
             QStringLiteral("10/06/2024 09:30 09:31"));
  }

  // A new reason takes the next code when its record shows; a cancelled one leaves the
  // code used. Saving writes it in capitals and the list shows it.
  void novoMotivoTomaSequencia() {
    Planta planta;
    TF_MotivoParalisacao lista;
    QVERIFY(mostrar(lista));
    QCOMPARE(lista.Q_MotivoParalisacao->recordCount(), 2);

    operador_.respostas = {Operador::Nao};  // "Dados alterados. Deseja gravar o registro?"
    quandoModal<TF_MotivoParalisacaoDetalhe>([](TF_MotivoParalisacaoDetalhe* d) {
      QCOMPARE(d->DBText1->text(), QStringLiteral("3"));
      d->B_SairClick();
    });
    lista.B_Novo->click();
    QCOMPARE(lista.Q_MotivoParalisacao->recordCount(), 2);
    QCOMPARE(operador_.mostradas.size(), 1);

    quandoModal<TF_MotivoParalisacaoDetalhe>([](TF_MotivoParalisacaoDetalhe* d) {
      QCOMPARE(d->DBText1->text(), QStringLiteral("4"));
      QTest::keyClicks(d->DBEdit1, QStringLiteral("intervalo de almoco"));
      d->B_GravaClick();
    });
    lista.B_Novo->click();
    QVERIFY(erros().isEmpty());
    QCOMPARE(planta.valor(QStringLiteral("SELECT DESCRICAO_MOTIVO FROM TAVRO_PCP.MOTIVO_PARALISACAO WHERE ID_MOTIVO_PARALISACAO = 4")).toString(),
             QStringLiteral("INTERVALO DE ALMOCO"));
    QCOMPARE(lista.Q_MotivoParalisacao->recordCount(), 3);
  }

  // Changing a reason keeps its code; a double click on the row opens it as Altera does.
  void alteraMantemCodigo() {
    Planta planta;
    TF_MotivoParalisacao lista;
    QVERIFY(mostrar(lista));
    lista.Q_MotivoParalisacao->first();
    quandoModal<TF_MotivoParalisacaoDetalhe>([](TF_MotivoParalisacaoDetalhe* d) {
      QCOMPARE(d->DBText1->text(), QStringLiteral("1"));
      d->DBEdit2->setFocus();
      QTest::keyClicks(d->DBEdit2, QStringLiteral("sem caixas"));
      d->B_GravaClick();
    });
    Q_EMIT lista.Grid->duploClique();
    QVERIFY(erros().isEmpty());
    QCOMPARE(planta.valor(QStringLiteral("SELECT OBSERVACAO FROM TAVRO_PCP.MOTIVO_PARALISACAO WHERE ID_MOTIVO_PARALISACAO = 1")).toString(),
             QStringLiteral("SEM CAIXAS"));
    QCOMPARE(planta.valor(QStringLiteral("SELECT MAX(ID_MOTIVO_PARALISACAO) FROM TAVRO_PCP.MOTIVO_PARALISACAO")).toInt(), 2);
  }
};

EXPEDICAO_TEST_MAIN(TstParalisacao)
#include "tst_paralisacao.moc"
