#pragma once

#include "ServidorHttpSimulado.h"

#include <QMap>
#include <QStringList>

// The company's electronic-document gateway with the tax authority's registry behind
// it, played on 127.0.0.1. It answers the registry query of a CNPJ and state:
//   cadastro  the registry's answer (the default)
//   excecao   an exception of the gateway
//   erro500   HTTP 500
//   lento     the answer after `atrasoMs`
//   fecha     closes without answering
// The registry holds what was given to it (definir, or a JSON file); any other CNPJ is
// answered by its root's eighth digit: 9 not active, 8 two registrations (the second
// active), 7 not a taxpayer (status 259), anything else active. Names and addresses go
// HTML-entity encoded when the request asks with "encode: true".
class SimuladorSefaz : public QObject {
  Q_OBJECT

 public:
  struct Cadastro {
    QString IE, cSit = QStringLiteral("1"), xNome, xFant, xLgr, xCpl, nro, xBairro, xMun, cMun, CEP;
    bool endereco = true;
  };
  struct Resposta {
    QString cStat;  // empty: no status element
    QString xMotivo;
    QList<Cadastro> cadastros;
  };

  static QStringList respostas();

  explicit SimuladorSefaz(QObject* parent = nullptr);

  bool escutar(quint16 porta, const QString& certificado = {}, const QString& chave = {}) {
    return servidor_.escutar(porta, certificado, chave);
  }
  ServidorHttpSimulado& servidor() { return servidor_; }

  void setResposta(const QString& resposta) { resposta_ = resposta; }
  void exigirCredenciais(const QString& usuario, const QString& senha) {
    usuario_ = usuario;
    senha_ = senha;
  }
  void definir(const QString& cnpj, const Resposta& resposta) { registro_.insert(cnpj, resposta); }
  // [{"cnpj": "...", "cStat": "111", "xMotivo": "...", "cadastros": [{"IE": ..., "cSit": ..., ...}]}]
  bool lerCadastros(const QString& arquivo, QString& erro);
  Resposta respostaPara(const QString& cnpj) const;
  // The reply document of a registry answer for a CNPJ and state.
  static QByteArray xml(const QString& cnpj, const QString& uf, const Resposta& r, bool entidades);

  int atrasoMs = 60000;

 private:
  int responder(const RequisicaoRecebida& r, RespostaSimulada& resposta);

  ServidorHttpSimulado servidor_;
  QString resposta_ = QStringLiteral("cadastro");
  QString usuario_;
  QString senha_;
  QMap<QString, Resposta> registro_;
};
