#pragma once

#include <QString>

// A label printer port as the plant writes it, and where it is on this machine. The
// only place that reads port texts for printers (device names are MapaPortas's):
//   "TSPRN" (that case)       the default printer, as lines of text;
//   "GENERIC" (any case)      the first spooler queue whose name holds "Generic", else the
//                             default one (the label-template sender only);
//   "/dev/usb/lp0", "/x.prn"  a path: a device, or a file the labels are appended to;
//   "COM3"                    the serial port MapaPortas gives;
//   "LPT2", "PRN" (LPT1)      the parallel or USB printer device MapaPortas gives;
//   "etiquetas:9100"          a printer on the network, raw TCP;
//   "ZEBRA_DOCA"              a spooler queue of that name, raw;
//   "\\servidor\zebra"        refused: a Windows share means nothing here;
//   anything else             a file of that name in the station's settings folder.
class PortaImpressora {
 public:
  enum class Tipo { TextoPadrao, Generica, Arquivo, Serial, Tcp, Fila, Invalida };

  // GENERIC is a port only for the label-template sender; elsewhere it is a name like
  // any other.
  static PortaImpressora resolver(const QString& porta, bool aceitaGenerica);

  Tipo tipo() const { return tipo_; }
  // The port as written.
  const QString& nome() const { return nome_; }
  // The path, the queue or the host, by kind.
  const QString& destino() const { return destino_; }
  quint16 portaTcp() const { return portaTcp_; }
  // Why the port is refused.
  const QString& erro() const { return erro_; }

 private:
  Tipo tipo_ = Tipo::Invalida;
  QString nome_;
  QString destino_;
  quint16 portaTcp_ = 0;
  QString erro_;
};
