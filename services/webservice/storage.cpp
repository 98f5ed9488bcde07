/*
 * Keeps the like counter and the chat messages in SQLite and serves message polls from text built
 * in advance. A write goes through the single connection under dbMutex_; after a message commits,
 * its channel is read back and the cached text in rows_ is replaced under rowsMutex_. Reads of a
 * channel take only rowsMutex_, so they do not wait for a disk write. Opening checks the file
 * first, and damage has its own exception type so that recovery can tell it from other failures.
 */
#include "services/webservice/storage.h"

#include "services/eventlog/event_line.h"

#include "platform/store/move_aside.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

namespace drav::webservice {

void Storage::StatementDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

Storage::Storage(const std::string& path, int channels, int history)
    : channels_(channels), history_(history) {
    // The cached rows live in a fixed array, so its size is the upper limit for channels. Nothing
    // is open yet, so throwing here leaks nothing.
    if (channels < 1 || channels > static_cast<int>(rows_.size())) {
        throw StorageError("storage: unsupported channel count");
    }
    // NOMUTEX turns off SQLite's own locking of the connection; dbMutex_ has to guard its use
    // instead.
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the reason and must be closed.
        // The reason is copied first because closing frees it.
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StorageError("storage: cannot open " + path + ": " + reason);
    }
    // The destructor does not run when a constructor throws, so the catch block below has to
    // release the connection.
    try {
        // Waits up to 5 seconds for a lock held by another connection before an operation fails as
        // busy.
        sqlite3_busy_timeout(db_, 5000);
        // The first read of the file: one that is not a database, or a damaged one, fails here.
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
            Fail("check database");
        const int rc = sqlite3_step(check);
        const auto* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
        // Copied before the statement is finalized, which frees the column text.
        const std::string result = verdict ? reinterpret_cast<const char*>(verdict) : "";
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) Fail("check database");
        // Here the query itself succeeded and only its answer reports damage, so Fail, which goes
        // by SQLite's error code, could not classify it.
        if (result != "ok") throw DamagedStorageError("storage: damaged database: " + result);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");  // an acknowledged message survives a power cut too
        Exec("CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        // OR IGNORE leaves the count of an existing database untouched.
        Exec("INSERT OR IGNORE INTO counters (name, value) VALUES ('likes', 0)");
        Exec(
            "CREATE TABLE IF NOT EXISTS messages (id INTEGER PRIMARY KEY, channel INTEGER NOT "
            "NULL, avatar INTEGER NOT NULL, nick TEXT NOT NULL, body TEXT NOT NULL)");
        Exec("CREATE INDEX IF NOT EXISTS messages_by_channel ON messages (channel, id)");
        // The statements are prepared after the tables exist, since preparing against a missing
        // table fails.
        addLike_ = Prepare(
            "UPDATE counters SET value = value + 1 WHERE name = 'likes' "
            "RETURNING value");
        insertMessage_ = Prepare(
            "INSERT INTO messages (channel, avatar, nick, body) "
            "VALUES (?1, ?2, ?3, ?4)");
        // The subquery finds the newest message that no longer fits. With a history of 3 and ids
        // 1, 2, 4, 7, 9 it skips 9, 7 and 4 and yields 2, so 1 and 2 go. With three messages or
        // fewer it yields NULL, and the comparison deletes nothing.
        trimChannel_ = Prepare(
            "DELETE FROM messages WHERE channel = ?1 AND id <= (SELECT id "
            "FROM messages WHERE channel = ?1 ORDER BY id DESC LIMIT 1 "
            "OFFSET ?2)");
        // The inner query picks the newest messages, and the outer one puts them back into
        // oldest-first order.
        selectChannel_ = Prepare(
            "SELECT avatar, nick, body FROM (SELECT id, avatar, nick, body "
            "FROM messages WHERE channel = ?1 ORDER BY id DESC LIMIT ?2) "
            "ORDER BY id");
        std::lock_guard lock(dbMutex_);
        for (int c = 0; c < channels_; ++c) rows_[c] = LoadRows(c);
    } catch (...) {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        addLike_.reset(), insertMessage_.reset(), trimChannel_.reset(), selectChannel_.reset();
        sqlite3_close(db_);
        throw;
    }
}

// Only damage leads to recovery; other storage errors pass straight to the caller. The failed
// constructor has already closed its connection when the file is moved.
std::unique_ptr<Storage> Storage::OpenOrRecover(const std::string& path, int channels,
                                                int history) {
    try {
        return std::make_unique<Storage>(path, channels, history);
    } catch (const DamagedStorageError& e) {
        std::string moveError;
        const std::filesystem::path aside = settings_file::MoveAside(path, moveError);
        if (aside.empty()) {
            eventlog::Error(eventlog::EventLine("database_damaged")
                                .Field("error", e.what())
                                .Field("moved_aside", false)
                                .Field("move_error", moveError));
            throw;
        }
        eventlog::Error(eventlog::EventLine("database_damaged")
                            .Field("error", e.what())
                            .Field("moved_aside", true)
                            .Field("moved_to", aside.string())
                            .Field("action", "starting with an empty database"));
    }
    // Reached only after the damaged file was moved away. A failure of this second attempt is not
    // caught, so recovery happens at most once.
    return std::make_unique<Storage>(path, channels, history);
}

Storage::~Storage() {
    addLike_.reset(), insertMessage_.reset(), trimChannel_.reset(), selectChannel_.reset();
    sqlite3_close(db_);
}

// Call this right after the failing operation, before another call on the connection replaces its
// error. The mask reduces an extended code to its primary one: 779 & 0xff is 11, SQLITE_CORRUPT.
void Storage::Fail(const char* what) const {
    const std::string text = std::string("storage: ") + what + ": " + sqlite3_errmsg(db_);
    const int code = sqlite3_errcode(db_) & 0xff;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) throw DamagedStorageError(text);
    throw StorageError(text);
}

void Storage::CheckChannel(int channel) const {
    if (channel < 0 || channel >= channels_) throw StorageError("storage: no such channel");
}

void Storage::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

Storage::Statement Storage::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        Fail(sql);
    }
    return Statement(stmt);
}

std::int64_t Storage::AddLike() {
    std::lock_guard lock(dbMutex_);
    sqlite3_stmt* s = addLike_.get();
    sqlite3_reset(s);
    // The first step yields the row with the new total; the second runs the statement to its end,
    // which commits the update. The total is read in between because stepping again invalidates
    // the row.
    if (sqlite3_step(s) != SQLITE_ROW) Fail("count like");
    const std::int64_t total = sqlite3_column_int64(s, 0);
    if (sqlite3_step(s) != SQLITE_DONE) Fail("count like");
    sqlite3_reset(s);
    return total;
}

std::string Storage::AddMessage(int channel, int avatar, const std::string& nick,
                                const std::string& text) {
    CheckChannel(channel);
    std::lock_guard lock(dbMutex_);
    // Takes the write lock at once, so waiting for another writer happens here and not halfway
    // through. Insert and trim then take effect together or not at all.
    Exec("BEGIN IMMEDIATE");
    try {
        sqlite3_stmt* ins = insertMessage_.get();
        // Also clears the state left by an earlier call that threw before its own reset.
        sqlite3_reset(ins);
        sqlite3_bind_int(ins, 1, channel);
        sqlite3_bind_int(ins, 2, avatar);
        sqlite3_bind_text(ins, 3, nick.data(), static_cast<int>(nick.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 4, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(ins) != SQLITE_DONE) Fail("store message");
        sqlite3_reset(ins);

        sqlite3_stmt* trim = trimChannel_.get();
        sqlite3_reset(trim);
        sqlite3_bind_int(trim, 1, channel);
        sqlite3_bind_int(trim, 2, history_);
        if (sqlite3_step(trim) != SQLITE_DONE) Fail("trim channel");
        sqlite3_reset(trim);
        Exec("COMMIT");
    } catch (...) {
        // The result is ignored so that the original exception is the one reported.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // dbMutex_ is still held, so cached texts are replaced in commit order; otherwise a slower
    // thread could put an older list over a newer one.
    std::string rows = LoadRows(channel);
    std::unique_lock rowsLock(rowsMutex_);
    rows_[channel] = rows;
    return rows;
}

// Avatar 3, nickname Ann and body hi become "3;Ann: hi;". A channel without messages gives an
// empty string.
std::string Storage::LoadRows(int channel) {
    sqlite3_stmt* s = selectChannel_.get();
    sqlite3_reset(s);
    sqlite3_bind_int(s, 1, channel);
    sqlite3_bind_int(s, 2, history_);
    std::string rows;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto column = [&](int i) {
            // The text must be fetched before its byte count, as SQLite may convert the value on
            // the first call.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
        };
        rows += std::to_string(sqlite3_column_int(s, 0));
        rows += ';';
        rows += column(1);
        rows += ": ";
        rows += column(2);
        rows += ';';
    }
    // Resetting before the check ends the read on failure too; rc still holds the outcome of the
    // last step.
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) Fail("read channel");
    return rows;
}

std::string Storage::MessageRows(int channel) const {
    CheckChannel(channel);
    // The copy for the caller is made under the shared lock, so it cannot mix old and new text.
    std::shared_lock lock(rowsMutex_);
    return rows_[channel];
}

}  // namespace drav::webservice
