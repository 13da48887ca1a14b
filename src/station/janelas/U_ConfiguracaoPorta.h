#pragma once

#include "devices/ConfiguracaoPorta.h"
#include "forms/C_Filter.h"

class PortaSerial;
class QComboBox;

// The setup of a serial line (the station's scanner or scale): port, speed, data bits,
// parity, stop bits and handshake. OK keeps what was chosen; Cancela leaves the line as
// it was.
class TF_ConfiguracaoPorta : public TFilter {
  Q_OBJECT

 public:
  explicit TF_ConfiguracaoPorta(const ConfiguracaoPorta& atual, QWidget* parent = nullptr);

  QComboBox* cbPorta = nullptr;
  QComboBox* cbBaud = nullptr;
  QComboBox* cbBitsDados = nullptr;
  QComboBox* cbParidade = nullptr;
  QComboBox* cbBitsParada = nullptr;
  QComboBox* cbControleFluxo = nullptr;

  bool confirmada() const { return confirmada_; }
  // The settings as the dialog shows them.
  ConfiguracaoPorta configuracao() const;

  // Loads the line's section of PORT.INI over its current settings, lets the technician
  // change them and, on OK, applies them to the line and stores them back. False when
  // cancelled.
  static bool editar(PortaSerial& porta, QWidget* parent);

 public Q_SLOTS:
  void B_OKClick() override;

 private:
  ConfiguracaoPorta base_;
  bool confirmada_ = false;
};
