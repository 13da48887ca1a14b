#pragma once

#include <QObject>
#include <QStringList>

class QTranslator;

// Switches the language of the windows: 1 Portuguese (the texts as written), 2 Spanish,
// 3 English. Windows that carry translations retranslate themselves when Qt tells them
// the language changed.
class DespachoIdioma : public QObject {
  Q_OBJECT

 public:
  explicit DespachoIdioma(QObject* parent = nullptr);
  ~DespachoIdioma() override;

  QStringList idiomas() const { return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}; }
  int idiomaAtivo() const { return ativo_; }
  void setIdiomaAtivo(int idioma);

 Q_SIGNALS:
  void idiomaMudou(int idioma);

 private:
  void remover();

  int ativo_ = 1;
  QList<QTranslator*> tradutores_;
};
