// Field type codes, recordset kinds and options, with the values the data layer expects.
#pragma once

namespace vekta::engine {

enum TipoCampo : int {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbLongBinary = 11,  // BLOB columns, and columns declared without a type
    dbMemo = 12,
};

inline constexpr int dbOpenTable = 1;
inline constexpr int dbOpenDynaset = 2;
inline constexpr int dbOpenSnapshot = 4;
inline constexpr int dbSeeChanges = 512;
inline constexpr int dbFailOnError = 128;
inline constexpr long dbAttachSavePWD = 0x20000;

// Options of DBEngine::SetOption that the data layer sets.
inline constexpr int dbMaxLocksPerFile = 62;
inline constexpr int dbMaxBufferSize = 8;

}  // namespace vekta::engine
