#include "services/webservice/pg_storage.h"

#include "services/eventlog/event_line.h"

#include "services/webservice/storage.h"

#include <spdlog/spdlog.h>
#include <pqxx/pqxx>

#include <regex>

namespace drav::webservice {

namespace {

// The first key of every advisory lock this service takes; the second is the channel, or
// kSetupLock while the tables are being made.
constexpr int kLockSpace = 617;
constexpr int kSetupLock = -1;

// Tables are made in one transaction under a lock, so services starting together do not race
// to create them. The user lists are unlogged: they empty themselves within one window anyway.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value BIGINT NOT NULL)",
    "INSERT INTO counters (name, value) VALUES ('likes', 0) ON CONFLICT (name) DO NOTHING",
    "CREATE TABLE IF NOT EXISTS messages (id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, "
    "channel INTEGER NOT NULL, avatar INTEGER NOT NULL, nick TEXT NOT NULL, body TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS messages_by_channel ON messages (channel, id)",
    "CREATE UNLOGGED TABLE IF NOT EXISTS chat_users (channel INTEGER NOT NULL, "
    "nick TEXT COLLATE \"C\" NOT NULL, seen TIMESTAMPTZ NOT NULL, PRIMARY KEY (channel, nick))",
    "CREATE INDEX IF NOT EXISTS chat_users_by_time ON chat_users (channel, seen)",
};

struct NamedStatement {
    const char* name;
    const char* sql;
};

constexpr NamedStatement kStatements[] = {
    {"lock", "SELECT pg_advisory_xact_lock($1, $2)"},
    {"add_like", "UPDATE counters SET value = value + 1 WHERE name = 'likes' RETURNING value"},
    {"insert_message",
     "INSERT INTO messages (channel, avatar, nick, body) VALUES ($1, $2, $3, $4)"},
    {"trim_channel",
     "DELETE FROM messages WHERE channel = $1 AND id <= (SELECT id FROM messages "
     "WHERE channel = $1 ORDER BY id DESC LIMIT 1 OFFSET $2)"},
    {"select_channel",
     "SELECT avatar, nick, body FROM (SELECT id, avatar, nick, body FROM messages "
     "WHERE channel = $1 ORDER BY id DESC LIMIT $2) AS recent ORDER BY id"},
    {"touch_user",
     "INSERT INTO chat_users (channel, nick, seen) VALUES ($1, $2, clock_timestamp()) "
     "ON CONFLICT (channel, nick) DO UPDATE SET seen = EXCLUDED.seen"},
    {"list_users",
     "SELECT nick FROM chat_users WHERE channel = $1 "
     "AND seen > clock_timestamp() - $2 * INTERVAL '1 millisecond' ORDER BY nick"},
    {"purge_users",
     "DELETE FROM chat_users WHERE channel = $1 "
     "AND seen <= clock_timestamp() - $2 * INTERVAL '1 millisecond'"},
};

std::string Rows(const pqxx::result& r) {
    std::string rows;
    for (const auto& row : r) {
        rows += std::to_string(row[0].as<int>());
        rows += ';';
        rows += row[1].as<std::string>();
        rows += ": ";
        rows += row[2].as<std::string>();
        rows += ';';
    }
    return rows;
}

}  // namespace

struct PgStorage::Connection {
    explicit Connection(const std::string& url) : db(url) {}
    pqxx::connection db;
};

bool IsPostgresUrl(const std::string& db) {
    return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

std::string RedactedDatabase(const std::string& db) {
    if (!IsPostgresUrl(db)) return db;
    // postgresql://user:password@host/... and ...?password=... both hide the password.
    static const std::regex userinfo(R"(^(postgres(?:ql)?://[^:/@?]*):[^@/?]*@)");
    static const std::regex parameter(R"(([?&]password=)[^&]*)");
    return std::regex_replace(std::regex_replace(db, userinfo, "$1:***@"), parameter, "$1***");
}

PgStorage::PgStorage(const std::string& url, int channels, int history,
                     std::chrono::milliseconds userWindow, int connections)
    : url_(url),
      channels_(channels),
      history_(history),
      userWindowMs_(userWindow.count()),
      maxConnections_(std::max(1, connections)),
      lastPurge_(static_cast<std::size_t>(std::max(0, channels))) {
    if (channels < 1) throw StorageError("storage: unsupported channel count");
    Transact("set up database", [](pqxx::transaction_base& w) {
        w.exec_prepared("lock", kLockSpace, kSetupLock);
        for (const char* sql : kSchema) w.exec(sql);
    });
}

PgStorage::~PgStorage() = default;

std::unique_ptr<PgStorage::Connection> PgStorage::Connect() const {
    auto c = std::make_unique<Connection>(url_);
    c->db.set_client_encoding("UTF8");
    for (const auto& s : kStatements) c->db.prepare(s.name, s.sql);
    return c;
}

std::unique_ptr<PgStorage::Connection> PgStorage::Borrow() const {
    {
        std::unique_lock lock(poolMutex_);
        poolFreed_.wait(lock, [this] { return !idle_.empty() || open_ < maxConnections_; });
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
        ++open_;
    }
    try {
        return Connect();
    } catch (...) {
        GiveBack(nullptr);
        throw;
    }
}

void PgStorage::GiveBack(std::unique_ptr<PgStorage::Connection> connection) const {
    std::lock_guard lock(poolMutex_);
    if (connection) {
        idle_.push_back(std::move(connection));
    } else {
        --open_;
    }
    poolFreed_.notify_one();
}

void PgStorage::Transact(const char* what,
                         const std::function<void(pqxx::transaction_base&)>& body) const {
    // A connection the server closed (a restart, an idle timeout) fails before anything is
    // committed: such a call runs once more on a fresh connection. A commit whose outcome is
    // unknown is never repeated, so a like is never counted twice.
    for (int attempt = 0;; ++attempt) {
        std::unique_ptr<PgStorage::Connection> c;
        try {
            c = Borrow();
            {
                pqxx::work w(c->db);
                body(w);
                w.commit();
            }
            GiveBack(std::move(c));
            return;
        } catch (const pqxx::in_doubt_error& e) {
            GiveBack(nullptr);
            throw StorageError(std::string("storage: ") + what + ": " + e.what());
        } catch (const pqxx::broken_connection& e) {
            GiveBack(nullptr);
            if (attempt > 0) throw StorageError(std::string("storage: ") + what + ": " + e.what());
            eventlog::Warn(eventlog::EventLine("database_reconnect")
                               .Field("operation", what)
                               .Field("error", e.what()));
        } catch (const StorageError&) {
            GiveBack(std::move(c));
            throw;
        } catch (const std::exception& e) {
            // An SQL error leaves the connection usable once its transaction is rolled back.
            GiveBack(c && c->db.is_open() ? std::move(c) : nullptr);
            throw StorageError(std::string("storage: ") + what + ": " + e.what());
        }
    }
}

void PgStorage::CheckChannel(int channel) const {
    if (channel < 0 || channel >= channels_) throw StorageError("storage: no such channel");
}

std::int64_t PgStorage::AddLike() {
    std::int64_t total = 0;
    Transact("count like", [&](pqxx::transaction_base& w) {
        total = w.exec_prepared1("add_like")[0].as<std::int64_t>();
    });
    return total;
}

std::string PgStorage::AddMessage(int channel, int avatar, const std::string& nick,
                                  const std::string& text) {
    CheckChannel(channel);
    std::string rows;
    Transact("store message", [&](pqxx::transaction_base& w) {
        w.exec_prepared("lock", kLockSpace, channel);
        w.exec_prepared0("insert_message", channel, avatar, nick, text);
        w.exec_prepared0("trim_channel", channel, history_);
        rows = Rows(w.exec_prepared("select_channel", channel, history_));
    });
    return rows;
}

std::string PgStorage::MessageRows(int channel) const {
    CheckChannel(channel);
    std::string rows;
    Transact("read channel", [&](pqxx::transaction_base& w) {
        rows = Rows(w.exec_prepared("select_channel", channel, history_));
    });
    return rows;
}

std::string PgStorage::Touch(int channel, const std::string& nick, Clock::time_point) {
    CheckChannel(channel);
    std::string list;
    Transact("list users", [&](pqxx::transaction_base& w) {
        list.clear();
        if (!nick.empty()) w.exec_prepared0("touch_user", channel, nick);
        for (const auto& row : w.exec_prepared("list_users", channel, userWindowMs_)) {
            list += row[0].as<std::string>();
            list += ';';
        }
    });
    PurgeUsers(channel);
    return list;
}

void PgStorage::PurgeUsers(int channel) const {
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(purgeMutex_);
        auto& last = lastPurge_[static_cast<std::size_t>(channel)];
        if (now - last < std::chrono::milliseconds(userWindowMs_)) return;
        last = now;
    }
    // Lists read only the nicknames inside the window, so a purge that fails (another service
    // purging the same rows at once) changes no answer; the next one catches up.
    try {
        Transact("forget users", [&](pqxx::transaction_base& w) {
            w.exec_prepared0("purge_users", channel, userWindowMs_);
        });
    } catch (const StorageError& e) {
        eventlog::Warn(eventlog::EventLine("storage_failed").Field("error", e.what()));
    }
}

}  // namespace drav::webservice
