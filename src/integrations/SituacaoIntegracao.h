#pragma once

#include <QByteArray>
#include <QString>

// The integration console's words for an attempt: what its HTTP status (or socket code)
// means, and what an operation letter ("I", "U", "D", "G") sends and is logged as.
namespace situacaointegracao {

struct Classificacao {
  QString situacao;        // integracao_log.situacao
  QString ultimaMensagem;  // integracao_recurso.ultima_mensagem
  int resolve = 1;         // 1 while the attempt is pending
};

inline constexpr int kConexaoRecusada = 10061;
inline constexpr int kFalhaGeral = 404;

Classificacao classificar(int status);

enum class TipoOperacao { Insercao, Alteracao, Exclusao, Consulta, Patch };

TipoOperacao tipoOperacao(const QString& operacao);
// The HTTP method of an operation; empty for those that send nothing (query, patch).
QByteArray metodoHttp(TipoOperacao tipo);
// The label written in integracao_log.identificador.
QString rotuloLog(TipoOperacao tipo);

}  // namespace situacaointegracao
