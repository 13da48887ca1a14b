// "Consulta Cadastro" used on its own: the registry's answer, then the CEP it gave looked up
// at the postal-code service: both addresses offered and the chosen one kept, a CEP the
// service does not know (3), a postal service that does not answer (9), and a registry
// that does not answer (a new query offered).
#include "PlantaSefaz.h"
#include "integrations/U_CEP.h"
#include "integrations/U_SEFAZ.h"
#include "simuladores/SimuladorCep.h"
#include "suporte/TesteComOperador.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QScopeGuard>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

namespace {

const QString kCliente = QStringLiteral("12.345.670/0001-99");
const QString kCliente14 = QStringLiteral("12345670000199");

class PlantaCadastro : public PlantaSefaz {
 public:
  PlantaCadastro() {
    const bool escuta = cep.escutar(0);
    Q_ASSERT(escuta);
    cep.atrasoMs = 5000;
    configuracao::gravar(QStringLiteral("cep/endereco"), cep.servidor().url());
    SimuladorSefaz::Cadastro c{QStringLiteral("131234567"), QStringLiteral("1"), QStringLiteral("AÇOUGUE <b>SÃO JOÃO</b>"),
                               QStringLiteral("SÃO JOÃO"), QStringLiteral("R. DAS FLORES"), QString(), QStringLiteral("15"),
                               QStringLiteral("B. ESPERANÇA"), QStringLiteral("CUIABÁ"), QStringLiteral("5103403"),
                               QStringLiteral("78068360")};
    sefaz.definir(kCliente14, {QStringLiteral("111"), QStringLiteral("Consulta cadastro com uma ocorrência"), {c}});
  }
  SimuladorCep cep;
};

}  // namespace

class TstJanelaSefaz : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:
  // Opened for a CNPJ: the state chosen, "Prosseguir", both addresses offered; the postal
  // service's chosen and confirmed replaces the registry's, number cleared.
  void ambosEnderecos() {
    PlantaCadastro p;
    TF_SEFAZ janela;
    janela.CodigoEmpresa = 1;
    janela.Documento = kCliente;
    QTimer::singleShot(0, this, [&] {
      const auto fecha = qScopeGuard([&] { if (janela.isVisible()) janela.reject(); });  // a failed check ends the dialog
      janela.cbUF->setCurrentText(QStringLiteral("MT"));
      janela.B_ProsseguirClick();
      QVERIFY(janela.pnlEndereco->isVisible());
      QVERIFY(janela.rbEnderecoCep->isVisible());
      QVERIFY(janela.rbEnderecoSefaz->text().contains(QStringLiteral("R. DAS FLORES, 15")));
      QVERIFY(janela.rbEnderecoCep->text().contains(QStringLiteral("RUA DAS FLORES")));
      QVERIFY(janela.rbEnderecoCep->text().contains(QStringLiteral("78068-360")));
      // With EXPEDICAO_CAPTURAS set, a picture of the window for a person to look at.
      const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS");
      if (!pasta.isEmpty() && QTest::qWaitForWindowExposed(&janela)) janela.grab().save(pasta + QStringLiteral("/consulta_cadastro.png"));
      janela.rbEnderecoCep->setChecked(true);
      janela.B_Confirmar->click();
    });
    QCOMPARE(janela.exec(), int(QDialog::Accepted));
    QCOMPARE(janela.Resultado, 0);
    QCOMPARE(janela.XMLCadastro.Endereco, QStringLiteral("RUA DAS FLORES"));
    QCOMPARE(janela.XMLCadastro.Bairro, QStringLiteral("BOA ESPERANÇA"));
    QCOMPARE(janela.XMLCadastro.Numero, QString());
    QCOMPARE(janela.XMLCadastro.CEP, QStringLiteral("78068-360"));
    QCOMPARE(janela.XMLCadastro.Nome, QStringLiteral("AÇOUGUE <b>SÃO JOÃO</b>"));
    QVERIFY(operador_.mostradas.isEmpty());
  }

  // Opened for a CNPJ by ConsultaNovoCNPJ: the document shown read-only, the result given back.
  void consultaNovoCnpj() {
    PlantaCadastro p;
    QTimer::singleShot(0, this, [&] {
      TF_SEFAZ* aberta = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* j = qobject_cast<TF_SEFAZ*>(w); j && j->isVisible()) aberta = j;
      }
      QVERIFY(aberta);
      const auto fecha = qScopeGuard([&] { if (aberta->isVisible()) aberta->reject(); });
      QCOMPARE(aberta->windowTitle(), QStringLiteral("Consulta Cadastro"));
      QCOMPARE(aberta->edtDocumento->text(), kCliente);
      QVERIFY(aberta->edtDocumento->isReadOnly());
      aberta->cbUF->setCurrentText(QStringLiteral("MT"));
      aberta->B_Prosseguir->click();
      aberta->B_Confirmar->click();
    });
    QCOMPARE(TF_SEFAZ::ConsultaNovoCNPJ(1, kCliente), 0);
  }

  // What the postal service's answer makes of the result, and what the operator is told.
  void cepSemEndereco_data() {
    QTest::addColumn<QString>("responder");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<bool>("painel");
    QTest::newRow("CEP desconhecido") << "vazio" << 3 << QStringList{QStringLiteral("CEP não encontrado!")} << true;
    QTest::newRow("serviço falhou") << "falha" << 9
                                    << QStringList{QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                                                                  "Internet e tente consultar novamente."),
                                                   QStringLiteral("Deseja efetuar nova consulta?")}
                                    << false;
  }

  void cepSemEndereco() {
    QFETCH(QString, responder);
    QFETCH(int, resultado);
    QFETCH(QStringList, mensagens);
    QFETCH(bool, painel);
    PlantaCadastro p;
    p.cep.setResposta(responder);
    operador_.respostas = {Operador::Sim};
    TF_SEFAZ janela;
    janela.CodigoEmpresa = 1;
    janela.Documento = kCliente;
    janela.show();
    janela.cbUF->setCurrentText(QStringLiteral("MT"));
    janela.B_ProsseguirClick();
    QCOMPARE(janela.Resultado, resultado);
    QCOMPARE(operador_.textos(), mensagens);
    QCOMPARE(janela.pnlEndereco->isVisible(), painel);
    QVERIFY(janela.isVisible());  // a new query was asked for: the window stays
  }

  // The registry does not answer: a new query is offered; No closes the window.
  void semResposta() {
    PlantaCadastro p;
    p.sefaz.setResposta(QStringLiteral("erro500"));
    operador_.respostas = {Operador::Nao};
    TF_SEFAZ janela;
    janela.CodigoEmpresa = 1;
    janela.Documento = kCliente;
    janela.show();
    janela.B_ProsseguirClick();
    QCOMPARE(janela.Resultado, 9);
    QCOMPARE(operador_.textos(), QStringList{QStringLiteral("Deseja efetuar nova consulta?")});
    QCOMPARE(janela.result(), int(QDialog::Rejected));
    QVERIFY(!janela.isVisible());
    QVERIFY(p.cep.servidor().recebidas.isEmpty());
  }
};

QTEST_MAIN(TstJanelaSefaz)
#include "tst_janela_sefaz.moc"
