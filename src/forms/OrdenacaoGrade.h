#pragma once

class Grade;

// Sorting a query-backed grid by a click on a column title: the query's statement is
// rewritten at its ORDER BY marker and reopened under the hourglass; search conditions
// and parameter values stay.
namespace ordenacao {

// Ascending by the column, every time (the manifest list's titles).
void OrdenaPorColuna(Grade* grade, int coluna);
// The "5" windows' title click (record editor, inquiry), on the statement's lines.
void CliqueTitulo(Grade* grade, int coluna);

}  // namespace ordenacao
