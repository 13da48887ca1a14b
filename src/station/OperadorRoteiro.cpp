/*
 * A scripted operator that answers from a queue of codes and records every message and question as
 * JSON for later collection. Messages go to the base class first and are then appended to
 * mensagens_. Questions take the next queued code, or 0 when the queue is empty, and are logged in
 * perguntas_ together with whether that default was used. tomarMensagens and tomarPerguntas hand
 * over their logs and empty them, so each call returns only what came since the last one.
 */
#include "OperadorRoteiro.h"

#include <QJsonObject>

namespace {

QString nomeTipo(Operador::Tipo t) {
  switch (t) {
    case Operador::Tipo::Aviso: return QStringLiteral("aviso");
    case Operador::Tipo::Erro: return QStringLiteral("erro");
    case Operador::Tipo::Pergunta: return QStringLiteral("pergunta");
    case Operador::Tipo::Informacao: break;
  }
  // Informacao, and any value the switch does not list, is logged as "informacao".
  return QStringLiteral("informacao");
}

}  // namespace

void OperadorRoteiro::registrar(const Mensagem& m) {
  mensagens_.append(QJsonObject{{QStringLiteral("texto"), m.texto},
                                {QStringLiteral("tamanhoFonte"), m.tamanhoFonte},
                                {QStringLiteral("tipo"), nomeTipo(m.tipo)}});
}

void OperadorRoteiro::informar(const Mensagem& m) {
  OperadorRoteirizado::informar(m);
  registrar(m);
}

void OperadorRoteiro::mensagemEstacao(const Mensagem& m) {
  OperadorRoteirizado::mensagemEstacao(m);
  registrar(m);
}

// A yes-or-no question takes a code too: 1 yes, anything else no; without one, no.
Operador::Resposta OperadorRoteiro::perguntar(const Mensagem& m, QList<Resposta>) {
  mostradas.append(m);
  // The empty check comes before takeFirst, which would otherwise change the answer.
  const bool padrao = respostasEstacao.isEmpty();
  const int codigo = padrao ? 0 : respostasEstacao.takeFirst();
  perguntas_.append(QJsonObject{{QStringLiteral("pergunta"), m.texto}, {QStringLiteral("codigo"), codigo}, {QStringLiteral("padrao"), padrao}});
  // Codes such as 2 or -1 count as no.
  return codigo == 1 ? Sim : Nao;
}

int OperadorRoteiro::perguntarEstacao(Pergunta p) {
  // Whether the queue was empty is read before the base call answers.
  const bool padrao = respostasEstacao.isEmpty();
  const int codigo = OperadorRoteirizado::perguntarEstacao(p);
  perguntas_.append(QJsonObject{{QStringLiteral("pergunta"), nome(p)}, {QStringLiteral("codigo"), codigo}, {QStringLiteral("padrao"), padrao}});
  return codigo;
}

std::optional<Operador::Credenciais> OperadorRoteiro::pedirCredenciais(const QString& titulo, const QString& usuarioSugerido) {
  auto c = OperadorRoteirizado::pedirCredenciais(titulo, usuarioSugerido);
  // The user who approved is told; the password never is.
  perguntas_.append(QJsonObject{{QStringLiteral("pergunta"), titulo},
                                {QStringLiteral("usuario"), c ? c->usuario : QString()},
                                {QStringLiteral("padrao"), !c}});
  return c;
}

// Empty parts are skipped and non-numbers become 0: "1, x,,3" gives 1, 0, 3 with ok false; ok must
// point somewhere.
QList<int> OperadorRoteiro::lerRespostas(const QString& texto, bool* ok) {
  QList<int> codigos;
  *ok = true;
  for (const QString& parte : texto.split(u',', Qt::SkipEmptyParts)) {
    bool numero = false;
    const int c = parte.trimmed().toInt(&numero);
    if (!numero) *ok = false;
    codigos << c;
  }
  return codigos;
}

void OperadorRoteiro::setAprovacoes(const QList<Credenciais>& aprovacoes) {
  // Replaces earlier approvals rather than adding to them.
  credenciais.clear();
  for (const Credenciais& c : aprovacoes) credenciais << c;
}

// exchange returns the log and leaves an empty array behind.
QJsonArray OperadorRoteiro::tomarMensagens() { return std::exchange(mensagens_, {}); }

QJsonArray OperadorRoteiro::tomarPerguntas() { return std::exchange(perguntas_, {}); }

// The label each station question carries in the log; an unlisted value gives an empty string.
QString OperadorRoteiro::nome(Pergunta p) {
  switch (p) {
    case Pergunta::LimiteMaximoPeso: return QStringLiteral("perguntaLimiteMaximo(peso)");
    case Pergunta::LimiteMaximoQuantidade: return QStringLiteral("perguntaLimiteMaximo(quantidade)");
    case Pergunta::EncerraItem: return QStringLiteral("perguntaEncerraItem");
    case Pergunta::TrocaProduto: return QStringLiteral("perguntaTrocaProduto");
    case Pergunta::LiberaExpedicao: return QStringLiteral("perguntaLiberaExpedicao");
    case Pergunta::PesoForaFaixa: return QStringLiteral("perguntaPesoForaFaixa");
    case Pergunta::ProdutoDiferente: return QStringLiteral("perguntaProdutoDiferente");
    case Pergunta::CargaMaxima: return QStringLiteral("perguntaCargaMaxima");
    case Pergunta::ErrosImportacao: return QStringLiteral("perguntaErrosImportacao");
  }
  return {};
}
