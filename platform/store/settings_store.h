#pragma once

#include "platform/store/sqlite_statement.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace drav {

/// The game's persisted named values: 32-bit integers, 32-bit floats and texts, kept in
/// `settings.db` (SQLite, WAL) in the player's data directory. Every Set is committed
/// and synced before it returns. A damaged file is moved aside and a fresh store is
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

    sqlite3* db_ = nullptr;
    mutable SqliteStatement select_;
    SqliteStatement upsert_;
    std::filesystem::path filePath_;
    bool persistent_ = false;
    bool writeFailing_ = false;
};

}  // namespace drav
