/*
 * Implements the framing modes, chosen in receber by which of the start and end strings are set.
 * Partial data accumulates in pendente_, and each complete packet goes out through pacote.
 * Changing either delimiter calls limpar, which drops the buffer and the start-only
 * synchronisation.
 */
#include "SeparadorPacotes.h"

SeparadorPacotes::SeparadorPacotes(QObject* parent) : QObject(parent) {}

void SeparadorPacotes::setInicio(const QByteArray& inicio) {
  inicio_ = inicio;
  // Bytes buffered under the old delimiters are discarded, so no packet mixes the two settings.
  limpar();
}

void SeparadorPacotes::setFim(const QByteArray& fim) {
  fim_ = fim;
  limpar();
}

void SeparadorPacotes::limpar() {
  pendente_.clear();
  sincronizado_ = false;
}

void SeparadorPacotes::receber(const QByteArray& dados) {
  if (inicio_.isEmpty() && fim_.isEmpty()) {
    // In pass-through mode an empty read emits nothing.
    if (!dados.isEmpty()) Q_EMIT pacote(dados);
    return;
  }
  if (fim_.isEmpty()) {
    if (sincronizado_) {
      Q_EMIT pacote(dados);
      return;
    }
    pendente_ += dados;
    const qsizetype p = pendente_.indexOf(inicio_);
    if (p < 0) {
      // Keep just enough to find a start string split across two reads.
      pendente_ = pendente_.right(inicio_.size() - 1);
      return;
    }
    sincronizado_ = true;
    // With incluir_, the start string opens the first packet; without it, only the bytes after the
    // start are passed on.
    const QByteArray resto = pendente_.mid(incluir_ ? p : p + inicio_.size());
    pendente_.clear();
    if (!resto.isEmpty()) Q_EMIT pacote(resto);
    return;
  }
  pendente_ += dados;
  if (inicio_.isEmpty()) {
    separarPorFim();
  } else {
    separarEntreDelimitadores();
  }
  // The limit is checked after splitting, so only an unfinished remainder over 4096 bytes is
  // thrown away.
  if (pendente_.size() > kTamanhoMaximo) pendente_.clear();
}

void SeparadorPacotes::separarPorFim() {
  for (;;) {
    const qsizetype f = pendente_.indexOf(fim_);
    if (f < 0) return;
    const qsizetype ate = f + fim_.size();
    // With fim "\r\n", the buffer "12.5\r\n3" emits "12.5\r\n" (or "12.5" without delimiters) and
    // keeps "3".
    Q_EMIT pacote(incluir_ ? pendente_.left(ate) : pendente_.left(f));
    pendente_.remove(0, ate);
  }
}

void SeparadorPacotes::separarEntreDelimitadores() {
  for (;;) {
    const qsizetype i = pendente_.indexOf(inicio_);
    if (i < 0) {
      pendente_ = pendente_.right(inicio_.size() - 1);
      return;
    }
    // Bytes before the start are dropped, so the start sits at index 0 from here on.
    pendente_.remove(0, i);
    // The end is searched past the start string, so an end that overlaps the start is not matched
    // inside it.
    const qsizetype f = pendente_.indexOf(fim_, inicio_.size());
    if (f < 0) {
      // A start after this one means this packet was cut short: begin at the new one.
      const qsizetype outro = pendente_.indexOf(inicio_, inicio_.size());
      if (outro > 0) pendente_.remove(0, outro);
      return;
    }
    const qsizetype outro = pendente_.indexOf(inicio_, inicio_.size());
    // With "[" and "]", the buffer "[ab[cd]" drops "[ab" and loops, then emits "[cd]".
    if (outro > 0 && outro < f) {
      pendente_.remove(0, outro);
      continue;
    }
    const qsizetype ate = f + fim_.size();
    // Without delimiters, only the body between the start and the end is emitted.
    Q_EMIT pacote(incluir_ ? pendente_.left(ate) : pendente_.mid(inicio_.size(), f - inicio_.size()));
    pendente_.remove(0, ate);
  }
}
