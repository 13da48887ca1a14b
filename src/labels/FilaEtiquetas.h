#pragma once

#include "Etiqueta.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace db {
class Database;
}

// Labels wait here for the transaction that wrote their boxes. A label given while the
// database has a transaction open goes to its printer when that transaction commits and
// is dropped when it rolls back, so no label is ever printed for a box the plant does not
// have; outside a transaction it goes at once. A printer failing after the commit is the
// operator's message (the box stays shipped); every label's end is reported by resultado().
class FilaEtiquetas : public QObject {
  Q_OBJECT

 public:
  explicit FilaEtiquetas(db::Database* banco, QObject* parent = nullptr);

  // The station's do-not-print flag (vNaoImprimirEtiqueta): labels are still built, and
  // none is sent, reported or told.
  void setNaoImprimir(bool naoImprimir) { naoImprimir_ = naoImprimir; }
  bool naoImprimir() const { return naoImprimir_; }

  // A label to send. Sent now outside a transaction: a customer label's failure is
  // raised (ErroImpressora), any other is shown as its sender's message.
  void adicionar(const Etiqueta& etiqueta);
  // The station's sender of a label file (enviarArquivoImpressora): the file's lines
  // joined, then added as above. Reading failures are shown (18) and nothing is sent.
  void enviarArquivoImpressora(const QString& arquivo, const QString& porta, const QString& tipo, qint64 layout);

  int pendentes() const { return static_cast<int>(pendentes_.size()); }

  // The message a customer label's failure carries on its last line.
  static QString sufixoCliente();

 Q_SIGNALS:
  void resultado(const ResultadoEtiqueta& resultado);

 private:
  void transacaoTerminada(bool confirmada);
  // Sends one label; false when it failed (the failure is told to the operator and
  // reported, unless `relancar` hands it back to the caller).
  bool enviar(const Etiqueta& etiqueta, bool relancar);
  void relatar(const Etiqueta& etiqueta, ResultadoEtiqueta::Situacao s, const QString& mensagem = {});

  QPointer<db::Database> banco_;
  QList<Etiqueta> pendentes_;
  bool naoImprimir_ = false;
};
