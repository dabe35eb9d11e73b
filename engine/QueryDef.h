// A stored query definition as the engine reports it: a snapshot taken when it was asked for.
// Changes go back through Database::SetQueryDef.
#pragma once

#include <string>

namespace vekta::engine {

struct QueryDef {
    std::string Name;
    std::string SQL;
    std::string Connect;   // ODBC connect string of a pass-through query; empty for a local one
    int ODBCTimeout = 60;  // seconds
    bool ReturnsRecords = true;
};

}  // namespace vekta::engine
