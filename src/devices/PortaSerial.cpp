#include "PortaSerial.h"

#include "MapaPortas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PortaSerial::PortaSerial(const QString& nomeComponente, QObject* parent)
    : Porta(parent), nomeComponente_(nomeComponente) {
  connect(&porta_, &QSerialPort::readyRead, this, &PortaSerial::lerDisponivel);
  connect(&porta_, &QSerialPort::errorOccurred, this, &PortaSerial::erroOcorrido);
}

PortaSerial::~PortaSerial() { porta_.close(); }

QString PortaSerial::descricao() const {
  const QString caminho = MapaPortas::caminho(config_.porta);
  if (caminho == config_.porta || caminho.isEmpty()) return config_.porta;
  return caminho + QStringLiteral(" (") + config_.porta + u')';
}

bool PortaSerial::existe(const QString& nome) {
  const QString caminho = MapaPortas::caminho(nome);
  if (caminho.isEmpty()) return false;
  const QByteArray local = caminho.toLocal8Bit();
  // Only a character device is a port: a regular file of that name is not a scale.
  struct stat info{};
  if (::stat(local.constData(), &info) != 0 || !S_ISCHR(info.st_mode)) return false;
  const int fd = ::open(local.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool PortaSerial::abrir() {
  porta_.close();
  const QString caminho = MapaPortas::caminho(config_.porta);
  if (caminho.isEmpty()) {
    Q_EMIT falha(QStringLiteral("porta desconhecida: ") + config_.porta);
    return false;
  }
  porta_.setPortName(caminho);
  porta_.setBaudRate(config_.baud);
  porta_.setDataBits(config_.bitsDados);
  porta_.setStopBits(config_.bitsParada);
  porta_.setParity(config_.paridade);
  porta_.setFlowControl(config_.controleFluxo);
  if (!porta_.open(QIODevice::ReadWrite)) return false;  // the reason went through errorOccurred
  porta_.clear();
  Q_EMIT conectada();
  return true;
}

void PortaSerial::fechar() {
  if (!porta_.isOpen()) return;
  porta_.clear();
  porta_.close();
}

void PortaSerial::limparBuffers() {
  if (!porta_.isOpen()) return;
  porta_.readAll();
  porta_.clear();
}

bool PortaSerial::escrever(const QByteArray& dados) {
  if (!porta_.isOpen()) return false;
  return porta_.write(dados) == dados.size();
}

void PortaSerial::lerDisponivel() {
  QByteArray dados = porta_.readAll();
  if (descartarNulos_) dados.replace('\0', QByteArray());
  if (!dados.isEmpty()) Q_EMIT recebido(dados);
}

void PortaSerial::erroOcorrido(QSerialPort::SerialPortError erro) {
  if (erro == QSerialPort::NoError) return;
  const QString texto = porta_.errorString();
  // Modem lines (DTR, RTS) cannot be driven on every device, a pseudo-terminal among
  // them; bytes still flow, so that is not a failure of the link.
  if (erro == QSerialPort::UnsupportedOperationError) {
    porta_.clearError();
    return;
  }
  porta_.clearError();
  Q_EMIT falha(texto);
  // A device that vanished keeps signalling on a dead descriptor: close it, and let the
  // owner reopen it when the device is back.
  if ((erro == QSerialPort::ResourceError || erro == QSerialPort::ReadError) && porta_.isOpen()) {
    porta_.close();
    Q_EMIT perdida();
  }
}
