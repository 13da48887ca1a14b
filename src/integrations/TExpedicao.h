#pragma once

#include "JsonOrdenado.h"

#include <QObject>

namespace db {
class Query;
}

// The shipping document of a manifest, posted to the plant's webhook service when the
// load is closed ("I") and when its closing is reversed ("D"). The post is part of the
// save: its queries run on "Data_Base" inside the caller's transaction, and a document
// the service did not confirm fails the save.
class TExpedicao : public QObject {
  Q_OBJECT

 public:
  static inline const QString kApi = QStringLiteral("CorvinelWebhooks");
  static inline const QString kRecurso = QStringLiteral("Expedicao");

  explicit TExpedicao(QObject* parent = nullptr);

  // Posts the document; "OK" when the service took it (or the webhook is not configured:
  // nothing is sent), otherwise the service's error body or the failure's message.
  QString Post_Expedicao(const QString& ASequencial_Romaneio, const QString& AOperacao, const QString& AJsonRetorno);

  // The document of a manifest for an operation ("I", "D"); throws FalhaIntegracao with the
  // operator's message when the manifest has no seal, no orders, or an order without items.
  JsonOrdenado documento(qint64 romaneio, const QString& AOperacao);

  // What the closing of a load and its reversal do inside their transaction: when the
  // webhook is configured, posts the manifest with the operation and throws
  // FalhaIntegracao("Erro ao comunicar com o WebHooks \r" + reason) unless the service
  // answered "OK". The caller rolls its transaction back on that failure.
  static void enviar(qint64 romaneio, const QString& operacao);

  // The HTTP status of the last post's answer (0: nothing was answered or sent).
  int statusHttp = 0;

  db::Query* TDadosExpedicao = nullptr;
  db::Query* TPedido = nullptr;
  db::Query* TItemPedido = nullptr;
};
