#pragma once

#include <QByteArray>
#include <QIODevice>

// The body of a request, readable once. Qt's HTTP layer re-sends a request whose
// connection closed before the answer, even a POST; a document the service may already
// have received must not go twice, so once any byte was read this body refuses to
// rewind and Qt gives up with ContentReSendError instead of sending it again.
class CorpoUnico : public QIODevice {
  Q_OBJECT

 public:
  explicit CorpoUnico(QByteArray dados, QObject* parent = nullptr);

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override;
  bool atEnd() const override;
  bool reset() override;
  // Whether anything of it left for the network.
  bool lido() const { return posicao_ > 0; }

 protected:
  qint64 readData(char* destino, qint64 maximo) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray dados_;
  qint64 posicao_ = 0;
};
