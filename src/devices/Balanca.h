#pragma once

#include <QString>
#include <cstdint>

// The generic scale routine: cuts fixed-length frames out of what a scale streams and
// reads each frame's weight and stability with the layout the station's parameters give.
// Plain class: it keeps its receive buffer and the previous reading between frames.
class TBalanca {
 public:
  TBalanca();

  int16_t PosicaoCaracterEstabilizacao() const { return FPosicaoCaracterEstabilizacao; }
  void setPosicaoCaracterEstabilizacao(int16_t v) { FPosicaoCaracterEstabilizacao = v; }
  const QString& CaracterPesoEstavel() const { return FCaracterPesoEstavel; }
  void setCaracterPesoEstavel(const QString& v) { FCaracterPesoEstavel = v; }
  int16_t PosicaoInicioPeso() const { return FPosicaoInicioPeso; }
  void setPosicaoInicioPeso(int16_t v) { FPosicaoInicioPeso = v; }
  int16_t TamanhoPeso() const { return FTamanhoPeso; }
  void setTamanhoPeso(int16_t v) { FTamanhoPeso = v; }
  int16_t CasasDecimaisPeso() const { return FCasasDecimaisPeso; }
  void setCasasDecimaisPeso(int16_t v) { FCasasDecimaisPeso = v; }
  int16_t UtilizaEstabilizacaoBalanca() const { return FUtilizaEstabilizacaoBalanca; }
  void setUtilizaEstabilizacaoBalanca(int16_t v) { FUtilizaEstabilizacaoBalanca = v; }
  int16_t QuantidadeVerificacoesPeso() const { return FQuantidadeVerificacoesPeso; }
  void setQuantidadeVerificacoesPeso(int16_t v) { FQuantidadeVerificacoesPeso = v; }
  double Peso() const { return FPeso; }
  bool PesoEstavel() const { return FPesoEstavel; }
  bool StringProcessada() const { return FStringProcessada; }
  bool UtilizaProtocoloPrt1() const { return FUtilizaProtocoloPrt1; }
  void setUtilizaProtocoloPrt1(bool v) { FUtilizaProtocoloPrt1 = v; }
  int32_t CaracterInicioString() const { return FCaracterInicioString; }
  void setCaracterInicioString(int32_t v) { FCaracterInicioString = v; }
  int16_t TamanhoBuffer() const { return FTamanhoBuffer; }
  void setTamanhoBuffer(int16_t v) { FTamanhoBuffer = v; }

  // Appends what arrived to the buffer and returns the next whole frame (the
  // TamanhoBuffer characters after the start character), or an empty text. Call again
  // with an empty text to take further frames already in the buffer.
  QString geraStringLeitura(const QString& trecho);
  // Reads one frame into Peso and PesoEstavel.
  void processarString(const QString& quadro);

  static constexpr int kTamanhoPadrao = 25;
  static constexpr int kBufferMaximo = 200;

 private:
  int tamanhoQuadro() const { return FTamanhoBuffer > 0 ? FTamanhoBuffer : kTamanhoPadrao; }
  bool lerCampoPeso(const QString& quadro, double* peso) const;
  bool estavel(const QString& quadro) const;

  int16_t FPosicaoCaracterEstabilizacao = 0;
  QString FCaracterPesoEstavel;
  int16_t FPosicaoInicioPeso = 0;
  int16_t FTamanhoPeso = 0;
  int16_t FCasasDecimaisPeso = 0;
  int16_t FUtilizaEstabilizacaoBalanca = 0;
  int16_t FQuantidadeVerificacoesPeso = 0;
  double FPeso = 0;
  bool FPesoEstavel = false;
  bool FStringProcessada = false;
  bool FUtilizaProtocoloPrt1 = false;
  int32_t FCaracterInicioString = 0;
  int16_t FTamanhoBuffer = 0;

  double FPesoAnterior = 0;
  bool FPesoEstavelAnterior = false;
  QString FStringSerial;
  int32_t QuantidadeVezesPesoVerificado = 0;
};
