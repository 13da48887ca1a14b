/*
 * Builds JSON values that keep object keys in insertion order, and writes them as compact text. A
 * value is null, number, text, object or list. Numbers are held as their final text, so whatever
 * numero or numeroDoTexto produced is written unchanged. linhaJson and linhasJson turn query rows
 * into objects keyed by lowercased field names.
 */
#include "JsonOrdenado.h"

#include "db/Query.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

JsonOrdenado JsonOrdenado::objeto() {
  JsonOrdenado j;
  j.tipo_ = Tipo::Objeto;
  return j;
}

JsonOrdenado JsonOrdenado::lista() {
  JsonOrdenado j;
  j.tipo_ = Tipo::Lista;
  return j;
}

JsonOrdenado JsonOrdenado::texto(const QString& valor) {
  JsonOrdenado j;
  j.tipo_ = Tipo::Texto;
  j.texto_ = valor;
  return j;
}

JsonOrdenado JsonOrdenado::numero(double valor) {
  JsonOrdenado j;
  j.tipo_ = Tipo::Numero;
  // NaN and the infinities have no JSON form, so they throw.
  if (!std::isfinite(valor)) throw std::invalid_argument("número não finito num documento JSON");
  if (valor == 0) {
    j.texto_ = QStringLiteral("0");  // also -0
  } else if (valor == std::trunc(valor) && std::fabs(valor) < 1e15) {
    j.texto_ = QString::number(static_cast<qint64>(valor));
  } else {
    j.texto_ = QString::number(valor, 'g', 15);
  }
  return j;
}

JsonOrdenado JsonOrdenado::numeroDoTexto(const QString& valor) {
  // Only JSON's number grammar is accepted: 007, +1, .5 and 1. are refused, while -0.5e3 is kept
  // as written.
  static const QRegularExpression numeroJson(QStringLiteral(R"(^-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?$)"));
  const QString t = valor.trimmed();
  if (!numeroJson.match(t).hasMatch()) {
    throw std::invalid_argument(QStringLiteral("\"%1\" não é um número").arg(valor).toStdString());
  }
  JsonOrdenado j;
  j.tipo_ = Tipo::Numero;
  // The trimmed text is stored, so " 12 " is written as 12.
  j.texto_ = t;
  return j;
}

JsonOrdenado& JsonOrdenado::inserir(const QString& chave, JsonOrdenado valor) {
  // An existing key has its value replaced in place and keeps its position; a new key goes to the
  // end. The lookup is linear.
  for (auto& [k, v] : membros_) {
    if (k == chave) return v = std::move(valor);
  }
  membros_.emplace_back(chave, std::move(valor));
  return membros_.back().second;
}

void JsonOrdenado::remover(const QString& chave) {
  // Removes every member with that key.
  std::erase_if(membros_, [&](const auto& par) { return par.first == chave; });
}

const JsonOrdenado* JsonOrdenado::valor(const QString& chave) const {
  for (const auto& [k, v] : membros_) {
    if (k == chave) return &v;
  }
  return nullptr;
}

QStringList JsonOrdenado::chaves() const {
  QStringList lista;
  for (const auto& par : membros_) lista << par.first;
  return lista;
}

JsonOrdenado& JsonOrdenado::anexar(JsonOrdenado valor) {
  itens_.push_back(std::move(valor));
  return itens_.back();
}

qsizetype JsonOrdenado::tamanho() const {
  // Counts items for a list and members otherwise, so a text or a number counts 0.
  return static_cast<qsizetype>(tipo_ == Tipo::Lista ? itens_.size() : membros_.size());
}

namespace {

void escreverTexto(QString& saida, const QString& t) {
  saida += u'"';
  for (const QChar c : t) {
    switch (c.unicode()) {
      case u'"': saida += QLatin1String("\\\""); break;
      case u'\\': saida += QLatin1String("\\\\"); break;
      case u'\b': saida += QLatin1String("\\b"); break;
      case u'\f': saida += QLatin1String("\\f"); break;
      case u'\n': saida += QLatin1String("\\n"); break;
      case u'\r': saida += QLatin1String("\\r"); break;
      case u'\t': saida += QLatin1String("\\t"); break;
      default:
        if (c.unicode() < 0x20) {
          saida += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        } else {
          saida += c;
        }
    }
  }
  saida += u'"';
}

}  // namespace

// Each nested value appends to the same string, with no spaces or line breaks.
void JsonOrdenado::escreverEm(QString& saida) const {
  switch (tipo_) {
    case Tipo::Nulo: saida += QLatin1String("null"); return;
    case Tipo::Numero: saida += texto_; return;
    case Tipo::Texto: escreverTexto(saida, texto_); return;
    case Tipo::Objeto: {
      saida += u'{';
      bool primeiro = true;
      for (const auto& [k, v] : membros_) {
        if (!primeiro) saida += u',';
        primeiro = false;
        escreverTexto(saida, k);
        saida += u':';
        v.escreverEm(saida);
      }
      saida += u'}';
      return;
    }
    case Tipo::Lista: {
      saida += u'[';
      for (size_t k = 0; k < itens_.size(); ++k) {
        if (k > 0) saida += u',';
        itens_[k].escreverEm(saida);
      }
      saida += u']';
      return;
    }
  }
}

QString JsonOrdenado::escrever() const {
  QString saida;
  escreverEm(saida);
  return saida;
}

JsonOrdenado linhaJson(db::Query& q) {
  JsonOrdenado linha = JsonOrdenado::objeto();
  for (int k = 0; k < q.fieldCount(); ++k) {
    db::Field& f = q.field(k);
    const QString chave = f.fieldName().toLower();
    switch (f.dataType()) {
      // A null number becomes 0, not null. A null date becomes null. Every other type is written
      // as its string.
      case db::Tipo::Numero: linha.inserir(chave, JsonOrdenado::numero(f.isNull() ? 0 : f.asFloat())); break;
      case db::Tipo::Data:
        linha.inserir(chave, f.isNull() ? JsonOrdenado() : JsonOrdenado::texto(f.asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        break;
      default: linha.inserir(chave, JsonOrdenado::texto(f.asString())); break;
    }
  }
  return linha;
}

JsonOrdenado linhasJson(db::Query& consulta) {
  JsonOrdenado lista = JsonOrdenado::lista();
  for (consulta.first(); !consulta.eof(); consulta.next()) lista.anexar(linhaJson(consulta));
  return lista;
}
