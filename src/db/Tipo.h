#pragma once

#include <QString>

namespace db {

// The type of a column as the ERP's server reports it: callers, grids and the webhook's
// JSON decide how to show a value from it (a DATE is held as a number of days).
enum class Tipo { Desconhecido, Numero, Texto, Data, Blob };

// Maps a declared column type ("NUMBER(10,2)", "VARCHAR2(40)", "DATE", "CLOB"...) to a Tipo.
Tipo tipoDeclarado(const QString& declarado);
const char* nomeTipo(Tipo tipo);

}  // namespace db
