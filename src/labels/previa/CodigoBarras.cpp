/*
 * Encodes barcode data with zint and reads the resulting single-row symbol back as a list of
 * modules plus its readable line.
 */
#include "CodigoBarras.h"

#include <zint.h>

#include <memory>

namespace {

// ">x" are the printer's Code 128 subset switches; ">0" stands for '>' itself.
QByteArray semInvocacoes(const QByteArray& dados) {
  QByteArray r;
  for (qsizetype k = 0; k < dados.size(); ++k) {
    // A pair starting with '>' is dropped, except '>0', which leaves a '>'. A '>' as the last byte
    // is kept. For example, ">;12>0A" becomes "12>A".
    if (dados[k] == '>' && k + 1 < dados.size()) {
      if (dados[k + 1] == '0') r.append('>');
      ++k;
      continue;
    }
    r.append(dados[k]);
  }
  return r;
}

bool moduloLigado(const zint_symbol& s, int linha, int coluna) {
  // Each row packs eight columns to a byte, lowest bit first: column 10 is bit 2 of byte 1.
  return (s.encoded_data[linha][coluna >> 3] >> (coluna & 7)) & 1;
}

}  // namespace

CodigoBarras CodigoBarras::codificar(Tipo tipo, const QByteArray& dados, bool digitoVerificador) {
  // ZBarcode_Delete frees the symbol on every return, including the error path.
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
  QByteArray entrada = dados;
  switch (tipo) {
    case Tipo::Code128:
      s->symbology = BARCODE_CODE128;
      entrada = semInvocacoes(dados);
      break;
    case Tipo::Ean13:
      s->symbology = BARCODE_EANX;
      // Only the first twelve characters go to zint, which then appends the check digit itself.
      entrada = dados.left(12);
      break;
    case Tipo::Intercalado2de5:
      s->symbology = BARCODE_C25INTER;
      if (digitoVerificador) s->option_2 = 1;
      break;
  }
  // zint takes the input as raw bytes, with no character set conversion.
  s->input_mode = DATA_MODE;
  CodigoBarras c;
  const int erro = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(entrada.constData()), static_cast<int>(entrada.size()));
  // Warnings below ZINT_ERROR still yield a symbol.
  if (erro >= ZINT_ERROR) {
    c.erro = QString::fromLatin1(s->errtxt);
    return c;
  }
  c.modulos.reserve(s->width);
  for (int k = 0; k < s->width; ++k) c.modulos.append(moduloLigado(*s, 0, k));
  c.texto = QString::fromUtf8(reinterpret_cast<const char*>(s->text));
  // Falls back to the bytes sent when zint leaves no readable line.
  if (c.texto.isEmpty()) c.texto = QString::fromLatin1(entrada);
  return c;
}
