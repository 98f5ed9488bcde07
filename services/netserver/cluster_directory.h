#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct redisContext;

namespace drav::netserver {

/// One room as the shared directory lists it.
struct DirectoryRoom {
    std::string name;
    std::uint8_t players = 0;
    std::uint8_t maxPlayers = 0;
    bool open = true;
    bool listed = true;
    std::uint64_t createdMs = 0;  ///< wall clock, so rooms of all servers list in creation order
};

/// What one room server tells the others about itself.
struct ServerRecord {
    std::string id;
    std::string address;  ///< where clients reach it
    std::uint16_t port = 0;
    std::uint32_t players = 0;  ///< players in its rooms
    std::uint32_t maxRooms = 0;
    bool taking = true;  ///< it takes new rooms (not draining, not full)
    std::vector<DirectoryRoom> rooms;
};

/// The record as stored (JSON), and back; nullopt for text that is not a whole record.
std::string EncodeRecord(const ServerRecord& record);
std::optional<ServerRecord> DecodeRecord(std::string_view text);

/// Where the directory lives and how long an entry lasts without being refreshed.
struct DirectorySettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 6379;
    std::string keyPrefix = "drav617";
    std::uint32_t ttlMs = 3000;      ///< a server silent this long is gone, with its rooms
    std::uint32_t refreshMs = 1000;  ///< how often a server rewrites its entry and reads the rest
    std::uint32_t timeoutMs = 500;   ///< one Redis exchange
    /// Sent with AUTH on every connection when not empty (Redis with `requirepass`); never
    /// logged.
    std::string password;
};

/// The room servers of one lobby, shared through Redis: every server keeps its own record
/// (address, load, rooms) there under an expiry it keeps refreshing, claims each room name it
/// opens, and reads the others' records. Redis is talked to on a thread of its own, so a slow
/// or missing Redis never stalls the rooms; the room server's thread only hands over its record
/// and requests and picks up answers.
class ClusterDirectory {
  public:
    explicit ClusterDirectory(DirectorySettings settings, std::string selfId);
    /// Stops the thread and removes this server's entries.
    ~ClusterDirectory();
    ClusterDirectory(const ClusterDirectory&) = delete;
    ClusterDirectory& operator=(const ClusterDirectory&) = delete;

    /// Reaches Redis once (false with `error` when it cannot, or when it refuses the password
    /// or asks for one) and starts the thread.
    bool Start(const ServerRecord& self, std::string& error);
    /// The latest record of this server (rooms included), written at the next refresh.
    void Publish(ServerRecord self);
    /// Asks for the room name for this server; the answer comes with TakeClaims().
    void Claim(std::uint64_t request, const std::string& room);
    /// Gives a room name back (the room closed).
    void Release(const std::string& room);
    /// Removes this server's record now (it is going away) and stops.
    void Stop();

    enum class ClaimOutcome { Claimed, Taken, Unreachable };
    struct ClaimAnswer {
        std::uint64_t request = 0;
        ClaimOutcome outcome = ClaimOutcome::Unreachable;
    };
    /// Claim answers that arrived since the last call.
    std::vector<ClaimAnswer> TakeClaims();

    /// The other live servers as last read.
    struct View {
        std::uint64_t version = 0;  ///< changes whenever the others' records do
        bool reachable = false;     ///< the last exchange with Redis worked
        std::vector<ServerRecord> others;
    };
    std::shared_ptr<const View> Current() const;

  private:
    using Clock = std::chrono::steady_clock;
    void Loop();
    bool EnsureConnected(Clock::time_point now);
    bool Authenticate();
    void Disconnect();
    bool Refresh();
    void SettleRequests();
    void RemoveSelf();
    std::string ServerKey(const std::string& id) const;
    std::string RoomKey(const std::string& room) const;
    std::string ServersKey() const;

    DirectorySettings settings_;
    std::string selfId_;
    redisContext* redis_ = nullptr;
    Clock::time_point lastConnectTry_{};
    Clock::time_point lastGoodRead_{};
    bool warnedUnreachable_ = false;
    std::string connectError_;  ///< why the last connection attempt failed

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool started_ = false;
    ServerRecord record_;  ///< this server, as last published (less the rooms released since)
    std::deque<std::pair<std::uint64_t, std::string>> claims_;
    std::deque<std::string> releases_;
    std::vector<ClaimAnswer> answers_;
    std::shared_ptr<const View> view_ = std::make_shared<View>();
    std::string lastOthers_;  ///< the others' records as read, to tell when they changed
    std::thread thread_;
};

}  // namespace drav::netserver
