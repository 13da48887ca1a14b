#pragma once

#include "base/Operador.h"

#include <QList>

// Asks one of the station's questions and takes only an answer it offers: anything else
// (a script's mistake) stops the read before it writes, with RespostaInvalida.
int perguntaEstacao(Operador::Pergunta pergunta, const QList<int>& oferecidas);
