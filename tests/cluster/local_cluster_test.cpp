// The local cluster as `tools/cluster up` starts it (PostgreSQL, two web services behind nginx,
// Redis, three room servers in one lobby), played against: players on different room servers
// meet in one room, a room server killed with SIGKILL leaves the list with its rooms and the
// next room is made on a live one, forged and expired tickets are refused, the lobby's Redis
// asks for a password, and a chat message sent through one web service is read through the
// other and through nginx, also after a SIGKILL of the one that acknowledged it.
#include "services/netserver/handover_ticket.h"
#include "tests/net/raw_peer.h"
#include "tests/net/test_peer.h"
#include "tests/support/http_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace drav::net::test {
namespace {

namespace fs = std::filesystem;
using webservice::testing::Post;

// Offsets from the cluster's first port, as tools/cluster lays them out.
constexpr int kNginx = 0, kWeb = 1, kRoomServer = 20, kRedis = 30;

bool Free(int port, int type) {
    const int fd = ::socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return free;
}

// A first port whose whole layout (TCP and UDP) is free now.
int FreeBase() {
    std::mt19937 random(
        static_cast<unsigned>(::getpid()) ^
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int base = 40000 + static_cast<int>(random() % 200) * 100;
        bool free = true;
        for (int offset : {0, 1, 2, 10, 30}) free = free && Free(base + offset, SOCK_STREAM);
        for (int offset : {20, 21, 22}) free = free && Free(base + offset, SOCK_DGRAM);
        if (free) return base;
    }
    return 0;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What Redis answers a bare PING on a fresh connection.
std::string PingRedis(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const timeval wait{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::write(fd, "PING\r\n", 6) == 6) {
        char chunk[128];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) reply.assign(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return reply.substr(0, reply.find("\r\n"));
}

class LocalCluster : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        base_ = FreeBase();
        dir_ = fs::temp_directory_path() / ("drav617-cluster-test-" + std::to_string(::getpid()));
        const std::string env = "CLUSTER_DIR='" + dir_.string() +
                                "' CLUSTER_PORT=" + std::to_string(base_) + " BIN='" + CLUSTER_BIN +
                                "' ";
        const fs::path log = fs::temp_directory_path() /
                             ("drav617-cluster-test-" + std::to_string(::getpid()) + ".log");
        const int status =
            std::system((env + CLUSTER_SCRIPT + " up >'" + log.string() + "' 2>&1").c_str());
        upLog_ = ReadFile(log);
        fs::remove(log);
        up_ = base_ != 0 && status == 0;
    }
    static void TearDownTestSuite() {
        const std::string env = "CLUSTER_DIR='" + dir_.string() + "' ";
        if (fs::exists(dir_)) [[maybe_unused]]
            const int ignored =
                std::system((env + CLUSTER_SCRIPT + " down >/dev/null 2>&1").c_str());
    }
    void SetUp() override {
        if (!up_ && upLog_.find("not installed") != std::string::npos) GTEST_SKIP() << upLog_;
        ASSERT_TRUE(up_) << "tools/cluster up failed:\n" << upLog_;
    }

    static std::uint16_t RoomPort(int i) {
        return static_cast<std::uint16_t>(base_ + kRoomServer + i);
    }
    static std::string WebUrl(int port, const std::string& query) {
        return "http://127.0.0.1:" + std::to_string(port) + "/drav617.php" + query;
    }
    static pid_t Pid(const std::string& name) {
        return static_cast<pid_t>(std::atoi(ReadFile(dir_ / (name + ".pid")).c_str()));
    }
    static std::string Logs() {
        std::string all;
        for (int i = 0; i < 3; ++i)
            all += ReadFile(dir_ / ("netserver-" + std::to_string(i) + ".log")) + "----\n";
        return all;
    }
    static bool Lists(const TestPeer& peer, const std::string& room) {
        const auto& rooms = peer.client.RoomList();
        return std::any_of(rooms.begin(), rooms.end(),
                           [&](const NetRoomInfo& r) { return r.name == room; });
    }
    static void ToLobby(TestPeer& peer, int server) {
        peer.Connect(RoomPort(server));
        ASSERT_TRUE(RunUntil({&peer}, [&] { return peer.client.InLobby(); })) << Logs();
    }

    static int base_;
    static fs::path dir_;
    static bool up_;
    static std::string upLog_;
};

int LocalCluster::base_ = 0;
fs::path LocalCluster::dir_;
bool LocalCluster::up_ = false;
std::string LocalCluster::upLog_;

// Each server picked its own figures port and the cluster wrote it down where it said.
TEST_F(LocalCluster, EveryServersFiguresAreWhereTheClusterWroteThem) {
    for (const auto& [server, figure] : {std::pair{"webservice-0", "webservice_connections"},
                                         {"webservice-1", "webservice_connections"},
                                         {"netserver-0", "netserver_rooms"},
                                         {"netserver-1", "netserver_rooms"},
                                         {"netserver-2", "netserver_rooms"}}) {
        const int port = std::atoi(ReadFile(dir_ / (std::string(server) + ".figures")).c_str());
        ASSERT_GT(port, 0) << server;
        const auto reply =
            webservice::testing::Get("http://127.0.0.1:" + std::to_string(port) + "/metrics");
        EXPECT_EQ(reply.status, 200) << server;
        EXPECT_NE(reply.body.find(figure), std::string::npos) << server << reply.body;
    }
}

TEST_F(LocalCluster, TheLobbysRedisAsksForItsPassword) {
    EXPECT_EQ(PingRedis(base_ + kRedis).rfind("-NOAUTH", 0), 0u);
}

TEST_F(LocalCluster, ForgedAndExpiredTicketsAreRefused) {
    RawPeer host(RoomPort(1));
    ASSERT_TRUE(host.Login("host"));
    host.Send(CreateRoom{"Den", true, true, 8});
    ASSERT_TRUE(host.PumpUntil([&] { return host.First<RoomJoined>() != nullptr; })) << Logs();

    const auto now =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    const netserver::TicketSigner lobby(ReadFile(dir_ / "ticket-secret"));
    const netserver::TicketSigner forger("a secret the forger guessed at");
    auto claims = [&](std::uint64_t expires, std::uint64_t nonce) {
        netserver::TicketClaims c;
        c.server = "127.0.0.1:" + std::to_string(RoomPort(1));
        c.room = "Den";
        c.expiresMs = expires;
        c.nonce = nonce;
        return c;
    };
    struct Case {
        const char* what;
        std::string ticket;
        bool enters;
    };
    const std::vector<Case> cases = {
        {"signed by the lobby", lobby.Issue(claims(now + 10000, 1)), true},
        {"forged", forger.Issue(claims(now + 10000, 2)), false},
        {"expired", lobby.Issue(claims(now - 1, 3)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawPeer guest(RoomPort(1));
        ASSERT_TRUE(guest.Login("guest"));
        ASSERT_TRUE(guest.RedeemTicket(c.ticket));
        EXPECT_EQ(guest.First<RoomJoined>() != nullptr, c.enters);
        if (!c.enters) {
            EXPECT_EQ(guest.First<RoomFailed>()->error, RoomError::TicketRefused);
        }
    }
}

TEST_F(LocalCluster, WebServicesShareTheChatAndKeepWhatOneAcknowledgedAfterItsSigkill) {
    const int first = base_ + kWeb, second = base_ + kWeb + 1, nginx = base_ + kNginx;
    ASSERT_EQ(Post(WebUrl(first, "?chat=3&nick=Ann&ava=2&message=hold%20the%20gate")).status, 200);
    EXPECT_EQ(Post(WebUrl(second, "?chat=1")).body, "2;Ann: hold the gate;");
    ASSERT_EQ(Post(WebUrl(first, "?chat=3&nick=Bob&ava=1&message=coming")).body,
              "2;Ann: hold the gate;1;Bob: coming;");
    const pid_t acknowledged = Pid("webservice-0");
    ASSERT_EQ(::kill(acknowledged, SIGKILL), 0);
    for (int i = 0; i < 500 && ::kill(acknowledged, 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string both = "2;Ann: hold the gate;1;Bob: coming;";
    EXPECT_EQ(Post(WebUrl(second, "?chat=1")).body, both);
    // Through nginx: a poll it had already sent on a kept-alive connection to the killed
    // instance fails (nginx sends a POST only once); the next ones reach the other instance.
    std::string viaNginx;
    for (int i = 0; i < 20 && viaNginx != both; ++i) viaNginx = Post(WebUrl(nginx, "?chat=1")).body;
    EXPECT_EQ(viaNginx, both);
}

// Last: it kills a room server.
TEST_F(LocalCluster, PlayersMeetAcrossRoomServersAndAKilledOneLeavesWithItsRooms) {
    // Ann on the first server makes a room; Bob on the second joins it.
    TestPeer ann("Ann"), bob("Bob");
    ToLobby(ann, 0);
    ASSERT_TRUE(ann.client.CreateRoom("Camp", RoomOptions{true, true, 2}));
    ASSERT_TRUE(RunUntil({&ann}, [&] { return ann.client.InRoom(); })) << Logs();
    ToLobby(bob, 1);
    ASSERT_TRUE(RunUntil({&ann, &bob}, [&] { return Lists(bob, "Camp"); })) << Logs();
    ASSERT_TRUE(bob.client.JoinRoom("Camp"));
    ASSERT_TRUE(RunUntil({&ann, &bob}, [&] {
        return ann.client.PlayerList().size() == 2 && bob.client.PlayerList().size() == 2;
    })) << Logs();
    EXPECT_EQ(bob.client.ServerPort(), ann.client.ServerPort());
    EXPECT_TRUE(ann.events.Has("entered Bob"));

    // The third server, the least loaded, holds Cat's room; then it is killed.
    TestPeer cat("Cat"), dan("Dan");
    ToLobby(cat, 2);
    ASSERT_TRUE(cat.client.CreateRoom("Doomed", RoomOptions{true, true, 2}));
    ASSERT_TRUE(RunUntil({&ann, &bob, &cat}, [&] { return cat.client.InRoom(); })) << Logs();
    ASSERT_EQ(cat.client.ServerPort(), RoomPort(2)) << Logs();
    ToLobby(dan, 1);
    std::vector<TestPeer*> all = {&ann, &bob, &cat, &dan};
    ASSERT_TRUE(RunUntil(all, [&] { return Lists(dan, "Doomed"); })) << Logs();
    ASSERT_EQ(::kill(Pid("netserver-2"), SIGKILL), 0);

    // Its record expires (3 s) and its room leaves every list; the next room is made on a
    // live server.
    all = {&ann, &bob, &dan};
    EXPECT_TRUE(RunUntil(
        all, [&] { return !Lists(dan, "Doomed"); }, 7500))
        << Logs();
    EXPECT_TRUE(Lists(dan, "Camp"));
    ASSERT_TRUE(dan.client.CreateRoom("After", RoomOptions{true, true, 2}));
    EXPECT_TRUE(RunUntil(all, [&] { return dan.client.InRoom(); })) << Logs();
    EXPECT_NE(dan.client.ServerPort(), RoomPort(2));
}

}  // namespace
}  // namespace drav::net::test
