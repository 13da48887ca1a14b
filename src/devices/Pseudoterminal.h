#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <memory>

// A pseudo-terminal pair that stands in for a serial cable: the station opens the slave
// by its path as it would open a serial port; whoever holds this object plays the
// device on the master side. Raw mode both ways, so CR, LF, NUL and 0xFF pass unchanged.
// An optional link (a symbolic link to the slave) gives the device a stable name, as
// /dev/serial/by-id does for USB adapters.
class Pseudoterminal : public QObject {
  Q_OBJECT

 public:
  explicit Pseudoterminal(QObject* parent = nullptr);
  ~Pseudoterminal() override;

  bool aberto() const { return mestre_ >= 0; }
  const QString& caminhoEscravo() const { return escravo_; }
  // Points the link at this slave (replacing what was there); false on failure.
  bool criarLink(const QString& caminho);

  // Writes to the device side's line; false when the line is full or closed.
  bool escrever(const QByteArray& dados);
  // Closes the master: the slave's reader sees the device vanish.
  void fechar();

 Q_SIGNALS:
  // What the station wrote to the device.
  void recebido(const QByteArray& dados);

 private:
  void ler();

  int mestre_ = -1;
  int escravoMantido_ = -1;
  QString escravo_;
  std::unique_ptr<QSocketNotifier> notificador_;
};
