#pragma once

#include "EnvelopeSoap.h"

#include <QList>
#include <QString>
#include <QUrl>

// The postal-code service's proxy: one SOAP RPC service ("urn:U_KVX-IKVXCep") with two
// operations, each answering an array of CepStruct ("urn:ActionWebService"). The service
// address is the setting "cep/endereco"; its endpoint path is fixed. A service that is
// unreachable, slow or answering a Fault makes the call throw FalhaIntegracao.
struct CepStruct {
  QString cod_munic;
  QString cep;  // eight digits
  QString endereco;
  QString uf;
  QString nome_munic;
  QString bairro;
};

class IKVXCep {
 public:
  static inline const QString kEspacoNomes = QStringLiteral("urn:U_KVX-IKVXCep");
  static inline const QString kCaminho = QStringLiteral("/WS/ConsultaCepWS.dll/soap/IKVXCep");

  // The service at an address ("http://host:port"); empty: the setting's.
  explicit IKVXCep(const QString& endereco = {});

  QList<CepStruct> ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo);
  QList<CepStruct> ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro, const QString& nome_munic,
                                    const QString& uf, int limit, const QString& pInfo);

  // The SOAPAction of an operation.
  static QByteArray acao(const QString& operacao);
  // An answer's array, inline or by reference.
  static QList<CepStruct> lerResposta(const QByteArray& resposta);

 private:
  QList<CepStruct> chamar(const QString& operacao, const QList<soap::Parametro>& parametros);
  QUrl endpoint_;
};
