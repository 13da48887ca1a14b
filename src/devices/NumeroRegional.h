#pragma once

#include <QString>
#include <optional>

// Numbers as the station's regional format writes them: an optional sign, digits and at
// most one decimal comma; blanks around the number are allowed, thousands dots are not.
// A text that is not such a number is not converted (the scale routines skip it).
std::optional<double> lerNumeroRegional(const QString& texto);

// True when the text converts (TestaReal of the scale routines).
inline bool TestaReal(const QString& texto) { return lerNumeroRegional(texto).has_value(); }
