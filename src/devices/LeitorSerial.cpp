/*
 * Drives the serial code scanner. Factory defaults are overlaid by the station row's parameters,
 * and incoming bytes are cut into packets ending in CR LF. Each non-empty packet becomes a
 * trimmed, upper-case code unless reading is suspended. suspenderLeitor and retomarLeitor bracket
 * the handling of a read, and retomarLeitor flushes what arrived in between.
 */
#include "LeitorSerial.h"

namespace {

// The station row's texts, compared exactly as written.
QSerialPort::Parity paridadeLeitor(const QString& t) {
  if (t == u"Nenhum") return QSerialPort::NoParity;
  if (t == u"Par") return QSerialPort::EvenParity;
  if (t == u"Ímpar") return QSerialPort::OddParity;
  if (t == u"Marca") return QSerialPort::MarkParity;
  return QSerialPort::SpaceParity;
}

// Text other than the three names leaves the flow control as it was, whereas unknown parity text
// gives space parity.
void aplicarFluxoLeitor(const QString& t, ConfiguracaoPorta& c) {
  if (t == u"Nenhum") c.controleFluxo = QSerialPort::NoFlowControl;
  if (t == u"Hardware") c.controleFluxo = QSerialPort::HardwareControl;
  if (t == u"Software") c.controleFluxo = QSerialPort::SoftwareControl;
}

}  // namespace

LeitorSerial::LeitorSerial(const QString& nomeComponente, QObject* parent)
    : QObject(parent), ComPortLeitor_(nomeComponente) {
  // The scanner's factory settings: 9600 8N1 on COM2, hardware handshake.
  ConfiguracaoPorta c;
  c.porta = QStringLiteral("COM2");
  c.controleFluxo = QSerialPort::HardwareControl;
  ComPortLeitor_.setConfiguracao(c);
  // Delimiters are stripped, so a packet holds the code alone.
  ComDataPacket1.setFim(QByteArrayLiteral("\r\n"));
  ComDataPacket1.setIncluirDelimitadores(false);
  connect(&ComPortLeitor_, &Porta::recebido, &ComDataPacket1, &SeparadorPacotes::receber);
  connect(&ComDataPacket1, &SeparadorPacotes::pacote, this, &LeitorSerial::ComDataPacket1Packet);
}

bool LeitorSerial::abrirConexaoLeitor(const ParametrosLeitor& p) {
  parametros_ = p;
  if (p.porta_leitor.trimmed().isEmpty()) {
    Q_EMIT mensagem(QStringLiteral("\r\nÉ necessário configurar a porta do Leitor no Parâmetros de Produção! "), 20);
    return false;
  }
  // Starts from the current settings, so a value the row gives outside the accepted range keeps
  // the previous one.
  ConfiguracaoPorta c = ComPortLeitor_.configuracao();
  c.porta = portaComoEscrita(p.porta_leitor);
  c.aplicarBaud(p.bits_segundos_leitor, kBaudsLeitor);
  c.aplicarBitsDados(p.bits_dados_leitor);
  c.aplicarBitsParada(p.Bits_Parada_leitor);
  c.paridade = paridadeLeitor(p.Paridade_leitor);
  aplicarFluxoLeitor(p.Controle_Fluxo_leitor, c);
  ComPortLeitor_.setConfiguracao(c);
  // Partial data from an earlier opening is discarded before the port opens again.
  ComDataPacket1.limpar();
  // A port name that does not exist fails without an attempt to open it.
  if (!PortaSerial::existe(c.porta) || !ComPortLeitor_.abrir()) return false;
  ComPortLeitor_.limparBuffers();
  return true;
}

void LeitorSerial::fechar() { ComPortLeitor_.fechar(); }

void LeitorSerial::suspenderLeitor() {
  if (parametros_.serial()) ComPortLeitor_.setDescartarNulos(true);
  // A message window shown while a read is processed runs the event loop: a code that
  // arrives then must not start a second read inside the first.
  suspenso_ = true;
}

void LeitorSerial::retomarLeitor() {
  suspenso_ = false;
  // With no scanner port configured there is nothing to flush.
  if (parametros_.porta_leitor.isEmpty()) return;
  ComPortLeitor_.limparBuffers();
  ComDataPacket1.limpar();
  ComPortLeitor_.setDescartarNulos(false);
}

void LeitorSerial::alertarLeitor() {
  // Rings only a connected serial scanner, and only when FeedBackLeitorSerial is 1; the
  // kBelsAlerta bell characters go out one write each.
  if (!parametros_.serial() || FeedBackLeitorSerial != 1 || !conectado()) return;
  for (int i = 0; i < kBelsAlerta; ++i) ComPortLeitor_.escrever(QByteArray(1, '\a'));
}

void LeitorSerial::ComDataPacket1Packet(const QByteArray& pacote) {
  if (suspenso_) return;
  const QString codigo = QString::fromLatin1(pacote).trimmed().toUpper();
  if (!codigo.isEmpty()) Q_EMIT codigoLido(codigo);
}
