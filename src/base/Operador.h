#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Everything a piece of logic asks of the person at the station goes through here: a
// message, a question, credentials. The windows implement it with the station's dialogs;
// tests and the headless station answer from a script and keep what was shown.
class Operador {
 public:
  // Answers as the plant's dialogs return them.
  enum Resposta { Nenhuma = 0, Ok = 1, Cancelar = 2, Abortar = 3, Repetir = 4, Ignorar = 5, Sim = 6, Nao = 7 };
  enum class Tipo { Informacao, Aviso, Erro, Pergunta };

  struct Mensagem {
    QString texto;
    Tipo tipo = Tipo::Informacao;
    int tamanhoFonte = 10;  // 10 to 28: the station's messages are read from metres away
    QString detalhes;       // an optional details area
    QString titulo;
  };

  struct Credenciais {
    QString usuario;
    QString senha;
  };

  virtual ~Operador() = default;
  virtual void informar(const Mensagem& m) = 0;
  // Asks a question with the given answers (Sim/Nao by default) and returns the one chosen.
  virtual Resposta perguntar(const Mensagem& m, QList<Resposta> respostas = {Sim, Nao}) = 0;
  // Asks for a user name and password; nothing when the person cancels.
  virtual std::optional<Credenciais> pedirCredenciais(const QString& titulo, const QString& usuarioSugerido) = 0;

  // The operator of the process: the windows' one once the library is attached, a
  // scripted one in tests.
  static Operador& atual();
  static void definir(Operador* operador);

  // Shorthands.
  static void informacao(const QString& texto) { atual().informar({texto, Tipo::Informacao}); }
  static bool confirmar(const QString& texto) { return atual().perguntar({texto, Tipo::Pergunta}) == Sim; }
};

// Answers from a list given in advance and records every message and question, for tests
// and for the station run without windows.
class OperadorRoteirizado : public Operador {
 public:
  void informar(const Mensagem& m) override { mostradas.append(m); }
  Resposta perguntar(const Mensagem& m, QList<Resposta> respostas) override;
  std::optional<Credenciais> pedirCredenciais(const QString& titulo, const QString& usuarioSugerido) override;

  QList<Mensagem> mostradas;  // messages and questions, in order
  QList<Resposta> respostas;  // taken in order; when they run out, the first answer offered
  QList<std::optional<Credenciais>> credenciais;

  QStringList textos() const;
};
