#pragma once

#include <QPlainTextEdit>
#include <QPointer>

namespace db {
class Query;
}

// A multi-line memo bound to a text field of a query (remarks, reasons): shows the
// current record's text and writes what is typed into the record.
class MemoCampo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit MemoCampo(QWidget* parent = nullptr);

  void setCampo(db::Query* query, const QString& campo);

 private:
  void carregar();
  void digitado();

  QPointer<db::Query> query_;
  QString campo_;
  bool gravando_ = false;
  bool carregando_ = false;
};
