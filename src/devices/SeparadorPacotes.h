#pragma once

#include <QByteArray>
#include <QObject>

// Cuts what a device sends into packets between a start and an end string.
//   start and end   a packet runs from a start to the next end; text outside is dropped,
//                   and a start seen before the end begins the packet anew;
//   end only        a packet is everything up to each end;
//   start only      text before the first start is dropped, then everything is passed on
//                   as it arrives (the receiver frames it by itself);
//   neither         every read is passed on as it is.
// With incluirDelimitadores the start and end strings stay in the packet. A packet that
// grows past kTamanhoMaximo bytes without its end is garbage on the line and is dropped.
class SeparadorPacotes : public QObject {
  Q_OBJECT

 public:
  explicit SeparadorPacotes(QObject* parent = nullptr);

  void setInicio(const QByteArray& inicio);
  void setFim(const QByteArray& fim);
  void setIncluirDelimitadores(bool incluir) { incluir_ = incluir; }
  void limpar();

  void receber(const QByteArray& dados);

  static constexpr int kTamanhoMaximo = 4096;

 Q_SIGNALS:
  void pacote(const QByteArray& pacote);

 private:
  void separarEntreDelimitadores();
  void separarPorFim();

  QByteArray inicio_;
  QByteArray fim_;
  QByteArray pendente_;
  bool incluir_ = true;
  bool sincronizado_ = false;  // start only: the first start was seen
};
