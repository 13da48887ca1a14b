#pragma once

// Helpers for tests that drive the module's windows offscreen.
#include "base/AplicacaoExpedicao.h"

#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace janelas_teste {

// Messages of exceptions that escaped an event and reached the application's handler.
inline QStringList& erros() {
  static QStringList e;
  return e;
}

inline bool mostrar(QWidget& w) {
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowExposed(&w) && QTest::qWaitForWindowActive(&w);
}

// Runs `passos` once the dialog that the next modal call opens is on screen; whatever
// the steps leave open is closed afterwards, so a failed check cannot hang the test.
inline void quandoAberta(QDialog* janela, std::function<void()> passos) {
  QTimer::singleShot(0, janela, [janela, passos] {
    if (QTest::qWaitForWindowExposed(janela)) {
      janela->activateWindow();
      (void)QTest::qWaitForWindowActive(janela);
      passos();
    }
    if (janela->isVisible()) janela->hide();
  });
}

// The same for a dialog that a window creates for itself: the steps get the modal
// dialog of type T that the next call opens.
template <typename T>
void quandoModal(std::function<void(T*)> passos) {
  QTimer::singleShot(0, [passos] {
    auto* janela = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!janela) {
      QTest::qWait(50);
      janela = qobject_cast<T*>(QApplication::activeModalWidget());
    }
    QVERIFY2(janela, "a janela esperada não abriu");
    (void)QTest::qWaitForWindowActive(janela);
    passos(janela);
    if (janela->isVisible()) janela->hide();
  });
}

// A click that lets an exception through, as an event handler's would reach the
// application's handler; returns its message (empty when nothing was thrown).
template <typename F>
QString capturar(F acao) {
  try {
    acao();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

}  // namespace janelas_teste

// A QtTest main whose application routes escaped exceptions as the module's does.
#define EXPEDICAO_TEST_MAIN(Classe)                                                            \
  int main(int argc, char* argv[]) {                                                          \
    AplicacaoExpedicao app(argc, argv);                                                       \
    AplicacaoExpedicao::instalarTratador(                                                      \
        [](const std::exception& e) { janelas_teste::erros() << QString::fromUtf8(e.what()); }); \
    Classe t;                                                                                 \
    return QTest::qExec(&t, argc, argv);                                                      \
  }
