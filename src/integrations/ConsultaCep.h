#pragma once

#include "IKVXCep.h"

// A Brazilian postal code (CEP) resolved by the postal-code service, with the database's
// city and postal-code tables kept in step with what it answers. The service knows the
// installation by an access key made of the database's name, the company's CNPJ and
// values the installation keeps secret (settings "cep/servico", "cep/texto_inicial",
// "cep/texto_final"); the key is never shown.
struct TDadosCEP {
  double IDCidade = 0;
  QString CodigoMunicipio;
  QString CEP;  // 00000-000
  QString Endereco;
  QString UF;
  QString Municipio;
  QString Bairro;
};

class ConsultaCep {
 public:
  enum Resultado { Encontrado = 0, NaoEncontrado = -1, Cancelado = -2, Falhou = 9 };

  explicit ConsultaCep(IKVXCep servico = IKVXCep());

  // Looks one CEP up ("00000-000" or eight digits; anything else is not sent): 0 found
  // (in Dados, the tables synchronised), -1 not found, 9 the service or the tables failed.
  int Consulta(const QString& pCEP);
  // The addresses of a street, district, town and state, up to `limite`; throws
  // FalhaIntegracao when the service fails. CEPs come with their hyphen.
  QList<CepStruct> localizar(const QString& endereco, const QString& bairro, const QString& municipio, const QString& uf, int limite);

  TDadosCEP Dados;
  QString falha;  // why the last lookup gave 9

  // The installation's access key for a database name and company CNPJ.
  static QString chaveAcesso(const QString& banco, const QString& cnpj);
  // The key and the caller's environment, from the connection.
  static QString pHashAut();
  static QString pInfo();

 private:
  void sincronizar();
  IKVXCep servico_;
};
