#pragma once

#include <sys/stat.h>

// While one of these lives, files and folders this process creates are its owner's alone
// (mode 0600 / 0700) from their first byte: the plant's database holds the operators'
// password digests and the station's settings the application role's password. A file
// made first and restricted afterwards would be readable by everyone for a moment.
class CriacaoPrivada {
 public:
  CriacaoPrivada() : anterior_(::umask(077)) {}
  ~CriacaoPrivada() { ::umask(anterior_); }
  CriacaoPrivada(const CriacaoPrivada&) = delete;
  CriacaoPrivada& operator=(const CriacaoPrivada&) = delete;

 private:
  mode_t anterior_;
};
