#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace drav {

/// A prepared SQLite statement: values go in through bound parameters only, and the
/// statement is finalized when the object goes away.
class SqliteStatement {
  public:
    /// An empty statement; Valid() is false.
    SqliteStatement() = default;
    /// Prepares sql on db; on failure Valid() is false and Error() tells why.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// True when the statement was prepared.
    bool Valid() const { return stmt_ != nullptr; }
    /// Rewinds the statement and clears its bindings so it can run again.
    SqliteStatement& Reset();
    /// Binds text (any bytes, length-delimited) to the 1-based parameter index.
    SqliteStatement& Bind(int index, std::string_view text);
    /// Binds an integer to the 1-based parameter index.
    SqliteStatement& Bind(int index, std::int64_t value);
    /// Runs one step; returns SQLITE_ROW, SQLITE_DONE or an error code (SQLITE_MISUSE
    /// when the statement is not valid).
    int Step();
    /// Type of a result column of the current row (SQLITE_INTEGER, SQLITE_TEXT, ...).
    int ColumnType(int column) const;
    /// Integer value of a result column of the current row.
    std::int64_t ColumnInt(int column) const;
    /// Text value of a result column of the current row, embedded zero bytes kept.
    std::string ColumnText(int column) const;
    /// The database's message for the last failure.
    std::string Error() const;

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace drav
