#pragma once

#include <QByteArray>

// The target of the fuzzers: one statement, as bytes, through the tokenizer, the parser
// and the emitter of the embedded engine on a small plant. A statement the engine does
// not take is refused with a message; anything else (a crash, a hang, a translation the
// engine cannot read) is a fault, and the process stops on it.
namespace fuzz {

void traduzir(const QByteArray& entrada);

}  // namespace fuzz
