// Private to the engine: the Access type word a column was declared with ("TEXT(50)",
// "CURRENCY", "YESNO", ...) read as the engine's type code and size. Words the engine does not
// know fall back on SQLite's own affinity rules.
#pragma once

#include <string_view>

namespace vekta::engine {

struct TipoDeclarado {
    int tipo = 0;     // TipoCampo
    int tamanho = 0;  // characters for text, bytes for the other kinds, 0 for memo
};

TipoDeclarado tipoDeclarado(std::string_view declarado);

// Whether the declaration starts with a type word of the original engine's SQL: its data
// definition accepts no other (SQLite would take any word, or none, as a long binary).
bool tipoDoOriginal(std::string_view declarado);

// The affinity SQLite gives a column declared so: what it turns stored values into.
enum class Afinidade { Inteiro, Texto, Blob, Real, Numerico };
Afinidade afinidade(std::string_view declarado);

}  // namespace vekta::engine
