/*
 * Dispatches one print job by the port's resolved type. The default text printer gets the text
 * split into lines, the generic and named spooler queues get the raw bytes, and files, serial
 * lines and TCP printers are written by the local helpers. Each helper reports failure through
 * falhar, which throws ErroImpressora with the stage and the port's name, using one text as both
 * message and cause so callers can reword it. Serial and network writes wait through esvaziar for
 * the bytes to leave, bounded by kEscreverMs.
 */
#include "EnvioImpressora.h"

#include "ErroImpressora.h"
#include "ImpressoraTexto.h"
#include "SpoolerCups.h"
#include "devices/ConfiguracaoPorta.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QTcpSocket>

namespace {

using Etapa = ErroImpressora::Etapa;

void falhar(Etapa etapa, const PortaImpressora& p, const QString& motivo) {
  throw ErroImpressora(etapa, p.nome(), motivo, motivo);
}

// Waits until the device took every byte, or the deadline passed.
template <typename Dispositivo>
bool esvaziar(Dispositivo& d, const QDeadlineTimer& prazo) {
  while (d.bytesToWrite() > 0) {
    // The remaining time is clamped to at least 1 ms, so waitForBytesWritten never gets 0 or -1,
    // and -1 would mean no timeout.
    if (prazo.hasExpired() || !d.waitForBytesWritten(static_cast<int>(qMax<qint64>(1, prazo.remainingTime())))) {
      // When the wait fails or time runs out, the result is whether the buffer emptied anyway, so
      // a late but complete write still counts.
      return d.bytesToWrite() == 0;
    }
  }
  return true;
}

void paraArquivo(const PortaImpressora& p, const QByteArray& bytes) {
  // A file standing for a printer keeps every label sent to it; a device is written.
  QFile f(p.destino());
  const QFileInfo info(p.destino());
  // An existing path that is not a regular file, such as a device node, is opened unbuffered
  // without append. A regular file or a missing path is opened for append, which creates it when
  // missing.
  const auto modo = info.exists() && !info.isFile() ? QIODevice::WriteOnly | QIODevice::Unbuffered : QIODevice::WriteOnly | QIODevice::Append;
  if (!f.open(modo)) falhar(Etapa::Abrir, p, p.destino() + QStringLiteral(": ") + f.errorString());
  if (f.write(bytes) != bytes.size()) falhar(Etapa::Escrever, p, p.destino() + QStringLiteral(": ") + f.errorString());
  if (!f.flush()) falhar(Etapa::Fechar, p, p.destino() + QStringLiteral(": ") + f.errorString());
  f.close();
}

void paraSerial(const PortaImpressora& p, const QByteArray& bytes) {
  ConfiguracaoPorta padrao;
  padrao.porta = p.nome();
  // The printer's line settings, when a technician kept them in PORT.INI.
  const ConfiguracaoPorta c = ConfiguracaoPorta::carregar(QStringLiteral("ComPortImpressora"), padrao);
  QSerialPort s;
  s.setPortName(p.destino());
  // An empty destination is refused before open is tried. The line settings are applied only after
  // the port is open.
  if (p.destino().isEmpty() || !s.open(QIODevice::WriteOnly)) falhar(Etapa::Abrir, p, p.destino() + QStringLiteral(": ") + s.errorString());
  s.setBaudRate(c.baud);
  s.setDataBits(c.bitsDados);
  s.setStopBits(c.bitsParada);
  s.setParity(c.paridade);
  s.setFlowControl(c.controleFluxo);
  if (s.write(bytes) != bytes.size() || !esvaziar(s, QDeadlineTimer(EnvioImpressora::kEscreverMs))) {
    falhar(Etapa::Escrever, p, p.destino() + QStringLiteral(": ") + s.errorString());
  }
  s.close();
}

void paraRede(const PortaImpressora& p, const QByteArray& bytes) {
  QTcpSocket s;
  s.connectToHost(p.destino(), p.portaTcp());
  if (!s.waitForConnected(EnvioImpressora::kConectarMs)) falhar(Etapa::Abrir, p, s.errorString());
  if (s.write(bytes) != bytes.size() || !esvaziar(s, QDeadlineTimer(EnvioImpressora::kEscreverMs))) {
    // UnknownSocketError means the socket reported no error, so the wait ran out. The message then
    // states the limit in seconds: 5000 / 1000 = 5.
    const QString motivo = s.error() == QAbstractSocket::UnknownSocketError
                               ? QStringLiteral("a impressora não recebeu os dados em %1 s").arg(EnvioImpressora::kEscreverMs / 1000)
                               : s.errorString();
    // Aborted before throwing, so the connection is dropped at once instead of being left
    // flushing.
    s.abort();
    falhar(Etapa::Escrever, p, motivo);
  }
  s.disconnectFromHost();
  // Waits up to one second for an orderly close, then drops the connection.
  if (s.state() != QAbstractSocket::UnconnectedState && !s.waitForDisconnected(1000)) s.abort();
}

}  // namespace

void EnvioImpressora::enviar(const PortaImpressora& p, const QByteArray& bytes, const QString& texto) {
  const QString titulo = QString::fromLatin1(kTituloTrabalho);
  switch (p.tipo()) {
    case PortaImpressora::Tipo::TextoPadrao: {
      QString semFim = texto;
      // One trailing CR LF is dropped so split gives no empty last line: "A\r\nB\r\n" prints as
      // the two lines "A" and "B".
      if (semFim.endsWith(QStringLiteral("\r\n"))) semFim.chop(2);
      ImpressoraTexto::imprimir(semFim.split(QStringLiteral("\r\n")), titulo);
      return;
    }
    case PortaImpressora::Tipo::Generica:
      SpoolerCups::imprimirBruto(SpoolerCups::filaContendo(QStringLiteral("Generic")), bytes, titulo);
      return;
    case PortaImpressora::Tipo::Fila:
      SpoolerCups::imprimirBruto(p.destino(), bytes, titulo);
      return;
    case PortaImpressora::Tipo::Arquivo:
      paraArquivo(p, bytes);
      return;
    case PortaImpressora::Tipo::Serial:
      paraSerial(p, bytes);
      return;
    case PortaImpressora::Tipo::Tcp:
      paraRede(p, bytes);
      return;
    case PortaImpressora::Tipo::Invalida:
      break;
  }
  // Invalida leaves the switch and is reported as a Preparar failure, with the port's own error
  // text as both message and cause.
  throw ErroImpressora(Etapa::Preparar, p.nome(), p.erro(), p.erro());
}
