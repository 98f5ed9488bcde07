// A small UDP proxy for loopback tests of the game over a poor network: it forwards every
// datagram between the clients and one server, dropping a share of them and holding each
// one back by a random delay (so they also arrive out of order). Each client gets its own
// socket towards the server, so the server sees one address per client as usual.
//
//   udp_fault_proxy --listen PORT --server PORT [--loss 0.1] [--min-delay-ms 50]
//                   [--max-delay-ms 150] [--seconds N] [--seed S]
//
// It prints "proxy listening on PORT" once ready (PORT 0 picks a free one) and stops by
// itself after --seconds (default 300), or on SIGTERM/SIGINT. Loopback only.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Written by the signal handler and read by the main loop; volatile sig_atomic_t is the type the
// standard lets a handler write. The loop tests it once per pass, so a signal ends the run within
// one short poll.
volatile std::sig_atomic_t g_stop = 0;
extern "C" void OnSignal(int) { g_stop = 1; }

struct Options {
    int listen = 0;
    int server = 0;
    double loss = 0.1;
    int minDelayMs = 50;
    int maxDelayMs = 150;
    int seconds = 300;
    unsigned seed = 1;
};

// A datagram waiting for its send time, with its own copy of the bytes because the receive buffer
// is reused by the next read. operator> compares due times only, which the queue needs to put the
// earliest on top.
struct Held {
    Clock::time_point due;
    int socket;
    sockaddr_in to;
    std::vector<char> bytes;
    bool operator>(const Held& o) const { return due > o.due; }
};

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Port 0 lets the kernel pick a free port. The socket must be non-blocking because main reads it
// until nothing is left. Failure ends the process with status 1, so callers get a bound socket.
int BoundSocket(int port) {
    int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in a = Loopback(port);
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        std::perror("udp_fault_proxy: bind");
        std::exit(1);
    }
    return s;
}

// Reads the port back from the kernel, the only way to learn it after binding to port 0.
int PortOf(int s) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

bool Parse(int argc, char** argv, Options& o) {
    // Arguments are taken in pairs, a flag and its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i];
        const char* v = argv[i + 1];
        if (k == "--listen")
            o.listen = std::atoi(v);
        else if (k == "--server")
            o.server = std::atoi(v);
        else if (k == "--loss")
            o.loss = std::atof(v);
        else if (k == "--min-delay-ms")
            o.minDelayMs = std::atoi(v);
        else if (k == "--max-delay-ms")
            o.maxDelayMs = std::atoi(v);
        else if (k == "--seconds")
            o.seconds = std::atoi(v);
        else if (k == "--seed")
            o.seed = static_cast<unsigned>(std::atoi(v));
        else
            return false;
    }
    // A server port is required, and text that is no number reads as 0 and is refused. The delay
    // order matters because uniform_int_distribution needs min <= max.
    return o.server > 0 && o.minDelayMs >= 0 && o.maxDelayMs >= o.minDelayMs && o.loss >= 0 &&
           o.loss <= 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: udp_fault_proxy --listen PORT --server PORT [--loss 0.1] "
                     "[--min-delay-ms 50] [--max-delay-ms 150] [--seconds N] [--seed S]\n");
        return 2;
    }
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    const int front = BoundSocket(o.listen);
    const sockaddr_in server = Loopback(o.server);
    std::printf("proxy listening on %d\n", PortOf(front));
    // Output to a pipe is buffered, so without the flush a test waiting for this line would not
    // see it yet.
    std::fflush(stdout);

    std::mt19937 random(o.seed);
    std::uniform_real_distribution<double> roll(0, 1);
    std::uniform_int_distribution<int> delay(o.minDelayMs, o.maxDelayMs);
    std::map<std::uint64_t, int> upstream;  // client address -> its socket to the server
    std::map<int, sockaddr_in> clientOf;    // that socket -> the client's address
    // std::greater turns the default largest-first queue into one with the earliest due time on
    // top.
    std::priority_queue<Held, std::vector<Held>, std::greater<>> held;
    std::uint64_t forwarded = 0, dropped = 0;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(o.seconds);

    auto take = [&](int from, int to, const sockaddr_in& dest, const char* bytes, ssize_t n) {
        // The roll lies in [0, 1), so a loss of 0 drops nothing and 1 drops everything. With 0.1,
        // a roll of 0.07 drops and 0.1 passes.
        if (roll(random) < o.loss) {
            ++dropped;
            return;
        }
        held.push({Clock::now() + std::chrono::milliseconds(delay(random)), to, dest,
                   std::vector<char>(bytes, bytes + n)});
        (void)from;
    };

    char buffer[65536];
    while (!g_stop && Clock::now() < end) {
        // Rebuilt on each pass, so a client socket added while this list is walked does not
        // disturb the walk and is polled from the next pass.
        std::vector<pollfd> fds{{front, POLLIN, 0}};
        for (auto& [socketFd, client] : clientOf) fds.push_back({socketFd, POLLIN, 0});
        int timeout = 5;
        if (!held.empty()) {
            auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(held.top().due -
                                                                              Clock::now());
            // Wait until the earliest datagram is due, but between 0 and 5 ms: 3 ms left gives 3,
            // 80 gives 5, and an overdue one gives 0, since a negative timeout would make poll
            // block indefinitely.
            timeout =
                static_cast<int>(std::max<long long>(0, std::min<long long>(5, wait.count())));
        }
        poll(fds.data(), fds.size(), timeout);
        for (const pollfd& p : fds) {
            if (!(p.revents & POLLIN)) continue;
            sockaddr_in from{};
            socklen_t len = sizeof from;
            ssize_t n;
            while ((n = recvfrom(p.fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from),
                                 &len)) > 0) {
                if (p.fd == front) {
                    // The 32-bit address sits above the 16-bit port, so two clients on one address
                    // still get different keys. Both stay in network order, as the key is only
                    // compared.
                    std::uint64_t key = std::uint64_t{from.sin_addr.s_addr} << 16 | from.sin_port;
                    auto it = upstream.find(key);
                    if (it == upstream.end()) {
                        int s = BoundSocket(0);
                        it = upstream.emplace(key, s).first;
                        clientOf[s] = from;
                    }
                    take(front, it->second, server, buffer, n);
                } else {
                    // Replies leave through the front socket, so the client sees them come from
                    // the port it sent to.
                    take(p.fd, front, clientOf[p.fd], buffer, n);
                }
                // recvfrom overwrites the length, so it is reset before the next read.
                len = sizeof from;
            }
        }
        const Clock::time_point now = Clock::now();
        while (!held.empty() && held.top().due <= now) {
            // A reference into the queue, so the pop must come after the send.
            const Held& h = held.top();
            sendto(h.socket, h.bytes.data(), h.bytes.size(), 0,
                   reinterpret_cast<const sockaddr*>(&h.to), sizeof h.to);
            ++forwarded;
            held.pop();
        }
    }
    std::printf("proxy forwarded %llu datagrams, dropped %llu\n",
                static_cast<unsigned long long>(forwarded),
                static_cast<unsigned long long>(dropped));
    for (auto& [key, s] : upstream) close(s);
    close(front);
    return 0;
}
