// Attacks on the web service's resources against the real process on loopback: slow
// connections that trickle their headers, endless headers, pipelined requests, one address
// rewriting the chat, one client holding connections through the proxy in front, a damaged
// database, an HTTP/1.0 post. After each, a lobby poll from another address is still answered
// within 2 s and the service's memory stays bounded.
#include "tests/support/http_client.h"
#include "tests/support/service_process.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace drav::webservice::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMaxRssKiB = 100 * 1024;

std::size_t RssKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
    }
    return 0;
}

// A raw TCP connection from `from` (a loopback address), for what no HTTP client sends.
class RawConnection {
  public:
    /// `receiveBuffer` > 0 shrinks the socket's receive buffer to about that many bytes, so
    /// answers left unread soon stop the service's writes.
    RawConnection(int port, const std::string& from, int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0)
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
        ::fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~RawConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    // Sends what the socket takes now; false once the service has closed the connection.
    bool Send(std::string_view bytes) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        return n >= 0 || errno == EAGAIN;
    }
    // Reads what arrived; true once the service closed its side.
    bool Drain() {
        char data[65536];
        for (;;) {
            const ssize_t n = ::recv(fd_, data, sizeof data, 0);
            if (n > 0) {
                received.append(data, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                return true;
            } else {
                return false;
            }
        }
    }
    // Reads until `done` holds or the connection closed (bounded, about 5 s).
    bool ReadUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2500; ++i) {
            const bool closed = Drain();
            if (done()) return true;
            if (closed) return false;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    std::size_t Count(std::string_view what) const {
        std::size_t n = 0;
        for (std::size_t at = received.find(what); at != std::string::npos;
             at = received.find(what, at + 1))
            ++n;
        return n;
    }

    std::string received;

  private:
    int fd_ = -1;
    bool connected_ = false;
};

std::string PostLine(const std::string& query, bool withLength = true) {
    std::string r = "POST /drav617.php" + query + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (withLength)
        r += "Content-Length: 14\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    r += "\r\n";
    if (withLength) r += "myField=myData";
    return r;
}

// A lobby poll as nginx forwards it for `client`.
std::string ProxiedPoll(const std::string& client) {
    return "POST /drav617.php?chat=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Real-IP: " + client +
           "\r\nContent-Length: 14\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n"
           "myField=myData";
}

// The status of the first answer on `c` (0 when none came).
int FirstStatus(RawConnection& c) {
    c.ReadUntil([&] { return c.received.find("\r\n\r\n") != std::string::npos; });
    return c.received.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(c.received.c_str() + 9) : 0;
}

class ExhaustionTest : public ::testing::Test {
  protected:
    TempDir dir;

    // A lobby poll from another address is answered within 2 s; the memory is bounded.
    void ExpectPollsServed(ServiceProcess& service) {
        const auto start = std::chrono::steady_clock::now();
        const HttpReply poll = Post(service.Url("?chat=1"), "127.0.0.1");
        EXPECT_EQ(poll.status, 200);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "a lobby poll waited";
        EXPECT_LT(RssKiB(service.Pid()), kMaxRssKiB);
    }
};

TEST_F(ExhaustionTest, SlowConnectionsAreCappedAndCutAtTheirDeadline) {
    ServiceProcess service({"--db", dir.Path("chat.db"), "--request-timeout", "1.5",
                            "--max-connections-per-address", "64"});
    ASSERT_TRUE(service.Running());
    // 8 addresses, 100 connections each, trickling a request a byte at a time.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int a = 2; a < 10; ++a) {
        for (int i = 0; i < 100; ++i)
            slow.push_back(
                std::make_unique<RawConnection>(service.Port(), "127.0.0." + std::to_string(a)));
    }
    const std::string request = PostLine("?chat=1");
    for (std::size_t at = 0; at < 5; ++at) {
        for (auto& c : slow) c->Send(request.substr(at, 1));
        ExpectPollsServed(service);
        std::this_thread::sleep_for(100ms);
    }
    // Past 64 per address the service closed them at once; the rest when their request's
    // deadline passed, however they trickled.
    std::this_thread::sleep_for(1500ms);
    std::size_t closed = 0;
    for (auto& c : slow) {
        c->Send(request.substr(5, 1));
        closed += c->Drain();
    }
    EXPECT_EQ(closed, slow.size());
    ExpectPollsServed(service);
}

TEST_F(ExhaustionTest, EndlessHeadersAreRefusedAndMemoryStaysFlat) {
    ServiceProcess service({"--db", dir.Path("chat.db")});
    ASSERT_TRUE(service.Running());
    std::vector<std::unique_ptr<RawConnection>> floods;
    for (int i = 0; i < 4; ++i)
        floods.push_back(std::make_unique<RawConnection>(service.Port(), "127.0.0.2"));
    const std::string header = "X-Filler: " + std::string(1000, 'x') + "\r\n";
    for (auto& f : floods) f->Send("POST /drav617.php?chat=1 HTTP/1.1\r\nHost: a\r\n");
    // Up to 4 MB each, as fast as the service takes it.
    for (int round = 0; round < 4000; ++round) {
        bool open = false;
        for (auto& f : floods) open = f->Send(header) && !f->Drain() ? true : open;
        if (!open) break;
    }
    for (auto& f : floods) {
        f->ReadUntil([&] { return f->Count("HTTP/1.1 431") == 1; });
        EXPECT_EQ(f->Count("HTTP/1.1 431"), 1u) << f->received;
    }
    ExpectPollsServed(service);
}

TEST_F(ExhaustionTest, PipelinedRequestsAreEachAnsweredInOrder) {
    ServiceProcess service({"--db", dir.Path("chat.db"), "--rate", "0"});
    ASSERT_TRUE(service.Running());
    RawConnection c(service.Port(), "127.0.0.1");
    std::string burst;
    for (int i = 0; i < 50; ++i) burst += PostLine("?howlike_vk3=2");
    ASSERT_TRUE(c.Send(burst));
    ASSERT_TRUE(c.ReadUntil([&] { return c.Count("HTTP/1.1 200") == 50; })) << c.received;
    // The like totals come back 1 to 50, one per answer, in order.
    std::size_t at = 0;
    for (int i = 1; i <= 50; ++i) {
        at = c.received.find("\r\n\r\n", at);
        ASSERT_NE(at, std::string::npos);
        at += 4;
        const std::string total = std::to_string(i);
        EXPECT_EQ(c.received.compare(at, total.size(), total), 0) << "answer " << i;
    }
    EXPECT_EQ(Post(service.Url("?howlike_vk3=2")).body, "51");
}

TEST_F(ExhaustionTest, OneAddressCannotRewriteTheChatWhilePollsGoOn) {
    ServiceProcess service({"--db", dir.Path("chat.db")});
    ASSERT_TRUE(service.Running());
    int stored = 0, refused = 0;
    for (int i = 0; i < 20; ++i) {
        const HttpReply r = Post(
            service.Url("?chat=3&nick=Wiper&ava=1&message=spam" + std::to_string(i)), "127.0.0.2");
        stored += r.status == 200;
        refused += r.status == 429;
    }
    EXPECT_EQ(stored, 5) << "a burst of five, then one message every two seconds";
    EXPECT_EQ(refused, 15);
    // The same address still polls.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Post(service.Url("?chat=1"), "127.0.0.2").status, 200);
    // Another player still sends.
    EXPECT_EQ(Post(service.Url("?chat=3&nick=Ann&ava=0&message=hi"), "127.0.0.3").status, 200);
}

// Behind nginx every connection is nginx's, carrying one client's request after another's:
// each counts against the client whose request it carries while that is answered, so nginx's
// many connections are not refused as one greedy address, and one client holds no more of the
// service through it than directly (its own connections and its requests through nginx share
// one count).
TEST_F(ExhaustionTest, ConnectionsThroughATrustedProxyCountAgainstTheClientTheyCarry) {
    ServiceProcess service({"--db", dir.Path("chat.db"), "--trusted-proxy", "127.0.0.1",
                            "--max-connections-per-address", "4", "--rate", "0", "--send-rate", "0",
                            "--history", "200", "--request-timeout", "60"});
    ASSERT_TRUE(service.Running());
    // A long history: each poll's answer is about 100 KB.
    const std::string text(480, 'x');
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(Post(service.Url("?chat=3&nick=Ann&ava=1&message=" + text), "127.0.0.3").status,
                  200);

    // Twelve of nginx's connections at once, for twelve players: all served.
    {
        std::vector<std::unique_ptr<RawConnection>> front;
        for (int i = 0; i < 12; ++i)
            front.push_back(std::make_unique<RawConnection>(service.Port(), "127.0.0.1"));
        for (std::size_t i = 0; i < front.size(); ++i)
            ASSERT_TRUE(front[i]->Send(ProxiedPoll("10.0.0." + std::to_string(i + 1))));
        for (auto& c : front) EXPECT_EQ(FirstStatus(*c), 200);
    }

    struct Case {
        const char* what;
        std::string client;
        int direct;  ///< of its four connections, those it holds itself; the rest through nginx
    };
    const std::vector<Case> cases = {
        {"a player behind nginx", "10.0.1.1", 0},
        {"a player with connections of its own too", "127.0.0.2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<RawConnection>> held;
        for (int i = 0; i < 4; ++i) {
            const bool direct = i < c.direct;
            held.push_back(std::make_unique<RawConnection>(service.Port(),
                                                           direct ? c.client : "127.0.0.1", 4096));
            // Polls whose answers it never reads, so the service's writes wait.
            std::string requests;
            for (int r = 0; r < 60; ++r)
                requests += direct ? PostLine("?chat=1") : ProxiedPoll(c.client);
            ASSERT_TRUE(held.back()->Send(requests));
        }
        // Once all four wait on their answers, nginx's next request for the player is refused,
        // and the same connection goes on to serve another player.
        int status = 0;
        std::unique_ptr<RawConnection> front;
        for (int attempt = 0; attempt < 500 && status != 503; ++attempt) {
            front = std::make_unique<RawConnection>(service.Port(), "127.0.0.1");
            ASSERT_TRUE(front->Send(ProxiedPoll(c.client)));
            status = FirstStatus(*front);
            if (status != 503) std::this_thread::sleep_for(10ms);
        }
        ASSERT_EQ(status, 503);
        EXPECT_NE(front->received.find("Retry-After: 1\r\n"), std::string::npos);
        EXPECT_NE(front->received.find("too many connections"), std::string::npos);
        front->received.clear();
        ASSERT_TRUE(front->Send(ProxiedPoll("10.0.1.9")));
        EXPECT_EQ(FirstStatus(*front), 200);
        ExpectPollsServed(service);

        // The player's connections closed, its share is free again.
        held.clear();
        status = 0;
        for (int attempt = 0; attempt < 500 && status != 200; ++attempt) {
            RawConnection again(service.Port(), "127.0.0.1");
            ASSERT_TRUE(again.Send(ProxiedPoll(c.client)));
            status = FirstStatus(again);
            if (status != 200) std::this_thread::sleep_for(10ms);
        }
        EXPECT_EQ(status, 200);
    }
}

TEST_F(ExhaustionTest, ADamagedDatabaseIsMovedAsideAndTheServiceStarts) {
    const std::string db = dir.Path("chat.db");
    {
        std::ofstream junk(db, std::ios::binary);
        junk << std::string(8192, '\x5a');
    }
    ServiceProcess service({"--db", db});
    ASSERT_TRUE(service.Running());
    EXPECT_EQ(Post(service.Url("?version=1")).body, "3");
    EXPECT_EQ(Post(service.Url("?ipadress=1")).body, "127.0.0.1");
    EXPECT_EQ(Post(service.Url("?chat=3&nick=Ann&ava=0&message=hi")).body, "0;Ann: hi;");
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path(""))) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("chat.db.corrupt-", 0) == 0) {
            ++aside;
            EXPECT_EQ(entry.file_size(), 8192u) << "moved as it was found";
        }
    }
    EXPECT_EQ(aside, 1);
}

TEST_F(ExhaustionTest, APostWithoutALengthHasAnEmptyBody) {
    ServiceProcess service({"--db", dir.Path("chat.db")});
    ASSERT_TRUE(service.Running());
    struct Case {
        const char* what;
        std::string request;
    };
    const std::vector<Case> cases = {
        {"HTTP/1.0", "POST /drav617.php?version=1 HTTP/1.0\r\nHost: a\r\n\r\n"},
        {"HTTP/1.1",
         "POST /drav617.php?version=1 HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection raw(service.Port(), "127.0.0.1");
        ASSERT_TRUE(raw.Send(c.request));
        raw.ReadUntil([] { return false; });  // until the service closes
        EXPECT_NE(raw.received.find(" 200 OK\r\n"), std::string::npos) << raw.received;
        EXPECT_EQ(raw.received.substr(raw.received.size() - 3), "\r\n3");
    }
}

}  // namespace
}  // namespace drav::webservice::testing
