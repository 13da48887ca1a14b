#pragma once

#include "ParametrizacaoPeriferico.h"
#include "ParametrosLeitor.h"

#include <QString>
#include <QVariant>

namespace db {
class Query;
}

// What the station's parameter tables say about this workstation, read through the
// "Data_Base" connection. Database errors propagate to the caller.
class ParametrosEstacao {
 public:
  // The record of one scale of the station (item 0: the default scale, or the station row
  // alone when it has no scales); the defaults with Parametrizado false when no row.
  static TParametrizacaoPeriferico carregarParametrosPeriferico(qint64 empresa, const QString& estacao, qint64 item);
  // The code reader's settings from the station row the manifest list holds open.
  static ParametrosLeitor parametrosLeitor(db::Query& linhaEstacao);
  static bool estacaoParametrizada(qint64 empresa, const QString& estacao);
  // The label printer port: PORT.INI's, or else the station row's first printer.
  static QString portaImpressora(const QString& portaDaEstacao);
  // Stores the label printer port the station's printer dialog chose; the section's
  // other keys stay.
  static bool gravarPortaImpressora(const QString& porta);
  // Stores on the scale's item the port where detection found it.
  static void gravarPortaSerialBalanca(const QVariant& idItem, const QString& porta);
  // Whether the database user may type and paste codes (CODBAR_MANUAL_EXPEDICAO = 1).
  static bool permiteCodBarManual();

  static constexpr const char* kArquivoSql = "ParametrosEstacao";
  static constexpr const char* kSecaoImpressora = "F_ExpedicaoNovo";
};
