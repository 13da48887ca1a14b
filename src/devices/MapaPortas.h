#pragma once

#include <QString>

// Where a port named the workstations' way is on this machine. The only place that maps
// port names:
//   "/dev/ttyUSB0", "/tmp/balanca"  a path, used as written;
//   "COM3"                          the "Portas" section of PORT.INI ("COM3=/dev/ttyUSB0"),
//                                   else /dev/ttyS2 (COMn is /dev/ttyS(n-1));
//   anything else                   no device here (empty).
class MapaPortas {
 public:
  static QString caminho(const QString& nome);
  static constexpr const char* kSecao = "Portas";
};
