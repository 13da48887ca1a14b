#pragma once

#include <QApplication>
#include <functional>

// The application object of the host program. Every exception that escapes an event
// handler of any window ends in notify(): a silent abort is dropped, anything else goes
// to the handler the library installs (the error window), or to standard error when none
// is installed. Nothing escapes into Qt's event loop.
class AplicacaoExpedicao : public QApplication {
  Q_OBJECT

 public:
  using Tratador = std::function<void(const std::exception&)>;

  AplicacaoExpedicao(int& argc, char** argv);
  bool notify(QObject* receptor, QEvent* evento) override;

  // The installed handler; null restores the default.
  static void instalarTratador(Tratador tratador);
  // Presents an exception as notify() would (for code that catches around a call).
  static void apresentar(const std::exception& e);
};
