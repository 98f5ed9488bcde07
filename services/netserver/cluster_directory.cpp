/*
 * Keeps one server's record and room names alive in Redis under expiring keys, and builds a
 * snapshot of the other servers from theirs. Publish, Claim and Release only change record_ or
 * queue requests under mutex_; Loop, on its own thread, sends those requests through
 * SettleRequests, runs Refresh when it falls due, and leaves results in answers_ and view_ for
 * TakeClaims and Current. redis_ has no lock: Start uses it before the thread exists, and
 * afterwards only the thread does. Replies come back in the order commands were queued with
 * Append, so a sender reads one reply per command or the connection is dropped.
 */
#include "services/netserver/cluster_directory.h"

#include "services/eventlog/event_line.h"

#include <hiredis/hiredis.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace drav::netserver {

namespace {

using Json = nlohmann::json;

// Deletes a room name only while it is still this server's.
constexpr std::string_view kReleaseScript =
    "if redis.call('GET', KEYS[1]) == ARGV[1] then return redis.call('DEL', KEYS[1]) end "
    "return 0";

// Frees a reply at the end of its scope, nested elements included, so pointers into an array reply
// must not outlive the guard.
struct ReplyGuard {
    redisReply* reply = nullptr;
    ~ReplyGuard() {
        if (reply) freeReplyObject(reply);
    }
};

// A command with binary-safe arguments, queued on the connection.
void Append(redisContext* c, const std::vector<std::string>& args) {
    // The pointers borrow from `args`, which is enough because hiredis copies the formatted
    // command into its output buffer. Explicit lengths let a value contain spaces or zero bytes.
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const auto& a : args) {
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    redisAppendCommandArgv(c, static_cast<int>(args.size()), argv.data(), lengths.data());
}

// The next queued answer; null when the connection failed.
redisReply* Next(redisContext* c) {
    void* reply = nullptr;
    // The first read also sends whatever Append has buffered. After a failure the hiredis context
    // cannot be used again, so callers must end up in Disconnect.
    if (redisGetReply(c, &reply) != REDIS_OK) return nullptr;
    return static_cast<redisReply*>(reply);
}

timeval Timeval(std::uint32_t ms) {
    // Whole seconds and the rest in microseconds: 1500 ms becomes 1 s and 500000 us.
    return timeval{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>(ms % 1000 * 1000)};
}

// Clears `ok` on a missing, negative or non-integer value and never sets it, so one flag can
// collect the result of several reads.
std::uint64_t ReadU64(const Json& j, const char* key, bool& ok) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_unsigned()) {
        ok = false;
        return 0;
    }
    return it->get<std::uint64_t>();
}

}  // namespace

std::string EncodeRecord(const ServerRecord& r) {
    Json rooms = Json::array();
    // A room is stored as an array without keys, so the order of these six values is the format;
    // DecodeRecord reads them by index.
    for (const DirectoryRoom& room : r.rooms)
        rooms.push_back(
            {room.name, room.players, room.maxPlayers, room.open, room.listed, room.createdMs});
    // The replace handler puts a substitute character in place of invalid UTF-8; the default
    // handler would throw on a room name with such bytes.
    return Json{{"id", r.id},           {"address", r.address},    {"port", r.port},
                {"players", r.players}, {"max_rooms", r.maxRooms}, {"taking", r.taking},
                {"rooms", rooms}}
        .dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<ServerRecord> DecodeRecord(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // fails the next check.
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    ServerRecord r;
    bool ok = true;
    const auto id = j.find("id");
    const auto address = j.find("address");
    const auto taking = j.find("taking");
    const auto rooms = j.find("rooms");
    if (id == j.end() || !id->is_string() || address == j.end() || !address->is_string() ||
        taking == j.end() || !taking->is_boolean() || rooms == j.end() || !rooms->is_array())
        return std::nullopt;
    r.id = id->get<std::string>();
    r.address = address->get<std::string>();
    r.taking = taking->get<bool>();
    const std::uint64_t port = ReadU64(j, "port", ok);
    // Clamped before narrowing, so an oversized number becomes the largest 32-bit value instead of
    // wrapping to a small one.
    r.players = static_cast<std::uint32_t>(std::min<std::uint64_t>(ReadU64(j, "players", ok), ~0u));
    r.maxRooms =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(ReadU64(j, "max_rooms", ok), ~0u));
    if (!ok || port == 0 || port > 65535) return std::nullopt;
    r.port = static_cast<std::uint16_t>(port);
    // One malformed room rejects the whole record. Player counts above 255 are clamped, so 300
    // reads as 255 and not as 44.
    for (const Json& e : *rooms) {
        if (!e.is_array() || e.size() != 6 || !e[0].is_string() || !e[1].is_number_unsigned() ||
            !e[2].is_number_unsigned() || !e[3].is_boolean() || !e[4].is_boolean() ||
            !e[5].is_number_unsigned())
            return std::nullopt;
        r.rooms.push_back(DirectoryRoom{
            e[0].get<std::string>(),
            static_cast<std::uint8_t>(std::min<std::uint64_t>(e[1].get<std::uint64_t>(), 255)),
            static_cast<std::uint8_t>(std::min<std::uint64_t>(e[2].get<std::uint64_t>(), 255)),
            e[3].get<bool>(), e[4].get<bool>(), e[5].get<std::uint64_t>()});
    }
    return r;
}

ClusterDirectory::ClusterDirectory(DirectorySettings settings, std::string selfId)
    : settings_(std::move(settings)), selfId_(std::move(selfId)) {}

ClusterDirectory::~ClusterDirectory() { Stop(); }

// With the default prefix, server `a` has its record at drav617:server:a, a room `x` has its
// owner's id at drav617:room:x, and drav617:servers is the set of known ids.
std::string ClusterDirectory::ServerKey(const std::string& id) const {
    return settings_.keyPrefix + ":server:" + id;
}
std::string ClusterDirectory::RoomKey(const std::string& room) const {
    return settings_.keyPrefix + ":room:" + room;
}
std::string ClusterDirectory::ServersKey() const { return settings_.keyPrefix + ":servers"; }

bool ClusterDirectory::Start(const ServerRecord& self, std::string& error) {
    // No lock is needed because the thread does not exist yet. The first refresh runs on the
    // caller's thread, so view_ is already filled when Start returns true.
    record_ = self;
    if (!EnsureConnected(Clock::now())) {
        error = connectError_;
        return false;
    }
    if (!Refresh()) {
        error = "Redis at " + settings_.host + ":" + std::to_string(settings_.port) +
                " did not take this server's record";
        Disconnect();
        return false;
    }
    started_ = true;
    thread_ = std::thread([this] { Loop(); });
    return true;
}

void ClusterDirectory::Publish(ServerRecord self) {
    std::lock_guard lock(mutex_);
    record_ = std::move(self);
}

void ClusterDirectory::Claim(std::uint64_t request, const std::string& room) {
    {
        std::lock_guard lock(mutex_);
        // Several claims may wait at once; `request` is handed back unchanged in the answer so the
        // caller can match them.
        claims_.emplace_back(request, room);
    }
    wake_.notify_one();
}

void ClusterDirectory::Release(const std::string& room) {
    {
        std::lock_guard lock(mutex_);
        releases_.push_back(room);
        // Dropping the room from record_ keeps the next Refresh from extending the name or,
        // finding it gone, claiming it again before a new record is published.
        std::erase_if(record_.rooms, [&](const DirectoryRoom& r) { return r.name == room; });
    }
    wake_.notify_one();
}

std::vector<ClusterDirectory::ClaimAnswer> ClusterDirectory::TakeClaims() {
    std::lock_guard lock(mutex_);
    // Hands over the answers and leaves the list empty, so an answer is delivered once.
    return std::exchange(answers_, {});
}

std::shared_ptr<const ClusterDirectory::View> ClusterDirectory::Current() const {
    std::lock_guard lock(mutex_);
    return view_;
}

void ClusterDirectory::Stop() {
    // Makes a second call harmless, such as the destructor's after an explicit Stop, and covers a
    // Start that failed.
    if (!started_) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    // Waits for the thread to finish its current round and RemoveSelf, which may take several
    // Redis timeouts.
    thread_.join();
    started_ = false;
}

bool ClusterDirectory::EnsureConnected(Clock::time_point now) {
    if (redis_) return true;
    // At most one attempt per refreshMs; a zero time point means none was made yet. Without this,
    // each claim during an outage would wait for a connect timeout, where now it is answered
    // Unreachable at once.
    if (lastConnectTry_ != Clock::time_point{} &&
        now - lastConnectTry_ < std::chrono::milliseconds(settings_.refreshMs))
        return false;
    lastConnectTry_ = now;
    const std::string where = settings_.host + ":" + std::to_string(settings_.port);
    redis_ = redisConnectWithTimeout(settings_.host.c_str(), settings_.port,
                                     Timeval(settings_.timeoutMs));
    // hiredis returns null when it cannot allocate, otherwise a context whose `err` tells whether
    // connecting failed.
    bool ok = redis_ && !redis_->err;
    if (!ok) {
        connectError_ = "cannot reach Redis at " + where + " (" +
                        (redis_ ? std::string(redis_->errstr) : "no memory") + ")";
    } else {
        // The connect timeout covers only connecting; this one bounds the later reads and writes.
        redisSetTimeout(redis_, Timeval(settings_.timeoutMs));
        ok = Authenticate();
    }
    if (!ok) {
        // Only the first failure of an outage is logged; the flag stays set until a connection
        // succeeds, which then logs the recovery.
        if (!warnedUnreachable_)
            eventlog::Warn(eventlog::EventLine("directory_unreachable")
                               .Field("redis", where)
                               .Field("error", connectError_));
        warnedUnreachable_ = true;
        Disconnect();
        return false;
    }
    if (warnedUnreachable_)
        eventlog::Info(eventlog::EventLine("directory_reachable").Field("redis", where));
    warnedUnreachable_ = false;
    connectError_.clear();
    return true;
}

// Gives the password on a fresh connection; without one, checks that Redis asks for none, so
// a server that should have been given one says so at once instead of at its first write.
bool ClusterDirectory::Authenticate() {
    const bool withPassword = !settings_.password.empty();
    if (withPassword)
        Append(redis_, {"AUTH", settings_.password});
    else
        Append(redis_, {"PING"});
    ReplyGuard r{Next(redis_)};
    if (!r.reply) {
        connectError_ = "Redis at " + settings_.host + ":" + std::to_string(settings_.port) +
                        " did not answer (" + redis_->errstr + ")";
        return false;
    }
    // Any reply but an error counts as success, for AUTH and PING alike.
    if (r.reply->type != REDIS_REPLY_ERROR) return true;
    // Redis's own reason ("WRONGPASS ...", "NOAUTH ...") should name no password; should one
    // ever echo it, it is masked.
    std::string reason(r.reply->str, r.reply->len);
    for (auto at = withPassword ? reason.find(settings_.password) : std::string::npos;
         at != std::string::npos; at = reason.find(settings_.password, at))
        reason.replace(at, settings_.password.size(), "***");
    connectError_ =
        std::string(withPassword ? "Redis refused the password" : "Redis asks for a password") +
        " (" + reason + ")";
    return false;
}

void ClusterDirectory::Disconnect() {
    if (redis_) redisFree(redis_);
    redis_ = nullptr;
}

void ClusterDirectory::Loop() {
    // Start has already refreshed once, so the first one here is a full interval away.
    auto nextRefresh = Clock::now() + std::chrono::milliseconds(settings_.refreshMs);
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // The condition is tested under the lock before waiting, so a request queued during the
        // previous round is seen although its notify found nobody waiting.
        wake_.wait_until(lock, nextRefresh,
                         [&] { return stop_ || !claims_.empty() || !releases_.empty(); });
        if (stop_) break;
        lock.unlock();
        const auto now = Clock::now();
        const bool connected = EnsureConnected(now);
        // Runs without a connection too, so that waiting claims are answered Unreachable instead
        // of staying queued.
        SettleRequests();
        if (now >= nextRefresh) {
            nextRefresh = now + std::chrono::milliseconds(settings_.refreshMs);
            if (connected && !Refresh()) Disconnect();
            // Without Redis the others' records cannot be read; after an expiry they are as
            // good as gone, as this server is for them.
            if (!redis_ && now - lastGoodRead_ > std::chrono::milliseconds(settings_.ttlMs)) {
                std::lock_guard viewLock(mutex_);
                // Replaces the view once per outage, so the version does not rise on every round.
                // Until then the old view stands with `reachable` still true: with the default
                // settings, for a little over 3000 ms after the last good read.
                if (view_->reachable || !view_->others.empty()) {
                    auto view = std::make_shared<View>();
                    view->version = view_->version + 1;
                    view_ = view;
                    lastOthers_.clear();
                }
            }
        }
        lock.lock();
    }
    // Both ways out of the loop hold the lock, and RemoveSelf takes the same mutex itself.
    lock.unlock();
    RemoveSelf();
    Disconnect();
}

// Claims and releases asked for since the last round, in one exchange.
void ClusterDirectory::SettleRequests() {
    std::deque<std::pair<std::uint64_t, std::string>> claims;
    std::deque<std::string> releases;
    {
        std::lock_guard lock(mutex_);
        // Taking the queues by swap lets the room server's thread add requests while this one
        // waits on Redis.
        claims.swap(claims_);
        releases.swap(releases_);
    }
    if (claims.empty() && releases.empty()) return;
    std::vector<ClaimAnswer> answers;
    bool failed = !redis_;
    if (!failed) {
        const std::string ttl = std::to_string(settings_.ttlMs);
        // Releases go before claims, so a name given back and asked for again in one round is free
        // by the time it is claimed. Comparing and deleting in one script leaves no gap in which
        // another server could take the name and lose it.
        for (const auto& room : releases)
            Append(redis_, {"EVAL", std::string(kReleaseScript), "1", RoomKey(room), selfId_});
        for (const auto& [request, room] : claims)
            Append(redis_, {"SET", RoomKey(room), selfId_, "NX", "PX", ttl});
        for (std::size_t i = 0; i < releases.size() && !failed; ++i) {
            ReplyGuard r{Next(redis_)};
            failed = !r.reply;
        }
        for (const auto& [request, room] : claims) {
            // After a lost reply nothing more is read; the remaining claims are answered
            // Unreachable.
            ReplyGuard r{failed ? nullptr : Next(redis_)};
            if (!r.reply) {
                failed = true;
                answers.push_back({request, ClaimOutcome::Unreachable});
            } else if (r.reply->type == REDIS_REPLY_STATUS) {
                // SET with NX replies with a status when it stored the key and with nil when the
                // key existed. It does not look at the owner, so a name this server already holds
                // also answers Taken.
                answers.push_back({request, ClaimOutcome::Claimed});
            } else if (r.reply->type == REDIS_REPLY_NIL) {
                answers.push_back({request, ClaimOutcome::Taken});
            } else {
                answers.push_back({request, ClaimOutcome::Unreachable});
            }
        }
    } else {
        for (const auto& [request, room] : claims)
            answers.push_back({request, ClaimOutcome::Unreachable});
    }
    // Replies may still be outstanding, and reading on would pair them with the wrong commands.
    if (failed) Disconnect();
    std::lock_guard lock(mutex_);
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

// Rewrites this server's record and room names under a fresh expiry, then reads the others'.
bool ClusterDirectory::Refresh() {
    ServerRecord self;
    {
        std::lock_guard lock(mutex_);
        // Works on a copy, so the room list used to queue commands is the same one used to count
        // their replies, whatever Publish does meanwhile.
        self = record_;
    }
    const std::string ttl = std::to_string(settings_.ttlMs);
    Append(redis_, {"SET", ServerKey(selfId_), EncodeRecord(self), "PX", ttl});
    Append(redis_, {"SADD", ServersKey(), selfId_});
    for (const DirectoryRoom& room : self.rooms)
        Append(redis_, {"PEXPIRE", RoomKey(room.name), ttl});
    Append(redis_, {"SMEMBERS", ServersKey()});
    // Replies are read in the order queued: SET and SADD here, one PEXPIRE per room, then
    // SMEMBERS. A false return may leave replies unread, so the caller must disconnect.
    for (int i = 0; i < 2; ++i) {
        ReplyGuard r{Next(redis_)};
        if (!r.reply || r.reply->type == REDIS_REPLY_ERROR) return false;
    }
    std::vector<std::string> lapsed;  // names whose claim ran out while the room lived on
    for (const DirectoryRoom& room : self.rooms) {
        ReplyGuard r{Next(redis_)};
        if (!r.reply) return false;
        // PEXPIRE answers 0 when the key no longer exists.
        if (r.reply->type == REDIS_REPLY_INTEGER && r.reply->integer == 0)
            lapsed.push_back(room.name);
    }
    std::vector<std::string> ids;
    {
        ReplyGuard r{Next(redis_)};
        if (!r.reply || r.reply->type != REDIS_REPLY_ARRAY) return false;
        for (std::size_t i = 0; i < r.reply->elements; ++i) {
            const redisReply* e = r.reply->element[i];
            if (e->type == REDIS_REPLY_STRING && std::string(e->str, e->len) != selfId_)
                ids.emplace_back(e->str, e->len);
        }
    }
    // NX takes the name back only if no other server has claimed it in the meantime.
    for (const auto& name : lapsed)
        Append(redis_, {"SET", RoomKey(name), selfId_, "NX", "PX", ttl});
    for (std::size_t i = 0; i < lapsed.size(); ++i) {
        ReplyGuard r{Next(redis_)};
        if (!r.reply) return false;
    }
    // SMEMBERS promises no order. Sorting keeps `seen` the same for the same records; otherwise a
    // mere reordering would look like a change and raise the version.
    std::sort(ids.begin(), ids.end());
    std::vector<ServerRecord> others;
    std::string seen;
    if (!ids.empty()) {
        std::vector<std::string> mget = {"MGET"};
        for (const auto& id : ids) mget.push_back(ServerKey(id));
        Append(redis_, mget);
        ReplyGuard r{Next(redis_)};
        // MGET answers in key order, with nil for a missing key, so element i belongs to ids[i]
        // only if the counts match.
        if (!r.reply || r.reply->type != REDIS_REPLY_ARRAY || r.reply->elements != ids.size())
            return false;
        std::vector<std::string> gone;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const redisReply* e = r.reply->element[i];
            if (e->type != REDIS_REPLY_STRING) {
                gone.push_back(ids[i]);  // its record expired: the server is gone
                continue;
            }
            const std::string_view text(e->str, e->len);
            auto record = DecodeRecord(text);
            // A record under another server's key is skipped like an unreadable one; its id stays
            // in the set, so it is tried again at the next refresh.
            if (!record || record->id != ids[i]) {
                eventlog::Warn(eventlog::EventLine("directory_bad_record").Field("server", ids[i]));
                continue;
            }
            seen.append(text).push_back('\n');
            others.push_back(std::move(*record));
        }
        // Keeps dead ids from piling up in the set. A server that comes back adds itself again
        // with the SADD of its own refresh.
        if (!gone.empty()) {
            std::vector<std::string> srem = {"SREM", ServersKey()};
            srem.insert(srem.end(), gone.begin(), gone.end());
            Append(redis_, srem);
            ReplyGuard removed{Next(redis_)};
            if (!removed.reply) return false;
        }
    }
    lastGoodRead_ = Clock::now();
    std::lock_guard lock(mutex_);
    // Unchanged records keep the old view and version. The initial view is not reachable, so the
    // first good read publishes version 1 even when there are no other servers.
    if (seen != lastOthers_ || !view_->reachable) {
        // Builds a new view instead of changing the old one, which callers of Current may still be
        // reading without the lock.
        auto view = std::make_shared<View>();
        view->version = view_->version + 1;
        view->reachable = true;
        view->others = std::move(others);
        view_ = view;
        lastOthers_ = std::move(seen);
    }
    return true;
}

void ClusterDirectory::RemoveSelf() {
    // Without a connection nothing is removed, and the entries disappear when their expiry runs
    // out.
    if (!redis_) return;
    ServerRecord self;
    {
        std::lock_guard lock(mutex_);
        self = record_;
    }
    Append(redis_, {"DEL", ServerKey(selfId_)});
    Append(redis_, {"SREM", ServersKey(), selfId_});
    for (const DirectoryRoom& room : self.rooms)
        Append(redis_, {"EVAL", std::string(kReleaseScript), "1", RoomKey(room.name), selfId_});
    // Reading the replies is also what sends the queued commands: with three rooms, five replies
    // are awaited.
    for (std::size_t i = 0; i < 2 + self.rooms.size(); ++i) {
        ReplyGuard r{Next(redis_)};
        if (!r.reply) return;
    }
}

}  // namespace drav::netserver
