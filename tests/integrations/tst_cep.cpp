// The postal-code service through its SOAP proxy against the simulator: the envelope as
// the service receives it, arrays inline and by reference, an empty answer, a Fault, the
// tables kept in step (a new town once, a known CEP kept, nothing half written), the
// access key, and the search window.
#include "PlantaIntegracao.h"
#include "db/Query.h"
#include "integrations/FalhaIntegracao.h"
#include "integrations/U_CEP.h"
#include "simuladores/SimuladorCep.h"
#include "suporte/TesteComOperador.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Postal-code plant: it starts the CEP simulator, writes the client's settings into the test's
// configuration folder, and inserts company 1 together with CUIABÁ as the only row of CIDADE.
class PlantaCep : public PlantaIntegracao {
 public:
  PlantaCep() {
    // Runs first because the endpoint stored in cep/endereco is read from the simulator's server,
    // which only has a port once it listens.
    escutar();
    configuracao::gravar(QStringLiteral("cep/endereco"), cep.servidor().url());
    configuracao::gravar(QStringLiteral("cep/servico"), QStringLiteral("7"));
    // These two texts enter the access key. The chave test rewrites texto_final to make the key
    // wrong.
    configuracao::gravar(QStringLiteral("cep/texto_inicial"), QStringLiteral("InicioSecreto"));
    configuracao::gravar(QStringLiteral("cep/texto_final"), QStringLiteral("FimSecreto"));
    // CIDADE starts with a single row, so the counts in tabelas and nadaPelaMetade expect 1 before
    // a new town is added and 2 after.
    executar({QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'Matriz', '31.456.789/0001-40')"),
              QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(1); END;"),
              QStringLiteral("INSERT INTO TAVRO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
                             "VALUES (TAVRO_FIN.SQ_CIDADE.NEXTVAL, 1, 'CUIABÁ', 'MT', 5103403)")});
    // 5000 ms is above the 1500 ms cep deadline set by PlantaIntegracao. The "tempo esgotado" row
    // of consulta expects 9 from that.
    cep.atrasoMs = 5000;
  }
  void escutar() {
    // Port 0 lets the system choose a free port. The result is kept outside Q_ASSERT so the call
    // still happens when assertions are compiled out.
    const bool ok = cep.escutar(0);
    Q_ASSERT(ok);
  }
  // Returns the first column of the first row as an int, which suits the COUNT(*) queries the
  // tests pass in.
  int contar(const QString& sql) {
    db::Query q;
    q.setSql(sql);
    q.open();
    return static_cast<int>(q.field(0).asInteger());
  }
  SimuladorCep cep;
};

// The parameters of a call as the service read them, in order, with their types.
QStringList parametros(const QByteArray& corpo, QString* operacao, QString* espaco, QString* envelope = nullptr) {
  // Walks the body tracking element depth: 1 is the Envelope, 2 the Body, 3 the operation and 4
  // its parameters. Deeper elements, such as array items, are ignored. Each parameter becomes
  // name:xsi-type: <cep xsi:type="xsd:string"> gives "cep:xsd:string", and an untyped parameter
  // gives "cep:".
  QXmlStreamReader r(corpo);
  QStringList lista;
  int nivel = 0;
  while (!r.atEnd()) {
    const auto t = r.readNext();
    if (t == QXmlStreamReader::StartElement) {
      ++nivel;
      // The envelope's namespace is reported only when the caller passes a pointer for it.
      if (nivel == 1 && envelope) *envelope = r.namespaceUri().toString();
      // If several elements sit at depth 3, the last one wins for operacao and espaco.
      if (nivel == 3) {
        *operacao = r.name().toString();
        *espaco = r.namespaceUri().toString();
      }
      if (nivel == 4) lista << r.name().toString() + u':' + r.attributes().value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type")).toString();
    } else if (t == QXmlStreamReader::EndElement) {
      // Depth drops on every end tag, so siblings are all seen at the same level.
      --nivel;
    }
  }
  return lista;
}

}  // namespace

// Each slot builds its own PlantaCep, so the database rows and simulator state of one test do not
// reach the next.
class TstCep : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:
  // The call as the service must receive it: endpoint, SOAPAction, the operation in its
  // namespace, typed parameters in order, eight digits, the access key and the caller's
  // environment.
  void envelope() {
    PlantaCep p;
    ConsultaCep c;
    // Consulta returns 0 on success. The rows of consulta also show -1 for a CEP that is not found
    // or not well formed, and 9 for a failing or silent service.
    QCOMPARE(c.Consulta(QStringLiteral("78005-000")), 0);
    // value(0) gives a default RequisicaoRecebida when nothing arrived, so the checks below fail
    // rather than crash.
    const RequisicaoRecebida& r = p.cep.servidor().recebidas.value(0);
    QCOMPARE(r.alvo, QByteArray("/WS/ConsultaCepWS.dll/soap/IKVXCep"));
    // The header map is looked up with lower-case names, and the SOAPAction value keeps its double
    // quotes.
    QCOMPARE(r.cabecalhos.value("soapaction"), QByteArray("\"urn:U_KVX-IKVXCep#ConsultaCep\""));
    QVERIFY(r.cabecalhos.value("content-type").startsWith("text/xml"));
    QString operacao, espaco, envelope;
    QCOMPARE(parametros(r.corpo, &operacao, &espaco, &envelope),
             (QStringList{QStringLiteral("pHashAut:xsd:string"), QStringLiteral("cep:xsd:string"), QStringLiteral("pInfo:xsd:string")}));
    QCOMPARE(envelope, QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"));
    QCOMPARE(operacao, QStringLiteral("ConsultaCep"));
    QCOMPARE(espaco, QStringLiteral("urn:U_KVX-IKVXCep"));
    // The hyphen of 78005-000 is stripped, so eight digits are sent.
    QVERIFY(r.corpo.contains(">78005000<"));
    QVERIFY(r.corpo.contains(QByteArray(">" + ConsultaCep::chaveAcesso(QStringLiteral("PLANTA"), QStringLiteral("31456789000140")).toLatin1() + "<")));
    // pInfo carries the caller's environment. Only DB and UC are fixed; SR and CL need any
    // non-blank text, and U may be empty.
    QVERIFY(QRegularExpression(QStringLiteral(">SR:\\S+ CL:\\S+ DB:PLANTA U:\\S* UC:SYSTEM<")).match(QString::fromUtf8(r.corpo)).hasMatch());

    // The address search is the second request. It has seven typed parameters, including an empty
    // bairro and the limit 30 typed xsd:int.
    c.localizar(QStringLiteral("AVENIDA"), {}, QStringLiteral("CUIABÁ"), QStringLiteral("MT"), 30);
    QCOMPARE(parametros(p.cep.servidor().recebidas.value(1).corpo, &operacao, &espaco),
             (QStringList{QStringLiteral("pHashAut:xsd:string"), QStringLiteral("endereco:xsd:string"), QStringLiteral("bairro:xsd:string"),
                          QStringLiteral("nome_munic:xsd:string"), QStringLiteral("uf:xsd:string"), QStringLiteral("limit:xsd:int"),
                          QStringLiteral("pInfo:xsd:string")}));
    QCOMPARE(operacao, QStringLiteral("ConsultaEndereco"));
  }

  // The key is the digest of the installation's secret texts, the database's name and the
  // company's CNPJ: another text gives another key, which the service refuses.
  void chave() {
    PlantaCep p;
    // The key is computed from the formatted CNPJ here, and from the digits-only CNPJ in envelope.
    // The service accepts both, so the CNPJ's formatting does not change the key.
    p.cep.exigirChave(ConsultaCep::chaveAcesso(QStringLiteral("PLANTA"), QStringLiteral("31.456.789/0001-40")));
    ConsultaCep c;
    QCOMPARE(c.Consulta(QStringLiteral("78005-000")), 0);
    configuracao::gravar(QStringLiteral("cep/texto_final"), QStringLiteral("OutroFim"));
    // With texto_final changed, the next call computes a different key, which the simulator
    // rejects. Consulta reports that as 9 and keeps the reason in falha.
    QCOMPARE(c.Consulta(QStringLiteral("78005-000")), 9);
    QVERIFY(c.falha.contains(QStringLiteral("Chave de acesso inválida")));
    // The failure text must contain neither secret text nor the key itself.
    for (const QString& segredo : {QStringLiteral("InicioSecreto"), QStringLiteral("OutroFim"), ConsultaCep::chaveAcesso(QStringLiteral("PLANTA"), QStringLiteral("31456789000140"))}) {
      QVERIFY(!c.falha.contains(segredo));
    }
  }

  // responder picks the simulator's answer mode, resultado is Consulta's expected return, and
  // enviadas is how many requests reach the simulator.
  void consulta_data() {
    QTest::addColumn<QString>("responder");
    QTest::addColumn<QString>("cep");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<int>("enviadas");
    QTest::newRow("listas em linha") << "normal" << "78068-360" << 0 << 1;
    QTest::newRow("listas por referência") << "href" << "78068-360" << 0 << 1;
    QTest::newRow("oito dígitos") << "normal" << "78068360" << 0 << 1;
    QTest::newRow("não encontrado") << "vazio" << "78068-360" << -1 << 1;
    QTest::newRow("falha SOAP") << "falha" << "78068-360" << 9 << 1;
    QTest::newRow("tempo esgotado") << "lento" << "78068-360" << 9 << 1;
    // Seven digits or a letter fail before any request is made, giving -1 with zero requests.
    QTest::newRow("sete dígitos, nada enviado") << "normal" << "7806-360" << -1 << 0;
    QTest::newRow("letras, nada enviado") << "normal" << "7806A360" << -1 << 0;
  }

  void consulta() {
    QFETCH(QString, responder);
    QFETCH(QString, cep);
    QFETCH(int, resultado);
    QFETCH(int, enviadas);
    PlantaCep p;
    p.cep.setResposta(responder);
    ConsultaCep c;
    QCOMPARE(c.Consulta(cep), resultado);
    QCOMPARE(p.cep.servidor().recebidas.size(), enviadas);
    // Only successful rows check Dados. Inline arrays ("normal") and referenced arrays ("href")
    // must fill the same fields, and the hyphen is put back into the CEP.
    if (resultado != 0) return;
    QCOMPARE(c.Dados.CEP, QStringLiteral("78068-360"));
    QCOMPARE(c.Dados.Endereco, QStringLiteral("RUA DAS FLORES"));
    QCOMPARE(c.Dados.Bairro, QStringLiteral("BOA ESPERANÇA"));
    QCOMPARE(c.Dados.Municipio, QStringLiteral("CUIABÁ"));
    QCOMPARE(c.Dados.UF, QStringLiteral("MT"));
    QCOMPARE(c.Dados.CodigoMunicipio, QStringLiteral("5103403"));
    // IDCidade is a double, hence 1.0.
    QCOMPARE(c.Dados.IDCidade, 1.0);
  }

  // A town not yet known is added once, with its IBGE code; a CEP already in the table
  // is left as the plant wrote it.
  void tabelas() {
    PlantaCep p;
    // A CEP already in the table, used to show that a later query of it leaves LOGRADOURO as
    // written here.
    p.executar({QStringLiteral("INSERT INTO TAVRO_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO) VALUES ('78005-000', 'AV. GETÚLIO', 1, 'CENTRO')")});
    ConsultaCep c;
    QVERIFY2(c.Consulta(QStringLiteral("78110-000")) == 0, qPrintable(c.falha));
    // The town in the answer for 78110-000 is not yet known, so it gets a new id above CUIABÁ's.
    // The id is kept to check that the second query reuses it.
    const double nova = c.Dados.IDCidade;
    QVERIFY(nova > 1);
    QCOMPARE(c.Consulta(QStringLiteral("78110-000")), 0);
    QCOMPARE(c.Dados.IDCidade, nova);
    // Exactly one VÁRZEA GRANDE with its IBGE code, and its CODIGO equal to its ID_CIDADE.
    QCOMPARE(p.contar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIN.CIDADE WHERE DESCRICAO = 'VÁRZEA GRANDE' AND UF = 'MT' AND "
                                     "CODIGO = ID_CIDADE AND CODIGO_MUNICIPIO_IBGE = 5108402")),
             1);
    QCOMPARE(p.contar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIN.CEP WHERE CEP = '78110-000' AND CODIGO_CIDADE = %1").arg(nova)), 1);
    QCOMPARE(c.Consulta(QStringLiteral("78005-000")), 0);
    QCOMPARE(p.contar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIN.CEP WHERE CEP = '78005-000' AND LOGRADOURO = 'AV. GETÚLIO'")), 1);
    // Two towns in all: CUIABÁ and the one added once.
    QCOMPARE(p.contar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIN.CIDADE")), 2);
  }

  // When the postal-code table cannot be written, the town is not added either.
  void nadaPelaMetade() {
    PlantaCep p;
    // With CEP dropped, the postal-code write fails. The count of 1 below shows the town insert
    // did not persist either.
    p.executar({QStringLiteral("DROP TABLE TAVRO_FIN.CEP")});
    ConsultaCep c;
    QCOMPARE(c.Consulta(QStringLiteral("78110-000")), 9);
    QCOMPARE(p.contar(QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIN.CIDADE")), 1);
  }

  // motivo is a fragment expected in the error message. A DOCTYPE is refused whatever it declares,
  // HTML and truncated XML both fail as an envelope, and an href to an id absent from the body
  // fails as an unknown reference.
  void respostasRecusadas_data() {
    QTest::addColumn<QByteArray>("resposta");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("tipo de documento") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"eee\">]><x>&e;</x>") << "tipo de documento";
    QTest::newRow("não é SOAP") << QByteArray("<html><body>erro</body></html>") << "envelope SOAP";
    QTest::newRow("malformada") << QByteArray("<SOAP-ENV:Envelope") << "envelope SOAP";
    QTest::newRow("referência perdida")
        << QByteArray("<E:Envelope xmlns:E=\"http://schemas.xmlsoap.org/soap/envelope/\"><E:Body><r><return href=\"#9\"/></r></E:Body></E:Envelope>")
        << "referência desconhecida";
  }

  void respostasRecusadas() {
    QFETCH(QByteArray, resposta);
    QFETCH(QString, motivo);
    try {
      // lerResposta is static and takes raw bytes, so each answer is parsed with no request made.
      IKVXCep::lerResposta(resposta);
      // Reached only if the parser accepted the bytes, which fails the row.
      QFAIL("a resposta foi aceita");
    } catch (const FalhaIntegracao& e) {
      QVERIFY2(e.mensagem().contains(motivo), qPrintable(e.mensagem()));
    }
  }

  // The search window: the service's rows with their hyphens, OK looks the chosen CEP up,
  // Cancel gives -2, a failing service reaches the error window.
  void pesquisa() {
    PlantaCep p;
    // The "href" answer makes the grid rows come from referenced arrays.
    p.cep.setResposta(QStringLiteral("href"));
    TF_CEP janela;
    janela.edtMunic->setText(QStringLiteral("CUIABÁ"));
    janela.edtUf->setText(QStringLiteral("MT"));
    // B_LocalizaClick fills mdCep. Row 1 is the second of two rows, column 0 holds the hyphenated
    // CEP and column 3 the town.
    janela.B_LocalizaClick();
    QCOMPARE(janela.mdCep->rowCount(), 2);
    QCOMPARE(janela.mdCep->item(1, 0)->text(), QStringLiteral("78068-360"));
    QCOMPARE(janela.mdCep->item(1, 3)->text(), QStringLiteral("CUIABÁ"));
    // Only when EXPEDICAO_CAPTURAS is set is a picture of the window saved for a person to
    // inspect.
    const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS");
    if (!pasta.isEmpty()) {
      janela.show();
      QVERIFY(QTest::qWaitForWindowExposed(&janela));
      janela.grab().save(pasta + QStringLiteral("/pesquisa_cep.png"));
      janela.hide();
    }
    // Pesquisa blocks until a button ends it, so selecting row 1 and pressing OK is queued with a
    // zero-time timer that runs inside that wait.
    QTimer::singleShot(0, &janela, [&] {
      janela.DBGrid1->setCurrentIndex(janela.mdCep->index(1, 0));
      janela.B_OKClick();
    });
    // OK gives 0 and looks up the chosen CEP, filling Dados.
    QCOMPARE(janela.Pesquisa(), 0);
    QCOMPARE(janela.Dados.Endereco, QStringLiteral("RUA DAS FLORES"));
    QTimer::singleShot(0, &janela, [&] { janela.B_CancelaClick(); });
    // Cancel ends the same kind of wait with -2.
    QCOMPARE(janela.Pesquisa(), -2);
    p.cep.setResposta(QStringLiteral("falha"));
    // With a failing service, FalhaIntegracao leaves the click handler itself.
    QVERIFY_THROWS_EXCEPTION(FalhaIntegracao, janela.B_LocalizaClick());
  }
};

// Creates the application object and runs every private slot of TstCep in declaration order.
QTEST_MAIN(TstCep)
#include "tst_cep.moc"
