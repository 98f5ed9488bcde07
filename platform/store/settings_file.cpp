#include "platform/store/settings_file.h"

#include "platform/store/sqlite_statement.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>
#include <system_error>

namespace drav::settings_file {
namespace {

// Marks our files in the database header so a foreign database is never taken for ours.
constexpr std::int64_t kApplicationId = 0x44524156;  // "DRAV"
constexpr std::int64_t kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

constexpr std::string_view kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID";

struct Step {
    int rc = SQLITE_OK;
    std::string text;  // first column of the first row, if any
    std::string error;
};

// Runs one fixed statement (no outside input) and returns its first column.
Step Run(sqlite3* db, std::string_view sql) {
    SqliteStatement stmt(db, sql);
    if (!stmt.Valid()) return {sqlite3_errcode(db), {}, sqlite3_errmsg(db)};
    Step result;
    result.rc = stmt.Step();
    if (result.rc == SQLITE_ROW) {
        result.text = stmt.ColumnText(0);
    } else if (result.rc != SQLITE_DONE) {
        result.error = stmt.Error();
    }
    return result;
}

bool Succeeded(const Step& step) { return step.rc == SQLITE_ROW || step.rc == SQLITE_DONE; }

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

OpenResult Fail(sqlite3* db, const Step& step, std::string reason) {
    OpenResult result;
    result.busy = IsBusy(step.rc);
    result.reason = std::move(reason);
    if (!step.error.empty()) result.reason += (result.reason.empty() ? "" : ": ") + step.error;
    sqlite3_close_v2(db);
    return result;
}

// Reads, without writing anything, whether db is empty or one of our settings files.
// Returns the failure for anything else; empty tells whether the table must be created.
std::optional<OpenResult> CheckSchema(sqlite3* db, bool& empty) {
    const Step objects = Run(db, "SELECT count(*) FROM sqlite_master");
    const Step appId = Run(db, "PRAGMA application_id");
    const Step version = Run(db, "PRAGMA user_version");
    for (const Step* step : {&objects, &appId, &version}) {
        if (!Succeeded(*step)) return Fail(db, *step, "cannot read the schema");
    }
    empty = objects.text == "0" && appId.text == "0";
    if (empty) return std::nullopt;
    const Step columns =
        Run(db, "SELECT group_concat(name, ',') FROM pragma_table_info('settings')");
    if (appId.text != std::to_string(kApplicationId) ||
        version.text != std::to_string(kSchemaVersion) || columns.text != "key,kind,value") {
        return Fail(db, Step{}, "wrong schema, not a settings database of this game");
    }
    return std::nullopt;
}

// Creates the settings table in an empty database and stamps the header as ours.
OpenResult CreateSchema(sqlite3* db) {
    const std::string stampId = "PRAGMA application_id = " + std::to_string(kApplicationId);
    const std::string stampVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
    for (std::string_view sql :
         {std::string_view("BEGIN IMMEDIATE"), kCreateTable, std::string_view(stampId),
          std::string_view(stampVersion), std::string_view("COMMIT")}) {
        const Step step = Run(db, sql);
        if (!Succeeded(step)) {
            Run(db, "ROLLBACK");
            return Fail(db, step, "cannot create the settings table");
        }
    }
    return {db, false, {}};
}

}  // namespace

OpenResult OpenChecked(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        return Fail(db, Step{rc, {}, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)}, "cannot open");
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Everything is read and checked before anything is written, so a file that is not
    // ours is moved aside exactly as it was found. The first read of the header happens
    // here: a file that is not a database fails now.
    const Step check = Run(db, "PRAGMA integrity_check");
    if (check.rc != SQLITE_ROW) return Fail(db, check, {});
    if (check.text != "ok") return Fail(db, check, "integrity check failed (" + check.text + ")");
    bool empty = false;
    if (auto failed = CheckSchema(db, empty)) return std::move(*failed);
    const Step journal = Run(db, "PRAGMA journal_mode = WAL");
    if (journal.rc != SQLITE_ROW || journal.text != "wal") {
        return Fail(db, journal, "cannot switch to the write-ahead log");
    }
    // NORMAL leaves the log's sync after a commit to the store's own thread (checkpoints
    // still sync): a committed value is in the file system at once, on the disk moments
    // later, and a power cut can only lose those moments, never damage the file.
    const Step sync = Run(db, "PRAGMA synchronous = NORMAL");
    if (!Succeeded(sync)) return Fail(db, sync, "cannot set the sync level");
    return empty ? CreateSchema(db) : OpenResult{db, false, {}};
}

OpenResult OpenInMemory() {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(db, Step{rc, {}, sqlite3_errstr(rc)}, "cannot open memory");
    return CreateSchema(db);
}

}  // namespace drav::settings_file
