#pragma once

#include <QString>
#include <exception>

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
  Recusa& limpaLida() {
    limpaEtiquetaLida = true;
    return *this;
  }
};

// A refusal met deep inside a read's checks: the label routine shows it and ends the
// read with nothing written.
class Recusada : public std::exception {
 public:
  explicit Recusada(Recusa r) : recusa(std::move(r)) {}
  const char* what() const noexcept override { return "Leitura recusada"; }
  Recusa recusa;
};

// An answer the question did not offer (a script's mistake): the read stops before
// anything of it is written, and the caller is told.
class RespostaInvalida : public std::exception {
 public:
  explicit RespostaInvalida(QString t) : texto(std::move(t)), bytes_(texto.toUtf8()) {}
  const char* what() const noexcept override { return bytes_.constData(); }
  QString texto;

 private:
  QByteArray bytes_;
};
