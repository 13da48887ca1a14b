// The station's serial scanner: codes arrive trimmed and upper-cased, one packet one
// read, and a packet that arrives while a read is running (during its message) is
// dropped instead of starting a read inside the other.
#include "suporte/PlantaEstacao.h"
#include "SessaoTeste.h"
#include "base/Operador.h"
#include "devices/Pseudoterminal.h"
#include "station/ProcessamentoLeitura.h"

#include <QtTest>

namespace {

// The operator reads each message while the scanner goes on sending.
class OperadorLento : public OperadorRoteirizado {
 public:
  std::function<void()> enquantoLe;
  void mensagemEstacao(const Mensagem& m) override {
    OperadorRoteirizado::mensagemEstacao(m);
    if (enquantoLe) enquantoLe();
  }
};

}  // namespace

class TstLeitorEstacao : public QObject {
  Q_OBJECT

  OperadorLento operador_;

 private Q_SLOTS:
  void init() {
    operador_ = OperadorLento();
    Operador::definir(&operador_);
  }
  void cleanup() { Operador::definir(nullptr); }

  void leituraSerial() {
    PlantaEstacao p;
    p.romaneio(1, {PlantaEstacao::Pedido{}});
    Pseudoterminal pty;
    QVERIFY(pty.aberto());
    p.executar({QStringLiteral("UPDATE TAVRO_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = 'S', PORTA_LEITOR = '%1'").arg(pty.caminhoEscravo())});
    auto s = abrirSessao(1);
    QStringList lidos;
    connect(&s->leituras(), &ProcessamentoLeitura::leituraConcluida, this,
            [&](const Leitura& l) { lidos << l.codigo + u'/' + QString::number(static_cast<int>(l.origem)); });
    // The first read has no layout: its message is on screen while two more packets come.
    operador_.enquantoLe = [&] {
      operador_.enquantoLe = nullptr;
      pty.escrever(QByteArrayLiteral("XYZ1\r\nXYZ2\r\n"));
      QTest::qWait(300);
    };
    pty.escrever(QByteArrayLiteral(" abc123 \r\n"));
    QTRY_COMPARE(lidos.size(), 1);
    QCOMPARE(lidos.first(), QStringLiteral("ABC123/%1").arg(static_cast<int>(Leitura::Origem::Serial)));
    QTest::qWait(100);
    pty.escrever(QByteArrayLiteral("def\r\n"));
    QTRY_COMPARE(lidos.size(), 2);
    QVERIFY(lidos.last().startsWith(QStringLiteral("DEF/")));
    QTest::qWait(100);
    QCOMPARE(lidos.size(), 2);
  }
};

QTEST_GUILESS_MAIN(TstLeitorEstacao)
#include "tst_leitor_estacao.moc"
