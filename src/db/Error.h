#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure reported by the database engine (or by the translation of a statement into
// the engine's dialect). It keeps the engine's own message and the statement that failed,
// so the error window can show the one and copy the other.
class Error : public std::runtime_error {
 public:
  Error(const QString& mensagem, const QString& sql = {}, int codigo = 0);

  const QString& mensagem() const { return mensagem_; }
  const QString& sql() const { return sql_; }
  int codigo() const { return codigo_; }

 private:
  QString mensagem_;
  QString sql_;
  int codigo_ = 0;
};

}  // namespace db
