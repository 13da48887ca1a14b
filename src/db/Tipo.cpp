/*
 * Converts between server type declarations and Tipo. tipoDeclarado() classifies a declaration by
 * prefix or substring after trimming and upper-casing, and nomeTipo() gives one canonical
 * declaration for each Tipo.
 */
#include "Tipo.h"

namespace db {

Tipo tipoDeclarado(const QString& declarado) {
  if (declarado.isEmpty()) return Tipo::Desconhecido;
  const QString t = declarado.trimmed().toUpper();
  // The date and binary prefixes are tested before the looser substring tests below, so each of
  // those names is settled first.
  if (t.startsWith(u"DATE") || t.startsWith(u"TIMESTAMP")) return Tipo::Data;
  if (t.startsWith(u"BLOB") || t.startsWith(u"RAW") || t.startsWith(u"LONG RAW")) return Tipo::Blob;
  // Substring tests catch variants such as VARCHAR2, NCHAR and NCLOB.
  if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT")) return Tipo::Texto;
  if (t.startsWith(u"NUMBER") || t.contains(u"INT") || t.startsWith(u"FLOAT") || t.startsWith(u"REAL") ||
      t.startsWith(u"DOUBLE") || t.startsWith(u"NUMERIC") || t.startsWith(u"DECIMAL"))
    return Tipo::Numero;
  return Tipo::Desconhecido;
}

const char* nomeTipo(Tipo tipo) {
  switch (tipo) {
    case Tipo::Numero: return "NUMBER";
    case Tipo::Texto: return "VARCHAR2";
    case Tipo::Data: return "DATE";
    case Tipo::Blob: return "BLOB";
    case Tipo::Desconhecido: break;
  }
  // Desconhecido, and any value outside the enumerators, gives an empty string.
  return "";
}

}  // namespace db
