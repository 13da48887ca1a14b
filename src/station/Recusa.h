#pragma once

#include <QString>

// Why a read is refused: the text the operator reads from metres away, its font size,
// how the message window lays it out, and what the refusal does to the station besides.
struct Recusa {
  QString texto;
  int tamanhoFonte = 10;
  bool layoutDetalhado = false;  // the word-wrapped layout with the details area
  bool botaoDetalhes = false;    // and the button that opens the label's details
  bool desligaBalanca = false;   // with the scale file, its automatic switch goes off
  bool marcaErro = false;        // the station's vErro: no further message for this read
  bool limpaEtiquetaLida = false;

  Recusa() = default;
  Recusa(QString t, int tamanho) : texto(std::move(t)), tamanhoFonte(tamanho) {}

  Recusa& detalhada() {
    layoutDetalhado = true;
    return *this;
  }
  Recusa& comBotaoDetalhes() {
    botaoDetalhes = true;
    return *this;
  }
  Recusa& balanca() {
    desligaBalanca = true;
    return *this;
  }
  Recusa& erro() {
    marcaErro = true;
    return *this;
  }
};
