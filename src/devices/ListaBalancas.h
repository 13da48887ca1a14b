#pragma once

#include "ParametrizacaoPeriferico.h"

#include <QList>
#include <QObject>
#include <QVariant>

class PortaSerial;

// One scale of the station, as the scale box lists it.
struct ItemBalanca {
  QString DESCRICAO_BALANCA;
  qint64 ID_BALANCA = 0;
  qint64 ID_PARAMETRO_BALANCA_ITEM = 0;
  QString PORTA;
  QString IP;
  QVariant IP_PORTA;
  qint64 ID_PARAMETRO_BALANCA = 0;
  QVariant PADRAO;
  int INDICE = 0;  // the scale's connection: the number of its port object

  // "COM3", or "host:port" for a scale on the network.
  QString conexao() const;
};

// The station's scales and their serial ports. Scales that share a serial port share one
// port object, and a port's number in portas() is the INDICE of its scales: serial
// ports in ascending name order first, then network scales by address.
class ListaBalancas : public QObject {
  Q_OBJECT

 public:
  explicit ListaBalancas(QObject* parent = nullptr);
  ~ListaBalancas() override;

  // The scale box's list: the default scale first.
  void carregar(qint64 empresa, const QString& estacao);
  const QList<ItemBalanca>& itens() const { return itens_; }
  static void numerarConexoes(QList<ItemBalanca>& itens);

  // One port object per distinct serial port of the station, each with the record of its
  // smallest item. False, with the warning, when the station has neither scales nor row.
  bool montarListaBalancas(qint64 empresa, const QString& estacao);
  const QList<PortaSerial*>& portas() const { return portas_; }
  const QList<TParametrizacaoPeriferico>& parametrosPortas() const { return parametros_; }

 Q_SIGNALS:
  void aviso(const QString& texto);

 private:
  void liberarPortas();

  QList<ItemBalanca> itens_;
  QList<PortaSerial*> portas_;
  QList<TParametrizacaoPeriferico> parametros_;
};
