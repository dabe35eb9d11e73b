// Table definitions as the engine reports them: local tables of the database file, linked
// tables recorded in the engine's catalog, and the catalog's own system tables. A TableDef
// is a snapshot taken when it was asked for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vekta::engine {

struct Field {
    std::string Name;
    int Type = 0;  // TipoCampo
    int Size = 0;  // characters for text, bytes for the other kinds, 0 for memo
    std::string DefaultValue;
    bool Required = false;
};

struct Index {
    std::string Name;
    bool Primary = false;
    bool Unique = false;
    bool IgnoreNulls = false;
    std::vector<std::string> Fields;
};

class TableDef {
  public:
    std::string Name;
    std::string Connect;  // link connect string; empty for a local table
    long Attributes = 0;
    std::string SourceTableName;  // the linked table's name on the other side
    std::vector<Field> Fields;
    std::vector<Index> Indexes;

    // Lookups by name without regard to case; throw ErroExecucao 3265 when missing.
    const Field& Campo(std::string_view nome) const;
    const Index& Indice(std::string_view nome) const;
};

}  // namespace vekta::engine
