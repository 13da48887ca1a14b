/*
 * Reads a port's settings from the PORT.INI section named for it, writes them back, and applies
 * single parameter values, with each setter ignoring values it does not accept. carregar starts
 * from padrao and overrides only the keys it finds that pass their checks. gravar writes all six
 * keys as text, mapping the serial enums to the numeric codes and stop-bit text that carregar
 * parses.
 */
#include "ConfiguracaoPorta.h"

#include "ArquivoIni.h"
#include "PastaConfiguracoes.h"

#include <algorithm>

// Only an exact member of the list is taken: with kBaudsLeitor, 9600 is set, while 115200 leaves
// the current baud.
void ConfiguracaoPorta::aplicarBaud(qint32 valor, std::initializer_list<qint32> aceitos) {
  if (std::find(aceitos.begin(), aceitos.end(), valor) != aceitos.end()) baud = valor;
}

void ConfiguracaoPorta::aplicarBitsDados(qint32 valor) {
  // QSerialPort::DataBits enumerators carry their bit counts, so 5 to 8 cast directly; 0 or 9
  // leaves the setting.
  if (valor >= 5 && valor <= 8) bitsDados = static_cast<QSerialPort::DataBits>(valor);
}

// Compared exactly as doubles, so 0 or 3 also gives two stop bits.
void ConfiguracaoPorta::aplicarBitsParada(double valor) {
  if (valor == 1) {
    bitsParada = QSerialPort::OneStop;
  } else if (valor == 1.5) {
    bitsParada = QSerialPort::OneAndHalfStop;
  } else {
    bitsParada = QSerialPort::TwoStop;
  }
}

void ConfiguracaoPorta::aplicarParidade(TParidadePeriferico p) {
  switch (p) {
    case ppNenhum: paridade = QSerialPort::NoParity; break;
    case ppPar: paridade = QSerialPort::EvenParity; break;
    case ppImpar: paridade = QSerialPort::OddParity; break;
    case ppMarca: paridade = QSerialPort::MarkParity; break;
    default: paridade = QSerialPort::SpaceParity; break;
  }
}

void ConfiguracaoPorta::aplicarControleFluxo(TControleFluxo c) {
  switch (c) {
    case cfHardware: controleFluxo = QSerialPort::HardwareControl; break;
    case cfSoftware: controleFluxo = QSerialPort::SoftwareControl; break;
    default: controleFluxo = QSerialPort::NoFlowControl; break;
  }
}

// Keys are matched case-insensitively by lowering them. The baud only has to be a positive
// integer, not one of the accepted lists, so BaudRate=250 loads as 250 while BaudRate=abc keeps
// the default.
ConfiguracaoPorta ConfiguracaoPorta::carregar(const QString& secao, const ConfiguracaoPorta& padrao) {
  ConfiguracaoPorta c = padrao;
  const ArquivoIni ini(PastaConfiguracoes::portIni());
  for (const auto& [chave, valor] : ini.secao(secao)) {
    const QString k = chave.toLower();
    bool ok = false;
    const int n = valor.toInt(&ok);
    if (k == u"port") {
      c.porta = valor;
    } else if (k == u"baudrate" && ok && n > 0) {
      c.baud = n;
    } else if (k == u"databits" && ok) {
      c.aplicarBitsDados(n);
    } else if (k == u"stopbits") {
      c.aplicarBitsParada(valor.toDouble());
    } else if (k == u"parity" && ok && n >= ppNenhum && n <= ppEspaco) {
      c.aplicarParidade(static_cast<TParidadePeriferico>(n));
    } else if (k == u"flowcontrol" && ok && n >= cfNenhum && n <= cfSoftware) {
      c.aplicarControleFluxo(static_cast<TControleFluxo>(n));
    }
  }
  return c;
}

namespace {

int codigoParidade(QSerialPort::Parity p) {
  switch (p) {
    case QSerialPort::NoParity: return ppNenhum;
    case QSerialPort::EvenParity: return ppPar;
    case QSerialPort::OddParity: return ppImpar;
    case QSerialPort::MarkParity: return ppMarca;
    default: return ppEspaco;
  }
}

int codigoFluxo(QSerialPort::FlowControl f) {
  if (f == QSerialPort::HardwareControl) return cfHardware;
  if (f == QSerialPort::SoftwareControl) return cfSoftware;
  return cfNenhum;
}

QString textoBitsParada(QSerialPort::StopBits b) {
  if (b == QSerialPort::OneStop) return QStringLiteral("1");
  if (b == QSerialPort::OneAndHalfStop) return QStringLiteral("1.5");
  return QStringLiteral("2");
}

}  // namespace

// Every field is written, not only those changed; the result is whatever gravarSecao reports.
bool ConfiguracaoPorta::gravar(const QString& secao) const {
  ArquivoIni ini(PastaConfiguracoes::portIni());
  return ini.gravarSecao(secao, {
                                    {QStringLiteral("Port"), porta},
                                    {QStringLiteral("BaudRate"), QString::number(baud)},
                                    {QStringLiteral("DataBits"), QString::number(bitsDados)},
                                    {QStringLiteral("StopBits"), textoBitsParada(bitsParada)},
                                    {QStringLiteral("Parity"), QString::number(codigoParidade(paridade))},
                                    {QStringLiteral("FlowControl"), QString::number(codigoFluxo(controleFluxo))},
                                });
}
