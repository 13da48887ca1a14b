/*
 * Stores the stage, port, message and cause; what() returns the message.
 */
#include "ErroImpressora.h"

ErroImpressora::ErroImpressora(Etapa etapa, const QString& porta, const QString& mensagem, const QString& motivo)
    : std::runtime_error(mensagem.toStdString()), etapa_(etapa), porta_(porta), mensagem_(mensagem), motivo_(motivo) {}
