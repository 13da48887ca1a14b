#pragma once

#include "ConfiguracaoPorta.h"
#include "Porta.h"

#include <QSerialPort>

// A serial line of the station. Its settings live apart (ConfiguracaoPorta) and are read
// when it opens; its name in PORT.INI is the name of the port object ("ComPortBalanca").
class PortaSerial : public Porta {
  Q_OBJECT

 public:
  explicit PortaSerial(const QString& nomeComponente, QObject* parent = nullptr);
  ~PortaSerial() override;

  const QString& nomeComponente() const { return nomeComponente_; }
  ConfiguracaoPorta& configuracao() { return config_; }
  const ConfiguracaoPorta& configuracao() const { return config_; }
  void setConfiguracao(const ConfiguracaoPorta& c) { config_ = c; }

  QString descricao() const override;
  bool abrir() override;
  void fechar() override;
  bool aberta() const override { return porta_.isOpen(); }
  void limparBuffers() override;
  bool escrever(const QByteArray& dados) override;

  // While set, NUL characters that arrive are dropped.
  void setDescartarNulos(bool descartar) { descartarNulos_ = descartar; }

  // Whether the device can be opened for reading and writing right now.
  static bool existe(const QString& nome);

 private:
  void lerDisponivel();
  void erroOcorrido(QSerialPort::SerialPortError erro);

  QString nomeComponente_;
  ConfiguracaoPorta config_;
  QSerialPort porta_;
  bool descartarNulos_ = false;
};
