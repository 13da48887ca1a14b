/*
 * Returns the current operator's answer to a station question only when it is one of the offered
 * codes; any other answer throws RespostaInvalida naming them.
 */
#include "PerguntaEstacao.h"

#include "Recusa.h"

int perguntaEstacao(Operador::Pergunta pergunta, const QList<int>& oferecidas) {
  const int resposta = Operador::atual().perguntarEstacao(pergunta);
  if (oferecidas.contains(resposta)) return resposta;
  QStringList codigos;
  for (int c : oferecidas) codigos << QString::number(c);
  throw RespostaInvalida(QStringLiteral("Resposta %1 não oferecida pela pergunta (opções: %2).").arg(resposta).arg(codigos.join(u'/')));
}
