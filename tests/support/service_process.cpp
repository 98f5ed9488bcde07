/*
 * Starts the web service binary as a child process and watches it through a pipe. ServiceProcess
 * keeps a service running for a test: it adds its own port option, learns the real port from the
 * lines the service prints, and builds addresses from it. RunToCompletion instead collects all
 * output and the exit code of a run expected to end by itself. Both rely on the same helpers,
 * whose reads and waits are bounded, so a hanging service fails a test rather than blocking it.
 */
#include "tests/support/service_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace drav::webservice::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(10);

// Forks and execs the service with `args`; its stdout (and stderr too when `bothStreams`)
// go to the returned pipe's read end.
pid_t Spawn(const std::vector<std::string>& args, bool bothStreams, int& readEnd) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        if (bothStreams) dup2(fds[1], STDERR_FILENO);
        std::vector<char*> argv;
        // By convention the first argument is the program itself. execv wants non-const pointers
        // but does not change the texts.
        argv.push_back(const_cast<char*>(DRAV_WEBSERVICE_BIN));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(DRAV_WEBSERVICE_BIN, argv.data());
        _exit(127);
    }
    // Leaves the child as the sole writer, so the reader sees the end of the stream once the child
    // is gone.
    close(fds[1]);
    readEnd = fds[0];
    return pid;
}

// Reads from `fd` until `stop` says the text is complete, EOF, or the deadline.
std::string ReadUntil(int fd, const std::function<bool(const std::string&)>& stop) {
    std::string text;
    // Fixed before the loop, so a service that keeps printing small pieces cannot extend the
    // limit.
    const auto end = Clock::now() + kDeadline;
    while (!stop(text)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        // Zero means the time ran out and a negative result is an error; either way the text read
        // so far is returned.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[4096];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    return text;
}

// Waits up to the deadline for `pid` to end; its wait status or -1.
int WaitBounded(pid_t pid) {
    const auto end = Clock::now() + kDeadline;
    while (Clock::now() < end) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child still runs, so the loop sleeps and asks
        // again.
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    // Collects the killed child so that it does not remain as a zombie. The -1 below tells callers
    // that it did not end by itself.
    waitpid(pid, nullptr, 0);
    return -1;
}

}  // namespace

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "webservice-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Path(std::string_view name) const { return path_ + "/" + std::string(name); }

ServiceProcess::ServiceProcess(const std::vector<std::string>& args) {
    std::vector<std::string> all = args;
    // Port 0 lets the system pick a free port, so tests running side by side do not collide.
    all.insert(all.end(), {"--port", "0"});
    int fd = -1;
    pid_ = Spawn(all, false, fd);
    if (pid_ <= 0) {
        ADD_FAILURE() << "cannot start " << DRAV_WEBSERVICE_BIN;
        return;
    }
    // "listening HOST PORT", then "figures HOST PORT" when figures were asked for.
    const bool figures = std::find(args.begin(), args.end(), "--metrics-port") != args.end();
    const std::size_t lines = figures ? 2 : 1;
    const std::string text = ReadUntil(fd, [&](const std::string& t) {
        return static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n')) >= lines;
    });
    close(fd);
    std::istringstream in(text);
    std::string word, host;
    if (!(in >> word >> host >> port_) || word != "listening") {
        // Reset because a line with a number but the wrong first word would already have filled
        // it.
        port_ = 0;
        ADD_FAILURE() << "webservice did not come up, said: " << text;
        return;
    }
    // Continues in the same stream, just after the port of the first line.
    if (figures && (!(in >> word >> host >> figuresPort_) || word != "figures")) {
        figuresPort_ = 0;
        ADD_FAILURE() << "webservice did not say where its figures are, said: " << text;
    }
}

ServiceProcess::~ServiceProcess() {
    // Does nothing if a test has already ended the service through SignalAndWait.
    if (pid_ > 0) SignalAndWait(SIGKILL);
}

std::string ServiceProcess::Url(std::string_view query, std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path) + std::string(query);
}

int ServiceProcess::SignalAndWait(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    const int status = WaitBounded(pid_);
    // The system may reuse the number once the child is collected, so forgetting it keeps a later
    // call or the destructor from signalling a stranger.
    pid_ = -1;
    return status;
}

RunResult RunToCompletion(const std::vector<std::string>& args) {
    RunResult result;
    int fd = -1;
    const pid_t pid = Spawn(args, true, fd);
    if (pid <= 0) return result;
    // The condition never holds, so reading goes on until the output ends or the deadline passes.
    result.output = ReadUntil(fd, [](const std::string&) { return false; });
    close(fd);
    const int status = WaitBounded(pid);
    // A run that was killed by a signal or overran the deadline leaves exitCode at its initial
    // value.
    if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace drav::webservice::testing
