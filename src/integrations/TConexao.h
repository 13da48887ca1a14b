#pragma once

#include "JsonOrdenado.h"
#include "SituacaoIntegracao.h"

#include <QObject>
#include <memory>

namespace db {
class Database;
class Query;
}  // namespace db

// Sends one JSON document to a REST service of the integration console and records the
// attempt in the integration log, so the back office sees which documents reached the
// service and which are pending. Where the services live and with which credentials is
// configuration in the console's tables; the module holds no address and no credential.
//
// The log goes through a connection of its own (Conexao) that commits by itself: it stays
// when the caller's transaction on "Data_Base" is rolled back. That connection, the
// resource and the log's key are settled before anything is sent, so a document never
// reaches the service without its log row being possible.
class TConexao : public QObject {
  Q_OBJECT

 public:
  explicit TConexao(QObject* parent = nullptr);
  ~TConexao() override;

  // A resource of that name under an API whose name contains ANomeApi and that has an address.
  bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
  // The resource's service path (same matching); ANomeRecurso itself when none is set.
  QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);
  // "delete" for D, "insert" for I, "update" otherwise.
  static QString RetornaOperacao(const QString& AOperacao);
  static JsonOrdenado RetornaHeadJson(const QString& ADocumento, const QString& AOperacao, const QString& Aid_integracao);

  // Sends AJson to the API's address + "/" + AServico with the method of AOperacao's letter,
  // logs the attempt under AMetodoLog's label and key Aid_integracao, and returns the reply
  // ("OK" for an accepted document when AJsonRetorno is "N"), the error body of an HTTP
  // error status, or the error document when the API has no address. A failure to reach
  // the service, a reply out of the contract and a refusal are logged and thrown as
  // FalhaIntegracao; AStatusCode receives the HTTP status.
  QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico, const QString& Aid_integracao,
                      const JsonOrdenado& AJson, int& AStatusCode, const QString& AMetodoLog, const QString& AJsonRetorno);

  db::Database* Conexao = nullptr;
  db::Query* TDadosAPI = nullptr;
  db::Query* TIntegracaoRecurso = nullptr;
  db::Query* TIntegracaoLog = nullptr;

 private:
  // Where an attempt is logged: the resource and the key reserved for the row.
  struct DestinoLog {
    qint64 idRecurso = 0;
    qint64 idLog = 0;
    bool existe() const { return idRecurso != 0; }
  };
  struct Tentativa {
    QString api;
    QString chave;
    QString enviado;
    situacaointegracao::TipoOperacao tipoLog;
    DestinoLog destino;
  };

  static JsonOrdenado RetornaJsonErro(const QString& mensagem);
  QString RetornaNomeRecurso(const QString& ANomeApi, const QString& servico);
  DestinoLog prepararLog(const QString& ANomeApi, const QString& servico);
  void GravaLog(Tentativa& t, int status, const QString& resposta, const QString& mensagem = {});
  QString interpretar(Tentativa& t, const QString& resposta, int status, const QString& AJsonRetorno);
  void abrirConexao();
};
