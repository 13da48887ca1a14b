// "expedicao webhook": the shipping document of a manifest as closing (or reversing) it
// would post it, and with --enviar posted for real through the plant's integration
// console, with the outcome and the log rows it left.
#include "SessaoPlanta.h"
#include "Verbos.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "integrations/FalhaIntegracao.h"
#include "integrations/TExpedicao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

namespace {

// Each named statement comes from the "VerbosIntegracao" set and runs on the "Data_Base"
// connection; the caller owns the returned query and opens it.
std::unique_ptr<db::Query> sentenca(const QString& nome) {
  auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
  q->setSql(db::linhasSentenca(QStringLiteral("VerbosIntegracao"), nome));
  return q;
}

// The highest log key before the post, taken so that logsDepois can return exactly the rows the
// post added and none older.
qint64 ultimoLog() {
  auto q = sentenca(QStringLiteral("UltimoLog"));
  q->open();
  return q->fieldByName(QStringLiteral("ULTIMO")).asInteger();
}

// The log rows written since `depois`: their keys, never what was sent.
QJsonArray logsDepois(qint64 depois) {
  auto q = sentenca(QStringLiteral("LogsDepois"));
  q->paramByName(QStringLiteral("DEPOIS")).setAsInteger(depois);
  q->open();
  QJsonArray lista;
  // "pendente" is true only when RESOLVE_INTEGRACAO reads as exactly 1; any other value gives
  // false.
  for (q->first(); !q->eof(); q->next()) {
    lista.append(QJsonObject{{QStringLiteral("id_integracao_log"), q->fieldByName(QStringLiteral("ID_INTEGRACAO_LOG")).asInteger()},
                             {QStringLiteral("identificador"), q->fieldByName(QStringLiteral("IDENTIFICADOR")).asString()},
                             {QStringLiteral("chave"), q->fieldByName(QStringLiteral("CHAVE")).asString()},
                             {QStringLiteral("situacao"), q->fieldByName(QStringLiteral("SITUACAO")).asString()},
                             {QStringLiteral("pendente"), q->fieldByName(QStringLiteral("RESOLVE_INTEGRACAO")).asInteger() == 1}});
  }
  return lista;
}

// The inputs are checked before the plant session opens, and the document is printed before
// anything is posted, so a manifest that cannot be assembled ends the verb without a post.
int executar(Chamada& c) {
  if (!c.tem(QStringLiteral("romaneio"))) throw UsoInvalido(QStringLiteral("falta --romaneio"));
  // The manifest number must lie between 1 and the largest qint64.
  const qint64 romaneio = c.inteiro(QStringLiteral("romaneio"), 1, std::numeric_limits<qint64>::max());
  const QString operacao = c.texto(QStringLiteral("operacao"));
  if (operacao != u"fechamento" && operacao != u"estorno") {
    throw UsoInvalido(QStringLiteral("--operacao fechamento|estorno, não \"%1\"").arg(operacao));
  }
  // Closing uses "I" and reversing uses "D"; the same letter goes to both the printed document and
  // the post, so the two always match.
  const QString letra = operacao == u"fechamento" ? QStringLiteral("I") : QStringLiteral("D");
  SessaoPlanta planta(c);
  TExpedicao expedicao;
  try {
    c.saida << expedicao.documento(romaneio, letra).escrever() << Qt::endl;
  } catch (const FalhaIntegracao& e) {
    // The integration failure is rethrown as the verb's own failure, keeping its message.
    throw FalhaVerbo(e.mensagem());
  }
  // Without --enviar the verb stops after the document and returns 0.
  if (!c.tem(QStringLiteral("enviar"))) return 0;

  // Read before Post_Expedicao: read after it, the rows the post wrote would fall below the mark
  // and be left out.
  const qint64 antes = ultimoLog();
  const QString resultado = expedicao.Post_Expedicao(QString::number(romaneio), letra, QStringLiteral("N"));
  const QJsonObject envio{{QStringLiteral("resultado"), resultado},
                          {QStringLiteral("status_http"), expedicao.statusHttp},
                          {QStringLiteral("log"), logsDepois(antes)}};
  c.saida << QJsonDocument(envio).toJson(QJsonDocument::Compact) << Qt::endl;
  // Any result other than exactly "OK" exits with 1; per the help text, an unconfigured webhook
  // also yields "OK" and so 0.
  return resultado == u"OK" ? 0 : 1;
}

// banco and romaneio have no default, empresa defaults to "1", operacao to "fechamento", and
// enviar is a bare flag that takes no value.
Verbo verboWebhook() {
  auto opcao = [](const char* nome, const char* valor, const QString& descricao, const QString& padrao = {}) {
    return QCommandLineOption(QString::fromLatin1(nome), descricao, QString::fromLatin1(valor), padrao);
  };
  return {QStringLiteral("webhook"),
          QStringLiteral("O documento de expedição de um romaneio, como o fechamento o envia ao webhook; com --enviar, enviado."),
          {opcao("banco", "ARQUIVO", QStringLiteral("o banco da planta")),
           opcao("empresa", "N", QStringLiteral("a empresa"), QStringLiteral("1")),
           opcao("romaneio", "N", QStringLiteral("o romaneio")),
           opcao("operacao", "OPERACAO", QStringLiteral("fechamento ou estorno"), QStringLiteral("fechamento")),
           QCommandLineOption(QStringLiteral("enviar"), QStringLiteral("envia o documento pelo console de integração da planta"))},
          {},
          executar,
          QStringLiteral("Mostra o documento numa linha. Com --enviar, mais uma linha: {resultado (\"OK\" ou o erro), status_http, "
                         "log [{id_integracao_log, identificador, chave, situacao, pendente}]}; sem o webhook configurado nada é "
                         "enviado e o resultado é \"OK\".\nSaída: 0 documento montado (e aceito); 1 romaneio incompleto ou envio "
                         "recusado ou falho; 2 entrada inválida.")};
}

// Built at static initialization; the RegistroVerbo constructor calls verboWebhook and files
// "webhook" into the list by name.
const RegistroVerbo registro(verboWebhook);

}  // namespace
