// The REST connection of the integration console against the webhook simulator on
// 127.0.0.1: each kind of answer and failure gives its result, its log rows and the
// resource's last-attempt columns; the log survives the caller's rollback; nothing is
// posted twice; no secret reaches the log or a message.
#include "PlantaIntegracao.h"
#include "integrations/FalhaIntegracao.h"
#include "integrations/TConexao.h"
#include "simuladores/SimuladorWebhook.h"

#include "db/Query.h"

#include <QTcpServer>
#include <QtTest>

namespace {

struct Linha {
  qint64 id;
  QString identificador, chave, situacao, envio, retorno, mensagem;
  int resolve;
  qint64 idResolve;
};

QList<Linha> linhasLog() {
  db::Query q;
  q.setSql(QStringLiteral("SELECT * FROM TAVRO_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG"));
  q.open();
  QList<Linha> l;
  for (; !q.eof(); q.next()) {
    auto s = [&](const char* c) { return q.fieldByName(QString::fromLatin1(c)).asString(); };
    l.append({q.fieldByName(QStringLiteral("ID_INTEGRACAO_LOG")).asInteger(), s("IDENTIFICADOR"), s("CHAVE"), s("SITUACAO"),
              s("JSON_ENVIO"), s("JSON_RETORNO"), s("MENSAGEM_RETORNO"),
              static_cast<int>(q.fieldByName(QStringLiteral("RESOLVE_INTEGRACAO")).asInteger()),
              q.fieldByName(QStringLiteral("ID_RESOLVE_INTEGRACAO")).asInteger()});
  }
  return l;
}

QStringList recurso() {
  db::Query q;
  q.setSql(QStringLiteral("SELECT PONTEIRO_INTEGRACAO, ULTIMA_MENSAGEM FROM TAVRO_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 7"));
  q.open();
  return {q.field(0).asString(), q.field(1).asString()};
}

JsonOrdenado documento(const QString& id = QStringLiteral("100")) {
  JsonOrdenado d = TConexao::RetornaHeadJson(QStringLiteral("Expedicao"), QStringLiteral("insert"), id);
  d.inserir(QStringLiteral("dados"), JsonOrdenado::objeto()).inserir(QStringLiteral("numero_lacre"), JsonOrdenado::texto(QStringLiteral("Lacre nº 7")));
  return d;
}

// The outcome of one request: its result, or the failure's message.
struct Resultado {
  QString texto;
  bool falhou = false;
  int status = 0;
};

Resultado pedir(const QString& chave = QStringLiteral("100"), const QString& metodoLog = QStringLiteral("I")) {
  TConexao conexao;
  Resultado r;
  try {
    r.texto = conexao.RequestJson(QStringLiteral("CorvinelWebhooks"), QStringLiteral("I"), QStringLiteral("expedicao"), chave,
                                  documento(chave), r.status, metodoLog, QStringLiteral("N"));
  } catch (const FalhaIntegracao& e) {
    r.texto = e.mensagem();
    r.falhou = true;
  }
  return r;
}

quint16 portaLivre() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

QString certificados() { return qEnvironmentVariable("EXPEDICAO_CERTIFICADOS"); }

}  // namespace

class TstConexao : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The outcome table at its edges.
  void classificacao_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<int>("resolve");
    for (int s : {200, 299}) QTest::addRow("%d", s) << s << "Integração Concluida" << 0;
    for (int s : {300, 414}) QTest::addRow("%d", s) << s << "Integração Pendente (Cliente)" << 1;
    for (int s : {500, 511}) QTest::addRow("%d", s) << s << "Integração Pendente (Servidor)" << 1;
    for (int s : {199, 415, 499, 512, 0}) QTest::addRow("%d", s) << s << "ERRO DESCONHECIDO" << 1;
    QTest::newRow("10061") << 10061 << "Conexão Recusada (Servidor não está online)" << 1;
  }

  void classificacao() {
    QFETCH(int, status);
    QFETCH(QString, situacao);
    QFETCH(int, resolve);
    const situacaointegracao::Classificacao c = situacaointegracao::classificar(status);
    QCOMPARE(c.situacao, situacao);
    QCOMPARE(c.resolve, resolve);
  }

  void respostas_data() {
    QTest::addColumn<QString>("responder");
    QTest::addColumn<QString>("resultado");  // the result, or a part of the failure's message
    QTest::addColumn<bool>("falha");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("situacoes");
    QTest::addColumn<QString>("ultima");
    const QString ok = QStringLiteral("Integração OK"), pendente = QStringLiteral("Integração com pendências");
    const QString concluida = QStringLiteral("Integração Concluida"), cliente = QStringLiteral("Integração Pendente (Cliente)");
    QTest::newRow("aceito") << "ok" << "OK" << false << 200 << QStringList{concluida} << ok;
    QTest::newRow("chave mensagem") << "mensagem" << "OK" << false << 200 << QStringList{concluida} << ok;
    QTest::newRow("recusado: duas linhas") << "recusa" << "Romaneio recusado pelo serviço" << true << 200
                                           << QStringList{concluida, cliente} << pendente;
    QTest::newRow("não é JSON") << "nao-json" << "Json fora do padrão esperado pelo Corvinel ERP" << true << 200
                                << QStringList{cliente} << pendente;
    QTest::newRow("redirecionado, não seguido") << "redireciona" << "" << false << 302 << QStringList{cliente} << pendente;
    QTest::newRow("403 vazio") << "proibido" << R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})" << false
                               << 403 << QStringList{cliente} << pendente;
    QTest::newRow("500") << "erro500" << R"({"status":"Erro","message":"Falha interna do serviço"})" << false << 500
                         << QStringList{QStringLiteral("Integração Pendente (Servidor)")} << pendente;
    QTest::newRow("512") << "desconhecido" << "status desconhecido" << false << 512 << QStringList{QStringLiteral("ERRO DESCONHECIDO")}
                         << pendente;
    QTest::newRow("lento") << "lento" << "não respondeu em 1.5 s" << true << 0 << QStringList{cliente} << pendente;
    QTest::newRow("gotejando") << "gotejando" << "não respondeu em 1.5 s" << true << 0 << QStringList{cliente} << pendente;
    QTest::newRow("fecha sem responder") << "fecha" << "encerrou a conexão sem responder" << true << 0 << QStringList{cliente} << pendente;
    QTest::newRow("2 MiB") << "enorme" << "passa de 1 MiB" << true << 0 << QStringList{cliente} << pendente;
  }

  void respostas() {
    QFETCH(QString, responder);
    QFETCH(QString, resultado);
    QFETCH(bool, falha);
    QFETCH(int, status);
    QFETCH(QStringList, situacoes);
    QFETCH(QString, ultima);
    PlantaIntegracao p;
    SimuladorWebhook sim;
    sim.setResposta(responder);
    sim.atrasoMs = 5000;
    sim.exigirCredenciais(PlantaIntegracao::kUsuarioWebhook, PlantaIntegracao::kSenhaWebhook);
    QVERIFY(sim.escutar(0));
    p.webhook(sim.servidor().url());

    const Resultado r = pedir();
    QCOMPARE(r.falhou, falha);
    if (falha) {
      QVERIFY2(r.texto.contains(resultado), qPrintable(r.texto));
    } else {
      QCOMPARE(r.texto, resultado);
    }
    QCOMPARE(r.status, status);

    // One request, as the service must see it: the document, its headers, Basic up front.
    QCOMPARE(sim.servidor().recebidas.size(), 1);
    const RequisicaoRecebida& req = sim.servidor().recebidas.first();
    QCOMPARE(req.metodo, QByteArray("POST"));
    QCOMPARE(req.alvo, QByteArray("/expedicao"));
    QCOMPARE(req.corpo, documento().escrever().toUtf8());
    QCOMPARE(req.cabecalhos.value("content-type"), QByteArray("application/json"));
    QCOMPARE(req.cabecalhos.value("content-encoding"), QByteArray("UTF-8"));
    QCOMPARE(req.cabecalhos.value("accept"), QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
    QCOMPARE(req.cabecalhos.value("user-agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    QCOMPARE(req.cabecalhos.value("connection"), QByteArray("close"));
    QCOMPARE(req.usuario, PlantaIntegracao::kUsuarioWebhook);
    QCOMPARE(req.senha, PlantaIntegracao::kSenhaWebhook);

    const QList<Linha> log = linhasLog();
    QStringList vistas;
    for (const Linha& l : log) vistas << l.situacao;
    QCOMPARE(vistas, situacoes);
    for (const Linha& l : log) {
      QCOMPARE(l.identificador, QStringLiteral("INCLUSÃO"));
      QCOMPARE(l.chave, QStringLiteral("100"));
      QCOMPARE(l.envio, documento().escrever());
      QCOMPARE(l.resolve, l.situacao == QStringLiteral("Integração Concluida") ? 0 : 1);
    }
    const QStringList r2 = recurso();
    QVERIFY(QDateTime::fromString(r2[0], QStringLiteral("dd/MM/yyyy HH:mm:ss")).isValid());
    QCOMPARE(r2[1], ultima);
  }

  // An address with a trailing "/" still gives one "/" before the service path; an API
  // without address sends nothing and logs nothing.
  void endereco() {
    PlantaIntegracao p;
    SimuladorWebhook sim;
    QVERIFY(sim.escutar(0));
    p.webhook(sim.servidor().url() + u'/');
    QCOMPARE(pedir().texto, QStringLiteral("OK"));
    QCOMPARE(sim.servidor().recebidas.value(0).alvo, QByteArray("/expedicao"));

    PlantaIntegracao sem;
    sem.webhook(QString());
    QCOMPARE(pedir().texto, QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})"));
    QVERIFY(linhasLog().isEmpty());
  }

  void recusada() {
    PlantaIntegracao p;
    p.webhook(QStringLiteral("http://127.0.0.1:%1").arg(portaLivre()));
    const Resultado r = pedir();
    QVERIFY(r.falhou);
    QVERIFY2(r.texto.contains(QStringLiteral("Conexão recusada")), qPrintable(r.texto));
    QVERIFY(r.texto.contains(QStringLiteral("127.0.0.1")));
    const QList<Linha> log = linhasLog();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].situacao, QStringLiteral("Conexão Recusada (Servidor não está online)"));
    QCOMPARE(recurso()[1], QStringLiteral("Não Houve Integração"));
  }

  void tls_data() {
    QTest::addColumn<QString>("certificado");
    QTest::addColumn<QString>("causa");  // empty: accepted
    QTest::newRow("autoridade da planta") << "servidor" << "";
    QTest::newRow("autoassinado") << "proprio" << "não vem de uma autoridade confiável";
    QTest::newRow("de outro servidor") << "outro" << "não é deste servidor";
  }

  void tls() {
    QFETCH(QString, certificado);
    QFETCH(QString, causa);
    if (certificados().isEmpty()) QSKIP("EXPEDICAO_CERTIFICADOS não definido (a fixture do CTest cria os certificados)");
    PlantaIntegracao p;
    configuracao::gravar(QStringLiteral("integracao/autoridades"), QString(certificados() + QStringLiteral("/ca.pem")));
    SimuladorWebhook sim;
    QVERIFY(sim.escutar(0, certificados() + u'/' + certificado + QStringLiteral(".pem"), certificados() + u'/' + certificado + QStringLiteral(".key")));
    p.webhook(sim.servidor().url());
    const Resultado r = pedir();
    if (causa.isEmpty()) {
      QCOMPARE(r.texto, QStringLiteral("OK"));
      return;
    }
    QVERIFY(r.falhou);
    QVERIFY2(r.texto.contains(causa), qPrintable(r.texto));
    QVERIFY(sim.servidor().recebidas.isEmpty());
    QCOMPARE(linhasLog().size(), 1);
  }

  // A second failed attempt of the same document and operation supersedes the pending
  // one and leaves the resource's last attempt alone; an accepted one supersedes too.
  void superacao() {
    PlantaIntegracao p;
    SimuladorWebhook sim;
    sim.setResposta(QStringLiteral("erro500"));
    QVERIFY(sim.escutar(0));
    p.webhook(sim.servidor().url());
    pedir();
    pedir(QStringLiteral("200"));  // another document
    p.executar({QStringLiteral("UPDATE TAVRO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = 'marca', ULTIMA_MENSAGEM = 'marca'")});
    pedir();
    QList<Linha> log = linhasLog();
    QCOMPARE(log.size(), 3);
    QCOMPARE(log[0].resolve, 0);
    QCOMPARE(log[0].idResolve, log[2].id);
    QCOMPARE(log[1].resolve, 1);
    QCOMPARE(log[2].resolve, 1);
    QCOMPARE(recurso(), (QStringList{QStringLiteral("marca"), QStringLiteral("marca")}));

    sim.setResposta(QStringLiteral("ok"));
    pedir(QStringLiteral("100"), QStringLiteral("D"));  // another operation supersedes nothing
    pedir();
    log = linhasLog();
    QCOMPARE(log[3].identificador, QStringLiteral("EXCLUSÃO"));
    QCOMPARE(log[2].resolve, 0);
    QCOMPARE(log[2].idResolve, log[4].id);
    QCOMPARE(log[4].resolve, 0);
  }

  // The log is written by a session of its own: the caller's rollback leaves it.
  void logSobreviveAoRollback() {
    PlantaIntegracao p;
    SimuladorWebhook sim;
    sim.setResposta(QStringLiteral("recusa"));
    QVERIFY(sim.escutar(0));
    p.webhook(sim.servidor().url());
    p.executar({QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')")});
    p.database().startTransaction();
    p.executar({QStringLiteral("UPDATE TAVRO_FIS.EMPRESA SET RAZAO_SOCIAL = 'Mudada'")});
    QVERIFY(pedir().falhou);
    p.database().rollback();
    QCOMPARE(linhasLog().size(), 2);
    db::Query q;
    q.setSql(QStringLiteral("SELECT RAZAO_SOCIAL FROM TAVRO_FIS.EMPRESA"));
    q.open();
    QCOMPARE(q.field(0).asString(), QStringLiteral("Matriz"));
  }

  // Superseding and the new row are one change: when the row cannot be written, the
  // pending attempt it would supersede stays pending, and the caller hears of it.
  void falhaEntreSuperacaoEInsercao() {
    PlantaIntegracao p;
    SimuladorWebhook sim;
    sim.setResposta(QStringLiteral("erro500"));
    QVERIFY(sim.escutar(0));
    p.webhook(sim.servidor().url());
    pedir();
    db::Query seq;
    seq.setSql(QStringLiteral("SELECT TAVRO_MAT.SQ_INTEGRACAO_LOG.NEXTVAL N FROM DUAL"));
    seq.open();
    const qint64 n = seq.field(0).asInteger();
    for (qint64 ocupado : {n + 1, n + 2}) {
      p.executar({QStringLiteral("INSERT INTO TAVRO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, CHAVE, "
                                 "RESOLVE_INTEGRACAO) VALUES (%1, 7, 'outro', 0)")
                      .arg(ocupado)});
    }
    TConexao conexao;
    int status = 0;
    QVERIFY_THROWS_EXCEPTION(db::Error, conexao.RequestJson(QStringLiteral("CorvinelWebhooks"), QStringLiteral("I"),
                                                            QStringLiteral("expedicao"), QStringLiteral("100"), documento(), status,
                                                            QStringLiteral("I"), QStringLiteral("N")));
    const QList<Linha> log = linhasLog();
    QCOMPARE(log.size(), 3);
    QCOMPARE(log[0].resolve, 1);
    QCOMPARE(log[0].idResolve, 0);
  }

  // A reply of 5,000 characters is kept whole as the reply and cut to 4,000 as the message.
  void respostaLonga() {
    PlantaIntegracao p;
    SimuladorWebhook sim;
    sim.mensagem = QString(5000, u'x');
    QVERIFY(sim.escutar(0));
    p.webhook(sim.servidor().url());
    QCOMPARE(pedir().texto, QStringLiteral("OK"));
    const Linha l = linhasLog().value(0);
    QVERIFY(l.retorno.size() > 5000);
    QCOMPARE(l.mensagem, l.retorno.left(4000));
  }

  // When the service closes without answering after reading the document, it must have
  // received it once: the module never repeats a request, and Qt's own re-send is refused.
  void nuncaDuasVezes() {
    PlantaIntegracao p;
    SimuladorWebhook sim;
    sim.setResposta(QStringLiteral("fecha"));
    QVERIFY(sim.escutar(0));
    p.webhook(sim.servidor().url());
    const Resultado r = pedir();
    QVERIFY(r.falhou);
    QVERIFY2(r.texto.contains(QStringLiteral("pode ter chegado")), qPrintable(r.texto));
    QTest::qWait(200);
    QCOMPARE(sim.servidor().recebidas.size(), 1);
  }

  // The webhook's password, its Basic header and the role's password appear in no log
  // column, no message and no line of the service's own log.
  void nenhumSegredo() {
    PlantaIntegracao p;
    SimuladorWebhook sim;
    QStringList linhasServico;
    connect(&sim.servidor(), &ServidorHttpSimulado::linha, this, [&](const QString& l) { linhasServico << l; });
    QVERIFY(sim.escutar(0));
    QStringList textos;
    p.webhook(QStringLiteral("http://usuario:senhaNaUrl@127.0.0.1:%1").arg(sim.servidor().porta()));
    for (const char* r : {"ok", "recusa", "nao-json", "erro500", "proibido", "fecha", "lento"}) {
      sim.setResposta(QString::fromLatin1(r));
      textos << pedir().texto;
    }
    p.executar({QStringLiteral("UPDATE TAVRO_MAT.INTEGRACAO_API SET URL = 'http://usuario:senhaNaUrl@127.0.0.1:%1'").arg(portaLivre())});
    textos << pedir().texto;
    for (const Linha& l : linhasLog()) textos << l.situacao << l.envio << l.retorno << l.mensagem;
    textos << recurso() << linhasServico;
    const QString basico = QString::fromLatin1((PlantaIntegracao::kUsuarioWebhook + u':' + PlantaIntegracao::kSenhaWebhook).toUtf8().toBase64());
    for (const QString& t : textos) {
      for (const QString& segredo : {PlantaIntegracao::kSenhaWebhook, basico, PlantaIntegracao::kSenhaPapel, QStringLiteral("senhaNaUrl")}) {
        QVERIFY2(!t.contains(segredo), qPrintable(t));
      }
    }
    QVERIFY(!sim.servidor().recebidas.isEmpty());
    QVERIFY(sim.servidor().recebidas.first().usuario == PlantaIntegracao::kUsuarioWebhook);
  }
};

QTEST_GUILESS_MAIN(TstConexao)
#include "tst_conexao.moc"
