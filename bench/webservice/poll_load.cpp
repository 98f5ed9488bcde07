// A lobby full of polling players against a running web service on loopback: every client
// connects from its own address 127.1.x.y and, like the game's lobby, asks for the message
// list and the user list every few seconds, keeping its connection when the server does.
// By default all clients start in the same instant (the worst case) and stay in step;
// --spread spreads their first polls over one interval, as real players arrive. Prints request
// counts, statuses, latency percentiles and the peak number of open connections; exits 1
// when any request went unanswered or was not answered with 200.
#include <CLI/CLI.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int port = 8080;
    int clients = 2000;
    double duration = 15;
    double interval = 3;
    std::string path = "/drav617.php";
    double requestTimeout = 30;
    bool spread = false;  // first polls spread over one interval instead of all at once
};

enum class Phase { Idle, Connecting, Sending, Reading };

struct Client {
    int index = 0;
    int fd = -1;
    Phase phase = Phase::Idle;
    bool reused = false;  // the connection already carried an answer
    bool retried = false;
    bool inProgress = false;
    int nextRequest = 2;  // 0 message list, 1 user list, 2 poll done
    Clock::time_point nextPoll;
    Clock::time_point sentAt;
    std::string out;
    std::size_t outDone = 0;
    std::string in;
};

struct Stats {
    long sent = 0, failed = 0, retries = 0, connects = 0, reuses = 0;
    std::map<int, long> statuses;
    std::vector<double> latencyMs;
    int open = 0, peakOpen = 0, inFlight = 0, peakInFlight = 0;
};

class Load {
  public:
    explicit Load(const Options& o) : opt_(o), clients_(static_cast<std::size_t>(o.clients)) {
        epoll_ = epoll_create1(0);
        const auto start = Clock::now();
        for (int i = 0; i < o.clients; ++i) {
            clients_[i].index = i;
            clients_[i].nextPoll =
                start + (o.spread ? Seconds(o.interval * i / o.clients) : Clock::duration{});
        }
        stopPolling_ = start + Seconds(o.duration);
    }

    int Run() {
        const auto drainLimit = stopPolling_ + Seconds(opt_.requestTimeout);
        std::vector<epoll_event> events(1024);
        for (;;) {
            const auto now = Clock::now();
            bool busy = false;
            for (Client& c : clients_) {
                if (c.phase == Phase::Idle && c.nextRequest >= 2 && c.nextPoll <= now &&
                    now < stopPolling_) {
                    c.nextRequest = 0;
                    c.nextPoll += Seconds(opt_.interval);
                }
                if (c.phase == Phase::Idle && c.nextRequest < 2) StartRequest(c, now);
                if (c.inProgress && now - c.sentAt > Seconds(opt_.requestTimeout)) Fail(c);
                busy = busy || c.inProgress || c.nextRequest < 2;
            }
            if (!busy && now >= stopPolling_) break;
            if (now > drainLimit) {
                for (Client& c : clients_) Fail(c);
                break;
            }
            const int n = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 10);
            for (int i = 0; i < n; ++i) {
                OnEvent(clients_[events[i].data.u32], events[i].events, Clock::now());
            }
        }
        return Report();
    }

  private:
    static Clock::duration Seconds(double s) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    }

    void Watch(Client& c, std::uint32_t what, int op) {
        epoll_event ev{};
        ev.events = what | EPOLLRDHUP;
        ev.data.u32 = static_cast<std::uint32_t>(c.index);
        epoll_ctl(epoll_, op, c.fd, &ev);
    }

    void Close(Client& c) {
        if (c.fd < 0) return;
        close(c.fd);
        c.fd = -1;
        c.reused = false;
        --stats_.open;
    }

    bool Connect(Client& c) {
        c.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (c.fd < 0) return false;
        const int one = 1;
        setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr =
            htonl((127u << 24) | (1u << 16) | (static_cast<unsigned>(c.index / 250) << 8) |
                  static_cast<unsigned>(c.index % 250 + 1));
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<std::uint16_t>(opt_.port));
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ++stats_.open, ++stats_.connects;
        stats_.peakOpen = std::max(stats_.peakOpen, stats_.open);
        if (bind(c.fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            (connect(c.fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0 &&
             errno != EINPROGRESS)) {
            std::fprintf(stderr, "client %d: connect: %s\n", c.index, std::strerror(errno));
            Close(c);
            return false;
        }
        c.phase = Phase::Connecting;
        Watch(c, EPOLLOUT, EPOLL_CTL_ADD);
        return true;
    }

    void StartRequest(Client& c, Clock::time_point now) {
        const std::string query =
            c.nextRequest == 0 ? "?chat=1" : "?chat=2&nick=player" + std::to_string(c.index);
        c.out = "POST " + opt_.path + query + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 14\r\n\r\n" +
                "myField=myData";
        c.outDone = 0;
        c.in.clear();
        c.sentAt = now;
        c.inProgress = true;
        ++stats_.sent;
        stats_.peakInFlight = std::max(stats_.peakInFlight, ++stats_.inFlight);
        if (c.fd >= 0) {
            ++stats_.reuses;
            c.phase = Phase::Sending;
            Watch(c, EPOLLOUT, EPOLL_CTL_MOD);
        } else if (!Connect(c)) {
            Fail(c);
        }
    }

    // The request in progress is lost; a reused connection the server had just closed gets
    // one more try on a new one, as HTTP clients do.
    void Lost(Client& c, Clock::time_point now) {
        if (!c.reused || c.retried || !c.in.empty()) return Fail(c);
        Close(c);
        c.phase = Phase::Idle;
        c.inProgress = false;
        --stats_.inFlight, --stats_.sent;
        ++stats_.retries;
        c.retried = true;
        StartRequest(c, now);
    }

    // Counts the request in progress as failed and skips the rest of this poll.
    void Fail(Client& c) {
        if (c.inProgress) --stats_.inFlight, ++stats_.failed;
        c.inProgress = false;
        Close(c);
        c.phase = Phase::Idle;
        c.nextRequest = 2;
    }

    void OnEvent(Client& c, std::uint32_t ev, Clock::time_point now) {
        if (c.fd < 0) return;
        if (c.phase == Phase::Idle) {  // the server ended a kept-alive connection
            if (ev & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) Close(c);
            return;
        }
        if (c.phase == Phase::Connecting) {
            int err = 0;
            socklen_t len = sizeof err;
            getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &err, &len);
            if (err != 0) return Lost(c, now);
            c.phase = Phase::Sending;
        }
        if (c.phase == Phase::Sending) {
            const ssize_t n =
                send(c.fd, c.out.data() + c.outDone, c.out.size() - c.outDone, MSG_NOSIGNAL);
            if (n < 0 && errno == EAGAIN) return;
            if (n <= 0) return Lost(c, now);
            c.outDone += static_cast<std::size_t>(n);
            if (c.outDone < c.out.size()) return;
            c.phase = Phase::Reading;
            Watch(c, EPOLLIN, EPOLL_CTL_MOD);
            return;
        }
        char buf[16384];
        const ssize_t n = recv(c.fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EAGAIN) return;
        if (n <= 0) return Lost(c, now);
        c.in.append(buf, static_cast<std::size_t>(n));
        Finish(c, now);
    }

    // Completes the request once the whole answer (headers and Content-Length body) is in.
    void Finish(Client& c, Clock::time_point now) {
        const std::size_t headEnd = c.in.find("\r\n\r\n");
        if (headEnd == std::string::npos) return;
        std::string head = c.in.substr(0, headEnd);
        for (char& ch : head) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::size_t length = 0;
        if (const auto at = head.find("\r\ncontent-length:"); at != std::string::npos) {
            length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
        }
        if (c.in.size() < headEnd + 4 + length) return;
        const int status = std::atoi(c.in.c_str() + 9);
        ++stats_.statuses[status];
        --stats_.inFlight;
        c.inProgress = false;
        stats_.latencyMs.push_back(
            std::chrono::duration<double, std::milli>(now - c.sentAt).count());
        c.phase = Phase::Idle;
        c.retried = false;
        c.reused = true;
        ++c.nextRequest;
        if (head.find("\r\nconnection: close") != std::string::npos) {
            Close(c);
        } else {
            Watch(c, EPOLLIN, EPOLL_CTL_MOD);
        }
    }

    int Report() {
        std::sort(stats_.latencyMs.begin(), stats_.latencyMs.end());
        const auto pct = [&](double p) {
            if (stats_.latencyMs.empty()) return 0.0;
            const auto i =
                static_cast<std::size_t>(p * static_cast<double>(stats_.latencyMs.size() - 1));
            return stats_.latencyMs[i];
        };
        long ok = stats_.statuses.count(200) ? stats_.statuses[200] : 0;
        std::printf("clients %d, each polling every %.1f s for %.1f s, %s\n", opt_.clients,
                    opt_.interval, opt_.duration, opt_.spread ? "spread" : "all in step");
        std::printf(
            "requests %ld: answered 200 %ld, failed %ld, retried on a closed connection %ld\n",
            stats_.sent, ok, stats_.failed, stats_.retries);
        for (const auto& [status, count] : stats_.statuses) {
            if (status != 200) std::printf("  status %d: %ld\n", status, count);
        }
        std::printf("connections opened %ld, requests on a kept connection %ld\n", stats_.connects,
                    stats_.reuses);
        std::printf("peak open connections %d, peak requests in flight %d\n", stats_.peakOpen,
                    stats_.peakInFlight);
        std::printf("latency ms: p50 %.2f, p99 %.2f, max %.2f\n", pct(0.5), pct(0.99), pct(1.0));
        return stats_.failed == 0 && ok == stats_.sent && stats_.sent > 0 ? 0 : 1;
    }

    Options opt_;
    std::vector<Client> clients_;
    Clock::time_point stopPolling_;
    int epoll_ = -1;
    Stats stats_;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Polling lobby clients against a web service on loopback"};
    app.add_option("--port", o.port, "Port of the web service on 127.0.0.1")->required();
    app.add_option("--clients", o.clients, "Simultaneous clients")
        ->check(CLI::Range(1, 60000))
        ->capture_default_str();
    app.add_option("--duration", o.duration, "Seconds of polling")->capture_default_str();
    app.add_option("--interval", o.interval, "Seconds between two polls of a client")
        ->capture_default_str();
    app.add_option("--path", o.path, "Script path")->capture_default_str();
    app.add_flag("--spread", o.spread, "Spread the first polls over one interval");
    CLI11_PARSE(app, argc, argv);

    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0) {
        lim.rlim_cur = lim.rlim_max;
        setrlimit(RLIMIT_NOFILE, &lim);
    }
    return Load(o).Run();
}
