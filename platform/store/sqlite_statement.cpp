/*
 * Wraps one prepared statement per object, run as Reset, Bind, Step and then column reads, with a
 * final Reset to end it. Moving hands the statement over and leaves the source empty, so it is
 * finalized once. The database is borrowed and must outlive its use here.
 */
#include "platform/store/sqlite_statement.h"

#include <sqlite3.h>

#include <utility>

namespace drav {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (db_ == nullptr) return;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // Frees the statement held so far, which would leak once its pointer is overwritten.
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

SqliteStatement& SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset alone keeps the bound values, so they are cleared separately.
    sqlite3_clear_bindings(stmt_);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL.
    static constexpr char kEmpty[] = "";
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may end before Step runs.
    sqlite3_bind_text(stmt_, index, text.empty() ? kEmpty : text.data(),
                      static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

int SqliteStatement::Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its size because this call may convert the value, which can
    // change the byte count.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

std::string SqliteStatement::Error() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

}  // namespace drav
