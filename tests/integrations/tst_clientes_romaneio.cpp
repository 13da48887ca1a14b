// The check of a manifest's customers against the registry: every kind of row with its
// colour and records, a failure in one order's writes, a dead gateway asked once, the
// window that paints the rows and runs again when activated again, and the step before
// the loading station opens, with the window and without.
#include "PlantaSefaz.h"
#include "base/Abort.h"
#include "db/Query.h"
#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "shipping/AberturaEstacao.h"
#include "suporte/TesteComOperador.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

using Cor = ConsultaClientesRomaneio::Cor;

// Manifest 100: one order per kind of customer, a consignment customer, and an order
// whose category asks for no check.
class RomaneioClientes : public PlantaSefaz {
 public:
  // Category 1 asks for the registry check and sets GERAR_NOTA_REMESSA, while category 2 sets
  // neither. Manifest 100 mixes every case, 200 gets customers 17 and 10, and 300 gets only a
  // category-2 order.
  RomaneioClientes() {
    executar({QStringLiteral("INSERT INTO TAVRO_VEN.CATEGORIA_PEDIDO (ID_CATEGORIA_PEDIDO, DESCRICAO, CONSULTA_SIT_CLIENTE_SEFAZ, "
                             "GERAR_NOTA_REMESSA) VALUES (1, 'VENDA COM CONSULTA', 1, 1)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.CATEGORIA_PEDIDO (ID_CATEGORIA_PEDIDO, DESCRICAO, CONSULTA_SIT_CLIENTE_SEFAZ, "
                             "GERAR_NOTA_REMESSA) VALUES (2, 'VENDA SEM CONSULTA', 0, 0)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (100, 1)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (200, 1)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (300, 1)")});
    cliente(10, QStringLiteral("10.000.000/0001-10"), QStringLiteral("ATIVO"));
    cliente(11, QStringLiteral("11.000.009/0001-11"), QStringLiteral("INATIVO NA SEFAZ"));
    // A natural person, with a CPF and TIPO_PESSOA 'F'. cadaTipoDeLinha shows it HABILITADO, and
    // the request counts show nothing was sent for it.
    cliente(12, QStringLiteral("123.456.789-00"), QStringLiteral("PESSOA FÍSICA"), QStringLiteral("F"));
    cliente(13, QStringLiteral("13.000.000/0001-13"), QStringLiteral("JÁ BLOQUEADO"));
    cliente(14, QStringLiteral("14.000.007/0001-14"), QStringLiteral("ISENTO"));
    cliente(15, QStringLiteral("15.000.000/0001-15"), QStringLiteral("REMESSA"));
    // A name with HTML markup and an ampersand, which the janela test uses to show that names are
    // written as text.
    cliente(16, QStringLiteral("16.000.000/0001-16"), QStringLiteral("<b>NEGRITO</b> & CIA"));
    cliente(17, QStringLiteral("17.000.000/0001-17"), QStringLiteral("SEM RESPOSTA"));
    // Only customer 17's reply is scripted here: an empty first field and "sem situação". The
    // check shows this as NAO CONSULTADO in black and counts it as not checked.
    sefaz.definir(QStringLiteral("17000000000117"), {QString(), QStringLiteral("sem situação"), {}});
    // Customer 13's latest record (5 days ago) is a 'B' after an 'L', so it counts as blocked and
    // is not queried. Customer 10's 'L' leaves it free. With these three rows, one new block
    // brings the table to 4.
    executar({QStringLiteral("INSERT INTO TAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
                             "VALUES (901, 13, SYSDATE - 10, 'L')"),
              QStringLiteral("INSERT INTO TAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
                             "VALUES (902, 13, SYSDATE - 5, 'B')"),
              QStringLiteral("INSERT INTO TAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
                             "VALUES (903, 10, SYSDATE - 5, 'L')")});
    pedido(1001, 100, 10);
    pedido(1002, 100, 11);
    pedido(1003, 100, 12);
    pedido(1004, 100, 13);
    pedido(1005, 100, 14);
    pedido(1006, 100, 17);
    // 1007 names customer 15 for the consignment, so it yields two rows. 1008 is category 2 and
    // yields none.
    pedido(1007, 100, 10, 1, 15);
    pedido(1008, 100, 11, 2);
    pedido(2001, 200, 17);
    pedido(2002, 200, 10);
    pedido(3001, 300, 11, 2);
  }

  // NUMERO_PEDIDO equals the sequential. Both situations start as 'N', and remessa 0 writes NULL.
  // The arg calls fill %1 to %5 in this order, with %1 used twice.
  void pedido(int pedido, int romaneio, int cliente, int categoria = 1, int remessa = 0) {
    executar({QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                             "CODIGO_CLIENTE, CODIGO_CLIENTE_REMESSA, ID_CATEGORIA_PEDIDO, SITUACAO_SEFAZ_EXPEDICAO, "
                             "SITUACAO_SEFAZ_REMESSA) VALUES (%1, %1, 1, %2, %3, %4, %5, 'N', 'N')")
                  .arg(pedido)
                  .arg(romaneio)
                  .arg(cliente)
                  .arg(remessa ? QString::number(remessa) : QStringLiteral("NULL"))
                  .arg(categoria)});
  }

  // Concatenates the shipping situation and the consignment situation. For example, "HH" for 1007,
  // where both its customers were found enabled.
  QString situacoes(int pedido) {
    db::Query q;
    q.setSql(QStringLiteral("SELECT SITUACAO_SEFAZ_EXPEDICAO || SITUACAO_SEFAZ_REMESSA FROM TAVRO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    q.open();
    return q.field(0).asString();
  }

  int contar(const QString& sql) {
    db::Query q;
    q.setSql(sql);
    q.open();
    return static_cast<int>(q.field(0).asInteger());
  }
};

// One emitted row: its text and the colour the check gave it.
struct Linha {
  QString texto;
  Cor cor;
};

// The connection is made before the run so that every row emitted during executaConsultaSefaz
// lands in l, in emission order. Because l is captured by reference, only rows emitted before this
// function returns are collected.
QList<Linha> linhas(ConsultaClientesRomaneio& c) {
  QList<Linha> l;
  QObject::connect(&c, &ConsultaClientesRomaneio::linha, &c, [&l](const QString& t, Cor cor) { l.append({t, cor}); });
  c.executaConsultaSefaz();
  return l;
}

}  // namespace

// Registers Cor with Qt's meta-type system so it can be carried in a QVariant.
Q_DECLARE_METATYPE(ConsultaClientesRomaneio::Cor)

class TstClientesRomaneio : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:
  // Each kind of customer gives its row, colour, order situation and records.
  void cadaTipoDeLinha() {
    RomaneioClientes r;
    ConsultaClientesRomaneio c;
    // Manifest 100 has orders in category 1, so the check is needed.
    QVERIFY(c.precisaConsultar(100));
    QString titulo;
    connect(&c, &ConsultaClientesRomaneio::titulo, this, [&](const QString& t) { titulo = t; });
    const QList<Linha> l = linhas(c);
    QCOMPARE(titulo, QStringLiteral("Consultando o Romaneio... 100"));
    // Three header lines, then one row per order and customer in order-number order, then a
    // closing separator. 1008 is absent and 1007 appears twice, once for 15 as consignment
    // customer. Green is enabled or exempt, red is blocked, black is unknown.
    const QList<Linha> esperadas = {
        {ConsultaClientesRomaneio::kSeparador, Cor::Preto},
        {ConsultaClientesRomaneio::kTitulo, Cor::Preto},
        {ConsultaClientesRomaneio::kSeparador, Cor::Preto},
        {QStringLiteral("|    1001|      10-ATIVO                 | HABILITADO      |     NÃO    |"), Cor::Verde},
        {QStringLiteral("|    1002|      11-INATIVO NA SEFAZ      | BLOQUEADO       |     SIM    |"), Cor::Vermelho},
        {QStringLiteral("|    1003|      12-PESSOA FÍSICA         | HABILITADO      |     NÃO    |"), Cor::Verde},
        {QStringLiteral("|    1004|      13-JÁ BLOQUEADO          | NAO CONSULTADO  |     SIM    |"), Cor::Vermelho},
        {QStringLiteral("|    1005|      14-ISENTO                | ISENTO          |     NÃO    |"), Cor::Verde},
        {QStringLiteral("|    1006|      17-SEM RESPOSTA          | NAO CONSULTADO  |     NÃO    |"), Cor::Preto},
        {QStringLiteral("|    1007|      10-ATIVO                 | HABILITADO      |     NÃO    |"), Cor::Verde},
        {QStringLiteral("|    1007|      15-REMESSA               | HABILITADO      |     NÃO    |"), Cor::Verde},
        {ConsultaClientesRomaneio::kSeparador, Cor::Preto},
    };
    QCOMPARE(l.size(), esperadas.size());
    for (qsizetype k = 0; k < l.size(); ++k) {
      QCOMPARE(l[k].texto, esperadas[k].texto);
      QCOMPARE(l[k].cor, esperadas[k].cor);
    }
    // Blocked because of 11, newly blocked, and 13, already blocked. sMsg lists their codes, each
    // ending in a newline.
    QVERIFY(c.bloqueado);
    QCOMPARE(c.sMsg, QStringLiteral("11\n13\n"));
    // Only 17 counts as not checked. 13's NAO CONSULTADO comes from its block, not from a failed
    // query.
    QCOMPARE(c.qtdeNaoConsultado, 1);
    const QStringList situacoes = {r.situacoes(1001), r.situacoes(1002), r.situacoes(1003), r.situacoes(1004),
                                   r.situacoes(1005), r.situacoes(1006), r.situacoes(1007), r.situacoes(1008)};
    // H is enabled, B is blocked and N is untouched. 1004 (blocked 13), 1006 (17) and 1008
    // (category 2) stay NN, while 1007's consignment side becomes H.
    QCOMPARE(situacoes, (QStringList{"HN", "BN", "HN", "NN", "HN", "NN", "HH", "NN"}));
    // An occurrence per query (10 twice, the second from the cache), the reply as its file;
    // one new block, for the inactive customer.
    QCOMPARE(r.contar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIN.OCORRENCIA_CLIENTE")), 6);
    // All six occurrences are consultation records with the reply stored as an .xml file,
    // including 17's reply, which had no situation.
    QCOMPARE(r.contar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIN.OCORRENCIA_CLIENTE WHERE TIPO_CONSULTA = 'Z' AND "
                                     "TIPO_OCORRENCIA = 0 AND ARQUIVO IS NOT NULL AND NOME_ARQUIVO LIKE '%.xml'")),
             6);
    QCOMPARE(r.contar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 17 AND HISTORICO LIKE "
                                     "'Não foi possível efetuar a consulta na Sefaz%'")),
             1);
    QCOMPARE(r.contar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 11 AND TIPO = 'B' "
                                     "AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ' AND TIPO_MOTIVO = 7")),
             1);
    // Three records from the setup, plus 11's new block carrying the motive and type 7.
    QCOMPARE(r.contar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE")), 4);
    // Five requests: 10, 11, 14, 17 and 15. 12 and 13 send none, and 10's second lookup is
    // answered from the cache.
    QCOMPARE(r.sefaz.servidor().recebidas.size(), 5);
  }

  // A manifest whose orders ask for no check is left alone; one without orders to check
  // says so.
  void semConsulta() {
    RomaneioClientes r;
    ConsultaClientesRomaneio c;
    // Preset flags show that precisaConsultar clears them even when it answers false.
    c.bloqueado = true;
    c.qtdeNaoConsultado = 3;
    QVERIFY(!c.precisaConsultar(300));
    QVERIFY(!c.bloqueado);
    QCOMPARE(c.qtdeNaoConsultado, 0);
    r.executar({QStringLiteral("UPDATE TAVRO_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'M' WHERE SEQUENCIAL_ROMANEIO = 200"),
                QStringLiteral("UPDATE TAVRO_VEN.PEDIDO SET LOCAL_EXPEDICAO = 'A' WHERE SEQUENCIAL_ROMANEIO = 200")});
    // After these updates, manifest 200 still needs the check. The run below, however, finds no
    // order to query: it emits no rows, only the title, and sends nothing.
    QVERIFY(c.precisaConsultar(200));
    QString titulo;
    connect(&c, &ConsultaClientesRomaneio::titulo, this, [&](const QString& t) { titulo = t; });
    QVERIFY(linhas(c).isEmpty());
    QCOMPARE(titulo, QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR"));
    QVERIFY(r.sefaz.servidor().recebidas.isEmpty());
  }

  // When one order's records cannot be written, none of them is, the row says so and the
  // order counts as not checked; the others go on.
  void falhaNasGravacoesDeUmPedido() {
    RomaneioClientes r;
    // Without the history sequence, 11's block record cannot be written.
    r.executar({QStringLiteral("DROP SEQUENCE TAVRO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE")});
    ConsultaClientesRomaneio c;
    QVERIFY(c.precisaConsultar(100));
    const QList<Linha> l = linhas(c);
    // Index 4 is 1002's row, after three header lines and 1001.
    QCOMPARE(l.value(4).texto, QStringLiteral("***ERRO NA CONSULTA A SEFAZ***"));
    QCOMPARE(l.value(4).cor, Cor::Vermelho);
    QCOMPARE(r.situacoes(1002), QStringLiteral("NN"));
    // None of 11's records remain, not even its occurrence, which points to the order's writes
    // going together.
    QCOMPARE(r.contar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 11")), 0);
    // 17 as before, plus the failed 11.
    QCOMPARE(c.qtdeNaoConsultado, 2);
    // Only 13 stays in the blocked list, because 11's block was not kept.
    QCOMPARE(c.sMsg, QStringLiteral("13\n"));
    // 1005, checked after the failure, still ends HN, so the run went on.
    QCOMPARE(r.situacoes(1005), QStringLiteral("HN"));
  }

  // A gateway that does not answer is waited for once: the rest of the run sends nothing
  // and reads only the cache.
  void gatewayMorto() {
    RomaneioClientes r;
    r.sefaz.setResposta(QStringLiteral("lento"));
    // Caches a reply for 15 built by the simulator itself, so its row can be filled with no
    // request.
    r.database().execSql(QStringLiteral("INSERT INTO TAVRO.CACHE_CADASTRO (CNPJ, UF, XML) VALUES ('15000000000115', 'MT', :x)"),
                         {{QStringLiteral("x"), QString::fromUtf8(SimuladorSefaz::xml(QStringLiteral("15000000000115"), QStringLiteral("MT"),
                                                                                    r.sefaz.respostaPara(QStringLiteral("15000000000115")), true))}});
    ConsultaClientesRomaneio c;
    QVERIFY(c.precisaConsultar(100));
    QElapsedTimer relogio;
    relogio.start();
    const QList<Linha> l = linhas(c);
    // Under 4000 ms despite the 5000 ms delay: the 1500 ms gateway deadline is waited out once,
    // and no later customer is sent.
    QVERIFY2(relogio.elapsed() < 4000, qPrintable(QString::number(relogio.elapsed())));
    QCOMPARE(r.sefaz.servidor().recebidas.size(), 1);
    QCOMPARE(c.qtdeNaoConsultado, 5);  // 10 twice, 11, 14, 17; 15 came from the cache
    // Index 10 is 1007's consignment row for 15, enabled from the cache.
    QCOMPARE(l.value(10).texto.right(31), QStringLiteral(" HABILITADO      |     NÃO    |"));
    // A block can come only from 13's existing record, since 11 was never answered.
    QVERIFY(!c.bloqueado || c.sMsg == QStringLiteral("13\n"));
    QCOMPARE(r.situacoes(1002), QStringLiteral("NN"));
  }

  // The window paints the rows as they come, names as text, and runs again each time it
  // is activated again.
  void janela() {
    RomaneioClientes r;
    ConsultaClientesRomaneio c;
    QVERIFY(c.precisaConsultar(100));
    int execucoes = 0;
    connect(&c, &ConsultaClientesRomaneio::titulo, this, [&] { ++execucoes; });
    // 1009 for customer 16 is added after precisaConsultar and before the window runs the check,
    // so its row appears.
    r.pedido(1009, 100, 16);
    TF_ExpedicaoNovoConsultaClienteSefaz janela(c);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QTRY_COMPARE(execucoes, 1);
    QTRY_VERIFY(!c.executando());
    const QString texto = janela.Memo1->toPlainText();
    // The plain text holds the markup literally, so the name was inserted as text.
    QVERIFY2(texto.contains(QStringLiteral("16-<b>NEGRITO</b> & CIA  | HABILITADO")), qPrintable(texto));
    const QString html = janela.Memo1->toHtml();
    // Red and green come through as the colours of the rows in the memo's HTML.
    QVERIFY(html.contains(QStringLiteral("#ff0000")));
    QVERIFY(html.contains(QStringLiteral("#008000")));
    // In the HTML the tag is escaped, so no bold element exists.
    QVERIFY(!html.contains(QStringLiteral("<b>NEGRITO")));
    QCOMPARE(janela.lblRomaneio->text(), QStringLiteral("Consultando o Romaneio... 100"));
    // With EXPEDICAO_CAPTURAS set, a picture of the window for a person to look at.
    const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS");
    if (!pasta.isEmpty()) janela.grab().save(pasta + QStringLiteral("/consulta_clientes_sefaz.png"));

    // Activating another window and then this one again triggers a second run.
    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    QTRY_VERIFY(!janela.isActiveWindow());
    QApplication::setActiveWindow(&janela);
    QTRY_COMPARE(execucoes, 2);
    QTRY_VERIFY(!c.executando());
    // The same number of HABILITADO rows after the rerun shows the memo is cleared before
    // repainting, not appended to.
    QCOMPARE(janela.Memo1->toPlainText().count(QStringLiteral("HABILITADO")), texto.count(QStringLiteral("HABILITADO")));
  }

  // respostas are the operator's scripted answers, permissao fills LIBERA_PEDIDO_SEM_SINTEGRA,
  // login is what the login callback returns, abre says whether the station opens, and mensagem is
  // the last text shown.
  void abertura_data() {
    QTest::addColumn<int>("romaneio");
    QTest::addColumn<QList<Operador::Resposta>>("respostas");
    QTest::addColumn<bool>("permissao");
    QTest::addColumn<bool>("login");
    QTest::addColumn<bool>("abre");
    QTest::addColumn<QString>("mensagem");  // the last thing shown
    const QString pergunta = QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?");
    // A blocked manifest is refused outright: no question is asked, and the message ends with "\r"
    // and the blocked codes.
    QTest::newRow("bloqueado") << 100 << QList<Operador::Resposta>{} << true << true << false
                               << "OPERAÇÃO NÃO PERMITIDA! O Romaneio (100) possui Cliente(s) Bloqueado(s). \r11\n13\n";
    QTest::newRow("não consultado, não libera") << 200 << QList<Operador::Resposta>{Operador::Nao} << true << true << false << pergunta;
    QTest::newRow("sem permissão") << 200 << QList<Operador::Resposta>{Operador::Sim} << false << true << false
                                   << "Usuário sem permissão para Liberar Romaneio";
    QTest::newRow("login recusado") << 200 << QList<Operador::Resposta>{Operador::Sim} << true << false << false << pergunta;
    QTest::newRow("liberado") << 200 << QList<Operador::Resposta>{Operador::Sim} << true << true << true << pergunta;
    // Manifest 300 needs no check, so nothing is shown and the station opens.
    QTest::newRow("sem consulta") << 300 << QList<Operador::Resposta>{} << false << false << true << "";
  }

  // The step before the loading station, headless.
  void abertura() {
    QFETCH(int, romaneio);
    QFETCH(QList<Operador::Resposta>, respostas);
    QFETCH(bool, permissao);
    QFETCH(bool, login);
    QFETCH(bool, abre);
    QFETCH(QString, mensagem);
    RomaneioClientes r;
    r.executar({QStringLiteral("INSERT INTO TAVRO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, LIBERA_PEDIDO_SEM_SINTEGRA) "
                               "VALUES (1, 'Supervisor', USER, %1)")
                    .arg(permissao ? 1 : 0)});
    // Queues the answers the operator gives to the questions, in order.
    operador_.respostas = respostas;
    int logins = 0;
    bool abriu = true;
    try {
      // semJanela runs the step without a window. The lambda counts each login attempt and returns
      // the row's outcome.
      ConsultaClientesRomaneio::conferirAntesDeCarregar(romaneio, ConsultaClientesRomaneio::semJanela([&] {
                                                          ++logins;
                                                          return login;
                                                        }));
    } catch (const Abort&) {
      // Abort from the step means the station does not open.
      abriu = false;
    }
    QCOMPARE(abriu, abre);
    // When nothing was shown, value(-1) returns an empty string, which matches the "" of the "sem
    // consulta" row.
    QCOMPARE(operador_.textos().value(operador_.textos().size() - 1), mensagem);
    // Login is asked only after a Sim answer and only when the user has the permission.
    QCOMPARE(logins, respostas.value(0) == Operador::Sim && permissao ? 1 : 0);
  }

  // The same step as the manifest list runs it after the shipping password, with the
  // window: it shows the check, then the refusal follows.
  void aberturaComJanela() {
    RomaneioClientes r;
    bool vista = false;
    QTimer fechar;
    // Polls the active modal window every 50 ms. Once three separators are in the memo (two in the
    // header and the closing one), the run has finished, so it records that the window was seen
    // and closes it.
    connect(&fechar, &QTimer::timeout, this, [&] {
      auto* janela = qobject_cast<TF_ExpedicaoNovoConsultaClienteSefaz*>(QApplication::activeModalWidget());
      if (!janela || janela->Memo1->toPlainText().count(ConsultaClientesRomaneio::kSeparador) < 3) return;
      vista = true;
      janela->B_Fechar->click();
    });
    fechar.start(50);
    const AberturaEstacao abertura(100, 1);
    // With the window, the blocked manifest 100 is still refused with Abort after the check is
    // shown.
    QVERIFY_THROWS_EXCEPTION(Abort, abertura.conferirDepoisDaSenha(TF_ExpedicaoNovoConsultaClienteSefaz::apresentacao(nullptr)));
    QVERIFY(vista);
    // The refusal is the last text shown, so it follows the closing of the window.
    QVERIFY(operador_.textos().last().startsWith(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (100)")));
  }
};

// Creates the application object and runs every private slot of TstClientesRomaneio in declaration
// order.
QTEST_MAIN(TstClientesRomaneio)
#include "tst_clientes_romaneio.moc"
