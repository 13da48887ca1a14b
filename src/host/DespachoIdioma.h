#pragma once

#include <QObject>
#include <QList>

class QTranslator;

// Switches the language of the windows: 1 Portuguese (the texts as written), 2 Spanish,
// 3 English. Windows that carry translations retranslate themselves when Qt tells them
// the language changed.
class DespachoIdioma : public QObject {
  Q_OBJECT

 public:
  explicit DespachoIdioma(QObject* parent = nullptr);
  ~DespachoIdioma() override;

  int idiomaAtivo() const { return ativo_; }
  void setIdiomaAtivo(int idioma);

 private:
  void remover();

  int ativo_ = 1;
  QList<QTranslator*> tradutores_;
};
