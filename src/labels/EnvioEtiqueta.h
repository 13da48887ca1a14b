#pragma once

#include "Etiqueta.h"

#include <QString>
#include <optional>

// The senders of finished labels, with the plant's messages. Each throws ErroImpressora
// whose text is the message the station shows.
class EnvioEtiqueta {
 public:
  // Sends every job of the label through its sender.
  static void enviar(const Etiqueta& etiqueta);

  // The label-template sender: a blank text sends nothing; "GENERIC" (any case) is the
  // spooler's "Generic" printer; the text goes UTF-8, followed by CR LF.
  static void EnviarTextoImpressora(const QString& texto, const QString& porta);
  // The spooler queue whose name holds the part (else the default one), raw.
  static void EnviarImpressoraGenerica(const QString& parteNome, const QString& texto);

  // The station's label file as its sender reads it: the lines (CR LF or LF) joined
  // without separators, followed by one CR LF; nothing when the file does not exist or
  // holds no text. Throws ErroImpressora with the reading messages.
  static std::optional<QString> lerArquivoImpressora(const QString& arquivo);

  static QString mensagemEstacao(const class ErroImpressora& e);
};
