/*
 * Runs one integration request. It reads the API's address and credentials through a session of
 * its own, reserves the log row, sends the JSON with the method of the operation letter, and
 * interprets the reply. RequestJson drives the path. prepararLog must run before the send, so that
 * the resource id and the log key exist; GravaLog uses that reserved key for the first row it
 * writes. Once the address is known, each outcome is passed to GravaLog before RequestJson returns
 * or rethrows. GravaLog writes only when the resource was found, inside a transaction on Conexao.
 */
#include "TConexao.h"

#include "ClienteHttp.h"
#include "FalhaIntegracao.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "db/Transacao.h"
#include "host/U_Datamodule_Library.h"
#include "host/U_TAVRO.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace situacaointegracao;

const QString kArquivo = QStringLiteral("TConexao");
const QString kSequenciaLog = QStringLiteral("tavro_mat.sq_integracao_log");
// mensagem_retorno is cut to this many characters before insertion.
constexpr int kMensagemMaxima = 4000;

// The named statement's SQL lines, from the statements kept under this file's name.
QStringList sentenca(const QString& nome) { return db::linhasSentenca(kArquivo, nome); }

// These helper queries run on the shared "Data_Base" session, not on Conexao, so they see the
// caller's uncommitted work.
std::unique_ptr<db::Query> consultaBase(const QString& nome) {
  auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
  q->setSql(sentenca(nome));
  return q;
}

// Servers that answer with the Portuguese key are accepted: its first occurrence becomes
// the key the contract names.
QString chaveMensagemPadrao(QString resposta) {
  const QString pt = QStringLiteral("\"mensagem\"");
  // This is a textual replace, not a parse. In {"mensagem":"a","x":{"mensagem":"b"}} only the
  // first key becomes "message".
  const qsizetype onde = resposta.indexOf(pt);
  if (onde >= 0) resposta.replace(onde, pt.size(), QStringLiteral("\"message\""));
  return resposta;
}

// Strings come back as they are, and numbers and booleans through QVariant ("200", "true").
// Anything else is wrapped as {"v":…}, written compactly, and stripped of the five leading
// characters and the closing brace, so null comes back as "null" and an object as its JSON text.
QString textoDoValor(const QJsonValue& v) {
  if (v.isString()) return v.toString();
  if (v.isDouble() || v.isBool()) return v.toVariant().toString();
  return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("v"), v}}).toJson(QJsonDocument::Compact)).mid(5).chopped(1);
}

}  // namespace

TConexao::TConexao(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("TConexao"));
  // The integration's own session, on the server and as the user of the shared one.
  db::Database* base = db::Database::porAlias(QStringLiteral("Data_Base"));
  // The integration's session gets an empty alias and is owned by this object.
  Conexao = new db::Database(QString(), this);
  Conexao->setObjectName(QStringLiteral("Conexao"));
  if (base) {
    Conexao->setDriverName(base->driverName());
    QStringList params;
    // Only these four parameters are copied. A key is matched case-insensitively against the text
    // before "=" in each line, and an absent key is simply left out.
    for (const char* chave : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"}) {
      const QString nome = QString::fromLatin1(chave);
      const bool tem = std::any_of(base->params().begin(), base->params().end(), [&](const QString& linha) {
        return linha.section(u'=', 0, 0).trimmed().compare(nome, Qt::CaseInsensitive) == 0;
      });
      if (tem) params << nome + u'=' + base->param(nome);
    }
    Conexao->setParams(params);
  }
  // The role is enabled again on every connect, not only on the first.
  Conexao->afterConnect = [](db::Database& banco) { TDataModule_Library::habilitarPapel(banco); };
  TDadosAPI = new db::Query(this);
  TIntegracaoRecurso = new db::Query(this);
  TIntegracaoLog = new db::Query(this);
  // All three queries run on Conexao, so whatever they read belongs to the self-committing
  // session.
  for (db::Query* q : {TDadosAPI, TIntegracaoRecurso, TIntegracaoLog}) q->setDatabase(Conexao);
  TDadosAPI->setObjectName(QStringLiteral("TDadosAPI"));
  TIntegracaoRecurso->setObjectName(QStringLiteral("TIntegracaoRecurso"));
  TIntegracaoLog->setObjectName(QStringLiteral("TIntegracaoLog"));
}

// The session is closed here explicitly, before Qt deletes the child objects.
TConexao::~TConexao() { Conexao->close(); }

void TConexao::abrirConexao() {
  // Without "Data_Base" the constructor copied no driver or parameters, so this refuses to open
  // before trying.
  if (!db::Database::porAlias(QStringLiteral("Data_Base"))) throw std::logic_error("a conexão Data_Base não existe");
  Conexao->open();
}

// ---------------------------------------------------------------- configuration

bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) {
  return tavro::RecursoIntegracaoDisponivel(ANomeApi, ANomeRecurso);
}

QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) {
  auto q = consultaBase(QStringLiteral("RetornaNomeServico"));
  q->paramByName(QStringLiteral("NOME_API")).setAsString(ANomeApi);
  q->paramByName(QStringLiteral("NOME_RECURSO")).setAsString(ANomeRecurso);
  q->open();
  // A missing row or a blank STORED_PROCEDURE falls back to the resource name. With no row for
  // ("X", "Expedicao") the path is "Expedicao".
  const QString servico = q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("STORED_PROCEDURE")).asString().trimmed();
  return servico.isEmpty() ? ANomeRecurso : servico;
}

QString TConexao::RetornaNomeRecurso(const QString& ANomeApi, const QString& servico) {
  auto q = consultaBase(QStringLiteral("RetornaNomeRecurso"));
  q->paramByName(QStringLiteral("NOME_API")).setAsString(ANomeApi);
  q->paramByName(QStringLiteral("STORED_PROCEDURE")).setAsString(servico);
  q->open();
  // This is the reverse lookup used for the log. An unknown service is returned as its own
  // resource name.
  return q->isEmpty() ? servico : q->fieldByName(QStringLiteral("NOME_RECURSO")).asString();
}

QString TConexao::RetornaOperacao(const QString& AOperacao) {
  // Only the first letter counts. "G", "P" and empty all map to "update".
  switch (tipoOperacao(AOperacao)) {
    case TipoOperacao::Exclusao: return QStringLiteral("delete");
    case TipoOperacao::Insercao: return QStringLiteral("insert");
    default: return QStringLiteral("update");
  }
}

JsonOrdenado TConexao::RetornaHeadJson(const QString& ADocumento, const QString& AOperacao, const QString& Aid_integracao) {
  JsonOrdenado j = JsonOrdenado::objeto();
  j.inserir(QStringLiteral("documento"), JsonOrdenado::texto(ADocumento));
  j.inserir(QStringLiteral("operacao"), JsonOrdenado::texto(AOperacao));
  // numeroDoTexto throws std::invalid_argument for an id such as "12a". That happens while the
  // document is built, before anything is opened or sent.
  j.inserir(QStringLiteral("id_integracao"), JsonOrdenado::numeroDoTexto(Aid_integracao));
  return j;
}

JsonOrdenado TConexao::RetornaJsonErro(const QString& mensagem) {
  JsonOrdenado j = JsonOrdenado::objeto();
  // errorCode is always the text "404", whatever went wrong.
  j.inserir(QStringLiteral("errorCode"), JsonOrdenado::texto(QStringLiteral("404")));
  j.inserir(QStringLiteral("status"), JsonOrdenado::texto(QStringLiteral("Erro")));
  j.inserir(QStringLiteral("message"), JsonOrdenado::texto(mensagem));
  return j;
}

// ---------------------------------------------------------------- the request

QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico, const QString& Aid_integracao,
                              const JsonOrdenado& AJson, int& AStatusCode, const QString& AMetodoLog, const QString& AJsonRetorno) {
  // The body is written once, so the log and the request carry the same text. The log label comes
  // from AMetodoLog, while the method comes from AOperacao, and the two may differ.
  Tentativa t{ANomeApi, Aid_integracao, AJson.escrever(), tipoOperacao(AMetodoLog), {}};
  const QByteArray metodo = metodoHttp(tipoOperacao(AOperacao));

  abrirConexao();
  TDadosAPI->close();
  TDadosAPI->setSql(sentenca(QStringLiteral("TDadosAPI")));
  // The API name is matched in upper case.
  TDadosAPI->paramByName(QStringLiteral("nome_api")).setAsString(ANomeApi.toUpper());
  TDadosAPI->open();
  QString url = TDadosAPI->isEmpty() ? QString() : TDadosAPI->fieldByName(QStringLiteral("URL")).asString().trimmed();
  // With no address, the error document is returned without logging, without reserving a key and
  // without touching AStatusCode.
  if (url.isEmpty()) return RetornaJsonErro(QStringLiteral("URL API não informado.")).escrever();
  // A trailing "/" is dropped so that the join below leaves a single slash.
  if (url.endsWith(u'/')) url.chop(1);
  // The resource and the log key are reserved here, before the send. If the log cannot be
  // prepared, the exception leaves before anything reaches the service.
  t.destino = prepararLog(ANomeApi, AServico);

  PedidoHttp pedido;
  pedido.metodo = metodo;
  pedido.url = QUrl(url + u'/' + AServico);
  pedido.usuario = TDadosAPI->fieldByName(QStringLiteral("USUARIO")).asString();
  pedido.senha = TDadosAPI->fieldByName(QStringLiteral("SENHA")).asString();
  pedido.corpo = t.enviado.toUtf8();
  pedido.temCorpo = true;
  pedido.prazoMs = clientehttp::prazoWebhook();
  pedido.cabecalhos = {{"Content-Type", "application/json"},
                       {"Content-Encoding", "UTF-8"},
                       {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                       {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};

  bool recusada = false;
  bool manteveResposta = false;
  QString mantida;
  try {
    RespostaHttp r;
    // When the method is empty nothing is sent, and r keeps its default-constructed values.
    if (!metodo.isEmpty()) r = clientehttp::executar(pedido);
    if (r.falha != RespostaHttp::Falha::Nenhuma) {
      // The refusal flag decides whether the log row gets kConexaoRecusada (10061) or kFalhaGeral
      // (404).
      recusada = r.falha == RespostaHttp::Falha::Recusada;
      throw FalhaIntegracao(r.mensagem);
    }
    AStatusCode = r.status;
    const QString resposta = QString::fromUtf8(r.corpo);
    // Error statuses are checked only when something was actually sent.
    if (!metodo.isEmpty() && (r.status < 200 || r.status > 299)) {
      // An HTTP error status: its body (or the refusal's own document) is the result.
      const QString resultado = r.status == 403 && resposta.trimmed().isEmpty()
                                    ? RetornaJsonErro(QStringLiteral("403 : Permissão negada")).escrever()
                                    : resposta;
      // An empty reply is passed, so both json_retorno and mensagem_retorno of this row stay
      // empty.
      GravaLog(t, r.status, QString());
      return resultado;
    }
    const QString padrao = chaveMensagemPadrao(resposta);
    // This is a substring test. The two words anywhere in the text, even inside values, pass it.
    if (!padrao.contains(QStringLiteral("status")) || !padrao.contains(QStringLiteral("message"))) {
      // The reply is kept so that the catch logs it as json_retorno, with the contract message as
      // mensagem_retorno.
      manteveResposta = true;
      mantida = padrao;
      throw FalhaIntegracao(QStringLiteral("Atenção Json fora do padrão esperado pelo Corvinel ERP! Campos esperados: status e "
                                           "message, por favor verifique!"));
    }
    return interpretar(t, padrao, r.status, AJsonRetorno);
  } catch (const std::exception& e) {
    const QString mensagem = mensagemDeFalha(e);
    const QString resultado = manteveResposta ? mantida : RetornaJsonErro(mensagem).escrever();
    // If interpretar already logged the reply and then threw, this writes a second row with 404.
    // GravaLog then draws a fresh key because the reserved one is spent. AStatusCode may already
    // hold the status when the exception propagates.
    GravaLog(t, recusada ? kConexaoRecusada : kFalhaGeral, resultado, manteveResposta ? mensagem : QString());
    throw;
  }
}

QString TConexao::interpretar(Tentativa& t, const QString& resposta, int status, const QString& AJsonRetorno) {
  GravaLog(t, status, resposta);
  // Any value other than "N" returns the raw reply once it is logged.
  if (AJsonRetorno != u"N") return resposta;
  const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8());
  if (!doc.isObject()) {
    throw FalhaIntegracao(QStringLiteral("A resposta do serviço não é um objeto JSON: ") + resposta.left(200));
  }
  const QJsonObject o = doc.object();
  if (!o.contains(QStringLiteral("status"))) return resposta;
  // The status is compared as text. {"status":200} becomes "200", is not "OK", and throws with the
  // message value.
  if (textoDoValor(o.value(QStringLiteral("status"))) != u"OK") {
    throw FalhaIntegracao(textoDoValor(o.value(QStringLiteral("message"))));
  }
  return QStringLiteral("OK");
}

// ---------------------------------------------------------------- the log

TConexao::DestinoLog TConexao::prepararLog(const QString& ANomeApi, const QString& servico) {
  // The resource is looked up by the name found for the service and by the service itself in upper
  // case.
  TIntegracaoRecurso->close();
  TIntegracaoRecurso->setSql(sentenca(QStringLiteral("TIntegracaoRecurso")));
  TIntegracaoRecurso->paramByName(QStringLiteral("nome_recurso")).setAsString(RetornaNomeRecurso(ANomeApi, servico));
  TIntegracaoRecurso->paramByName(QStringLiteral("stored_procedure")).setAsString(servico.toUpper());
  TIntegracaoRecurso->open();
  // With no resource, idRecurso stays 0. Nothing is logged for this attempt, and no sequence value
  // is drawn.
  if (TIntegracaoRecurso->isEmpty()) return {};
  return {TIntegracaoRecurso->fieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO")).asInteger(),
          tavro::ProximoValorSequencia(kSequenciaLog)};
}

void TConexao::GravaLog(Tentativa& t, int status, const QString& resposta, const QString& mensagem) {
  if (!t.destino.existe()) return;
  // The first row of an attempt uses the key reserved before sending; a second one (a
  // refusal after an answer) takes its own.
  const qint64 id = t.destino.idLog != 0 ? std::exchange(t.destino.idLog, 0) : tavro::ProximoValorSequencia(kSequenciaLog);
  const Classificacao c = classificar(status);
  // The server's clock is used, not the local one, and the same text serves as both the row's
  // timestamp and the resource's pointer.
  const QString agora = tavro::DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  const QString identificador = rotuloLog(t.tipoLog);
  const QVariantMap chaves{{QStringLiteral("id_integracao_log"), id},
                           {QStringLiteral("id_integracao_recurso"), t.destino.idRecurso},
                           {QStringLiteral("identificador"), identificador},
                           {QStringLiteral("chave"), t.chave}};
  // Superseding the older pending rows, the new row and the resource's last attempt are
  // one change: none of them stays without the others.
  db::Transacao transacao(*Conexao);
  // The statement returns how many older pending rows it marked. That count decides the pointer
  // update below.
  const qint64 superadas = Conexao->execSql(sentenca(QStringLiteral("TIntegracaoLogSupera")).join(u'\n'), chaves);
  QVariantMap linha = chaves;
  linha.insert(QStringLiteral("timestamp_log"), agora);
  linha.insert(QStringLiteral("situacao"), c.situacao);
  linha.insert(QStringLiteral("json_envio"), t.enviado);
  linha.insert(QStringLiteral("json_retorno"), resposta);
  // An explicit message takes precedence over the reply, and either one is cut to kMensagemMaxima
  // characters.
  linha.insert(QStringLiteral("mensagem_retorno"), (mensagem.isEmpty() ? resposta : mensagem).left(kMensagemMaxima));
  linha.insert(QStringLiteral("resolve_integracao"), c.resolve);
  Conexao->execSql(sentenca(QStringLiteral("TIntegracaoLogInsere")).join(u'\n'), linha);
  // The resource's pointer and last message are moved only when no older pending row was
  // superseded.
  if (superadas == 0) {
    Conexao->execSql(sentenca(QStringLiteral("TIntegracaoRecursoPonteiro")).join(u'\n'),
                     {{QStringLiteral("ponteiro_integracao"), agora},
                      {QStringLiteral("ultima_mensagem"), c.ultimaMensagem},
                      {QStringLiteral("id_integracao_recurso"), t.destino.idRecurso}});
  }
  // An exception thrown by any of the statements above leaves before this, with the transaction
  // unconfirmed.
  transacao.confirmar();
}
