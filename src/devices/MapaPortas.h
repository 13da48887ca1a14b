#pragma once

#include <QString>

// Where a port named the workstations' way is on this machine. The only place that maps
// port names:
//   "/dev/ttyUSB0", "/tmp/balanca"  a path, used as written;
//   "COM3"                          the "Portas" section of PORT.INI ("COM3=/dev/ttyUSB0"),
//                                   else /dev/ttyS2 (COMn is /dev/ttyS(n-1));
//   "LPT2", "PRN" (LPT1)            the same section ("LPT2=/dev/usb/lp3"), else the USB
//                                   printer class device /dev/usb/lp1 (LPTn is lp(n-1));
//   anything else                   no device here (empty).
class MapaPortas {
 public:
  static QString caminho(const QString& nome);
  static constexpr const char* kSecao = "Portas";
};
