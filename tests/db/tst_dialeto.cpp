#include "suporte/BancoTeste.h"

#include <QtTest>

class TstDialeto : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void abre() {
    BancoTeste b;
    QVERIFY(b.database().connected());
  }
};

QTEST_GUILESS_MAIN(TstDialeto)
#include "tst_dialeto.moc"
