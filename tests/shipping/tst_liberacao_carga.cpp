// The maximum-load release of a manifest group: the truck's figures, the release row,
// who may record it, the reason, and the e-mail to logistics.
#include "PlantaExpedicao.h"
#include "base/Abort.h"
#include "db/Query.h"
#include "host/U_TAVRO.h"
#include "station/LiberacaoCarga.h"
#include "shipping/U_ExpedicaoNovoJustificativaLiberacaoCarga.h"
#include "suporte/JanelasTeste.h"
#include "suporte/TesteComOperador.h"

#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// motivoDeVinteCaracteres uses it and its first 19 characters as the two sides of the accepted
// length.
const QString kMotivo20 = QStringLiteral("Pedido extra urgente");  // exactly 20 characters

// One truck (weighing 1, plate written two ways) carries master manifest 10 and its two
// children 11 and 12; manifest 20 has no weighing. Boxes: 500 + 700,25 on 10, 1000 on
// 11 (and an item without boxes), 250,5 on 12.
class PlantaCarga : public PlantaExpedicao {
 public:
  // The truck's plate is 'abc 1d23' on the equipment and 'ABC-1D23' on both weighings, yet
  // dadosVeiculo reports the equipment's spelling. Weighing 2 (tara 9100) stays unused until tests
  // move manifest 10 onto it.
  PlantaCarga() {
    executar({QStringLiteral("INSERT INTO TAVRO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, CAPACIDADE_CARGA) "
                             "VALUES (1, 'CAMINHÃO BAÚ', 'abc 1d23', 14000)"),
              QStringLiteral("INSERT INTO TAVRO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PLACA, TARA) VALUES (1, 1, 'ABC-1D23', 9000)"),
              QStringLiteral("INSERT INTO TAVRO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PLACA, TARA) VALUES (2, 1, 'ABC-1D23', 9100)")});
    // Master 10 gets weighing 1 and an exit date; the children point to it through
    // SEQUENCIAL_ROMANEIO_MESTRE and have no weighing of their own.
    romaneio(10, {{}}, false, false, QStringLiteral("ID_PESAGEM = 1, DATA_SAIDA = TO_DATE('11/06/2024', 'DD/MM/YYYY')"));
    // Order numbers run across manifests: 10 gets order 1, 11 gets orders 2 and 3, 12 gets order 4
    // and 20 gets order 5, each with an item of the same number.
    romaneio(11, {{}, {}}, false, false, QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE = 10"));
    romaneio(12, {{}}, false, false, QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE = 10"));
    romaneio(20, {{}});
    // Pairs of item number and weight: items 1, 2 and 4 lie on manifests 10, 11 and 12, and item 3
    // on 11 has no box. The total is 500 + 700.25 + 1000 + 250.5 = 2450.75.
    const QList<QPair<int, QString>> caixas = {{1, QStringLiteral("500")}, {1, QStringLiteral("700.25")}, {2, QStringLiteral("1000")},
                                               {4, QStringLiteral("250.5")}};
    // Box ids run from 1 to 4, numbered '70001' to '70004'.
    int n = 0;
    for (const auto& [item, peso] : caixas) {
      ++n;
      executar({QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, PESO) "
                               "VALUES (%1, %2, '7000%1', %3)")
                    .arg(n)
                    .arg(item)
                    .arg(peso)});
    }
    // Employee 1 is the database user, linked to entity 50 and its address eu@planta, which
    // falhasDaNotificacao uses as the sender when the process has none.
    const QString eu = tavro::UsuarioBanco();
    // The supervisor may release and the expedidor may not; the text mixes <placa_veiculo> and
    // <PLACA_VEICULO>, and the expected message has both replaced.
    executar({QStringLiteral("INSERT INTO TAVRO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (50, 'Expedição', 1)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL) VALUES (1, 50, 'eu@planta')"),
              QStringLiteral("INSERT INTO TAVRO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) VALUES (1, 'Eu', '%1', 50)")
                  .arg(eu),
              QStringLiteral("INSERT INTO TAVRO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_LIBERAR_CARGA_EXP) "
                             "VALUES (2, 'Supervisor', 'SUPERVISOR', 1)"),
              QStringLiteral("INSERT INTO TAVRO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (3, 'Expedidor', 'EXPEDIDOR')"),
              QStringLiteral("INSERT INTO TAVRO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) VALUES (5, 'logistica@planta')"),
              QStringLiteral("INSERT INTO TAVRO.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM) VALUES (1, 'Carga acima da capacidade', "
                             "'Placa <placa_veiculo>: <PESO_ROMANEIO> de <Capacidade_Carga_Veiculo> kg, tara <TARA_VEICULO>, "
                             "resta <DIFERENCA_PESO_ROMANEIO>. <MOTIVO_LIBERACAO> / <PLACA_VEICULO>')"),
              QStringLiteral("UPDATE TAVRO_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_LOGISTICA = 1, "
                             "EMAIL_DEST_EXPED_LOGISTICA = 'transporte@planta'")});
  }

  // First column of the first row, or a null QVariant when the query returns nothing.
  QVariant valor(const QString& sql) {
    db::Query q;
    q.setSql(sql);
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
  }
  int liberacoes() { return valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.LOG_PERMISSAO_CARGA_EXP")).toInt(); }
  int notificacoes() { return valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO.NOTIFICACAO")).toInt(); }
};

// The people of a release as a script: who proves who he is, and the reason typed.
struct Roteiro {
  // nullopt: the user's identity is not confirmed.
  std::optional<QString> usuario = QStringLiteral("SUPERVISOR");
  // nullopt: the reason dialog is left without a reason.
  std::optional<QString> motivo = kMotivo20;
  // Counts calls to both callbacks, so a test can tell whether anyone was asked.
  int perguntas = 0;
  // The last Justificativa handed to pedirMotivo.
  LiberacaoCarga::Justificativa vista;

  LiberacaoCarga::Pessoas pessoas() {
    LiberacaoCarga::Pessoas p;
    // The callbacks capture this, so the Roteiro must outlive every call made through them.
    p.verificarUsuario = [this] {
      ++perguntas;
      return usuario;
    };
    p.pedirMotivo = [this](const LiberacaoCarga::Justificativa& j) {
      ++perguntas;
      vista = j;
      return motivo;
    };
    return p;
  }
};

}  // namespace

class TstLiberacaoCarga : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:
  // Every manifest of the group sees the master's truck and the whole group's load.
  void caminhaoDoGrupo_data() {
    QTest::addColumn<int>("romaneio");
    QTest::newRow("mestre") << 10;
    QTest::newRow("filho com item sem caixa") << 11;
    QTest::newRow("outro filho") << 12;
  }
  void caminhaoDoGrupo() {
    QFETCH(int, romaneio);
    PlantaCarga p;
    const LiberacaoCarga l(romaneio);
    QVERIFY(l.possuiPesagemCadastrada());
    QVERIFY(!l.possuiLiberacaoCargaMaxima());
    const auto v = l.dadosVeiculo();
    QVERIFY(v);
    // Whichever group member is asked, the figures are the master's: manifest 10 and weighing 1.
    QCOMPARE(v->romaneio.toInt(), 10);
    QCOMPARE(v->idPesagem.toInt(), 1);
    QCOMPARE(v->placa, QStringLiteral("abc 1d23"));
    QCOMPARE(v->tara, 9000.0);
    QCOMPARE(v->capacidade, 14000.0);
    // Loaded is the group's boxes, 2450.75; remaining is capacity minus load, 14000 − 2450.75 =
    // 11549.25, with the tara left out.
    QCOMPARE(v->carregado, 2450.75);
    QCOMPARE(v->restante, 11549.25);
  }

  void semPesagem() {
    PlantaCarga p;
    const LiberacaoCarga l(20);
    QVERIFY(!l.possuiPesagemCadastrada());
    QVERIFY(!l.dadosVeiculo());
    Roteiro r;
    // Abort comes before either callback runs, so perguntas stays 0.
    QVERIFY_THROWS_EXCEPTION(Abort, LiberacaoCarga(20).liberacaoCargaMaxima(r.pessoas()));
    QCOMPARE(operador_.textos(), QStringList{QStringLiteral("ATENÇÃO! Pesagem Balanção não foi informado no Romaneio !\rPor favor verifique.")});
    QCOMPARE(r.perguntas, 0);
    QCOMPARE(p.liberacoes(), 0);
  }

  // A child's release is the master's, for the master's weighing, and e-mails logistics.
  void liberacaoDoFilhoValeParaOGrupo() {
    PlantaCarga p;
    Roteiro r;
    QVERIFY(LiberacaoCarga(11).liberacaoCargaMaxima(r.pessoas()));
    QCOMPARE(r.vista.usuario, QStringLiteral("SUPERVISOR"));
    // The dialog names the child asked about, while the log row below records master 10 and
    // weighing 1.
    QVERIFY(r.vista.romaneio.startsWith(QStringLiteral("11 - Data Saída: ")));
    QCOMPARE(r.vista.veiculo.restante, 11549.25);
    db::Query q;
    q.setSql(QStringLiteral("SELECT ID_LOG_PERMISSAO_CARGA_EXP, SEQUENCIAL_ROMANEIO, ID_PESAGEM, USUARIO, MOTIVO_LIBERACAO, "
                            "DATA_LIBERACAO FROM TAVRO_VEN.LOG_PERMISSAO_CARGA_EXP"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    // The log id is already set in the Justificativa handed to pedirMotivo, so it is chosen before
    // the reason is asked.
    QCOMPARE(q.field(0).asInteger(), r.vista.codigo);
    QCOMPARE(q.field(1).asInteger(), 10);
    QCOMPARE(q.field(2).asInteger(), 1);
    QCOMPARE(q.field(3).asString(), QStringLiteral("SUPERVISOR"));
    QCOMPARE(q.field(4).asString(), kMotivo20);
    QVERIFY(!q.field(5).isNull());
    for (int romaneio : {10, 11, 12}) QVERIFY(LiberacaoCarga(romaneio).possuiLiberacaoCargaMaxima());

    q.close();
    // DATA_CRIACAO - TRUNC(DATA_CRIACAO) measures the time of day; expecting 0 means the date is
    // stored at midnight.
    q.setSql(QStringLiteral("SELECT ID_PROCESSO_NOTIFICACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, "
                            "CODIGO_EMPRESA, USUARIO_CRIACAO, DATA_CRIACAO - TRUNC(DATA_CRIACAO) FROM TAVRO.NOTIFICACAO"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.field(0).asInteger(), 5);
    QCOMPARE(q.field(1).asString(), QStringLiteral("E"));
    QCOMPARE(q.field(2).asString(), QStringLiteral("logistica@planta"));
    QCOMPARE(q.field(3).asString(), QStringLiteral("transporte@planta"));
    QCOMPARE(q.field(4).asString(), QStringLiteral("Carga acima da capacidade"));
    // Placeholders are filled with comma decimals, whole numbers without decimals, and the plate
    // each time it appears.
    QCOMPARE(q.field(5).asString(), QStringLiteral("Placa abc 1d23: 2450,75 de 14000 kg, tara 9000, resta 11549,25. ") + kMotivo20 +
                                        QStringLiteral(" / abc 1d23"));
    QCOMPARE(q.field(6).asInteger(), 0);
    QVERIFY(q.field(7).isNull());
    // CHAVE holds the child asked about, not the master.
    QCOMPARE(q.field(8).asString(), QStringLiteral("11"));
    QCOMPARE(q.field(9).asInteger(), 1);
    QCOMPARE(q.field(10).asString(), tavro::UsuarioBanco().trimmed());
    QCOMPARE(q.field(11).asFloat(), 0.0);

    // Released: nobody is asked again. A new weighing needs a new release.
    QVERIFY(LiberacaoCarga(12).liberacaoCargaMaxima(r.pessoas()));
    // Still 2, the two questions of the first release: manifest 12 is answered from the stored
    // release.
    QCOMPARE(r.perguntas, 2);
    // Moving the master to weighing 2 voids the release, which was tied to weighing 1.
    p.executar({QStringLiteral("UPDATE TAVRO_VEN.ROMANEIO SET ID_PESAGEM = 2 WHERE SEQUENCIAL_ROMANEIO = 10")});
    QVERIFY(!LiberacaoCarga(11).possuiLiberacaoCargaMaxima());
  }

  // Nothing is recorded when the user does not prove who he is, may not release, or
  // leaves the dialog.
  void naoLiberada_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("deixaDialogo");
    QTest::addColumn<QStringList>("mostradas");
    QTest::newRow("senha não conferida") << QString() << false << QStringList();
    QTest::newRow("sem permissão") << QStringLiteral("EXPEDIDOR") << false
                                   << QStringList{QStringLiteral("ATENÇÃO! O Usuário EXPEDIDOR não possui permissão para Liberação de Carga "
                                                                 "Máxima na Expedição. Por favor verifique.")};
    QTest::newRow("diálogo deixado") << QStringLiteral("SUPERVISOR") << true << QStringList();
  }
  void naoLiberada() {
    QFETCH(QString, usuario);
    QFETCH(bool, deixaDialogo);
    QFETCH(QStringList, mostradas);
    PlantaCarga p;
    Roteiro r;
    // A null QString in the data row stands for an unconfirmed identity.
    r.usuario = usuario.isNull() ? std::nullopt : std::optional<QString>(usuario);
    if (deixaDialogo) r.motivo = std::nullopt;
    // It returns false rather than throwing; the refusal ends with at most the messages listed.
    QVERIFY(!LiberacaoCarga(10).liberacaoCargaMaxima(r.pessoas()));
    QCOMPARE(operador_.textos(), mostradas);
    QCOMPARE(p.liberacoes(), 0);
    QCOMPARE(p.notificacoes(), 0);
  }

  void motivoDeVinteCaracteres_data() {
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("19") << kMotivo20.left(19) << false;
    QTest::newRow("20") << kMotivo20 << true;
  }
  void motivoDeVinteCaracteres() {
    QFETCH(QString, motivo);
    QFETCH(bool, aceito);
    QCOMPARE(LiberacaoCarga::motivoAceito(motivo), aceito);
    // A rejected reason shows exactly one message and an accepted one shows none.
    QCOMPARE(operador_.mostradas.size(), aceito ? 0 : 1);
    // The dialog stays open on a short reason.
    TF_ExpedicaoNovoJustificativaLiberacaoCarga d(LiberacaoCarga::Justificativa{});
    QVERIFY(janelas_teste::mostrar(d));
    d.mmMotivo->setPlainText(motivo);
    d.B_Confirmar->click();
    // A short reason keeps the dialog open, and its result is then still Rejected.
    QCOMPARE(d.isVisible(), !aceito);
    QCOMPARE(d.result(), aceito ? int(QDialog::Accepted) : int(QDialog::Rejected));
  }

  // The release is stored before the e-mail: a missing sender or a failed queue insert
  // leaves it in place.
  void falhasDaNotificacao() {
    PlantaCarga p;
    // With no process sender and no user address, there is no sender at all.
    p.executar({QStringLiteral("DELETE FROM TAVRO.PROCESSO_NOTIFICACAO"), QStringLiteral("DELETE FROM TAVRO_VEN.ENTIDADE_EMAIL")});
    Roteiro r;
    QVERIFY_THROWS_EXCEPTION(Abort, LiberacaoCarga(10).liberacaoCargaMaxima(r.pessoas()));
    QCOMPARE(operador_.textos().last(), QStringLiteral("Email do Remetente não configurado para envio das Divergências de Carga, "
                                                      "verifique as configurações no \"Notify\"!"));
    // The Abort comes after the release row is written.
    QCOMPARE(p.liberacoes(), 1);
    QCOMPARE(p.notificacoes(), 0);

    // The user's own address serves when the process has none; a failed insert is told.
    p.executar({QStringLiteral("INSERT INTO TAVRO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL) VALUES (1, 50, 'eu@planta')"),
                QStringLiteral("UPDATE TAVRO_VEN.ROMANEIO SET ID_PESAGEM = 2 WHERE SEQUENCIAL_ROMANEIO = 10")});
    // Every insert into the notification table now aborts, so the queue insert fails.
    p.injetarFalha(QStringLiteral("BEFORE INSERT ON \"TAVRO.NOTIFICACAO\""));
    // The release still returns true; only the e-mail failure is reported.
    QVERIFY(LiberacaoCarga(10).liberacaoCargaMaxima(r.pessoas()));
    QCOMPARE(operador_.textos().last(), QStringLiteral("Erro no Envio de Email!"));
    // The second row comes from weighing 2, set above, which voided the first release.
    QCOMPARE(p.liberacoes(), 2);
    QCOMPARE(p.notificacoes(), 0);
  }

  void semTextoDeLogisticaNaoHaEmail() {
    PlantaCarga p;
    // Without a logistics text, no e-mail is queued, and the release goes through with no message.
    p.executar({QStringLiteral("UPDATE TAVRO_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_LOGISTICA = NULL")});
    Roteiro r;
    QVERIFY(LiberacaoCarga(10).liberacaoCargaMaxima(r.pessoas()));
    QCOMPARE(p.liberacoes(), 1);
    QCOMPARE(p.notificacoes(), 0);
    QVERIFY(operador_.mostradas.isEmpty());
  }
};

EXPEDICAO_TEST_MAIN(TstLiberacaoCarga)
#include "tst_liberacao_carga.moc"
