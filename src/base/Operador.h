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
    // The station's message window: the text word-wrapped over the whole window, and a
    // button that opens the read label's details.
    bool layoutDetalhado = false;
    bool botaoDetalhes = false;
  };

  // The station's questions, each with its own options; the answer is the question's code.
  enum class Pergunta {
    LimiteMaximoPeso,        // 1 refuse and close the item, 2 accept and close, 0 refuse and go on
    LimiteMaximoQuantidade,  // the same, for a quantity
    EncerraItem,             // 1 close the item, 0 go on
    TrocaProduto,            // 1 swap the product, 0 cancel
    LiberaExpedicao,         // 1 release the product, 0 cancel
    PesoForaFaixa,           // 1 refuse and close, 3 accept and go on, 0 refuse and go on
    ProdutoDiferente,        // 0: its only option
    CargaMaxima,             // 3 release the load, 0 go back
    ErrosImportacao,         // 3 show the report, 1 cancel, 0 closed otherwise
    ProdutoSubstituto,       // the product code chosen among the item's substitutes, 0 none
  };

  // What the station is reading and the order item concerned, shown under every message
  // that follows until it is set again.
  struct ContextoLeitura {
    QString codigo;
    QString formato = QStringLiteral("0");  // the quantities' display format
    double pedida = 0, expedida = 0, minima = 0, maxima = 0;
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
  // The loading station's large message window, and its questions.
  virtual void mensagemEstacao(const Mensagem& m) = 0;
  virtual int perguntarEstacao(Pergunta p) = 0;
  virtual void contextoEstacao(const ContextoLeitura&) {}

  // The operator of the process: the windows' one once the library is attached, a
  // scripted one in tests.
  static Operador& atual();
  static void definir(Operador* operador);

  // Shorthands.
  static void informacao(const QString& texto) { atual().informar({texto, Tipo::Informacao}); }
  static bool confirmar(const QString& texto) { return atual().perguntar({texto, Tipo::Pergunta}) == Sim; }
  // A refusal: the box, then the silent abort that leaves everything as it was.
  [[noreturn]] static void recusar(const QString& texto, Tipo tipo);
};

// Answers from a list given in advance and records every message and question, for tests
// and for the station run without windows.
class OperadorRoteirizado : public Operador {
 public:
  void informar(const Mensagem& m) override { mostradas.append(m); }
  Resposta perguntar(const Mensagem& m, QList<Resposta> respostas) override;
  std::optional<Credenciais> pedirCredenciais(const QString& titulo, const QString& usuarioSugerido) override;
  void mensagemEstacao(const Mensagem& m) override { mostradas.append(m); }
  int perguntarEstacao(Pergunta p) override;
  void contextoEstacao(const ContextoLeitura& c) override { contextos.append(c); }

  QList<Mensagem> mostradas;  // messages and questions, in order
  QList<Resposta> respostas;  // taken in order; when they run out, the first answer offered
  QList<std::optional<Credenciais>> credenciais;
  QList<Pergunta> perguntasEstacao;
  QList<int> respostasEstacao;  // taken in order; when they run out, 0 (the harmless option)
  QList<ContextoLeitura> contextos;

  QStringList textos() const;
};
