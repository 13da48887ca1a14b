#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace db {
class Query;
}

// A JSON value that keeps its keys in the order they were added, as the services the
// plant posts to read them (Qt's own JSON object sorts its keys). Written compact, texts
// in UTF-8, numbers with "." whatever the locale.
class JsonOrdenado {
 public:
  enum class Tipo { Nulo, Texto, Numero, Objeto, Lista };

  JsonOrdenado() = default;  // null
  static JsonOrdenado objeto();
  static JsonOrdenado lista();
  static JsonOrdenado texto(const QString& valor);
  // Whole numbers bare, others at 15 significant digits.
  static JsonOrdenado numero(double valor);
  // A number written from its text ("100"); throws std::invalid_argument when the text is
  // not a JSON number.
  static JsonOrdenado numeroDoTexto(const QString& valor);

  Tipo tipo() const { return tipo_; }

  // Objects: adds (or replaces in place) a pair; removes one; finds one (null when absent).
  JsonOrdenado& inserir(const QString& chave, JsonOrdenado valor);
  void remover(const QString& chave);
  const JsonOrdenado* valor(const QString& chave) const;
  QStringList chaves() const;
  // Lists: appends an element.
  JsonOrdenado& anexar(JsonOrdenado valor);
  qsizetype tamanho() const;

  // The literal of a number or the value of a text.
  const QString& textoBruto() const { return texto_; }

  QString escrever() const;

 private:
  void escreverEm(QString& saida) const;

  Tipo tipo_ = Tipo::Nulo;
  QString texto_;
  std::vector<std::pair<QString, JsonOrdenado>> membros_;
  std::vector<JsonOrdenado> itens_;
};

// The current row of a query as an object, as the ERP's dataset converter writes it: keys
// are the column names in lower case; numbers (null as 0), texts (null as ""), dates as
// "yyyy-mm-dd hh:nn:ss" (null as null).
JsonOrdenado linhaJson(db::Query& consulta);
// Every row of a query, from the first.
JsonOrdenado linhasJson(db::Query& consulta);
