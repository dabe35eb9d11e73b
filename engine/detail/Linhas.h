// Private to the engine: small statements on its own connection (catalog upkeep, schema
// reading) with their texts bound as ?1, ?2, ... Failures go through sqlite::falhar.
#pragma once

#include <sqlite3.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "detail/Sqlite.h"

namespace vekta::engine::linhas {

// A column's text, valid until the statement steps again.
inline std::string_view vista(sqlite3_stmt* s, int i) {
    const auto* p = sqlite3_column_text(s, i);
    return p != nullptr ? std::string_view(reinterpret_cast<const char*>(p),
                                           static_cast<std::size_t>(sqlite3_column_bytes(s, i)))
                        : std::string_view();
}

inline std::string texto(sqlite3_stmt* s, int i) { return std::string(vista(s, i)); }

inline sqlite::Instrucao preparar(sqlite3* db, std::string_view sql,
                                  std::initializer_list<std::string_view> textos,
                                  std::string_view caminho, const char* origem) {
    auto s = sqlite::preparar(db, sql, caminho, origem);
    int i = 1;
    for (const auto t : textos) {
        sqlite3_bind_text(s.get(), i++, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    return s;
}

// Hands every row to f.
template <typename F>
void paraCada(sqlite3* db, std::string_view sql, std::initializer_list<std::string_view> textos,
              std::string_view caminho, const char* origem, F&& f) {
    auto s = preparar(db, sql, textos, caminho, origem);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) f(s.get());
    if (rc != SQLITE_DONE) sqlite::falhar(db, sqlite3_extended_errcode(db), caminho, origem);
}

inline void executar(sqlite3* db, std::string_view sql,
                     std::initializer_list<std::string_view> textos, std::string_view caminho,
                     const char* origem) {
    paraCada(db, sql, textos, caminho, origem, [](sqlite3_stmt*) {});
}

// True when the statement gives a row.
inline bool existe(sqlite3* db, std::string_view sql,
                   std::initializer_list<std::string_view> textos, std::string_view caminho,
                   const char* origem) {
    auto s = preparar(db, sql, textos, caminho, origem);
    const int rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        sqlite::falhar(db, sqlite3_extended_errcode(db), caminho, origem);
    }
    return rc == SQLITE_ROW;
}

}  // namespace vekta::engine::linhas
