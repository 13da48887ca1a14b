#pragma once

#include <QByteArray>
#include <QString>

// The workstations' "ANSI" code page, Windows-1252, in which they wrote their text files
// (label files, INI files, reports). A character the page lacks is written as "?", as
// Windows writes it, never as a control character.
namespace ansi {

QByteArray codificar(const QString& texto);
QString decodificar(const QByteArray& bytes);

}  // namespace ansi
