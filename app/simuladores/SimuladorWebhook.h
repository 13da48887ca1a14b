#pragma once

#include "ServidorHttpSimulado.h"

#include <QStringList>

// The plant's shipping webhook service, played on 127.0.0.1 so that closing a load can be
// tried without it. Answers every document the way its responder says:
//   ok          200 {"status":"OK","message":...}
//   mensagem    200 with the Portuguese key "mensagem" instead of "message"
//   recusa      200 {"status":"ERRO","message":...}
//   erro500     500 with an error document
//   proibido    403 with an empty body
//   desconhecido 512
//   nao-json    200 with an HTML page
//   lento       the answer after `atrasoMs`
//   gotejando   the answer a byte at a time
//   fecha       reads the document and closes without answering
//   enorme      200 with a 2 MiB body
//   redireciona 302 to another path
// With credentials set, a request without them gets 401.
class SimuladorWebhook : public QObject {
  Q_OBJECT

 public:
  static QStringList respostas();

  explicit SimuladorWebhook(QObject* parent = nullptr);

  bool escutar(quint16 porta, const QString& certificado = {}, const QString& chave = {}) {
    return servidor_.escutar(porta, certificado, chave);
  }
  ServidorHttpSimulado& servidor() { return servidor_; }

  void setResposta(const QString& resposta) { resposta_ = resposta; }
  void exigirCredenciais(const QString& usuario, const QString& senha) {
    usuario_ = usuario;
    senha_ = senha;
  }
  QString mensagem = QStringLiteral("Expedição recebida");  // the text of its answers
  int atrasoMs = 60000;
  int gotejoMs = 250;

 private:
  int responder(const RequisicaoRecebida& r, RespostaSimulada& resposta);

  ServidorHttpSimulado servidor_;
  QString resposta_ = QStringLiteral("ok");
  QString usuario_;
  QString senha_;
};
