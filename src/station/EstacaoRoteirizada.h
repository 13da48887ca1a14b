#pragma once

#include "Leitura.h"

#include <QJsonArray>
#include <QJsonObject>
#include <memory>
#include <utility>
#include <stdexcept>

class FilaEtiquetas;
class OperadorRoteiro;
class SessaoEstacao;

// A line the headless station cannot take: an unknown action, a missing argument, a
// line that is not text. The run ends with it, before anything of the line was done.
class EntradaInvalida : public std::runtime_error {
 public:
  explicit EntradaInvalida(const QString& m) : std::runtime_error(m.toStdString()) {}
};

// The loading station fed with lines instead of a scanner and a window. A line is a code,
// taken as a serial scanner's packet (trimmed, upper-cased), or an action written
// "@name args"; each answers one JSON object: a read with its kind, what its code gave,
// its outcome, the messages shown and the questions asked (with the answer given); an
// action with what it did.
class EstacaoRoteirizada {
 public:
  EstacaoRoteirizada(SessaoEstacao& sessao, OperadorRoteiro& operador);
  ~EstacaoRoteirizada();

  // Nothing for a blank line.
  std::optional<QJsonObject> linha(const QString& texto);
  QJsonObject leitura(const Leitura& l);
  // The grids and totals as the window shows them.
  QJsonObject estado();

  // The actions a line may ask for, by name.
  struct Acao {
    const char* nome;
    const char* uso;
    QJsonObject (EstacaoRoteirizada::*executar)(const QString& argumento);
  };
  static const QList<Acao>& acoes();

 private:
  QJsonObject pedido(const QString& numero);
  QJsonObject item(const QString& produto);
  QJsonObject modo(const QString& modo);
  QJsonObject zerar(const QString&);
  QJsonObject estadoAcao(const QString&);
  QJsonObject etiquetaCliente(const QString& argumento);
  QJsonObject resposta(const QString& acao, bool ok, const QString& erro = {});

  SessaoEstacao& s_;
  OperadorRoteiro& o_;
  int leituras_ = 0;
  // The station's labels: sent when the box's transaction commits; what became of each
  // is told with the line that made it.
  std::unique_ptr<FilaEtiquetas> fila_;
  QJsonArray etiquetas_;
};
