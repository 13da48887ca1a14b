#pragma once

#include <QString>
#include <stdexcept>

// A printer that could not be reached or written: a failure of the station's
// surroundings, never of the label. what() is the text the operator reads; motivo() the
// technical cause (the system's or the spooler's words), for the message's details.
class ErroImpressora : public std::runtime_error {
 public:
  // Where sending stopped, so each sender can say it in its own words.
  enum class Etapa { Preparar, Abrir, Escrever, Fechar };

  ErroImpressora(Etapa etapa, const QString& porta, const QString& mensagem, const QString& motivo = {});

  Etapa etapa() const { return etapa_; }
  const QString& porta() const { return porta_; }
  const QString& mensagem() const { return mensagem_; }
  const QString& motivo() const { return motivo_; }

 private:
  Etapa etapa_;
  QString porta_;
  QString mensagem_;
  QString motivo_;
};
