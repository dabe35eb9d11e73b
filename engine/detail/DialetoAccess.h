// Private to the engine: the Access dialect on SQLite. Statements written for the original
// engine (ISNULL(x), &, +, IIF, CDBL(CVDATE('...')), FORMAT, MID, INSTR, DATEADD, ...) are
// rewritten token by token into SQLite's dialect, leaving literals and quoted names alone; the
// functions SQLite lacks are registered on every connection.
//
// Booleans: the engine stores true as 1, so TRUE is written 1 and FALSE 0, and a comparison
// with TRUE or FALSE tests for non-zero or zero ("F = TRUE" becomes "F <> 0"), which also finds
// the -1 of files written by other tools. Functions that answer true or false give 1 or 0.
// NOT stays SQLite's logical NOT, which is Access's NOT on booleans (Access's is bitwise on
// other numbers: NOT 5 is -6 there, 0 here).
//
// Operators: & joins texts with null as the empty text; + joins two texts and adds anything
// else; - * / \ MOD ^ follow Access (a text operand is read as a Brazilian number, / always
// divides in double, \ and MOD round first). They become calls of registered functions
// placed by Access's precedence, so SQLite's own precedence never applies to them.
//
// Data-definition statements and SQLite's own (CREATE, ALTER, DROP, PRAGMA, BEGIN, ...) pass
// unchanged: a schema must stay readable by tools that lack these functions.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace vekta::engine::dialeto {

// The statement as SQLite must see it. Failures go through lancarFalha: 3075 for an
// unbalanced literal or quoted name and an unreadable date literal, 3134 and 3144 for an
// INSERT INTO or UPDATE statement that is not built as the original engine requires.
std::string reescrever(std::string_view sql);

// Registers the Access functions on a newly opened connection.
void registrarFuncoes(sqlite3* db);

}  // namespace vekta::engine::dialeto
