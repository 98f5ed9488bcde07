/*
 * Forks and execs a server binary whose output goes to a log file of its own, then learns about it
 * from outside. The bound port, the figures port and awaited messages come from polling that log,
 * memory and CPU time from /proc. The constructor sets the process id and log path that the later
 * calls read, and the destructor stops and reaps the child before it removes the log.
 */
#include "tests/net/server_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

namespace drav::net::test {

namespace {
// The process id in the log name tells test processes apart, this counter the servers within one:
// process 4242 writes netserver-4242-0.log, then netserver-4242-1.log.
std::atomic<int> gCounter{0};
}

ServerProcess::ServerProcess(const std::vector<std::string>& extraArgs, const std::string& binary) {
    logPath_ = std::filesystem::temp_directory_path() / ("netserver-" + std::to_string(::getpid()) +
                                                         "-" + std::to_string(gCounter++) + ".log");
    std::vector<std::string> args = {binary.empty() ? NETSERVER_BIN : binary, "--port", "0",
                                     "--bind", "127.0.0.1"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // These pointers lead into the strings of `args`, which must stay unchanged until the exec;
    // execv finds the end of the list by the null.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // fork + exec rather than posix_spawn: the child asks to be stopped when the test
    // process dies, so an interrupted test never leaves a server behind.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, its death signal would never come; a
        // changed parent id reveals that.
        if (::getppid() != parent) ::_exit(1);
        const int log = ::open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(log, 1);
        ::dup2(log, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // When fork fails the port stays 0 and the id negative, so the destructor signals nothing.
    if (pid_ < 0) return;

    const std::regex listening("listening on udp 127\\.0\\.0\\.1:([0-9]+)");
    // Up to 500 looks 10 ms apart, about 5 s. If the time runs out the port stays 0 but the id is
    // kept, so the destructor still stops the child.
    for (int i = 0; i < 500 && port_ == 0 && pid_ > 0; ++i) {
        std::smatch match;
        const std::string log = Log();
        int status = 0;
        if (std::regex_search(log, match, listening)) {
            port_ = static_cast<std::uint16_t>(std::stoi(match[1]));
        } else if (::waitpid(pid_, &status, WNOHANG) == pid_) {  // it gave up
            // A death by signal is reported as 128 plus its number, so signal 9 gives 137; 127 is
            // what the child returns when execv fails.
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // waitpid has reaped the child, so its id may be reused and must not be signalled
            // later.
            pid_ = -1;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        bool exited = false;
        // About 3 s to end on SIGTERM; after that SIGKILL, which cannot be ignored, makes the
        // blocking wait sure to return.
        for (int i = 0; i < 300 && !exited; ++i) {
            exited = ::waitpid(pid_, &status, WNOHANG) == pid_;
            if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!exited) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
    }
    // With an error code, remove reports failure without throwing out of the destructor.
    std::error_code ignored;
    if (!std::getenv("NET_KEEP_LOG")) std::filesystem::remove(logPath_, ignored);
}

std::uint16_t ServerProcess::FiguresPort() const {
    const std::regex figures("netserver figures on http [0-9.]+:([0-9]+)/metrics");
    for (int i = 0; i < 500; ++i) {
        std::smatch match;
        const std::string log = Log();
        if (std::regex_search(log, match, figures))
            return static_cast<std::uint16_t>(std::stoi(match[1]));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

std::size_t ServerProcess::RssKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // For "VmRSS:    5120 kB" the label is cut off, stoul skips the blanks and stops at the
        // unit, giving 5120.
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
    }
    return 0;
}

double ServerProcess::CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t name = text.rfind(')');  // the command name may hold spaces
    if (name == std::string::npos) return 0;
    // Two characters past the bracket is the state, field 3, so eleven reads pass fields 3 to 13.
    std::istringstream fields(text.substr(name + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt: utime is the 14th field
    double user = 0, system = 0;
    fields >> user >> system;
    // Both times are in clock ticks: 150 user and 50 system at 100 ticks a second make 2.0 s.
    return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::string ServerProcess::Log() const {
    std::ifstream in(logPath_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ServerProcess::WaitForLog(std::string_view text) const {
    for (int i = 0; i < 500; ++i) {
        if (Log().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace drav::net::test
