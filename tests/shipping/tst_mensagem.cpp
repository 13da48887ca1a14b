// The station's message window: its variants, heights, default options and answers.
#include "shipping/U_MensagemExpedicaoNovo.h"
#include "suporte/PlantaTeste.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Acts on the message window once it is on screen.
void quandoAberta(std::function<void(TF_MensagemExpedicaoNovo*)> acao) {
  // The 30 ms single-shot timer fires after the caller's next call has opened the window modally
  // and entered its event loop, so quandoAberta must be called before that call, never after it.
  QTimer::singleShot(30, [acao] {
    // The cast gives null when no modal widget is active or another type is modal; the action is
    // then skipped, and the test fails on the values it started with.
    auto* w = qobject_cast<TF_MensagemExpedicaoNovo*>(QApplication::activeModalWidget());
    if (!w) return;
    acao(w);
    // Closing a window the action left open lets the blocking call that opened it return, so the
    // test does not hang.
    if (w->isVisible()) w->close();
  });
}

// Returns the first push button under painel, at any depth, whose text equals texto exactly, or
// null when none matches; callers must check for null.
QPushButton* botao(QWidget* painel, const QString& texto) {
  for (auto* b : painel->findChildren<QPushButton*>()) {
    if (b->text() == texto) return b;
  }
  return nullptr;
}

// The station's company with one box in stock and the layout of its 11-digit labels, and
// a pallet of two boxes.
struct Planta : PlantaTeste {
  // Statements run in order, so the company is set for the session before its rows go in. Pallet 7
  // holds two boxes, of 12.5 and 11 kg, which gives the 23,500 pallet weight in barras; only the
  // first box has a printed date. The barcode layout maps NUMERO_CAIXA from position 1 over 11
  // digits.
  Planta() {
    executar({QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')"),
              QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(1); END;"),
              QStringLiteral("INSERT INTO TAVRO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'CAMARA 1')"),
              QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, 101, 'Picanha')"),
              QStringLiteral("INSERT INTO TAVRO_PCP.PALLET (ID_PALLET, CODIGO_EMPRESA, TIPO, SEQUENCIAL_PRODUTO) VALUES (7, 1, 'N', 1)"),
              QStringLiteral("INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO, "
                             "DATA_IMPRESSA, ID_PALLET) VALUES (1, '00012345001', 1, 1, 12.5, TO_DATE('10/06/2024', 'DD/MM/YYYY'), 7)"),
              QStringLiteral("INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO, "
                             "ID_PALLET) VALUES (2, '00012346001', 1, 1, 11, 7)"),
              QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, CAMPO_CHAVE) VALUES (1, 11)"),
              QStringLiteral("INSERT INTO TAVRO_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, ID_PARAMETRO_CODIGO_BARRAS, "
                             "COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (1, 1, 'NUMERO_CAIXA', 1, 11)")});
  }
};

}  // namespace

// Each case arms quandoAberta before the call that opens the window modally, then checks what the
// action saw once that call has returned.
class TstMensagem : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // One plant serves every case; it is built before the first case and dropped after the last.
  void initTestCase() { planta_ = std::make_unique<Planta>(); }
  void cleanupTestCase() { planta_.reset(); }
  void init() {
    // Resetting the hooks and the message context before each case keeps a hook set by one case,
    // such as leituraPallet, from reaching the next.
    ligacoesMensagem() = LigacoesMensagem{};
    limparContextoMensagem();
  }

  // detalhado picks which label shows the text (lblMensagem or lblLinha) and botaoDetalhes shows
  // pnlDetalhes; a plain single line expects 180 px, and either option expects 250 px.
  void alturaDaMensagem_data() {
    QTest::addColumn<bool>("detalhado");
    QTest::addColumn<bool>("botaoDetalhes");
    QTest::addColumn<int>("altura");
    QTest::newRow("uma linha") << false << false << 180;
    QTest::newRow("uma linha com detalhes") << false << true << 250;
    QTest::newRow("texto quebrado") << true << false << 250;
  }

  void alturaDaMensagem() {
    QFETCH(bool, detalhado);
    QFETCH(bool, botaoDetalhes);
    QFETCH(int, altura);
    // vista starts at 0, which matches no row, so a window that never opens fails the height
    // check.
    int vista = 0;
    // detalhesVisivel starts opposite to the expected value for the same reason.
    bool detalhesVisivel = !botaoDetalhes;
    quandoAberta([&](TF_MensagemExpedicaoNovo* w) {
      vista = w->height();
      detalhesVisivel = w->pnlDetalhes->isVisible();
      QCOMPARE(w->ID, quint8(1));
      QVERIFY(w->PanelMsg->isVisible());
      QCOMPARE((detalhado ? w->lblMensagem : w->lblLinha)->text(), QStringLiteral("Caixa já expedida!"));
    });
    // This call blocks until the timer action has closed the window.
    mensagemExpedicao(QStringLiteral("Caixa já expedida!"), 20, detalhado, botaoDetalhes);
    QCOMPARE(vista, altura);
    QCOMPARE(detalhesVisivel, botaoDetalhes);
  }

  // The product bar describes the code read last (a box in stock, or a pallet while the
  // station reads pallets); the quantity bar the item, in the item's number format.
  void barras_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("pallet");
    QTest::addColumn<QStringList>("produto");
    QTest::newRow("caixa") << "00012345001" << false
                           << QStringList{" Código : 00012345001", " Produto : 101", " Peso : 12,500", " Data : 10/06/2024"};
    // The pallet row expects today's date, taken when the rows are built, while the box row
    // expects the box's printed date.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QTest::newRow("pallet") << "P7" << true << QStringList{" Código : 7", " Produto : 101", " Peso : 23,500", " Data : " + hoje};
  }

  void barras() {
    QFETCH(QString, codigo);
    QFETCH(bool, pallet);
    QFETCH(QStringList, produto);
    // The arguments are the code read last, the number format, and the requested, shipped, minimum
    // and maximum quantities. The format gives three decimals with Brazilian separators: 1200.5
    // prints as "1.200,500" and 300 as "300,000".
    defineContextoMensagem(codigo, QStringLiteral(",0.000"), 1200.5, 300, 1100, 1300);
    // The hook decides whether the code is read as a pallet; "P7" then names pallet 7, shown as "
    // Código : 7".
    ligacoesMensagem().leituraPallet = [pallet] { return pallet; };
    QStringList vistoProduto, vistoQuantidade;
    quandoAberta([&](TF_MensagemExpedicaoNovo* w) {
      for (QLabel* l : w->BarProduto) vistoProduto << l->text();
      for (QLabel* l : w->BarQuantidade) vistoQuantidade << l->text();
    });
    mensagemExpedicao(QStringLiteral("Produto bloqueado"), 16, false, false);
    QCOMPARE(vistoProduto, produto);
    QCOMPARE(vistoQuantidade, (QStringList{" Quantia Pedida : 1.200,500", " Quantia Expedida : 300,000",
                                           " Quantia Mínima : 1.100,000", " Quantia Máxima : 1.300,000"}));
  }

  // Each question answers by the option chosen; closed any other way it answers option 0.
  void respostas_data() {
    QTest::addColumn<int>("pergunta");
    QTest::addColumn<QString>("opcao");  // empty: Enter on the focused (default) option
    QTest::addColumn<int>("resposta");
    using P = Operador::Pergunta;
    // Rows with an empty option test which button is the default: Enter answers 0 for the weight
    // limit, for closing an item, for the product swap and for the maximum load.
    QTest::newRow("máximo: recusa e continua") << int(P::LimiteMaximoPeso) << "" << 0;
    QTest::newRow("máximo: recusa e encerra") << int(P::LimiteMaximoPeso) << "Não aceita o produto e Encerra ?" << 1;
    QTest::newRow("máximo: aceita e encerra") << int(P::LimiteMaximoQuantidade) << "Aceita o produto e Encerra ?" << 2;
    QTest::newRow("mínimo: continua") << int(P::EncerraItem) << "" << 0;
    QTest::newRow("mínimo: encerra") << int(P::EncerraItem) << "Deseja Encerrar ?" << 1;
    QTest::newRow("troca: Enter cancela") << int(P::TrocaProduto) << "" << 0;
    QTest::newRow("troca: substitui") << int(P::TrocaProduto) << "Deseja substituir este produto por outro ?" << 1;
    QTest::newRow("liberação") << int(P::LiberaExpedicao) << "Deseja liberar expedição deste produto ?" << 1;
    QTest::newRow("fora da faixa: aceita") << int(P::PesoForaFaixa) << "Aceita o produto e Continua ?" << 3;
    QTest::newRow("produto diferente") << int(P::ProdutoDiferente) << "Retorna" << 0;
    QTest::newRow("carga máxima: voltar") << int(P::CargaMaxima) << "" << 0;
    QTest::newRow("carga máxima: liberar") << int(P::CargaMaxima) << "Liberar carga" << 3;
    QTest::newRow("importação: relatório") << int(P::ErrosImportacao) << "Exibir relatório de erros ?" << 3;
    QTest::newRow("importação: cancelar") << int(P::ErrosImportacao) << "Cancelar operação ?" << 1;
  }

  void respostas() {
    QFETCH(int, pergunta);
    QFETCH(QString, opcao);
    QFETCH(int, resposta);
    // The data column stores the question as int, so it is cast back to the enum here.
    const auto p = static_cast<Operador::Pergunta>(pergunta);
    quandoAberta([&](TF_MensagemExpedicaoNovo* w) {
      if (opcao.isEmpty()) {
        // When nothing has focus, the key goes to the window itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return);
      } else {
        // The button is looked up by its text inside the panel for this question; QVERIFY2 reports
        // the option text when the button is missing or hidden.
        QPushButton* b = botao(w->painel(p), opcao);
        QVERIFY2(b && b->isVisible(), qPrintable(opcao));
        b->click();
      }
    });
    // perguntarEstacao blocks on the window and returns the code of the answer, which is compared
    // with the row's value.
    OperadorEstacao operador;
    QCOMPARE(operador.perguntarEstacao(p), resposta);
  }

  // "Refuse and close" shows only when the sales parameter asks for it.
  void opcaoNaoAceitaEncerra() {
    // Both settings are tried, false first; visivel starts opposite to the expected value so a
    // window that never opens fails.
    for (bool exibe : {false, true}) {
      ligacoesMensagem().exibeOpcaoNaoAceitaEncerra = [exibe] { return exibe; };
      bool visivel = !exibe;
      quandoAberta([&](TF_MensagemExpedicaoNovo* w) { visivel = w->btnNaoAceitaEncerra->isVisible(); });
      // This opens the out-of-range weight question, the one whose accept option answers 3 in
      // respostas.
      perguntaPesoForaFaixa();
      QCOMPARE(visivel, exibe);
    }
  }

  // With EXPEDICAO_CAPTURAS set, pictures of the window for a person to look at.
  void captura() {
    const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS");
    // Without the variable the case is skipped; with it, two PNGs are written into that folder.
    if (pasta.isEmpty()) QSKIP("EXPEDICAO_CAPTURAS não definida");
    defineContextoMensagem(QStringLiteral("00012345001"), QStringLiteral(",0.000"), 1200, 312.5, 1100, 1300);
    quandoAberta([&](TF_MensagemExpedicaoNovo* w) { w->grab().save(pasta + QStringLiteral("/mensagem_recusa.png")); });
    mensagemExpedicao(QStringLiteral("Operação não permitida! A caixa 00012345 já foi expedida no romaneio 1002 em 10/06/2024."), 18, true,
                      true);
    // Each quandoAberta pairs only with the call that follows it, so the second capture is armed
    // before the second window opens.
    quandoAberta([&](TF_MensagemExpedicaoNovo* w) { w->grab().save(pasta + QStringLiteral("/mensagem_peso.png")); });
    perguntaPesoForaFaixa();
  }

  void alertaNoLeitor() {
    int alertas = 0;
    // Counts calls to the reader-alert hook; one message must alert exactly once.
    ligacoesMensagem().alertarLeitor = [&] { ++alertas; };
    // The empty action only lets the timer close the window.
    quandoAberta([](TF_MensagemExpedicaoNovo*) {});
    mensagemExpedicao(QStringLiteral("Atenção"), 12, false, false);
    QCOMPARE(alertas, 1);
  }

 private:
  std::unique_ptr<Planta> planta_;
};

QTEST_MAIN(TstMensagem)
#include "tst_mensagem.moc"
