/*
 * Builds both players from their sound files and forwards each player's bipe as this object's own
 * signal.
 */
#include "SonsEstacao.h"

SonsEstacao::SonsEstacao(QObject* parent)
    : QObject(parent), PlayerOK(SomEstacao::arquivoOK()), PlayerPedido(SomEstacao::arquivoPedido()) {
  connect(&PlayerOK, &SomEstacao::bipe, this, &SonsEstacao::bipe);
  connect(&PlayerPedido, &SomEstacao::bipe, this, &SonsEstacao::bipe);
}

void SonsEstacao::abrir() {
  PlayerOK.abrir();
  PlayerPedido.abrir();
}
