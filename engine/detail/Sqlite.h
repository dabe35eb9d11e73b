// Private to the engine: owning handles for SQLite statements and the one place where SQLite's
// result codes become the engine's error numbers and texts.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace vekta::engine::sqlite {

struct FinalizarInstrucao {
    void operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }
};
using Instrucao = std::unique_ptr<sqlite3_stmt, FinalizarInstrucao>;

// An engine error number and its text.
struct Falha {
    long numero = 0;
    std::string descricao;
};

// SQLite's own message for a LIKE or GLOB pattern past SQLITE_LIMIT_LIKE_PATTERN_LENGTH; the
// Access LIKE that replaces SQLite's keeps the limit and says the same.
inline constexpr const char* kPadraoComplexo = "LIKE or GLOB pattern too complex";

// What a SQLite failure means to the engine's callers. caminho names the database file in the
// texts that quote it (damage, unrecognised format).
Falha traduzir(int rc, std::string_view mensagem, std::string_view caminho);

// Reports the failure through lancarFalha (error list, then ErroExecucao).
[[noreturn]] void falhar(sqlite3* db, int rc, std::string_view caminho, const char* origem);

// Prepares one statement; more than one (text after the first, other than spaces and ';')
// fails with 3142. Failures go through falhar.
Instrucao preparar(sqlite3* db, std::string_view sql, std::string_view caminho, const char* origem);

// Runs a statement that needs no rows back (catalog upkeep); failures go through falhar.
void executar(sqlite3* db, std::string_view sql, std::string_view caminho, const char* origem);

// "name" quoted for SQL, inner quotes doubled.
std::string citar(std::string_view nome);

}  // namespace vekta::engine::sqlite
