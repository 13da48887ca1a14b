// One registry query through the gateway simulator: the request as the gateway must
// receive it, each kind of reply and its result and fields, and the day-long cache.
#include "PlantaSefaz.h"
#include "db/Query.h"
#include "integrations/ConsultaCadastroSefaz.h"

#include <QUrlQuery>
#include <QtTest>

namespace {

using Resposta = SimuladorSefaz::Resposta;
using Cadastro = SimuladorSefaz::Cadastro;

const QString kCliente = QStringLiteral("12.345.670/0001-99");  // root ending in 0: active by default
const QString kCliente14 = QStringLiteral("12345670000199");

Cadastro cadastro(const QString& ie, const char* cSit, bool endereco = true) {
  return {ie, QString::fromLatin1(cSit), QStringLiteral("AÇOUGUE & CIA <SÃO JOÃO>"), QStringLiteral("SÃO JOÃO"),
          QStringLiteral("RUA DAS FLORES"), QStringLiteral("SALA 2"), QStringLiteral("15"), QStringLiteral("BOA ESPERANÇA"),
          QStringLiteral("CUIABÁ"), QStringLiteral("5103403"), QStringLiteral("78068-360"), endereco};
}

int cacheLinhas() {
  db::Query q;
  q.setSql(QStringLiteral("SELECT COUNT(*) FROM TAVRO.CACHE_CADASTRO"));
  q.open();
  return static_cast<int>(q.field(0).asInteger());
}

}  // namespace

class TstConsultaSefaz : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The query as the gateway expects it: its path and values (encoded, CNPJs as 14
  // digits), its headers, the gateway's credentials sent up front.
  void requisicao() {
    PlantaSefaz p;
    ConsultaCadastroSefaz c;
    QCOMPARE(c.ConsultaCNPJ(1, kCliente, QStringLiteral("MT")), 0);
    QCOMPARE(p.sefaz.servidor().recebidas.size(), 1);
    const RequisicaoRecebida& r = p.sefaz.servidor().recebidas.first();
    QCOMPARE(r.metodo, QByteArray("GET"));
    QCOMPARE(r.alvo, QByteArray("/ManagerAPIWeb/nfe/conscad?grupo=GRUPO%201&cnpj=31456789000140&CNPJConsCad=12345670000199&UF=MT"));
    QCOMPARE(r.cabecalhos.value("encode"), QByteArray("true"));
    QCOMPARE(r.cabecalhos.value("cnpj"), QByteArray("31456789000140"));
    QCOMPARE(r.cabecalhos.value("grupo"), QByteArray("GRUPO 1"));
    QCOMPARE(r.usuario, PlantaSefaz::kUsuarioGateway);
    QCOMPARE(r.senha, PlantaSefaz::kSenhaGateway);
  }

  void resultados_data() {
    QTest::addColumn<QString>("responder");
    QTest::addColumn<QString>("cStat");  // "-": the registry's answer is not set
    QTest::addColumn<QList<int>>("situacoes");  // cSit of each registration; -1: without address
    QTest::addColumn<QString>("ieCliente");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("motivo");  // a part of MotivoRetorno
    QTest::newRow("111 ativo") << "cadastro" << "111" << QList<int>{1} << "" << 0 << "uma ocorrência";
    QTest::newRow("111 inativo") << "cadastro" << "111" << QList<int>{0} << "" << 1 << "uma ocorrência";
    QTest::newRow("112 primeiro ativo") << "cadastro" << "112" << QList<int>{0, 1, 0} << "" << 0 << "";
    QTest::newRow("112 pela IE do cliente") << "cadastro" << "112" << QList<int>{0, 0, 1} << "13.000.001-6" << 1 << "";
    QTest::newRow("112 nenhum") << "cadastro" << "112" << QList<int>{0, -1} << "999" << 1 << "";
    QTest::newRow("112 sem infCad") << "cadastro" << "112" << QList<int>{} << "" << 9 << "sem listar";
    QTest::newRow("sem cStat") << "cadastro" << "" << QList<int>{1} << "" << 9 << "cStat";
    QTest::newRow("não contribuinte") << "cadastro" << "259" << QList<int>{} << "" << -1 << "";
    QTest::newRow("exceção do gateway") << "excecao" << "-" << QList<int>{} << "" << 9 << "Falha na comunicação com a SEFAZ-MT";
    QTest::newRow("HTTP 500") << "erro500" << "-" << QList<int>{} << "" << 9 << "HTTP 500";
    QTest::newRow("tempo esgotado") << "lento" << "-" << QList<int>{} << "" << 9 << "tempo esgotado";
    QTest::newRow("fecha sem responder") << "fecha" << "-" << QList<int>{} << "" << 9 << "sem responder";
  }

  void resultados() {
    QFETCH(QString, responder);
    QFETCH(QString, cStat);
    QFETCH(QList<int>, situacoes);
    QFETCH(QString, ieCliente);
    QFETCH(int, resultado);
    QFETCH(QString, motivo);
    PlantaSefaz p;
    p.cliente(1, kCliente, QStringLiteral("SÃO JOÃO"), QStringLiteral("J"), ieCliente);
    p.sefaz.setResposta(responder);
    if (cStat != u"-") {
      Resposta r{cStat, QStringLiteral("Consulta cadastro com uma ocorrência"), {}};
      for (int k = 0; k < situacoes.size(); ++k) {
        r.cadastros.append(cadastro(QStringLiteral("13000%1-%2").arg(k, 3, 10, QChar(u'0')).arg(k + 5),
                                    situacoes[k] == 1 ? "1" : "0", situacoes[k] >= 0));
      }
      p.sefaz.definir(kCliente14, r);
    }
    ConsultaCadastroSefaz c;
    QCOMPARE(c.ConsultaCNPJ(1, kCliente, QStringLiteral("MT")), resultado);
    QVERIFY2(c.XMLCadastro.MotivoRetorno.contains(motivo), qPrintable(c.XMLCadastro.MotivoRetorno));
    if (resultado == 9 && cStat == u"-") {
      QVERIFY(c.XMLCadastro.SituacaoRetorno.isEmpty());
      QVERIFY(!c.XMLCadastro.MotivoRetorno.contains(QStringLiteral("EXCEPTION"), Qt::CaseInsensitive));
      QVERIFY(!c.XMLCadastro.MotivoRetorno.contains(u'|'));
    }
  }

  // The registration's fields: names decoded, the complement after the street, the CEP
  // with its hyphen, the city from the municipality code when the reply has none.
  void campos() {
    PlantaSefaz p;
    p.executar({QStringLiteral("INSERT INTO TAVRO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, 'CUIABÁ', 'MT', 5103403)"),
                QStringLiteral("INSERT INTO TAVRO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (2, 'OUTRA', 'GO', 5103403)")});
    Cadastro c = cadastro(QStringLiteral("131234567"), "1");
    c.xMun = QStringLiteral("-");
    c.CEP = QStringLiteral("78068360");
    p.sefaz.definir(kCliente14, {QStringLiteral("111"), QStringLiteral("Consulta cadastro com uma ocorrência"), {c}});
    ConsultaCadastroSefaz consulta;
    QStringList progresso;
    connect(&consulta, &ConsultaCadastroSefaz::progresso, this, [&](const QString& t) { progresso << t; });
    QCOMPARE(consulta.ConsultaCNPJ(1, kCliente, QStringLiteral("MT")), 0);
    const TXMLCadastro& x = consulta.XMLCadastro;
    QCOMPARE(x.Nome, QStringLiteral("AÇOUGUE & CIA <SÃO JOÃO>"));
    QCOMPARE(x.Fantasia, QStringLiteral("SÃO JOÃO"));
    QCOMPARE(x.Endereco, QStringLiteral("RUA DAS FLORES, SALA 2"));
    QCOMPARE(x.Numero, QStringLiteral("15"));
    QCOMPARE(x.Bairro, QStringLiteral("BOA ESPERANÇA"));
    QCOMPARE(x.Cidade, QStringLiteral("CUIABÁ"));
    QCOMPARE(x.CEP, QStringLiteral("78068-360"));
    QCOMPARE(x.IE, QStringLiteral("131234567"));
    QCOMPARE(x.SituacaoRetorno, QStringLiteral("111"));
    QCOMPARE(x.SituacaoCadastro, QStringLiteral("1"));
    QVERIFY(x.XML.startsWith(QStringLiteral("<?xml")));
    QCOMPARE(progresso, (QStringList{QStringLiteral("Incializando variáveis de ambiente"), QStringLiteral("Manager eDoc Consultando Sefaz"),
                                     QStringLiteral("Retorno: 111 - Consulta cadastro com uma ocorrência")}));
  }

  void semGateway() {
    PlantaSefaz p;
    p.executar({QStringLiteral("DELETE TAVRO_NFE.PARAMETROS")});
    ConsultaCadastroSefaz c;
    QCOMPARE(c.ConsultaCNPJ(1, kCliente, QStringLiteral("MT")), -1);
    QCOMPARE(c.XMLCadastro.MotivoRetorno, QStringLiteral("Parametros NFE não configurado para a empresa"));
    QVERIFY(p.sefaz.servidor().recebidas.isEmpty());
  }

  void cache_data() {
    QTest::addColumn<QString>("idade");    // the cached row's date
    QTest::addColumn<int>("tamanho");      // the registry's name length (sizes the reply)
    QTest::addColumn<int>("requisicoes");  // after two queries
    QTest::newRow("recente") << "SYSDATE - 0.9" << 20 << 0;
    QTest::newRow("vencido") << "SYSDATE - 1.1" << 20 << 1;
    QTest::newRow("nenhum, resposta curta guardada") << "" << 20 << 1;
    QTest::newRow("nenhum, resposta de 4.001 caracteres") << "" << -4001 << 2;
  }

  // A reply younger than a day is used again; one over 4,000 characters is never kept.
  void cache() {
    QFETCH(QString, idade);
    QFETCH(int, tamanho);
    QFETCH(int, requisicoes);
    PlantaSefaz p;
    Cadastro c = cadastro(QStringLiteral("131234567"), "1");
    Resposta r{QStringLiteral("111"), QStringLiteral("Consulta cadastro com uma ocorrência"), {c}};
    if (tamanho < 0) {
      // The name that makes the reply exactly -tamanho characters long.
      r.cadastros[0].xNome = QString();
      const qsizetype base = QString::fromUtf8(SimuladorSefaz::xml(kCliente14, QStringLiteral("MT"), r, true)).size();
      r.cadastros[0].xNome = QString(-tamanho - base, u'N');
    }
    p.sefaz.definir(kCliente14, r);
    if (!idade.isEmpty()) {
      p.database().execSql(QStringLiteral("INSERT INTO TAVRO.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES (:c, 'MT', :x, %1)").arg(idade),
                           {{QStringLiteral("c"), kCliente14},
                            {QStringLiteral("x"), QString::fromUtf8(SimuladorSefaz::xml(kCliente14, QStringLiteral("MT"), r, true))}});
    }
    ConsultaCadastroSefaz consulta;
    QCOMPARE(consulta.ConsultaCNPJ(1, kCliente, QStringLiteral("MT")), 0);
    if (tamanho < 0) QCOMPARE(consulta.XMLCadastro.XML.size(), -tamanho);
    QCOMPARE(consulta.ConsultaCNPJ(1, kCliente, QStringLiteral("MT")), 0);
    QCOMPARE(p.sefaz.servidor().recebidas.size(), requisicoes);
    QCOMPARE(cacheLinhas(), tamanho < 0 ? 0 : 1);
  }

  // A cached reply without a status is not an answer: the gateway is asked.
  void cacheSemStatus() {
    PlantaSefaz p;
    p.executar({QStringLiteral("INSERT INTO TAVRO.CACHE_CADASTRO (CNPJ, UF, XML) VALUES ('12345670000199', 'MT', '<erro>sem status</erro>')")});
    ConsultaCadastroSefaz c;
    QCOMPARE(c.ConsultaCNPJ(1, kCliente, QStringLiteral("MT")), 0);
    QCOMPARE(p.sefaz.servidor().recebidas.size(), 1);
  }
};

QTEST_GUILESS_MAIN(TstConsultaSefaz)
#include "tst_consulta_sefaz.moc"
