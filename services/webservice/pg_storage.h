#pragma once

#include "services/webservice/chat_store.h"
#include "services/webservice/user_lists.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pqxx {
class transaction_base;
}  // namespace pqxx

namespace drav::webservice {

/// The durable state of the service in a PostgreSQL database that several service processes
/// share: the like counter, the most recent messages of each chat channel, and the user
/// lists. Every write is committed before the call returns, so an answered like or message
/// outlives the process that answered it. A channel's writes take the channel's lock in the
/// database, so two processes storing into one channel at once give the answers one process
/// would. Every statement is prepared; player text only ever travels as a parameter. Safe to
/// call from many threads: each call borrows one of a few connections.
class PgStorage final : public ChatStore, public UserLists {
  public:
    /// Connects to `url` (a libpq connection string, e.g. postgresql://user@host:port/db;
    /// a password is best kept in the file PGPASSFILE names), creates the tables if missing,
    /// keeps `history` messages per channel and lists a nickname for `userWindow` after it
    /// last asked. `connections` calls can run at once. Throws StorageError when the
    /// database cannot be reached or set up.
    PgStorage(const std::string& url, int channels, int history,
              std::chrono::milliseconds userWindow, int connections);
    ~PgStorage() override;
    PgStorage(const PgStorage&) = delete;
    PgStorage& operator=(const PgStorage&) = delete;

    std::int64_t AddLike() override;
    std::string AddMessage(int channel, int avatar, const std::string& nick,
                           const std::string& text) override;
    std::string MessageRows(int channel) const override;
    std::string Touch(int channel, const std::string& nick, Clock::time_point now) override;

  private:
    struct Connection;  ///< one database session with the statements prepared on it
    /// Runs `body` in one transaction on a free connection and commits it; a connection the
    /// server dropped is opened again once. Database failures become StorageError.
    void Transact(const char* what, const std::function<void(pqxx::transaction_base&)>& body) const;
    std::unique_ptr<Connection> Connect() const;
    std::unique_ptr<Connection> Borrow() const;
    void GiveBack(std::unique_ptr<Connection> connection) const;
    /// Forgets the channel's silent nicknames, at most once per user window per process.
    void PurgeUsers(int channel) const;
    void CheckChannel(int channel) const;

    std::string url_;
    int channels_;
    int history_;
    std::int64_t userWindowMs_;
    int maxConnections_;
    mutable int open_ = 0;  ///< connections borrowed or idle
    mutable std::mutex purgeMutex_;
    mutable std::vector<std::chrono::steady_clock::time_point> lastPurge_;  ///< per channel
    mutable std::mutex poolMutex_;
    mutable std::condition_variable poolFreed_;
    mutable std::vector<std::unique_ptr<Connection>> idle_;
};

/// True when `db` names a PostgreSQL database (postgresql:// or postgres://) rather than a
/// SQLite file.
bool IsPostgresUrl(const std::string& db);

/// `db` with any password in it replaced by "***", for logs.
std::string RedactedDatabase(const std::string& db);

}  // namespace drav::webservice
