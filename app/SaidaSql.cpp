#include "SaidaSql.h"

#include <QIODevice>

void SaidaSql::despejar() {
  if (buffer_.isEmpty()) return;
  if (QIODevice* d = destino_.device()) {
    // Straight to the file or terminal: what the stream holds goes first.
    destino_.flush();
    d->write(buffer_);
  } else {
    destino_ << QString::fromUtf8(buffer_);
  }
  buffer_.truncate(0);  // keeps its room for the next block
}
