#pragma once

#include "XmlCadastro.h"

#include <QObject>

// One query of the tax authority's taxpayer registry for a CNPJ and state, through the
// connected company's electronic-document gateway (its address and credentials are the
// company's gateway parameters). A reply with a status is kept for a day.
//
// Results: 0 an active registration; 1 registered but not active; -1 no registration to
// check (a status other than 111 and 112, or the company has no gateway); 9 no usable
// answer (the gateway unreachable, slow, refusing or answering an exception, a reply
// without status, several registrations listed without any). 2 is never given.
class ConsultaCadastroSefaz : public QObject {
  Q_OBJECT

 public:
  enum Resultado { Ativo = 0, Inativo = 1, SemWebservice = 2, SemCadastro = -1, SemResposta = 9 };

  explicit ConsultaCadastroSefaz(QObject* parent = nullptr);

  int ConsultaCNPJ(int CodigoEmpresa, const QString& CNPJ, const QString& UF);

  TXMLCadastro XMLCadastro;
  TTipoDocumentoConsulta TipoDocumento = tdCNPJ;
  QString Documento;

  // After the gateway failed to answer (connection or time-out), the queries that follow
  // send nothing and are answered from the cache only, until this is cleared.
  bool gatewayInacessivel = false;

 Q_SIGNALS:
  void progresso(const QString& texto);

 private:
  int consultaManagerEDoc(const QString& cnpj, const QString& uf, TXMLCadastro& lido);
  QString cidadeDoMunicipio(const QString& cMun, const QString& uf);
  QString inscricaoDoCliente(const QString& cnpj);
};
