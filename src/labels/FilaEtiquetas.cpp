/*
 * Holds labels back while the database has a transaction open, then sends them through
 * EnvioEtiqueta when it ends. adicionar either queues a label or sends it at once, and the
 * database's transacaoTerminada signal drains the queue. Each label that passes adicionar's checks
 * ends in one resultado signal: Enviada, Falhou or Descartada. A failure is shown to the operator
 * through mostrar, except an immediate customer label's failure, which is reported and then
 * rethrown to the caller of adicionar.
 */
#include "FilaEtiquetas.h"

#include "EnvioEtiqueta.h"
#include "ErroImpressora.h"
#include "Operador.h"
#include "db/Database.h"

namespace {

void mostrar(const QString& texto, const QString& detalhes) {
  Operador::Mensagem m{texto, Operador::Tipo::Erro, 18, detalhes};
  Operador::atual().mensagemEstacao(m);
}

}  // namespace

FilaEtiquetas::FilaEtiquetas(db::Database* banco, QObject* parent) : QObject(parent), banco_(banco) {
  // The slot is connected only when a database is given. Without one, adicionar never queues,
  // because it tests banco_ too.
  if (banco) connect(banco, &db::Database::transacaoTerminada, this, &FilaEtiquetas::transacaoTerminada);
}

QString FilaEtiquetas::sufixoCliente() { return QStringLiteral("\rErro na impressão da Etiqueta Cliente."); }

void FilaEtiquetas::adicionar(const Etiqueta& etiqueta) {
  // A label with no jobs is dropped silently and gets no resultado.
  if (naoImprimir_ || etiqueta.trabalhos.isEmpty()) return;
  // banco_ is a QPointer, so once the database object is destroyed this test fails and labels go
  // out at once.
  if (banco_ && banco_->inTransaction()) {
    pendentes_.append(etiqueta);
    return;
  }
  // A customer label's failure reaches whoever printed it; the station's own labels are
  // told and the station goes on.
  enviar(etiqueta, etiqueta.tipo == u"cliente");
}

void FilaEtiquetas::enviarArquivoImpressora(const QString& arquivo, const QString& porta, const QString& tipo, qint64 layout) {
  if (naoImprimir_) return;
  std::optional<QString> texto;
  try {
    texto = EnvioEtiqueta::lerArquivoImpressora(arquivo);
  } catch (const ErroImpressora& e) {
    mostrar(e.mensagem(), e.motivo());
    return;
  }
  if (!texto) return;
  adicionar(Etiqueta{tipo, layout, porta, {*texto}, Etiqueta::Remetente::Estacao});
}

void FilaEtiquetas::transacaoTerminada(bool confirmada) {
  // The list is emptied before sending, so a label added while these are sent lands in a fresh
  // pendentes_ rather than in the list being walked.
  const QList<Etiqueta> etiquetas = std::exchange(pendentes_, {});
  for (const Etiqueta& e : etiquetas) {
    if (confirmada) {
      // After the commit no caller waits for an exception, so nothing is rethrown, not even for a
      // customer label.
      enviar(e, false);
    } else {
      relatar(e, ResultadoEtiqueta::Situacao::Descartada);
    }
  }
}

bool FilaEtiquetas::enviar(const Etiqueta& etiqueta, bool relancar) {
  try {
    EnvioEtiqueta::enviar(etiqueta);
  } catch (const ErroImpressora& e) {
    if (relancar) {
      relatar(etiqueta, ResultadoEtiqueta::Situacao::Falhou, e.mensagem());
      // resultado is emitted before the original ErroImpressora is rethrown, so listeners hear of
      // the failure even when the caller's handler unwinds.
      throw;
    }
    // After the commit nobody waits for an exception: the box is shipped, the operator
    // is told its label is not.
    const QString texto = etiqueta.tipo == u"cliente" ? e.mensagem() + sufixoCliente() : e.mensagem();
    mostrar(texto, e.motivo());
    relatar(etiqueta, ResultadoEtiqueta::Situacao::Falhou, texto);
    return false;
  }
  relatar(etiqueta, ResultadoEtiqueta::Situacao::Enviada);
  return true;
}

void FilaEtiquetas::relatar(const Etiqueta& etiqueta, ResultadoEtiqueta::Situacao s, const QString& mensagem) {
  Q_EMIT resultado(ResultadoEtiqueta{etiqueta, s, mensagem});
}
