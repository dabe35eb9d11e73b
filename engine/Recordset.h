// A recordset over a table or a query. Rows are streamed from the database file, never loaded
// whole: MoveLast counts by stepping, MoveFirst starts the statement again. Reading a field
// with no current row fails with 3021; a missing field name with 3265.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Variant.h"

namespace vekta::engine {

class Recordset {
public:
    class Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    int Type() const;  // dbOpenTable, dbOpenDynaset or dbOpenSnapshot
    // EOF and BOF are the C library's macros, hence these spellings.
    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    // Rows reached so far: after MoveLast, all of them; while open on a row, at least 1.
    long RecordCount() const;

    int FieldCount() const;
    std::string FieldName(int indice) const;
    int FieldIndex(std::string_view nome) const;  // 3265 when there is no such field
    Variant Value(int indice) const;
    Variant Value(std::string_view nome) const;

    void Close();
    bool IsOpen() const;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vekta::engine
