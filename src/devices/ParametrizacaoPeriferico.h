#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

// Parity and flow control as the station's parameter tables write them.
enum TParidadePeriferico { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo { cfNenhum, cfHardware, cfSoftware };

// The station's peripheral parameters: its scale (the item chosen among the station's
// scales, falling back to the station row), its code readers, its classification
// equipment and its printer ports. A value: copied whole, read fresh from the tables
// whenever the station needs it and never written back.
struct TParametrizacaoPeriferico {
  bool Parametrizado = false;
  bool ArmazenaBuffer = false;
  QString Balanca;
  QString TipoRotinaBalanca;
  QString PortaComunicacao;
  int32_t TempoEspera = 0;
  QString CaracterEstab;
  QString CaracterOsc;
  QString MascaraStringPeso;
  int32_t UtilizaEstabilizacaoBalanca = 1;
  int32_t UtilizaEstabilizacaoBalancao = 1;
  int32_t TamanhoBuffer = 0;
  int32_t TamanhoString = 0;
  int32_t NumeroDecimais = 0;
  int32_t CaracterInicio = 0;
  int32_t CaracterFim = 0;
  int32_t PosicoesInicioPeso = 0;
  int32_t PosicoesInicioEstab = 0;
  int32_t QuantidadeVerificacaoPeso = 0;
  double VariacaoVerificacaoPeso = 0;
  int32_t BitsSegundos = 0;
  int32_t BitsDados = 0;
  double BitsParada = 0;
  TParidadePeriferico Paridade = ppNenhum;
  TControleFluxo ControleFluxo = cfNenhum;
  int32_t IntervaloPeso = 0;

  QString PortaComunicacaoLeitor;
  QString TipoLeitor;
  QString StringInicioLeitor, StringFimLeitor;
  int32_t BitsSegundosLeitor = 0, BitsDadosLeitor = 0;
  double BitsParadaLeitor = 0;
  TParidadePeriferico ParidadeLeitor = ppNenhum;
  TControleFluxo ControleFluxoLeitor = cfNenhum;
  int32_t EnviarFeedBackLeitorSerial = 0;
  int32_t FormaEnvioPeso = 0;
  int32_t PosicaoInicioIndicadorPesagem = 0;
  int32_t TamanhoIndicadorPesagem = 0;

  int32_t AtivaLeitor2 = 0;
  QString PortaComunicacaoLeitor2;
  QString TipoLeitor2;
  QString StringInicioLeitor2, StringFimLeitor2;
  int32_t BitsSegundosLeitor2 = 0, BitsDadosLeitor2 = 0;
  double BitsParadaLeitor2 = 0;
  TParidadePeriferico ParidadeLeitor2 = ppNenhum;
  TControleFluxo ControleFluxoLeitor2 = cfNenhum;
  int32_t EnviarFeedBackLeitorSerial2 = 0;

  QString PortaComunicacaoLeitorPH, TipoLeitorPH;
  int32_t BitsSegundosLeitorPH = 0, BitsDadosLeitorPH = 0;
  double BitsParadaLeitorPH = 0;
  TParidadePeriferico ParidadeLeitorPH = ppNenhum;
  TControleFluxo ControleFluxoLeitorPH = cfNenhum;
  int32_t TerminalPossuiLeitorPH = 0;
  QString StringInicioLeitorPH, StringFimLeitorPH;
  int32_t TamanhoMedicaoPH = 0, PosicaoInicioMedicaoPH = 0, NumeroDecimaisMedicaoPH = 0;

  bool UsaSpoolImpressaoEtiqueta = false;
  int32_t TerminalSemPortaSerial = 0;
  int32_t utilizaRFID = 0;

  bool EquipClasConfirmacaoAuto = false;
  QString EquipClasCarcIniStr, EquipClasCarcFimStr;
  QString EquipClasPortaComunicacao;
  int32_t EquipClasBitsSegundos = 0, EquipClasBitsDados = 0;
  double EquipClasBitsParada = 0;
  TParidadePeriferico EquipClasParidade = ppNenhum;
  TControleFluxo EquipClasControleFluxo = cfNenhum;
  int16_t PosicaoInicialToucinho = 0, TamanhoToucinho = 0;
  int16_t PosicaoInicialLombo = 0, TamanhoLombo = 0;
  int16_t PosicaoCarneMagra = 0, TamanhoCarneMagra = 0;

  int16_t ComandoLeituraPrix = 0;
  int16_t protocoloBalancaPrix = 0;
  int16_t trocarProdBalancaZerada = 0;
  int16_t protocoloCapturaPeso = 0;
  QString portaImpressora1, portaImpressora2;
  QString balancaComunicacao;
  QString balancaIP;
  int16_t balancaIpPorta = 0;
  int16_t terminalDIF = 0;
  int16_t detectar_porta_serial = 0;
  QVariant id_parametro_balanca_item;
  QVariant id_parametro_balanca;
};

// Texts of the parameter tables to the enumerations: upper-cased first, first match wins.
// Parity falls through to ppEspaco (an empty text too); flow control to cfNenhum.
TParidadePeriferico paridadeDeTexto(const QString& texto);
TControleFluxo controleFluxoDeTexto(const QString& texto);

// A port named in the tables: a path ("/dev/ttyUSB0") is kept as written, a workstation
// name ("com3") is upper-cased.
QString portaComoEscrita(const QString& texto);
