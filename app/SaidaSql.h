#pragma once

#include "db/Driver.h"

#include <QByteArray>
#include <QTextStream>
#include <QVector>

// The rows of "db sql" written as they are fetched: whatever the size of the result,
// only a bounded piece of it is held at any time.
class SaidaSql {
 public:
  explicit SaidaSql(QTextStream& destino) : destino_(destino) { buffer_.reserve(kBloco + kBloco / 4); }
  virtual ~SaidaSql() = default;
  SaidaSql(const SaidaSql&) = delete;
  SaidaSql& operator=(const SaidaSql&) = delete;

  virtual void comecar(const QVector<db::Coluna>& colunas) = 0;
  virtual void linha(const QVariant* valores) = 0;
  virtual void terminar() = 0;

 protected:
  // Bytes in UTF-8, passed on to the destination in blocks.
  QByteArray buffer_;
  void despejarSeCheio() {
    if (buffer_.size() >= kBloco) despejar();
  }
  void despejar();

 private:
  static constexpr qsizetype kBloco = 64 * 1024;
  QTextStream& destino_;
};
