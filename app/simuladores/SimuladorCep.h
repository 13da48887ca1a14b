#pragma once

#include "ServidorHttpSimulado.h"

#include <QStringList>

// The postal-code SOAP service, played on 127.0.0.1 with a small table of addresses. Its
// responders:
//   normal   the arrays written inline (the default)
//   href     the arrays and their elements as multi-referenced values
//   vazio    no address for anything
//   falha    a SOAP Fault
//   lento    the answer after `atrasoMs`
// With an access key set, a call with another key gets a Fault.
class SimuladorCep : public QObject {
  Q_OBJECT

 public:
  struct Endereco {
    QString cod_munic, cep, endereco, uf, nome_munic, bairro;
  };

  static QStringList respostas();
  static QList<Endereco> tabela();

  explicit SimuladorCep(QObject* parent = nullptr);

  bool escutar(quint16 porta, const QString& certificado = {}, const QString& chave = {}) {
    return servidor_.escutar(porta, certificado, chave);
  }
  ServidorHttpSimulado& servidor() { return servidor_; }
  void setResposta(const QString& resposta) { resposta_ = resposta; }
  void exigirChave(const QString& chave) { chave_ = chave; }

  int atrasoMs = 60000;

 private:
  int responder(const RequisicaoRecebida& r, RespostaSimulada& resposta);

  ServidorHttpSimulado servidor_;
  QString resposta_ = QStringLiteral("normal");
  QString chave_;
};
