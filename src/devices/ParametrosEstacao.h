#pragma once

#include "ParametrizacaoPeriferico.h"
#include "ParametrosLeitor.h"

#include <QString>
#include <QVariant>
#include <optional>

// What the station's parameter tables say about this workstation, read through the
// "Data_Base" connection. Database errors propagate to the caller.
class ParametrosEstacao {
 public:
  // The record of one scale of the station (item 0: the default scale, or the station row
  // alone when it has no scales); the defaults with Parametrizado false when no row.
  static TParametrizacaoPeriferico carregarParametrosPeriferico(qint64 empresa, const QString& estacao, qint64 item);
  // The station row as the manifest list reads it, for the code reader; none when the
  // station has no row for the company.
  static std::optional<ParametrosLeitor> carregarParametrosLeitor(qint64 empresa, const QString& estacao);
  static bool estacaoParametrizada(qint64 empresa, const QString& estacao);
  // The label printer port: the station row's first printer, unless PORT.INI names one.
  static QString portaImpressoraEstacao(qint64 empresa, const QString& estacao);
  // Stores on the scale's item the port where detection found it.
  static void gravarPortaSerialBalanca(const QVariant& idItem, const QString& porta);
  // Whether the database user may type and paste codes (CODBAR_MANUAL_EXPEDICAO = 1).
  static bool permiteCodBarManual();

  static constexpr const char* kArquivoSql = "ParametrosEstacao";
  static constexpr const char* kSecaoImpressora = "F_ExpedicaoNovo";
};
