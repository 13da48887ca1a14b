// The station's message window: its variants, heights, default options and answers.
#include "shipping/U_MensagemExpedicaoNovo.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Acts on the message window once it is on screen.
void quandoAberta(std::function<void(TF_MensagemExpedicaoNovo*)> acao) {
  QTimer::singleShot(30, [acao] {
    auto* w = qobject_cast<TF_MensagemExpedicaoNovo*>(QApplication::activeModalWidget());
    if (!w) return;
    acao(w);
    if (w->isVisible()) w->close();
  });
}

QPushButton* botao(QWidget* painel, const QString& texto) {
  for (auto* b : painel->findChildren<QPushButton*>()) {
    if (b->text() == texto) return b;
  }
  return nullptr;
}

}  // namespace

class TstMensagem : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { ligacoesMensagem() = LigacoesMensagem{}; }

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
    int vista = 0;
    bool detalhesVisivel = !botaoDetalhes;
    quandoAberta([&](TF_MensagemExpedicaoNovo* w) {
      vista = w->height();
      detalhesVisivel = w->pnlDetalhes->isVisible();
      QCOMPARE(w->ID, quint8(1));
      QVERIFY(w->PanelMsg->isVisible());
      QCOMPARE((detalhado ? w->lblMensagem : w->lblLinha)->text(), QStringLiteral("Caixa já expedida!"));
    });
    mensagemExpedicao(QStringLiteral("Caixa já expedida!"), 20, detalhado, botaoDetalhes);
    QCOMPARE(vista, altura);
    QCOMPARE(detalhesVisivel, botaoDetalhes);
  }

  void barras() {
    defineContextoMensagem(QStringLiteral("7891234567895"), QStringLiteral(",0.000"), 1200.5, 300, 1100, 1300);
    ligacoesMensagem().barraProduto = [](const QString& codigo) {
      return QStringList{codigo.left(8), QStringLiteral("101"), QStringLiteral("12,500"), QStringLiteral("10/06/2024")};
    };
    QStringList produto, quantidade;
    quandoAberta([&](TF_MensagemExpedicaoNovo* w) {
      for (QLabel* l : w->BarProduto) produto << l->text();
      for (QLabel* l : w->BarQuantidade) quantidade << l->text();
    });
    mensagemExpedicao(QStringLiteral("Produto bloqueado"), 16, false, false);
    QCOMPARE(produto, (QStringList{" Código : 78912345", " Produto : 101", " Peso : 12,500", " Data : 10/06/2024"}));
    QCOMPARE(quantidade, (QStringList{" Quantia Pedida : 1.200,500", " Quantia Expedida : 300,000", " Quantia Mínima : 1.100,000",
                                      " Quantia Máxima : 1.300,000"}));
  }

  // Each question answers by the option chosen; closed any other way it answers option 0.
  void respostas_data() {
    QTest::addColumn<int>("pergunta");
    QTest::addColumn<QString>("opcao");  // empty: Enter on the focused (default) option
    QTest::addColumn<int>("resposta");
    using P = Operador::Pergunta;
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
    const auto p = static_cast<Operador::Pergunta>(pergunta);
    quandoAberta([&](TF_MensagemExpedicaoNovo* w) {
      if (opcao.isEmpty()) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return);
      } else {
        QPushButton* b = botao(w->painel(p), opcao);
        QVERIFY2(b && b->isVisible(), qPrintable(opcao));
        b->click();
      }
    });
    OperadorEstacao operador;
    QCOMPARE(operador.perguntarEstacao(p), resposta);
  }

  // "Refuse and close" shows only when the sales parameter asks for it.
  void opcaoNaoAceitaEncerra() {
    for (bool exibe : {false, true}) {
      ligacoesMensagem().exibeOpcaoNaoAceitaEncerra = [exibe] { return exibe; };
      bool visivel = !exibe;
      quandoAberta([&](TF_MensagemExpedicaoNovo* w) { visivel = w->btnNaoAceitaEncerra->isVisible(); });
      perguntaPesoForaFaixa();
      QCOMPARE(visivel, exibe);
    }
  }

  // With EXPEDICAO_CAPTURAS set, pictures of the window for a person to look at.
  void captura() {
    const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS");
    if (pasta.isEmpty()) QSKIP("EXPEDICAO_CAPTURAS não definida");
    defineContextoMensagem(QStringLiteral("00012345001789123456789500125032406101"), QStringLiteral(",0.000"), 1200, 312.5, 1100, 1300);
    ligacoesMensagem().barraProduto = [](const QString&) {
      return QStringList{QStringLiteral("00012345"), QStringLiteral("101"), QStringLiteral("12,503"), QStringLiteral("10/06/2024")};
    };
    quandoAberta([&](TF_MensagemExpedicaoNovo* w) { w->grab().save(pasta + QStringLiteral("/mensagem_recusa.png")); });
    mensagemExpedicao(QStringLiteral("Operação não permitida! A caixa 00012345 já foi expedida no romaneio 1002 em 10/06/2024."), 18, true,
                      true);
    quandoAberta([&](TF_MensagemExpedicaoNovo* w) { w->grab().save(pasta + QStringLiteral("/mensagem_peso.png")); });
    perguntaPesoForaFaixa();
  }

  void alertaNoLeitor() {
    int alertas = 0;
    ligacoesMensagem().alertarLeitor = [&] { ++alertas; };
    quandoAberta([](TF_MensagemExpedicaoNovo*) {});
    mensagemExpedicao(QStringLiteral("Atenção"), 12, false, false);
    QCOMPARE(alertas, 1);
  }
};

QTEST_MAIN(TstMensagem)
#include "tst_mensagem.moc"
