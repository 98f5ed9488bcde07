#pragma once

#include "platform/store/sqlite_statement.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace drav {

/// The game's persisted named values: 32-bit integers, 32-bit floats and texts, kept in
/// `settings.db` (SQLite, WAL) in the player's data directory. Every Set is committed
/// before it returns, so it outlives the game itself being killed that very moment; the
/// log is then synced to the disk by a thread of the store's own (a power cut loses at
/// most the last moments), so that a frame that writes never waits for the disk. Closing
/// the store waits for that sync. A damaged file is moved aside and a fresh store is
/// used; when no file can be used at all the values live in memory for this run.
/// A key holds one value of one kind; reading it as another kind gives the default.
/// Used from one thread, the game's.
class SettingsStore {
  public:
    /// Opens the store in DefaultDataDir().
    SettingsStore();
    /// Opens the store in dataDir (the `--data-dir` option), created when missing.
    explicit SettingsStore(const std::filesystem::path& dataDir);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Closes the current store and opens the one in dataDir; true when file-backed.
    bool Open(const std::filesystem::path& dataDir);
    /// `$XDG_DATA_HOME/drav617`, else `~/.local/share/drav617`; empty when no home is known.
    static std::filesystem::path DefaultDataDir();

    /// The integer under key, or 0 when absent or not an integer.
    std::int32_t GetInt(std::string_view key) const { return GetInt(key, 0); }
    /// The integer under key, or fallback when absent or not an integer.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
    /// The float under key, or 0 when absent or not a float.
    float GetFloat(std::string_view key) const { return GetFloat(key, 0.0f); }
    /// The float under key (bit-identical to what was written), or fallback.
    float GetFloat(std::string_view key, float fallback) const;
    /// The text under key, or "" when absent or not a text.
    std::string GetString(std::string_view key) const { return GetString(key, {}); }
    /// The text under key, or fallback when absent or not a text.
    std::string GetString(std::string_view key, std::string_view fallback) const;

    /// Stores an integer under key, replacing any value; durable when it returns.
    void SetInt(std::string_view key, std::int32_t value);
    /// Stores a float under key, replacing any value; durable when it returns.
    void SetFloat(std::string_view key, float value);
    /// Stores a text under key, replacing any value; durable when it returns.
    void SetString(std::string_view key, std::string_view value);
    /// True when key holds a value of any kind.
    bool HasKey(std::string_view key) const;

    /// True when values go to a file, false when they are kept in memory only.
    bool IsPersistent() const { return persistent_; }
    /// The database file in use; empty when in memory.
    const std::filesystem::path& FilePath() const { return filePath_; }
    /// Waits until every value set so far is synced to the disk; false when a sync failed.
    bool WaitUntilSynced();

  private:
    enum class Kind : std::int64_t { Int = 0, Float = 1, Text = 2, Unknown = -1 };
    struct Stored {
        Kind kind = Kind::Unknown;
        std::int64_t number = 0;
        std::string text;
    };

    bool OpenOrRecover(const std::filesystem::path& dataDir, std::string& reason);
    void OpenInMemory(const std::filesystem::path& dataDir, const std::string& reason);
    bool Adopt(sqlite3* db);
    void Close();
    std::optional<Stored> Read(std::string_view key) const;
    void Write(std::string_view key, Kind kind, std::int64_t number, std::string_view text);
    void AskForSync();
    void StopSyncing();
    void SyncLoop();

    sqlite3* db_ = nullptr;
    mutable SqliteStatement select_;
    SqliteStatement upsert_;
    std::filesystem::path filePath_;
    bool persistent_ = false;
    bool writeFailing_ = false;

    // The background sync of the write-ahead log: `asked` counts commits to sync, `synced`
    // how many of them the last finished sync covered.
    std::mutex syncMu_;
    std::condition_variable syncWake_, syncDone_;
    std::uint64_t syncAsked_ = 0, syncedUpTo_ = 0;
    bool syncFailed_ = false, syncStopping_ = false;
    std::filesystem::path logPath_;
    std::thread syncer_;
};

}  // namespace drav
