#pragma once

#include <QStringList>
#include <QTextStream>

// "expedicao simulador balanca|leitor ...": a scale of a model, or a serial scanner, on a
// pseudo-terminal or a loopback TCP port, so a station can be tried without hardware.
//   simulador balanca --pty [--link PATH] | --tcp PORT [--modelo M] [--peso KG] [--instavel N] [--intervalo MS]
//   simulador leitor  --pty [--link PATH] | --tcp PORT
// Prints where the device is; lines on standard input put a new weight on the scale or
// are sent as codes by the scanner. Ends on Ctrl+C.
int verboSimulador(const QStringList& argumentos, QTextStream& saida, QTextStream& erros);
