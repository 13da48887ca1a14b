// Writing a shipped box: its row, the item's totals and log, the transaction rules.
#include "PlantaConferencia.h"
#include "suporte/TesteComOperador.h"

#include <QtTest>

class TstGravacaoCaixa : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:
  void umaCaixa() {
    PlantaConferencia p;
    p.romaneio(1, {PlantaEstacao::Pedido{}});
    const QString c = p.caixa(1);
    auto s = abrirSessao(1);
    const Leitura l = ler(*s, c);
    QVERIFY2(l.resultado == Leitura::Resultado::Registrada, qPrintable(operador_.textos().join(u'|') + (l.recusa ? l.recusa->texto : QString())));
    QCOMPARE(p.linhas(), 1);
  }
};

QTEST_GUILESS_MAIN(TstGravacaoCaixa)
#include "tst_gravacao_caixa.moc"
