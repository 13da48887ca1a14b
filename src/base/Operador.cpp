/*
 * Holds the process's current operator behind a raw pointer and falls back to a scripted one that
 * asks nothing and takes the first answer offered. The scripted operator replays its prepared
 * lists front to back and logs every message, so a test can check what was shown.
 */
#include "Operador.h"

#include "Abort.h"

namespace {
Operador* g_operador = nullptr;

// Before anything else is installed, nothing is asked and the first answer is taken.
OperadorRoteirizado& padrao() {
  static OperadorRoteirizado o;
  return o;
}
}  // namespace

Operador& Operador::atual() { return g_operador ? *g_operador : padrao(); }

// Passing null brings back the scripted fallback; the operator installed here is never deleted by
// this code.
void Operador::definir(Operador* operador) { g_operador = operador; }

Operador::Resposta OperadorRoteirizado::perguntar(const Mensagem& m, QList<Resposta> oferecidas) {
  mostradas.append(m);
  if (!respostas.isEmpty()) return respostas.takeFirst();
  // With no scripted answer and no answer offered, the result is Nenhuma.
  return oferecidas.isEmpty() ? Nenhuma : oferecidas.first();
}

std::optional<Operador::Credenciais> OperadorRoteirizado::pedirCredenciais(const QString& titulo, const QString&) {
  mostradas.append(Mensagem{titulo, Tipo::Pergunta});
  // An empty list behaves as a person who cancelled.
  if (credenciais.isEmpty()) return std::nullopt;
  return credenciais.takeFirst();
}

int OperadorRoteirizado::perguntarEstacao(Pergunta p) {
  perguntasEstacao.append(p);
  return respostasEstacao.isEmpty() ? 0 : respostasEstacao.takeFirst();
}

QStringList OperadorRoteirizado::textos() const {
  QStringList t;
  for (const Mensagem& m : mostradas) t << m.texto;
  return t;
}

void Operador::recusar(const QString& texto, Tipo tipo) {
  atual().informar({texto, tipo});
  // The box goes out through the current operator before Abort is thrown, so it is always shown
  // first.
  throw Abort();
}
