#pragma once

#include "devices/SomEstacao.h"

#include <QObject>

// The station's two sounds: every accepted or reversed box (PlayerOK) and a completed
// order (PlayerPedido). A sound whose file is missing asks for the desktop's beep.
class SonsEstacao : public QObject {
  Q_OBJECT

 public:
  explicit SonsEstacao(QObject* parent = nullptr);

  // Enables each player whose file exists (the reading mode does this).
  void abrir();
  void SomOK() { PlayerOK.tocar(); }
  void SomPedido() { PlayerPedido.tocar(); }

  SomEstacao PlayerOK;
  SomEstacao PlayerPedido;

 Q_SIGNALS:
  void bipe();
};
