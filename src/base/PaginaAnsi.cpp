#include "PaginaAnsi.h"

namespace {

// The characters Windows-1252 places at 0x80-0x9F; 0 where the page leaves the byte
// undefined (it then stands for the C1 control of the same number).
constexpr char16_t kFaixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteDe(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int k = 0; k < 32; ++k) {
    if (kFaixa80[k] == c || (kFaixa80[k] == 0 && c == 0x80 + k)) return static_cast<char>(0x80 + k);
  }
  return '?';
}

}  // namespace

namespace ansi {

QByteArray codificar(const QString& texto) {
  QByteArray bytes;
  bytes.reserve(texto.size());
  for (qsizetype k = 0; k < texto.size(); ++k) {
    const QChar c = texto[k];
    // A character outside the basic plane is one "?", not two.
    if (c.isHighSurrogate() && k + 1 < texto.size() && texto[k + 1].isLowSurrogate()) ++k;
    bytes.append(c.isSurrogate() ? '?' : byteDe(c.unicode()));
  }
  return bytes;
}

QString decodificar(const QByteArray& bytes) {
  QString texto;
  texto.reserve(bytes.size());
  for (const char b : bytes) {
    const auto u = static_cast<uchar>(b);
    texto.append(QChar(u >= 0x80 && u < 0xA0 && kFaixa80[u - 0x80] != 0 ? kFaixa80[u - 0x80] : char16_t(u)));
  }
  return texto;
}

}  // namespace ansi
