#pragma once

#include <QString>

// The code reader's settings as the station row holds them (the manifest list's row of
// the station). Parity and flow texts are kept as written: the reader compares them
// exactly, unlike the scale's record.
struct ParametrosLeitor {
  QString tipo_leitor;  // "S" serial scanner; anything else types like a keyboard
  QString porta_leitor;
  int bits_segundos_leitor = 0;
  int bits_dados_leitor = 0;
  double Bits_Parada_leitor = 0;
  QString Paridade_leitor;
  QString Controle_Fluxo_leitor;
  int enviar_feedback_leitor_serial = 0;

  bool serial() const { return tipo_leitor == u"S"; }
};
