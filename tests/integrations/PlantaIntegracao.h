#pragma once

// A plant with what the integrations read: the station's settings in a folder of the test
// (the application role's password, the services' deadlines), the role itself, and the
// webhook API of the integration console pointed at an address the test chooses.
#include "base/Configuracao.h"
#include "suporte/PlantaTeste.h"

#include <QTemporaryDir>

class PlantaIntegracao : public PlantaTeste {
 public:
  static inline const QString kUsuarioWebhook = QStringLiteral("expedicao");
  static inline const QString kSenhaWebhook = QStringLiteral("S3nh4-Do-Webhook");
  static inline const QString kSenhaPapel = QStringLiteral("PAPELSECRETO2026");

  PlantaIntegracao() {
    qputenv("EXPEDICAO_CONFIG", config_.path().toUtf8());
    configuracao::gravarSenhaPapel(kSenhaPapel);
    configuracao::gravar(QStringLiteral("integracao/prazo_webhook_ms"), 1500);
    configuracao::gravar(QStringLiteral("integracao/prazo_gateway_ms"), 1500);
    configuracao::gravar(QStringLiteral("integracao/prazo_cep_ms"), 1500);
    executar({QStringLiteral("CREATE ROLE TAVRO_USER IDENTIFIED BY ") + kSenhaPapel});
  }
  ~PlantaIntegracao() { qunsetenv("EXPEDICAO_CONFIG"); }

  // The webhook API (url may be empty: not configured) and its "Expedicao" resource.
  void webhook(const QString& url, const QString& servico = QStringLiteral("expedicao")) {
    executar({QStringLiteral("INSERT INTO TAVRO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
                             "VALUES (1, 'CorvinelWebhooks', %1, ' %2 ', ' %3 ')")
                  .arg(url.isEmpty() ? QStringLiteral("NULL") : u'\'' + url + u'\'', kUsuarioWebhook, kSenhaWebhook),
              QStringLiteral("INSERT INTO TAVRO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                             "STORED_PROCEDURE) VALUES (7, 1, 'Expedicao', '%1')")
                  .arg(servico)});
  }

  QString pastaConfiguracao() const { return config_.path(); }

 private:
  QTemporaryDir config_;
};
