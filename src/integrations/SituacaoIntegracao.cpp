/*
 * Turns an attempt's status code into the three values written to the log and resource rows, and
 * an operation text into its kind, HTTP method and log label. Only the first character of the
 * operation is read, and the match is case-sensitive.
 */
#include "SituacaoIntegracao.h"

namespace situacaointegracao {

// The ranges are tried in order. Only 2xx gives resolve 0. A status outside every range that is
// not the refusal code, such as 450 or 0, falls through to "ERRO DESCONHECIDO".
Classificacao classificar(int status) {
  const QString pendencias = QStringLiteral("Integração com pendências");
  if (status >= 200 && status <= 299) return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
  if (status >= 300 && status <= 414) return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1};
  if (status >= 500 && status <= 511) return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1};
  if (status == kConexaoRecusada) {
    return {QStringLiteral("Conexão Recusada (Servidor não está online)"), QStringLiteral("Não Houve Integração"), 1};
  }
  return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1};
}

TipoOperacao tipoOperacao(const QString& operacao) {
  // An empty text gives '\0'. Like any unlisted letter, including a lower-case "i", it becomes
  // Patch.
  switch (operacao.isEmpty() ? u'\0' : operacao.front().unicode()) {
    case u'I': return TipoOperacao::Insercao;
    case u'U': return TipoOperacao::Alteracao;
    case u'D': return TipoOperacao::Exclusao;
    case u'G': return TipoOperacao::Consulta;
    default: return TipoOperacao::Patch;
  }
}

QByteArray metodoHttp(TipoOperacao tipo) {
  switch (tipo) {
    case TipoOperacao::Insercao: return "POST";
    case TipoOperacao::Alteracao: return "PUT";
    case TipoOperacao::Exclusao: return "DELETE";
    // Consulta and Patch get an empty method, which RequestJson treats as "send nothing".
    default: return {};
  }
}

QString rotuloLog(TipoOperacao tipo) {
  switch (tipo) {
    case TipoOperacao::Insercao: return QStringLiteral("INCLUSÃO");
    case TipoOperacao::Alteracao: return QStringLiteral("ALTERAÇÃO");
    case TipoOperacao::Exclusao: return QStringLiteral("EXCLUSÃO");
    case TipoOperacao::Consulta: return QStringLiteral("CONSULTA");
    case TipoOperacao::Patch: return QStringLiteral("PATCH");
  }
  return {};
}

}  // namespace situacaointegracao
