#pragma once

#include "PortaImpressora.h"

#include <QByteArray>
#include <QString>

// Sends one print job to a label printer port, whatever it is: the bytes reach a file, a
// device, a serial line, a network printer or a spooler queue unchanged; the default
// printer ("TSPRN") prints the text's lines instead. Waits at most kConectarMs for a
// network printer to answer and kEscreverMs for it to take the job. Throws
// ErroImpressora, telling where sending stopped.
class EnvioImpressora {
 public:
  static void enviar(const PortaImpressora& porta, const QByteArray& bytes, const QString& texto);

  static constexpr int kConectarMs = 3000;
  static constexpr int kEscreverMs = 5000;
  // The spooler names every job so, as the workstations' raw spooling did.
  static constexpr const char* kTituloTrabalho = "Spooler Document Name";
};
