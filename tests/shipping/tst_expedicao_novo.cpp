// The manifest list window on a small plant: what it shows, its filters, the state of its
// actions, and the checks before the loading station opens.
#include "PlantaExpedicao.h"
#include "base/Abort.h"
#include "base/Operador.h"
#include "db/Query.h"
#include "forms/Grade.h"
#include "host/U_TAVRO.h"
#include "shipping/U_ExpedicaoNovo.h"
#include "station/ContextoEstacao.h"
#include "shipping/U_ExpedicaoNovoRelatorio.h"
#include "suporte/JanelasTeste.h"
#include "suporte/TesteComOperador.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// Manifests dated today: 7 pending, 6 in process and mixed (LOCAL_EXPEDICAO 'M'), 5
// concluded; 4 from a month ago.
class Lista : public PlantaExpedicao {
 public:
  // Orders come from the default Pedido (situation "A", open item); only 7 carries EXPEDIDO = 1 on
  // the manifest row, and 6 has its box read.
  Lista() {
    romaneio(7, {{}}, false, false, QStringLiteral("EXPEDIDO = 1"), hoje());
    romaneio(6, {{QStringLiteral("A"), 0}}, true, false, QStringLiteral("LOCAL_EXPEDICAO = 'M'"), hoje());
    // The single item is shipped, the case the tests count as concluded.
    romaneio(5, {{QStringLiteral("A"), 1}}, false, false, {}, hoje());
    // Thirty days back lies outside the 15-day window the screen opens with, so 4 appears only
    // once filtros moves the start 40 days back.
    romaneio(4, {{}}, false, false, {}, hoje(-30));
    // Sets company 1 on the session; aoMostrar then expects empresa() to be 1.
    database().execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:e); END;"), {{QStringLiteral("e"), 1}});
  }
  void configurar(const QString& atribuicoes) { executar({QStringLiteral("UPDATE TAVRO.CONFIG_TAVRO SET ") + atribuicoes}); }
  // A scale row keyed by this workstation's name, carrying the printer port that
  // configuracaoMudaAsAcoes expects in porta_impressora.
  void balancaDaEstacao() {
    executar({QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, "
                             "PORTA_IMPRESSORA_1) VALUES (1, 1, '%1', '/tmp/etiquetas.zpl')")
                  .arg(tavro::NomeEstacao())});
  }
};

// Manifest numbers in query order; an inactive query, as after a rejected filter, gives an empty
// list.
QStringList romaneios(TF_ExpedicaoNovo& w) {
  QStringList r;
  db::Query& q = *w.Q_Romaneio;
  if (!q.active()) return r;
  for (int k = 0; k < q.recordCount(); ++k) r << q.valor(k, q.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).index()).toString();
  return r;
}

}  // namespace

class TstExpedicaoNovo : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    TesteComOperador::init();
    // abrirEstacao() is a shared, assignable hook; clearing it before each test keeps one test's
    // counting lambda from reaching the next.
    TF_ExpedicaoNovo::abrirEstacao() = nullptr;
  }

  void aoMostrar() {
    Lista p;
    p.configurar(QStringLiteral("UTILIZA_VALIDACAO_CARGA_EXPED = 0, FORMA_FATURAMENTO = 'P', VERSAO_CONTROLE_ESTOQUE = 1"));
    TF_ExpedicaoNovo w;
    QVERIFY(janelas_teste::mostrar(w));
    QCOMPARE(w.empresa(), 1);
    // The start date defaults to 15 days before today and the end date to today.
    QCOMPARE(w.AdrockDateTimeEdit1->text(), QDate::currentDate().addDays(-15).toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(w.AdrockDateTimeEdit2->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(romaneios(w), (QStringList{"7", "6"}));  // pending and in process, newest first
    QVERIFY(w.B_LiberarCarga->isHidden());
    QVERIFY(w.b_fechamento->isHidden());
    QVERIFY(!w.rdgEspecieEmbarque->isHidden());
    QVERIFY(!w.BalancaParametrizada);
  }

  void configuracaoMudaAsAcoes() {
    Lista p;
    p.configurar(QStringLiteral("UTILIZA_VALIDACAO_CARGA_EXPED = 1, FORMA_FATURAMENTO = 'R', VERSAO_CONTROLE_ESTOQUE = 2"));
    p.balancaDaEstacao();
    TF_ExpedicaoNovo w;
    // Species 2 is asked for, yet with the group hidden under this configuration the window
    // reports 0.
    w.setEspecieEmbarque(2);
    QVERIFY(janelas_teste::mostrar(w));
    QVERIFY(!w.B_LiberarCarga->isHidden());
    QVERIFY(!w.b_fechamento->isHidden());
    QVERIFY(w.rdgEspecieEmbarque->isHidden());
    QCOMPARE(w.especieEmbarque(), 0);
    QVERIFY(w.BalancaParametrizada);
    QCOMPARE(w.porta_impressora, QStringLiteral("/tmp/etiquetas.zpl"));
  }

  void filtros() {
    Lista p;
    TF_ExpedicaoNovo w;
    QVERIFY(janelas_teste::mostrar(w));
    // Each click reruns the list; pending and in process start checked, so adding concluded gives
    // all three of today's manifests.
    w.cbConcluido->click();
    QCOMPARE(romaneios(w), (QStringList{"7", "6", "5"}));
    w.cbPendente->click();
    w.cbProcesso->click();
    QCOMPARE(romaneios(w), (QStringList{"5"}));
    // With no box checked, the query is closed and the operator is told to pick one.
    w.cbConcluido->click();
    QVERIFY(!w.Q_Romaneio->active());
    QCOMPARE(operador_.textos().last(), QStringLiteral("Selecione uma opção (Pendente,Em Processo,Concluído)!"));
    w.cbPendente->click();
    // A start of tomorrow is after an end of today: rejected, and the list is closed.
    w.AdrockDateTimeEdit1->setText(QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
    w.AtualizaRomaneio();
    QCOMPARE(operador_.textos().last(), QStringLiteral("Data inicial não pode ser maior que a final !"));
    QVERIFY(!w.Q_Romaneio->active());
    // Only pending is checked again; 40 days back takes in manifest 4.
    w.AdrockDateTimeEdit1->setText(QDate::currentDate().addDays(-40).toString(QStringLiteral("dd/MM/yyyy")));
    w.AtualizaRomaneio();
    QCOMPARE(romaneios(w), (QStringList{"7", "4"}));
    // Both dates cleared: the message, and the list stays as it was.
    w.AdrockDateTimeEdit1->clear();
    w.AdrockDateTimeEdit2->clear();
    w.AtualizaRomaneio();
    QCOMPARE(operador_.textos().last(), QStringLiteral("Data Inicial e Data Final não podem ser nulas !"));
    QCOMPARE(romaneios(w), (QStringList{"7", "4"}));
  }

  // The list opens on its first row, current and highlighted; a refresh that keeps the
  // manifest keeps it, one that loses it goes back to the first row.
  void linhaAtual() {
    Lista p;
    TF_ExpedicaoNovo w;
    w.cbConcluido->setChecked(true);
    QVERIFY(janelas_teste::mostrar(w));
    // Returns the current row only if it is also selected, and -1 otherwise, so one check covers
    // both.
    auto linhaDaGrade = [&] {
      const int linha = w.DBGrid1->currentIndex().row();
      return w.DBGrid1->selectionModel()->isRowSelected(linha) ? linha : -1;
    };
    QCOMPARE(linhaDaGrade(), 0);
    QCOMPARE(w.romaneioAtual(), 7);
    w.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 6);
    QCOMPARE(linhaDaGrade(), 1);
    // A refresh with manifest 6 still listed keeps row 1 current.
    w.atualizaMantendoPosicao();
    QCOMPARE(linhaDaGrade(), 1);
    QCOMPARE(w.romaneioAtual(), 6);
    w.cbProcesso->click();  // 6 is in process: it leaves the list
    QCOMPARE(romaneios(w), (QStringList{"7", "5"}));
    QCOMPARE(linhaDaGrade(), 0);
    QCOMPARE(w.romaneioAtual(), 7);
  }

  void estadoDasAcoesPorRomaneio() {
    Lista p;
    TF_ExpedicaoNovo w;
    QVERIFY(janelas_teste::mostrar(w));
    w.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 6);  // mixed
    QVERIFY(!w.B_EncerrarRomaneio->isEnabled());
    // The mixed manifest 6 disables both the close action and the closing button.
    QVERIFY(!w.b_fechamento->isEnabled());
    w.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 7);
    QVERIFY(w.B_EncerrarRomaneio->isEnabled());
    QCOMPARE(w.B_EncerrarRomaneio->text(), QStringLiteral("Encerrar &Romaneio"));
  }

  // Before the station opens: released manifest, a scale for the workstation, then the
  // first opening starts the shipping log.
  void antesDeAbrirAEstacao() {
    Lista p;
    TF_ExpedicaoNovo w;
    QVERIFY(janelas_teste::mostrar(w));
    int aberturas = 0;
    // The hook counts openings in place of a real station.
    TF_ExpedicaoNovo::abrirEstacao() = [&](const ContextoEstacao&, QWidget*) { ++aberturas; };
    w.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 6);
    // Manifest 6 fails the release check; the message is shown before Abort is thrown.
    QVERIFY_THROWS_EXCEPTION(Abort, w.b_contarClick());
    QVERIFY(operador_.textos().last().startsWith(QStringLiteral("Este Romaneio não está liberado para começar a Expedir!")));
    w.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 7);
    // Manifest 7 passes that check, but no scale exists yet for this workstation.
    QVERIFY_THROWS_EXCEPTION(Abort, w.b_contarClick());
    QCOMPARE(operador_.textos().last(), QStringLiteral("A balança não está parametrizada para a estação \"") + tavro::NomeEstacao() +
                                            QStringLiteral("\".\rAcesse o programa \"Parâmetros de Produção\" e cadastre a balança "
                                                           "dessa estação para continuar."));
    QCOMPARE(aberturas, 0);
    p.balancaDaEstacao();
    // The scale is added with the window already shown; the list is refreshed and 7 located again
    // before counting.
    w.AtualizaRomaneio();
    w.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 7);
    w.b_contarClick();
    // Two openings reach the hook twice, but ROMANEIO_LOG gets only one row.
    w.b_contarClick();
    QCOMPARE(aberturas, 2);
    QCOMPARE(p.conexao()->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.ROMANEIO_LOG WHERE SEQUENCIAL_ROMANEIO = 7")).toInt(), 1);
    QCOMPARE(w.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asInteger(), 7);  // the list kept its place
  }

  void relatorioPedeSelecao() {
    Lista p;
    TF_ExpedicaoNovo w;
    w.cbConcluido->setChecked(true);
    QVERIFY(janelas_teste::mostrar(w));
    w.DBGrid1->clearSelection();
    // With nothing selected, the report is refused with an Abort.
    QVERIFY_THROWS_EXCEPTION(Abort, w.b_imprimirClick());
    QCOMPARE(operador_.textos().last(), QStringLiteral("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !"));
    auto* selecao = w.DBGrid1->selectionModel();
    // Rows 2 and 0 (manifests 5 and 7) are selected with 5 first, yet the clause reads "7,5".
    selecao->select(w.DBGrid1->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selecao->select(w.DBGrid1->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QString pedidos;
    // The report opens modally; the handler copies its clause and closes it so b_imprimirClick can
    // return.
    janelas_teste::quandoModal<TF_ExpedicaoNovoRelatorio>([&](TF_ExpedicaoNovoRelatorio* r) {
      pedidos = r->clausula_in;
      r->close();
    });
    w.b_imprimirClick();
    QCOMPARE(w.clausula_in, QStringLiteral("7,5"));
    QCOMPARE(pedidos, QStringLiteral("7,5"));
  }
};

EXPEDICAO_TEST_MAIN(TstExpedicaoNovo)
#include "tst_expedicao_novo.moc"
