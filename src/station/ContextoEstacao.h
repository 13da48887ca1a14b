#pragma once

#include "devices/ParametrosLeitor.h"

#include <QString>
#include <QVariant>

// What the loading station takes from the manifest list that opens it: the manifest,
// the company chosen, the list's view of the company's parameters and of this
// workstation, and the shipping kind chosen. The list (or the headless station, through
// the same code) builds it; the station reads nothing of the list after that.
struct ContextoEstacao {
  enum Especie { Misto = 0, Caixas = 1, Tendal = 2 };

  // The manifest row.
  qint64 romaneio = 0;
  qint64 empresaRomaneio = 0;
  QString regiao;          // REGIAO_NOME
  QString placa;           // PLACA_VEICULO
  QString localExpedicao;  // 'L', or 'M' for a mixed manifest

  qint64 empresa = 0;  // the company chosen in the list

  // The company's sales parameters as the list holds them.
  QString tipoExpedicao = QStringLiteral("L");  // 'L' reads only; otherwise the station may weigh
  int imprimePesoBrutoRomaneio = 0;
  int impressaoEtiquetaAutomatico = 0;
  bool parametrosDisponiveis = false;  // the list found the parameters' row
  int utilizaRemessaArmazenagem = 0;

  // This workstation's row of the station parameters.
  bool balancaParametrizada = false;
  ParametrosLeitor leitor;
  QString portaImpressora;

  // Plant flags the list reads.
  int versaoControleEstoque = 1;
  QString arquivoBalanca;  // the scale file; empty when the scale is on a port
  bool utilizaValidacaoCapacidadeCarga = false;

  Especie especie = Misto;

  bool arquivoBalancaAtivo() const { return !arquivoBalanca.isEmpty(); }
};
