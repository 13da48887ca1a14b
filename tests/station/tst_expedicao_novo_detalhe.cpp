// The loading station's window over a test plant: the colours of its grids, its keys
// for operators with and without the manual-code permission, the code field fed by a
// keyboard scanner, the banner and the counter, the totals and the physical stock
// inquiry it opens.
#include "suporte/PlantaEstacao.h"
#include "suporte/TesteComOperador.h"
#include "SessaoTeste.h"
#include "forms/Grade.h"
#include "host/U_TAVRO.h"
#include "station/ProcessamentoLeitura.h"
#include "station/janelas/PainelTotaisEstacao.h"
#include "station/janelas/U_ConsultaEstoqueFisico.h"
#include "station/janelas/U_ExpedicaoNovoDetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {

using Pedido = PlantaEstacao::Pedido;
using ItemPedido = PlantaEstacao::ItemPedido;

std::unique_ptr<TF_ExpedicaoNovoDetalhe> abrirJanela(qint64 romaneio) {
  auto w = std::make_unique<TF_ExpedicaoNovoDetalhe>(AberturaEstacao(romaneio, 1).contexto(ContextoEstacao::Misto));
  w->show();
  if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
  return w;
}

// The colours a grid gives the row whose field holds the value.
QVariant corDaLinha(Grade* g, const QString& campo, const QString& valor, int papel = Qt::ForegroundRole) {
  db::Query& q = *g->query();
  const int k = q.fieldByName(campo).index();
  for (int linha = 0; linha < q.recordCount(); ++linha) {
    if (q.valor(linha, k).toString() == valor) return g->modelo()->data(g->modelo()->index(linha, 0), papel);
  }
  return QStringLiteral("sem linha");
}

void operadorManual(PlantaEstacao& p, int permite) {
  p.executar({QStringLiteral("INSERT INTO TAVRO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CODBAR_MANUAL_EXPEDICAO) "
                             "VALUES (1, 'Operador', USER, %1)")
                  .arg(permite)});
}

}  // namespace

class TstExpedicaoNovoDetalhe : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:
  // Each row's colour tells its state: pending black, under way blue, done green,
  // released maroon, a restricted client's red whatever the progress, composed items on
  // the info background, and a shipped and released order in the grid's own colour.
  void cores() {
    PlantaEstacao p;
    p.executar({"INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ROMANEIO_COMPOSICAO) "
                "VALUES (10, 500, 'Capote', 1)",
                "INSERT INTO TAVRO_VEN.PRODUTO_COMPOSICAO (ID_PRODUTO_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_COMPONENTE, "
                "CODIGO_ALMOXARIFADO, QUANTIDADE_COMPOSICAO) VALUES (1, 10, 2, 1, 1)"});
    p.romaneio(1, {Pedido{.itens = {ItemPedido{.produto = 1}, ItemPedido{.produto = 3}, ItemPedido{.produto = 2, .expedido = 1},
                                    ItemPedido{.produto = 10}}},
                   Pedido{.itens = {ItemPedido{.produto = 1}, ItemPedido{.produto = 2, .expedido = 1}},
                          .ajuste = QStringLiteral("SITUACAO_SEFAZ_EXPEDICAO = 'B'")},
                   Pedido{.itens = {ItemPedido{.produto = 1, .expedido = 1}}, .ajuste = QStringLiteral("EXPEDIDO = 1")}});
    p.caixaExpedida(2, 10, 0, 3);
    p.caixaExpedida(7, 10);
    auto w = abrirJanela(1);
    QVERIFY(w);
    // Released after the opening (the opening clears earlier releases).
    p.executar({"INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOG (ID_ITEM_PEDIDO_LOG, SEQUENCIAL_ITEM_PEDIDO, LIBERACAO) VALUES (1, 3, 1)",
                "INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOG (ID_ITEM_PEDIDO_LOG, SEQUENCIAL_ITEM_PEDIDO, LIBERACAO) VALUES (2, 7, 1)"});
    w->sessao().dados().reabrirPedidos(1);
    w->sessao().recarregaItens();

    const QString produto = QStringLiteral("CODIGO_PRODUTO");
    QCOMPARE(corDaLinha(w->DBGrid1, produto, "101").value<QColor>(), QColor(Qt::black));
    QCOMPARE(corDaLinha(w->DBGrid1, produto, "303").value<QColor>(), QColor(Qt::blue));
    QCOMPARE(corDaLinha(w->DBGrid1, produto, "202").value<QColor>(), QColor(128, 0, 0));
    QCOMPARE(corDaLinha(w->DBGrid1, produto, "500", Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 225));
    QVERIFY(!corDaLinha(w->DBGrid1, produto, "101", Qt::BackgroundRole).isValid());

    const QString pedido = QStringLiteral("NUMERO_PEDIDO");
    QCOMPARE(corDaLinha(w->DBGrid2, pedido, "1001").value<QColor>(), QColor(Qt::blue));
    QCOMPARE(corDaLinha(w->DBGrid2, pedido, "1002").value<QColor>(), QColor(Qt::red));
    QVERIFY(!corDaLinha(w->DBGrid2, pedido, "1003").isValid());

    // Every item of the restricted client's order is red, the closed one too.
    QVERIFY(w->sessao().irParaPedido(1002));
    QCOMPARE(corDaLinha(w->DBGrid1, produto, "101").value<QColor>(), QColor(Qt::red));
    QCOMPARE(corDaLinha(w->DBGrid1, produto, "202").value<QColor>(), QColor(Qt::red));
    // A closed item that nobody released is green.
    p.executar({"DELETE FROM TAVRO_VEN.ITEM_PEDIDO_LOG"});
    QVERIFY(w->sessao().irParaPedido(1001));
    QCOMPARE(corDaLinha(w->DBGrid1, produto, "202").value<QColor>(), QColor(0, 128, 0));
  }

  // Ctrl+Shift+E, Ctrl+V and Ctrl+C for operators with and without the permission to
  // type codes.
  void teclas_data() {
    QTest::addColumn<int>("permite");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("lido");
    const QString semPermissao = QStringLiteral("Atenção! Usuário sem permissão para Expedição Manual!!");
    const int manual = int(Qt::Key_E) | int(Qt::ControlModifier) | int(Qt::ShiftModifier);
    QTest::newRow("manual sem permissão") << 0 << manual << "ABC" << semPermissao << "";
    QTest::newRow("manual vazio") << 1 << manual << "  " << "Código de Barras não informado. Processo cancelado !" << "";
    QTest::newRow("manual") << 1 << manual << " abc123 " << "" << "ABC123";
    QTest::newRow("colar sem permissão") << 0 << (int(Qt::Key_V) | int(Qt::ControlModifier)) << "" << semPermissao << "";
    QTest::newRow("copiar sem permissão") << 0 << (int(Qt::Key_C) | int(Qt::ControlModifier)) << "" << "" << "";
    QTest::newRow("colar com permissão") << 1 << (int(Qt::Key_V) | int(Qt::ControlModifier)) << "" << "" << "";
  }

  void teclas() {
    QFETCH(int, permite);
    QFETCH(int, tecla);
    QFETCH(QString, resposta);
    QFETCH(QString, mensagem);
    QFETCH(QString, lido);
    PlantaEstacao p;
    operadorManual(p, permite);
    p.romaneio(1, {Pedido{}});
    auto w = abrirJanela(1);
    QVERIFY(w);
    QSignalSpy leituras(&w->sessao().leituras(), &ProcessamentoLeitura::leituraConcluida);
    int perguntas = 0;
    w->pedirCodigoManual = [&]() -> std::optional<QString> {
      ++perguntas;
      return resposta;
    };
    QApplication::clipboard()->setText(QStringLiteral("COLADO"));
    w->EditCodBarra->setFocus();
    const int modificadores = int(Qt::KeyboardModifierMask);
    QTest::keyClick(w->EditCodBarra, Qt::Key(tecla & ~modificadores), Qt::KeyboardModifiers(tecla & modificadores));

    // A code given goes on to the read, whose own messages are not this test's.
    if (lido.isEmpty()) QCOMPARE(operador_.textos().isEmpty() ? QString() : operador_.textos().last(), mensagem);
    const bool manual = (tecla & ~modificadores) == int(Qt::Key_E);
    QCOMPARE(perguntas, manual && permite ? 1 : 0);
    if (lido.isEmpty()) {
      QCOMPARE(leituras.count(), 0);
    } else {
      QCOMPARE(leituras.count(), 1);
      const Leitura l = leituras.first().first().value<Leitura>();
      QCOMPARE(l.codigo, lido);
      QCOMPARE(l.origem, Leitura::Origem::Manual);
    }
    // Without the permission nothing reaches or leaves the field through the clipboard.
    if (!permite && !manual) {
      QVERIFY(QApplication::clipboard()->text().isEmpty());
      QVERIFY(w->EditCodBarra->text().isEmpty());
    }
  }

  // A keyboard scanner types the code and Enter: one read of the trimmed, upper-cased
  // code, the field emptied and ready for the next.
  void leitorTeclado() {
    PlantaEstacao p;
    p.layoutsDaMatriz();
    p.romaneio(1, {Pedido{}});
    auto w = abrirJanela(1);
    QVERIFY(w);
    QSignalSpy leituras(&w->sessao().leituras(), &ProcessamentoLeitura::leituraConcluida);
    w->EditCodBarra->setFocus();
    QTest::keyClicks(w->EditCodBarra, QStringLiteral(" abc123 "));
    QTest::keyClick(w->EditCodBarra, Qt::Key_Return);
    QCOMPARE(leituras.count(), 1);
    QCOMPARE(leituras.first().first().value<Leitura>().codigo, QStringLiteral("ABC123"));
    QCOMPARE(leituras.first().first().value<Leitura>().origem, Leitura::Origem::Campo);
    QVERIFY(w->EditCodBarra->text().isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->EditCodBarra));
  }

  // F2 gives bone-in carcass cuts of a weighing plant a production date, the server's to
  // start with; a second F2 takes it away. Other products ignore the key.
  void dataProducao_data() {
    QTest::addColumn<QString>("classificacao");
    QTest::addColumn<bool>("permite");
    QTest::newRow("CCO") << "CCO" << true;
    QTest::newRow("outra") << "CSO" << false;
  }

  void dataProducao() {
    QFETCH(QString, classificacao);
    QFETCH(bool, permite);
    PlantaEstacao p;
    p.parametrosVenda(QStringLiteral("SOLICITA_DATA_ABATE = 1, TIPO_EXPEDICAO = 'B'"));
    p.executar({QStringLiteral("UPDATE TAVRO_VEN.PRODUTO SET TIPO_CLASSIFICACAO = '%1'").arg(classificacao)});
    p.romaneio(1, {Pedido{}});
    auto w = abrirJanela(1);
    QVERIFY(w);
    w->EditCodBarra->setFocus();
    QTest::keyClick(w->EditCodBarra, Qt::Key_F2);
    QCOMPARE(w->edtDataProducao->isEnabled(), permite);
    const QDate hoje = tavro::DataHoraServidor().date();
    QCOMPARE(w->sessao().estado().dataProducaoInformada, permite ? hoje : QDate());
    if (!permite) return;
    QCOMPARE(w->edtDataProducao->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QVERIFY(!w->edtDataProducao->isEnabled());
    QVERIFY(!w->sessao().estado().dataProducaoInformada.isValid());
  }

  // An accepted box: the counter in six digits and the banner, which its timer takes
  // down, as does the next code typed; the counter button zeroes it.
  void bannerEContador() {
    PlantaEstacao p;
    p.romaneio(1, {Pedido{}});
    auto w = abrirJanela(1);
    QVERIFY(w);
    QCOMPARE(w->txtContador->text(), QStringLiteral("000000"));
    w->sessao().caixaExpedida();
    w->sessao().caixaExpedida();
    QCOMPARE(w->txtContador->text(), QStringLiteral("000002"));
    QVERIFY(w->pnlEtiquetaExpedida->isVisible());
    QVERIFY(w->TimerEtiquetaLida.isActive());
    QCOMPARE(w->TimerEtiquetaLida.interval(), 3000);
    w->TimerEtiquetaLida.start(10);
    QTRY_VERIFY(!w->pnlEtiquetaExpedida->isVisible());
    w->sessao().caixaExpedida();
    QVERIFY(w->pnlEtiquetaExpedida->isVisible());
    QTest::keyClicks(w->EditCodBarra, QStringLiteral("0"));
    QVERIFY(!w->pnlEtiquetaExpedida->isVisible());
    w->btnContador->click();
    QCOMPARE(w->txtContador->text(), QStringLiteral("000000"));
  }

  // The totals as the plant shows them; the truck group only with the capacity check.
  void totais() {
    PlantaEstacao p;
    p.romaneio(1, {Pedido{.itens = {ItemPedido{.produto = 1, .quantidade = 1500}}}, Pedido{}});
    p.caixaExpedida(1, 1234.5, 1);
    p.caixaExpedida(2, 20);
    auto w = abrirJanela(1);
    QVERIFY(w);
    QCOMPARE(w->totais->lblRomaneioLiquido->text(), QStringLiteral("1.254,500"));
    QCOMPARE(w->totais->lblPedidoPeso->text(), QStringLiteral("1.500,000"));
    QVERIFY(!w->totais->gbVeiculo->isVisible());
    QCOMPARE(w->totais->gbRomaneio->width(), 350);
  }

  // The physical stock inquiry needs a product; with one it lists the stock by place
  // and sums it.
  void estoqueFisico() {
    PlantaEstacao p;
    p.parametrosVenda(QStringLiteral("ALMOXARIFADO_PADRAO = 1"));
    p.romaneio(1, {Pedido{.itens = {}}});
    auto vazia = abrirJanela(1);
    QVERIFY(vazia);
    vazia->B_EstoqueFisico->click();
    QCOMPARE(operador_.textos().last(), QStringLiteral("Atenção! É necessário selecionar um produto para efetuar a consulta!"));

    p.executar({"INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO, "
                "DATA_PRODUCAO) VALUES (1, '1', 1, 1, 20.5, SYSDATE - 2)",
                "INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO, "
                "DATA_PRODUCAO) VALUES (2, '2', 1, 1, 1000, SYSDATE - 2)",
                "INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO, "
                "DATA_PRODUCAO, EXPEDIDO) VALUES (3, '3', 1, 1, 7, SYSDATE - 2, 1)",
                "INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO, "
                "DATA_PRODUCAO) VALUES (4, '4', 1, 2, 7, SYSDATE - 2)"});
    TF_ConsultaEstoqueFisico consulta(tavro::DataHoraServidor(), 1, 1);
    consulta.abrir();
    QCOMPARE(consulta.Q_Consulta->recordCount(), 1);
    QCOMPARE(consulta.Q_Consulta->fieldByName(QStringLiteral("DESCRICAO_CAMARA")).asString(), QStringLiteral("NENHUMA"));
    QCOMPARE(consulta.lblTotalCaixas->text(), QStringLiteral("2"));
    QCOMPARE(consulta.lblTotalPeso->text(), QStringLiteral("1.020,500"));
  }
};

QTEST_MAIN(TstExpedicaoNovoDetalhe)
#include "tst_expedicao_novo_detalhe.moc"
