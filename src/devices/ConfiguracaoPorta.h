#pragma once

#include "ParametrizacaoPeriferico.h"

#include <QSerialPort>
#include <QString>

// The settings of a serial port, kept apart from the port itself: a port object opens
// with whatever settings it is given, and the settings come from the station's
// parameters, from PORT.INI or from a technician.
struct ConfiguracaoPorta {
  QString porta;  // as the station names it: "COM3" or a path
  qint32 baud = 9600;
  QSerialPort::DataBits bitsDados = QSerialPort::Data8;
  QSerialPort::StopBits bitsParada = QSerialPort::OneStop;
  QSerialPort::Parity paridade = QSerialPort::NoParity;
  QSerialPort::FlowControl controleFluxo = QSerialPort::NoFlowControl;

  // The values a parameter row may set; a value outside the accepted ones leaves the
  // current setting, as the station always did.
  void aplicarBaud(qint32 valor, std::initializer_list<qint32> aceitos);
  void aplicarBitsDados(qint32 valor);
  void aplicarBitsParada(double valor);  // 1, 1.5, anything else is two
  void aplicarParidade(TParidadePeriferico p);
  void aplicarControleFluxo(TControleFluxo c);

  // The section of PORT.INI named after the port object.
  static ConfiguracaoPorta carregar(const QString& secao, const ConfiguracaoPorta& padrao);
  bool gravar(const QString& secao) const;
};

// Baud rates a scale line may be set to from its parameters.
inline constexpr std::initializer_list<qint32> kBaudsBalanca = {110,   300,   600,   1200,  2400,   4800,   9600, 14400,
                                                                19200, 38400, 56000, 57600, 115200, 128000, 256000};
// Baud rates a code reader line may be set to from its parameters.
inline constexpr std::initializer_list<qint32> kBaudsLeitor = {2400, 4800, 9600, 14400, 19200, 38400};
