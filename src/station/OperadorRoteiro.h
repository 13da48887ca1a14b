#pragma once

#include "base/Operador.h"

#include <QJsonArray>

// The person at a station run without windows: the station's questions are answered
// from a list of codes given in advance and, once it runs out, with the harmless answer
// (marked as such); supervisors' approvals come from "USER password" lines. What was
// shown and asked is kept, in the order it happened, until taken.
class OperadorRoteiro : public OperadorRoteirizado {
 public:
  void informar(const Mensagem& m) override;
  void mensagemEstacao(const Mensagem& m) override;
  Resposta perguntar(const Mensagem& m, QList<Resposta> respostas = {Sim, Nao}) override;
  int perguntarEstacao(Pergunta p) override;
  std::optional<Credenciais> pedirCredenciais(const QString& titulo, const QString& usuarioSugerido) override;

  // "1,0,3": the codes the questions take, in order.
  static QList<int> lerRespostas(const QString& texto, bool* ok);
  void setRespostas(const QList<int>& codigos) { respostasEstacao = codigos; }
  void setAprovacoes(const QList<Credenciais>& aprovacoes);

  // What happened since the last call: {texto, tamanhoFonte, tipo} and {pergunta, codigo, padrao}.
  QJsonArray tomarMensagens();
  QJsonArray tomarPerguntas();

  static QString nome(Pergunta p);

 private:
  void registrar(const Mensagem& m);

  QJsonArray mensagens_;
  QJsonArray perguntas_;
};
