#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

// Ctrl+C (SIGINT) and SIGTERM as an event of the event loop, so that a verb that runs
// until interrupted closes its ports and files before leaving.
class InterrupcaoTerminal : public QObject {
  Q_OBJECT

 public:
  explicit InterrupcaoTerminal(QObject* parent = nullptr);
  ~InterrupcaoTerminal() override;

 Q_SIGNALS:
  void interrompido();

 private:
  std::unique_ptr<QSocketNotifier> notificador_;
};
