/*
 * Runs a private redis-server as a child process for as long as the object lives. The constructor
 * makes a temporary directory and tries up to three ports; Launch writes the configuration, forks,
 * and polls with Answers until the server replies. `port_` is set only after that reply, so 0
 * means that no server came up. The destructor kills the child and then removes the directory,
 * which also holds the log that Log reads.
 */
#include "tests/net/redis_process.h"

#include "tests/support/loopback_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace drav::net::test {

namespace {

// One command in Redis's own framing, safe for any bytes.
std::string Command(const std::vector<std::string>& args) {
    // {"PING"} becomes *1, $4 and PING, each ended by CR LF. Lengths come first, so spaces or
    // quotes in a password need no escaping.
    std::string out = "*" + std::to_string(args.size()) + "\r\n";
    for (const auto& a : args) out += "$" + std::to_string(a.size()) + "\r\n" + a + "\r\n";
    return out;
}

// Our Redis answers on the port: it takes the password (if any) and says PONG.
bool Answers(std::uint16_t port, const std::string& password) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // Limits each read to one second, so a listener that accepts but stays silent cannot hang the
    // test.
    const timeval wait{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (ok) {
        // AUTH and PING go out in one write, and the replies come back in the same order: 5 bytes
        // of OK and 7 of PONG, 12 in all.
        const std::string ask =
            (password.empty() ? std::string() : Command({"AUTH", password})) + Command({"PING"});
        const std::string expect = (password.empty() ? "" : "+OK\r\n") + std::string("+PONG\r\n");
        ok = ::write(fd, ask.data(), ask.size()) == static_cast<ssize_t>(ask.size());
        std::string reply;
        char chunk[64];
        // TCP may deliver the reply in pieces, so reading goes on until the expected length is
        // reached.
        while (ok && reply.size() < expect.size()) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0) break;
            reply.append(chunk, static_cast<std::size_t>(n));
        }
        ok = ok && reply == expect;
    }
    ::close(fd);
    return ok;
}

}  // namespace

RedisProcess::RedisProcess(std::string password) : password_(std::move(password)) {
    dir_ = std::filesystem::temp_directory_path() /
           ("redis-" + std::to_string(::getpid()) + "-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir_);
    // A port found free can be taken before Redis binds it, hence the retries with a new one.
    for (int attempt = 0; attempt < 3 && port_ == 0; ++attempt) {
        const auto port = static_cast<std::uint16_t>(drav::test::FreeLoopbackPort());
        if (port != 0 && Launch(port)) port_ = port;
    }
}

bool RedisProcess::Launch(std::uint16_t port) {
    const std::string config = (dir_ / "redis.conf").string();
    {
        // The inner scope closes the file, so its contents are written out before the child reads
        // them.
        std::ofstream out(config, std::ios::trunc);
        if (!password_.empty()) out << "requirepass \"" << password_ << "\"\n";
    }
    // Saving is turned off, and daemonize stays off so that Redis remains the direct child that
    // `pid_` names.
    std::vector<std::string> args = {
        "redis-server", config, "--bind",       "127.0.0.1", "--port", std::to_string(port),
        "--save",       "",     "--appendonly", "no",        "--dir",  dir_.string(),
        "--daemonize",  "no"};
    // Holds pointers into `args`, which must not change before execvp; the null marks the end.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const std::string log = (dir_ / "redis.log").string();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would ever come; a changed parent
        // pid reveals that.
        if (::getppid() != parent) ::_exit(1);
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid_ < 0) return false;
    for (int i = 0; i < 300; ++i) {
        if (Answers(port, password_)) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {  // the port was taken meanwhile
            // The child has been reaped and its pid may be reused, so the destructor must not
            // signal it.
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

RedisProcess::~RedisProcess() {
    // The check matters for -1 too: kill with pid -1 would signal every process this user may
    // signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Waiting reaps the child and makes sure it has stopped writing before its directory is
        // removed.
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

// Returns what has been written so far, or an empty string if there is no log file.
std::string RedisProcess::Log() const {
    std::ifstream in(dir_ / "redis.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace drav::net::test
