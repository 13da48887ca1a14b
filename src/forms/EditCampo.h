#pragma once

#include <QLineEdit>
#include <QPointer>

namespace db {
class Query;
}

// A single-line edit bound to a field of a query: it shows the current record's value
// and writes what the operator types into the record (putting the query in edit state
// when it is browsing). Its exit handler (saiu) is where screens validate the field; the
// record editors run it once more before every save.
class EditCampo : public QLineEdit {
  Q_OBJECT

 public:
  explicit EditCampo(QWidget* parent = nullptr);

  void setCampo(db::Query* query, const QString& campo);
  db::Query* query() const { return query_; }
  const QString& campo() const { return campo_; }
  // Letters typed are upper-cased (descriptions the plant keeps in capitals).
  void setMaiusculas(bool sim) { maiusculas_ = sim; }

  // Writes the text into the field now; a text the field's type cannot take fails here.
  void gravarNoCampo();
  // Runs the exit handler once, as if the operator had left the field, keeping the focus.
  void executarSaida();

 Q_SIGNALS:
  void saiu();

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void carregar();
  void digitado(const QString& texto);

  QPointer<db::Query> query_;
  QString campo_;
  bool maiusculas_ = false;
  bool gravando_ = false;
  bool saidaSuspensa_ = false;
};
