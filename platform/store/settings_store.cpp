/*
 * Keeps typed values in one SQLite table through two prepared statements, one reading and one
 * upserting. Opening tries the file, then a fresh file after moving a damaged one aside, then
 * memory; each path hands its database to Adopt, which prepares the statements. The getters go
 * through Read and the setters through Write. A committed write to a file-backed store raises a
 * counter that a background thread works off by syncing the log. The two threads share the
 * counters and flags under syncMu_, and Close stops that thread before the database goes away.
 */
#include "platform/store/settings_store.h"

#include "platform/log/log.h"
#include "platform/store/settings_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace drav {
namespace {

constexpr const char* kFileName = "settings.db";
constexpr const char* kAppFolder = "drav617";

constexpr std::string_view kSelect = "SELECT kind, value FROM settings WHERE key = ?1";
constexpr std::string_view kUpsert =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

std::filesystem::path HomeDir() {
    // An empty HOME counts as unset, so the user's password entry is asked next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

}  // namespace

SettingsStore::SettingsStore() : SettingsStore(DefaultDataDir()) {}

SettingsStore::SettingsStore(const std::filesystem::path& dataDir) { Open(dataDir); }

SettingsStore::~SettingsStore() { Close(); }

std::filesystem::path SettingsStore::DefaultDataDir() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is ignored as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / kAppFolder;
    }
    const std::filesystem::path home = HomeDir();
    if (home.empty()) return {};
    return home / ".local" / "share" / kAppFolder;
}

bool SettingsStore::Open(const std::filesystem::path& dataDir) {
    Close();
    std::string reason = "no data directory is known";
    // With an empty path OpenOrRecover is not called and the reason above stands; otherwise it
    // replaces the reason when it cannot open a file.
    if (dataDir.empty() || !OpenOrRecover(dataDir, reason)) OpenInMemory(dataDir, reason);
    return persistent_;
}

bool SettingsStore::OpenOrRecover(const std::filesystem::path& dataDir, std::string& reason) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        reason = "cannot create the directory: " + ec.message();
        return false;
    }
    const std::filesystem::path file = dataDir / kFileName;
    settings_file::OpenResult opened = settings_file::OpenChecked(file);
    if (opened.db) {
        // Set before Adopt, which derives persistent_ from whether a path is present.
        filePath_ = file;
        return Adopt(opened.db);
    }
    reason = opened.reason;
    // A locked file is in use rather than damaged, so it stays where it is and this run falls back
    // to memory. Without a file there is nothing to move aside.
    if (opened.busy || !std::filesystem::exists(file, ec)) return false;

    std::string moveError;
    const std::filesystem::path aside = settings_file::MoveAside(file, moveError);
    if (aside.empty()) {
        reason += "; moving it aside failed: " + moveError;
        return false;
    }
    Log::Warn(
        fmt::format("settings store: {} is unreadable ({}); moved it aside to {} and started a "
                    "fresh store",
                    file.string(), opened.reason, aside.string()));
    // The damaged file has given up its name, so this call creates a new database there. It is
    // tried once; a second failure leads to memory.
    opened = settings_file::OpenChecked(file);
    if (!opened.db) {
        reason = "a fresh store failed too: " + opened.reason;
        return false;
    }
    filePath_ = file;
    return Adopt(opened.db);
}

void SettingsStore::OpenInMemory(const std::filesystem::path& dataDir, const std::string& reason) {
    Close();
    Log::Error(
        fmt::format("settings store: cannot use {} ({}); settings are kept in memory and are lost "
                    "when the game closes",
                    dataDir.string(), reason));
    const settings_file::OpenResult opened = settings_file::OpenInMemory();
    if (!opened.db || !Adopt(opened.db)) {
        // From here the statements stay invalid: Read finds nothing, so getters give their
        // fallback, and Write returns without storing.
        Log::Error(
            fmt::format("settings store: no in-memory store either ({}); every key reads as absent",
                        opened.reason));
    }
    persistent_ = false;
}

// Takes ownership of db in either case: when a statement cannot be prepared, Close releases the
// handle and clears the path.
bool SettingsStore::Adopt(sqlite3* db) {
    db_ = db;
    select_ = SqliteStatement(db_, kSelect);
    upsert_ = SqliteStatement(db_, kUpsert);
    if (!select_.Valid() || !upsert_.Valid()) {
        Close();
        return false;
    }
    persistent_ = !filePath_.empty();
    return true;
}

void SettingsStore::Close() {
    // Comes first so the thread can finish the outstanding syncs while the log and logPath_ are
    // still in place.
    StopSyncing();
    // Both statements are finalized before the close, because sqlite3_close_v2 keeps a connection
    // alive until its last statement is gone.
    select_ = SqliteStatement();
    upsert_ = SqliteStatement();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    filePath_.clear();
    persistent_ = false;
    writeFailing_ = false;
}

std::optional<SettingsStore::Stored> SettingsStore::Read(std::string_view key) const {
    if (!select_.Valid()) return std::nullopt;
    select_.Reset().Bind(1, key);
    const int rc = select_.Step();
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) {
            Log::Error(
                fmt::format("settings store: reading \"{}\" failed: {}", key, select_.Error()));
        }
        select_.Reset();
        return std::nullopt;
    }
    Stored stored;
    // A row whose kind is unknown, or whose value has another SQLite type than its kind needs, is
    // returned with Kind::Unknown. Getters then give their fallback, while HasKey still reports
    // the key.
    const auto kind = static_cast<Kind>(select_.ColumnInt(0));
    const int valueType = select_.ColumnType(1);
    if ((kind == Kind::Int || kind == Kind::Float) && valueType == SQLITE_INTEGER) {
        stored.kind = kind;
        stored.number = select_.ColumnInt(1);
    } else if (kind == Kind::Text && valueType == SQLITE_TEXT) {
        stored.kind = kind;
        stored.text = select_.ColumnText(1);
    }
    // Ending the statement ends its read transaction, which would otherwise hold back
    // checkpoints of the write-ahead log.
    select_.Reset();
    return stored;
}

void SettingsStore::Write(std::string_view key, Kind kind, std::int64_t number,
                          std::string_view text) {
    if (!upsert_.Valid()) return;
    upsert_.Reset().Bind(1, key).Bind(2, static_cast<std::int64_t>(kind));
    if (kind == Kind::Text) {
        upsert_.Bind(3, text);
    } else {
        upsert_.Bind(3, number);
    }
    const int rc = upsert_.Step();
    // Copied before Reset, since later calls on the same connection can replace its message.
    const std::string error = rc == SQLITE_DONE ? std::string() : upsert_.Error();
    upsert_.Reset();
    // One line when writing starts to fail, not one per frame while it keeps failing.
    if (rc != SQLITE_DONE && !writeFailing_) {
        Log::Error(fmt::format("settings store: writing \"{}\" failed: {}", key, error));
    }
    // One successful write clears the flag, so the next failure is logged again.
    writeFailing_ = rc != SQLITE_DONE;
    if (rc == SQLITE_DONE && persistent_) AskForSync();
}

void SettingsStore::AskForSync() {
    {
        // Counting under the lock keeps the wake-up from being lost between the thread's check of
        // the counters and its going to sleep.
        std::lock_guard lock(syncMu_);
        ++syncAsked_;
    }
    // The thread starts with the first commit to a file, so a store in memory has none. logPath_
    // is filled in before the start and left alone while the thread runs, which lets it read the
    // path without the lock.
    if (!syncer_.joinable()) {
        logPath_ = filePath_;
        logPath_ += "-wal";
        syncer_ = std::thread([this] { SyncLoop(); });
    }
    syncWake_.notify_one();
}

void SettingsStore::SyncLoop() {
    std::unique_lock lock(syncMu_);
    while (true) {
        syncWake_.wait(lock, [&] { return syncStopping_ || syncAsked_ > syncedUpTo_; });
        // A stop request alone does not end the loop: with commits still outstanding it goes
        // through one more sync and returns on the next round.
        if (syncAsked_ == syncedUpTo_) return;  // stopping, nothing left
        // Remembers what this sync covers. If 3 commits are asked for and a fourth arrives during
        // the sync, syncedUpTo_ becomes 3 while syncAsked_ is 4, so the loop runs again without
        // sleeping.
        const std::uint64_t upTo = syncAsked_;
        // Released during the disk work, or a Set on the game's thread would wait for the disk in
        // AskForSync.
        lock.unlock();
        // The log holds every commit so far; syncing the file through a descriptor of our
        // own puts them all on the disk. No log (a checkpoint folded it into the database,
        // syncing that) leaves nothing to sync.
        bool ok = true;
        const int fd = ::open(logPath_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ok = ::fdatasync(fd) == 0;
            ::close(fd);
        }
        lock.lock();
        if (!ok && !syncFailed_)
            Log::Error("settings store: syncing " + logPath_.string() + " to the disk failed");
        // Stays set after a later success, so WaitUntilSynced keeps reporting the failure until
        // the store is closed; it also limits the log to one line.
        syncFailed_ = syncFailed_ || !ok;
        syncedUpTo_ = upTo;
        syncDone_.notify_all();
    }
}

bool SettingsStore::WaitUntilSynced() {
    std::unique_lock lock(syncMu_);
    // In memory both counters are 0, so this returns at once.
    syncDone_.wait(lock, [&] { return syncedUpTo_ == syncAsked_; });
    return !syncFailed_;
}

void SettingsStore::StopSyncing() {
    if (!syncer_.joinable()) return;
    {
        std::lock_guard lock(syncMu_);
        syncStopping_ = true;
    }
    syncWake_.notify_one();
    syncer_.join();  // it syncs what was asked first
    // After the join no other thread uses these fields, so no lock is needed. They start over for
    // the next store, whose first commit launches a new thread.
    syncStopping_ = false;
    syncAsked_ = syncedUpTo_ = 0;
    syncFailed_ = false;
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const std::optional<Stored> stored = Read(key);
    // A number outside 32 bits, such as 2147483648, gives the fallback rather than a truncated
    // value.
    if (!stored || stored->kind != Kind::Int ||
        stored->number < std::numeric_limits<std::int32_t>::min() ||
        stored->number > std::numeric_limits<std::int32_t>::max()) {
        return fallback;
    }
    return static_cast<std::int32_t>(stored->number);
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const std::optional<Stored> stored = Read(key);
    // The number is a 32-bit pattern, not the value itself: 1.0f is stored as 1065353216. Anything
    // negative or above 4294967295 cannot be such a pattern and gives the fallback.
    if (!stored || stored->kind != Kind::Float || stored->number < 0 ||
        stored->number > std::numeric_limits<std::uint32_t>::max()) {
        return fallback;
    }
    return std::bit_cast<float>(static_cast<std::uint32_t>(stored->number));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    std::optional<Stored> stored = Read(key);
    if (!stored || stored->kind != Kind::Text) return std::string(fallback);
    return std::move(stored->text);
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) {
    Write(key, Kind::Int, value, {});
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    // The bit pattern is stored, so every float (negative zero, NaN payloads) reads back
    // identical; SQLite would turn a NaN REAL into NULL.
    Write(key, Kind::Float, std::bit_cast<std::uint32_t>(value), {});
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Kind::Text, 0, value);
}

bool SettingsStore::HasKey(std::string_view key) const { return Read(key).has_value(); }

}  // namespace drav
