#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class PortaSerial;

// Finds which of several ports a scale is talking on: each name is opened on the scale's
// port object in turn and listened to for a moment; the first that delivers anything
// wins. Runs on the event loop, one port after the other, so the station keeps working.
class DetectorPortaBalanca : public QObject {
  Q_OBJECT

 public:
  explicit DetectorPortaBalanca(PortaSerial& porta, QObject* parent = nullptr);

  // Probes the names in order; concluida() tells the one that answered, or an empty name.
  void detectar(const QStringList& nomes);

  // How long a port is listened to: 31 reads 4 ms apart.
  static constexpr int kEscuta = 31 * 4;

 Q_SIGNALS:
  void concluida(const QString& nome);

 private:
  void testarProxima();
  void recebeu();
  void semResposta();

  PortaSerial& porta_;
  QStringList nomes_;
  QString atual_;
  QTimer escuta_;
  QMetaObject::Connection conexao_;
};
