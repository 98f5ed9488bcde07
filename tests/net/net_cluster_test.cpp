// Three room servers sharing one lobby through a throw-away Redis on loopback: one room list,
// rooms joined across servers by handover tickets, new rooms on the least-loaded server, and a
// killed server dropping out with its rooms; a server that cannot give Redis its password does
// not start.
#include "services/netserver/handover_ticket.h"
#include "tests/net/raw_peer.h"
#include "tests/net/redis_process.h"
#include "tests/net/server_process.h"
#include "tests/net/test_peer.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

namespace drav::net::test {
namespace {

constexpr const char* kSecret = "a lobby secret for the loopback cluster";
// Handed to Redis and to the servers, and searched for in the servers' logs by the last test,
// which must not find it there.
constexpr const char* kRedisPassword = "the directory's own password";

// A file holding `text` and a line break, removed with it.
class SecretFile {
  public:
    // The process id keeps test processes running side by side apart. Two files alive in one
    // process still need different names, or they would share a path and the first one destroyed
    // would remove it for both.
    SecretFile(const std::string& name, const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()))) {
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before any server is given its path.
        std::ofstream(path_) << text << "\n";
    }
    ~SecretFile() {
        std::error_code ignored;
        // The overload with an error code keeps the destructor from throwing when the file cannot
        // be removed.
        std::filesystem::remove(path_, ignored);
    }
    SecretFile(const SecretFile&) = delete;
    SecretFile& operator=(const SecretFile&) = delete;
    std::string Path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// Starts Redis and three servers for each test and returns from SetUp only when each server has
// logged the other two. The tests then name servers by index 0 to 2 and move their peers on with
// RunUntil, which takes every peer that has to make progress during the wait.
class NetCluster : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(redis.Port(), 0) << "redis-server did not start (tools/install-deps)\n"
                                   << redis.Log();
        for (auto& server : servers) {
            // All three get the same directory and the same ticket secret, which is what makes
            // them one lobby. A refresh of 200 ms fits seven times into the expiry of 1500 ms, so
            // a live server is not dropped for one late refresh.
            server = std::make_unique<ServerProcess>(std::vector<std::string>{
                "--redis", redis.Address(), "--redis-password-file", passwordFile.Path(),
                "--ticket-secret-file", secretFile.Path(), "--directory-ttl-ms", "1500",
                "--directory-refresh-ms", "200", "--room-list-interval-ms", "20"});
            ASSERT_NE(server->Port(), 0) << server->Log();
        }
        // Every server has read the other two.
        for (std::size_t i = 0; i < servers.size(); ++i) {
            for (std::size_t j = 0; j < servers.size(); ++j) {
                if (i == j) continue;
                // The space after the port ends the match: without it a search for port 4000 would
                // also be met by a line about port 40001. Until a server has seen the others it
                // has nowhere else to place a room, so tests about placement depend on these six
                // waits.
                ASSERT_TRUE(servers[i]->WaitForLog(
                    "event=server_up server=" + Id(static_cast<int>(j)) + " "))
                    << Logs();
            }
        }
    }
    std::uint16_t Port(int i) const { return servers[static_cast<std::size_t>(i)]->Port(); }
    // The name a server goes by in the log lines and in the server field of a ticket: its loopback
    // address and port.
    std::string Id(int i) const { return "127.0.0.1:" + std::to_string(Port(i)); }
    std::string Logs() const {
        std::string all;
        // A slot is still null when SetUp failed before reaching it, and is passed over.
        for (const auto& s : servers) all += s ? s->Log() + "\n----\n" : "";
        return all;
    }

    // Returns void because ASSERT needs it. A failed assertion leaves only this helper, and the
    // calling test runs on with the failure recorded.
    void ToLobby(TestPeer& peer, int server) {
        peer.Connect(Port(server));
        ASSERT_TRUE(RunUntil({&peer}, [&] { return peer.client.InLobby(); })) << Logs();
    }
    // Asks `server` for the room, but the peer may end up on another one, since the lobby places
    // new rooms by load. Compare ServerPort() afterwards to learn where it went. With the default
    // of two players, one guest fills the room.
    void Create(TestPeer& peer, int server, const std::string& room, int maxPlayers = 2) {
        ToLobby(peer, server);
        ASSERT_TRUE(peer.client.CreateRoom(room, RoomOptions{true, true, maxPlayers}));
        ASSERT_TRUE(RunUntil({&peer}, [&] { return peer.client.InRoom(); })) << Logs();
    }
    // Looks at the list the client holds at this moment. A room made on another server takes a
    // while to show up, so the tests wait for it inside RunUntil.
    static bool Lists(const TestPeer& peer, const std::string& room) {
        const auto& rooms = peer.client.RoomList();
        return std::any_of(rooms.begin(), rooms.end(),
                           [&](const NetRoomInfo& r) { return r.name == room; });
    }

    // Members are destroyed in reverse order: the servers go first, while Redis and the two files
    // they were started with still exist.
    RedisProcess redis{kRedisPassword};
    SecretFile secretFile{"ticket-secret", kSecret};
    SecretFile passwordFile{"redis-password", kRedisPassword};
    std::array<std::unique_ptr<ServerProcess>, 3> servers;
};

TEST_F(NetCluster, PlayersOfDifferentServersSeeOneListAndMeetInOneRoom) {
    TestPeer ann("Ann");
    Create(ann, 0, "Camp");
    EXPECT_EQ(ann.client.ServerPort(), Port(0));  // an empty lobby: the room stays where asked

    TestPeer bob("Bob");
    ToLobby(bob, 1);
    // Bob's server hears of Ann's room only through the shared directory, so he waits until it is
    // listed before he asks to join it.
    ASSERT_TRUE(RunUntil({&ann, &bob}, [&] { return Lists(bob, "Camp"); })) << Logs();
    ASSERT_TRUE(bob.client.JoinRoom("Camp"));
    ASSERT_TRUE(RunUntil({&ann, &bob}, [&] {
        return ann.client.PlayerList().size() == 2 && bob.client.PlayerList().size() == 2;
    })) << Logs();
    EXPECT_EQ(bob.client.ServerPort(), Port(0));
    EXPECT_EQ(bob.client.CurrentRoom()->name, "Camp");
    EXPECT_TRUE(ann.events.Has("entered Bob"));
    // The move to the room's server is not an event of the game's.
    EXPECT_EQ(bob.events.Only({"connected", "disconnected", "joined lobby", "joined room"}),
              (std::vector<std::string>{"connected", "joined lobby", "joined room"}));

    // A third player on the last server sees the room as full, and Bob's leaving frees it.
    TestPeer cat("Cat");
    ToLobby(cat, 2);
    ASSERT_TRUE(RunUntil({&ann, &bob, &cat}, [&] {
        const auto& rooms = cat.client.RoomList();
        return rooms.size() == 1 && rooms[0].playerCount == 2;
    })) << Logs();
    ASSERT_TRUE(cat.client.JoinRoom("Camp"));
    ASSERT_TRUE(RunUntil({&ann, &bob, &cat}, [&] { return cat.events.Has("join failed"); }));
    EXPECT_EQ(cat.events.lastRoomError, RoomError::Full);
    // She is refused without being moved: her client is still on the server she first connected
    // to.
    EXPECT_EQ(cat.client.ServerPort(), Port(2));
}

TEST_F(NetCluster, NewRoomsGoToTheLeastLoadedServer) {
    TestPeer ann("Ann");
    Create(ann, 0, "First");
    TestPeer bob("Bob");
    Create(bob, 0, "Second");  // server 0 holds a player, the others none
    TestPeer cat("Cat");
    Create(cat, 0, "Third");  // server 0 and Bob's server hold one each
    // Bob is placed while the loads are 1, 0 and 0, so either empty server may take him. Cat then
    // finds one server still empty, whichever it is. The checks therefore fix only the first port
    // and require the other two to differ from it and from each other.
    const std::array<std::uint16_t, 3> ports = {ann.client.ServerPort(), bob.client.ServerPort(),
                                                cat.client.ServerPort()};
    EXPECT_EQ(ports[0], Port(0));
    EXPECT_NE(ports[1], Port(0));
    EXPECT_NE(ports[2], Port(0));
    EXPECT_NE(ports[1], ports[2]) << Logs();

    // Wherever they are, the lobby lists them in the order they were made.
    TestPeer dan("Dan");
    ToLobby(dan, 1);
    ASSERT_TRUE(RunUntil({&ann, &bob, &cat, &dan}, [&] {
        return dan.client.RoomList().size() == 3;
    })) << Logs();
    std::vector<std::string> names;
    for (const auto& r : dan.client.RoomList()) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Second", "Third"}));

    // A name is the lobby's, not one server's.
    ASSERT_TRUE(dan.client.CreateRoom("Third", RoomOptions{true, true, 2}));
    // Dan asks server 1, which may or may not be the one that holds "Third". The name has to be
    // refused in both cases.
    ASSERT_TRUE(RunUntil({&dan}, [&] { return dan.events.Has("create failed"); }));
    EXPECT_EQ(dan.events.lastRoomError, RoomError::NameTaken);
}

TEST_F(NetCluster, OnlyAGoodTicketForThisServerLetsAPlayerIn) {
    // Raw peers send single protocol messages, so the test can present tickets that it made
    // itself.
    RawPeer host(Port(1));
    ASSERT_TRUE(host.Login("host"));
    // With eight places the room cannot be full, so a refusal below is about the ticket.
    host.Send(CreateRoom{"Den", true, true, 8});
    ASSERT_TRUE(host.PumpUntil([&] { return host.First<RoomJoined>() != nullptr; })) << Logs();

    // Expiry times are compared in the server's process, so they are taken from the system clock,
    // which both processes share, as milliseconds since the epoch.
    const auto now =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    // The secret file ends in a line break and this string does not. The first case lets its guest
    // in only if both lead to the same key.
    const netserver::TicketSigner lobby(kSecret);
    const netserver::TicketSigner stranger("not the secret of this lobby");
    // The room and the kind are right in each ticket; only the server, the expiry and the nonce
    // vary. Each ticket issued has a nonce of its own, 1 to 6, so that none is refused as a repeat
    // of another.
    auto claims = [&](const std::string& server, std::uint64_t expires, std::uint64_t nonce) {
        netserver::TicketClaims c;
        c.kind = netserver::TicketClaims::Kind::Join;
        c.server = server;
        c.room = "Den";
        c.expiresMs = expires;
        c.nonce = nonce;
        return c;
    };
    const std::string good = lobby.Issue(claims(Id(1), now + 10000, 1));
    std::string tampered = lobby.Issue(claims(Id(1), now + 10000, 2));
    // Picks a digit that differs from the one there: '0' becomes '1' and anything else becomes
    // '0', so the ticket is changed whatever it held.
    tampered[5] = tampered[5] == '0' ? '1' : '0';

    struct Case {
        const char* what;
        std::string ticket;
        bool enters;
    };
    // The order matters: the second case presents the ticket that the first has used up. All are
    // issued before the loop with 10 s to live, so the cases have to be through by then, or a
    // ticket could be refused for its age instead of the reason named.
    const std::vector<Case> cases = {
        {"a ticket from this lobby for this server", good, true},
        {"the same ticket a second time", good, false},
        {"signed with another secret", stranger.Issue(claims(Id(1), now + 10000, 3)), false},
        {"expired", lobby.Issue(claims(Id(1), now - 1, 4)), false},
        {"made out to another server", lobby.Issue(claims(Id(2), now + 10000, 5)), false},
        {"altered after signing", tampered, false},
        {"not a ticket at all", "let me in", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new peer for each case, so that First() finds only the answer to this ticket.
        RawPeer guest(Port(1));
        ASSERT_TRUE(guest.Login("guest"));
        // True means that an answer came, not that the ticket was accepted: the refused cases pass
        // this line too. It also makes sure there is a RoomFailed to look at below.
        ASSERT_TRUE(guest.RedeemTicket(c.ticket));
        EXPECT_EQ(guest.First<RoomJoined>() != nullptr, c.enters);
        if (!c.enters) {
            EXPECT_EQ(guest.First<RoomFailed>()->error, RoomError::TicketRefused);
        }
    }

    // A server that runs alone takes no tickets at all.
    ServerProcess alone;
    RawPeer guest(alone.Port());
    ASSERT_TRUE(guest.Login("guest"));
    // The ticket names this very server, has not expired and carries an unused nonce, which leaves
    // only the server's running without a lobby as the ground for refusal.
    guest.Send(
        Redeem{lobby.Issue(claims("127.0.0.1:" + std::to_string(alone.Port()), now + 10000, 6))});
    ASSERT_TRUE(guest.PumpUntil([&] { return guest.First<RoomFailed>() != nullptr; }));
    EXPECT_EQ(guest.First<RoomFailed>()->error, RoomError::TicketRefused);
}

TEST_F(NetCluster, AKilledServerLeavesTheListWithItsRoomsWithinItsExpiry) {
    // Servers 0 and 1 hold two players each, server 2 one: it would take the next room.
    TestPeer ann("Ann"), amy("Amy"), bob("Bob"), ben("Ben"), cat("Cat");
    Create(ann, 0, "Here");
    ToLobby(amy, 0);
    ASSERT_TRUE(amy.client.JoinRoom("Here"));
    Create(bob, 1, "There");
    ToLobby(ben, 1);
    ASSERT_TRUE(ben.client.JoinRoom("There"));
    // Both guests have to be inside before Cat creates her room, so that the loads are 2, 2 and 0
    // and it stays on server 2.
    ASSERT_TRUE(RunUntil({&ann, &amy, &bob, &ben}, [&] {
        return amy.client.InRoom() && ben.client.InRoom();
    })) << Logs();
    Create(cat, 2, "Doomed");
    // The rest of the test kills server 2 and expects this room to vanish with it, so it must
    // really be there.
    ASSERT_EQ(cat.client.ServerPort(), Port(2)) << Logs();

    TestPeer dan("Dan");
    ToLobby(dan, 0);
    std::vector<TestPeer*> all = {&ann, &amy, &bob, &ben, &cat, &dan};
    // Dan has to see the room first. Otherwise the later wait for its absence would be met at once
    // and prove nothing.
    ASSERT_TRUE(RunUntil(all, [&] { return Lists(dan, "Doomed"); })) << Logs();

    // SIGKILL cannot be caught, so the server gets no chance to sign off, and its entry can only
    // run out.
    ASSERT_EQ(::kill(servers[2]->Pid(), SIGKILL), 0);
    // Cat is left out from here on, since the server she was playing on is gone.
    all = {&ann, &amy, &bob, &ben, &dan};
    EXPECT_TRUE(RunUntil(all, [&] { return !Lists(dan, "Doomed"); })) << Logs();
    EXPECT_TRUE(Lists(dan, "Here"));
    EXPECT_TRUE(Lists(dan, "There"));

    // The next room is made on a live server.
    ASSERT_TRUE(dan.client.CreateRoom("After", RoomOptions{true, true, 2}));
    EXPECT_TRUE(RunUntil(all, [&] { return dan.client.InRoom(); })) << Logs();
    // If the dead server were still counted with its one player, it would beat the live ones with
    // two each and draw this room.
    EXPECT_NE(dan.client.ServerPort(), Port(2));
}

// A room server told to stop lets its rooms play on, but new rooms asked of it go to the
// other servers of the lobby instead of being refused.
TEST(NetClusterDrain, ADrainingServerHandsNewRoomsToTheOthers) {
    RedisProcess redis(kRedisPassword);
    ASSERT_NE(redis.Port(), 0) << redis.Log();
    const SecretFile secret("ticket-secret", kSecret);
    const SecretFile password("redis-password", kRedisPassword);
    // Both servers share these options and differ only in what is appended, so they belong to one
    // lobby.
    auto args = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = {"--redis",
                                      redis.Address(),
                                      "--redis-password-file",
                                      password.Path(),
                                      "--ticket-secret-file",
                                      secret.Path(),
                                      "--directory-ttl-ms",
                                      "1500",
                                      "--directory-refresh-ms",
                                      "200",
                                      "--room-list-interval-ms",
                                      "20"};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    // The 30 s leave time for the steps below while Ann's room keeps the server busy.
    ServerProcess stopping(args({"--drain-seconds", "30"}));
    ServerProcess staying(args({}));
    ASSERT_NE(stopping.Port(), 0) << stopping.Log();
    ASSERT_NE(staying.Port(), 0) << staying.Log();
    // One direction is enough here: the stopping server must know of the other to hand a room over
    // to it.
    ASSERT_TRUE(stopping.WaitForLog(
        "event=server_up server=127.0.0.1:" + std::to_string(staying.Port()) + " "));

    TestPeer ann("Ann");
    ann.Connect(stopping.Port());
    ASSERT_TRUE(RunUntil({&ann}, [&] { return ann.client.InLobby(); }));
    ASSERT_TRUE(ann.client.CreateRoom("Camp", RoomOptions{true, true, 2}));
    ASSERT_TRUE(RunUntil({&ann}, [&] { return ann.client.InRoom(); })) << stopping.Log();
    // The server needs an open room of its own when the signal comes, or there would be nothing to
    // keep it running.
    ASSERT_EQ(ann.client.ServerPort(), stopping.Port());

    TestPeer bob("Bob");
    bob.Connect(stopping.Port());
    ASSERT_TRUE(RunUntil({&ann, &bob}, [&] { return bob.client.InLobby(); }));
    ASSERT_EQ(::kill(stopping.Pid(), SIGTERM), 0);
    // The signal is handled at some later moment in the other process. Without this wait Bob's
    // request could arrive before the draining begins and be served there in the ordinary way.
    ASSERT_TRUE(stopping.WaitForLog("event=draining")) << stopping.Log();
    ASSERT_TRUE(bob.client.CreateRoom("Next", RoomOptions{true, true, 2}));
    ASSERT_TRUE(RunUntil({&ann, &bob}, [&] { return bob.client.InRoom(); }))
        << stopping.Log() << staying.Log();
    EXPECT_EQ(bob.client.ServerPort(), staying.Port());
    EXPECT_TRUE(ann.client.InRoom());  // the open room plays on
    // Ann's client could go on believing it is in the room for a while after a stop, so the
    // server's own log is checked as well.
    EXPECT_EQ(stopping.Log().find("event=stopped"), std::string::npos);
}

// The directory is a peer like any other: a server that cannot prove it may write there, or is
// about to write to a Redis that would let anyone, stops at once and says why.
TEST(NetClusterRedis, AServerWithoutTheRightPasswordDoesNotStart) {
    RedisProcess guarded(kRedisPassword);
    // Made without a password, this Redis accepts anyone.
    RedisProcess open;
    ASSERT_NE(guarded.Port(), 0) << guarded.Log();
    ASSERT_NE(open.Port(), 0) << open.Log();
    const SecretFile secret("ticket-secret", kSecret);
    const SecretFile right("redis-password", kRedisPassword);
    const SecretFile wrong("redis-password-wrong", "a guess at the password");

    struct Case {
        const char* what;
        const RedisProcess& redis;
        // Null leaves the password option out of the server's arguments altogether.
        const SecretFile* password;
        const char* says;  ///< in the log of a server that refused to start; null: it starts
    };
    // Redis answers a password with an error when it has none set, so the last case ends in the
    // same message as a wrong password.
    const std::vector<Case> cases = {
        {"the password Redis asks for", guarded, &right, nullptr},
        {"a wrong password", guarded, &wrong, "Redis refused the password"},
        {"no password where Redis asks for one", guarded, nullptr, "Redis asks for a password"},
        {"a password for a Redis that asks for none", open, &right, "Redis refused the password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--redis", c.redis.Address(), "--ticket-secret-file",
                                         secret.Path()};
        if (c.password) args.insert(args.end(), {"--redis-password-file", c.password->Path()});
        const ServerProcess server(args);
        const std::string log = server.Log();
        if (!c.says) {
            EXPECT_NE(server.Port(), 0) << log;
            continue;
        }
        EXPECT_EQ(server.Port(), 0) << log;
        // A port of 0 alone could also mean a server that hangs. The exit status shows that the
        // process has ended, and it must not be 0.
        ASSERT_TRUE(server.ExitStatus().has_value()) << log;
        EXPECT_NE(*server.ExitStatus(), 0);
        EXPECT_NE(log.find("event=start_failed"), std::string::npos) << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        // The log must give the reason without the secret, so neither the wrong guess nor the
        // right password may appear in it.
        EXPECT_EQ(log.find("a guess at the password"), std::string::npos) << log;
        EXPECT_EQ(log.find(kRedisPassword), std::string::npos) << log;
    }
}

}  // namespace
}  // namespace drav::net::test
