#pragma once

#include "services/webservice/chat_store.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace drav::webservice {

/// A failure of the database; the message names the operation and SQLite's reason.
class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The file is not a database, or a damaged one (not a full disk or a missing permission).
class DamagedStorageError : public StorageError {
  public:
    using StorageError::StorageError;
};

/// The durable state of the service in one SQLite file (WAL journal): the like counter and
/// the most recent messages of each chat channel. Every write is committed before the call
/// returns. The message rows of each channel are also kept ready as answer text, so polls
/// never touch the database. Safe to call from many threads.
class Storage final : public ChatStore {
  public:
    /// Opens or creates the database at `path`; keeps `history` messages per channel.
    /// Throws StorageError when the file cannot be opened or set up.
    Storage(const std::string& path, int channels, int history);
    /// Opens the database at `path` like the constructor; a file that is damaged or not a
    /// database at all is moved aside to `<path>.corrupt-<UTC time>` (with a log line) and a
    /// fresh one is started. Throws StorageError only when no database can be had.
    static std::unique_ptr<Storage> OpenOrRecover(const std::string& path, int channels,
                                                  int history);
    ~Storage() override;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    /// Counts one like and returns the new total.
    std::int64_t AddLike() override;
    /// Stores a message (drops the channel's oldest beyond the history) and returns the
    /// channel's rows afterwards. `nick` and `text` must already be clean player text.
    std::string AddMessage(int channel, int avatar, const std::string& nick,
                           const std::string& text) override;
    /// The channel's rows, oldest first: "avatar;nick: text;" per message.
    std::string MessageRows(int channel) const override;

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    void CheckChannel(int channel) const;
    void Exec(const char* sql);
    Statement Prepare(const char* sql);
    std::string LoadRows(int channel);  // caller holds dbMutex_
    [[noreturn]] void Fail(const char* what) const;

    int channels_;
    int history_;
    sqlite3* db_ = nullptr;
    std::mutex dbMutex_;  // one connection, one writer at a time
    Statement addLike_, insertMessage_, trimChannel_, selectChannel_;
    mutable std::shared_mutex rowsMutex_;
    std::array<std::string, 16> rows_;  // answer text per channel
};

}  // namespace drav::webservice
