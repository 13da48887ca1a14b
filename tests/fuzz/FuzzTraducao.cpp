// libFuzzer's entry (built when the compiler is clang): run it as long as wanted,
//   build/bin/fuzz_traducao build/fuzz-corpus tests/fuzz/corpus tests/fuzz/regressoes
// and keep each crash it finds in tests/fuzz/regressoes.
#include "AlvoTraducao.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  fuzz::traduzir(QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
  return 0;
}
