// A recordset over a table or a query. Rows are streamed from the database file, never loaded
// whole: MoveLast counts by stepping, MoveFirst starts the statement again. Reading a field
// with no current row fails with 3021; a missing field name with 3265.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    // The table name for a table-type recordset, otherwise the source text it was opened with
    // (a query's name for a stored query).
    std::string Name() const;

    // Indexed seek, on table-type recordsets only (3251 on any other): Index names one of the
    // table's indexes (3800 when it has no such index) and puts the rows in its order; Seek
    // (3019 before SetIndex) takes "=" and one value per key field, leading fields first (a
    // null Variant matches a null key; values are converted to the fields' types), and leaves
    // the recordset on the first matching row, MoveNext going on in index order, or sets
    // NoMatch with no current row.
    void SetIndex(std::string_view indice);
    void Seek(std::string_view comparacao, const std::vector<Variant>& chaves);
    bool NoMatch() const;

    int FieldCount() const;
    // TipoCampo of the column's declared type; for an expression, what the current row holds
    // (dbLong, dbDouble, dbText, dbLongBinary; dbText with no current row or a null).
    int FieldType(int indice) const;
    int FieldSize(int indice) const;  // declared size; 4, 8 or 255 for expressions
    std::string FieldName(int indice) const;
    int FieldIndex(std::string_view nome) const;  // 3265 when there is no such field
    Variant Value(int indice) const;
    // The same value put into one the caller keeps, whose text storage it reuses: a loop over
    // many rows then copies each text without allocating it again.
    void Value(int indice, Variant& valor) const;
    Variant Value(std::string_view nome) const;

    void Close();
    bool IsOpen() const;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vekta::engine
