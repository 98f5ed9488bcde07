/*
 * Runs a private PostgreSQL server by calling its own command-line tools. The constructor goes
 * through fixed stages: find the binaries, make a folder, run initdb, start the server. It stops
 * at the first stage that fails and leaves the reason in error_, except that missing binaries just
 * leave bin_ empty. RunTool carries out each of these tool calls, and the destructor uses started_
 * and dir_ to undo only what was reached.
 */
#include "tests/support/pg_cluster.h"

#include "tests/support/loopback_port.h"
#include "tests/support/service_process.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace drav::webservice::testing {
namespace {

namespace fs = std::filesystem;

// The newest installed server's bin folder (Debian keeps one per major version), or "".
std::string FindServerBin() {
    std::vector<fs::path> found;
    std::error_code ec;
    // With the error_code overload, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        if (fs::exists(entry.path() / "bin" / "initdb") &&
            fs::exists(entry.path() / "bin" / "pg_ctl"))
            found.push_back(entry.path() / "bin");
    }
    if (found.empty()) return "";
    // Versions are compared as numbers, since as text "9" would sort after "16". The version is
    // the name of the folder above "bin".
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::atoi(a.parent_path().filename().c_str()) <
               std::atoi(b.parent_path().filename().c_str());
    });
    return found.back().string();
}

}  // namespace

PgCluster::PgCluster() : bin_(FindServerBin()) {
    if (bin_.empty()) return;
    std::string pattern = (fs::temp_directory_path() / "pg-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = "mkdtemp failed";
        return;
    }
    dir_ = pattern;
    // mkdtemp creates the folder for its owner alone, so under root it must be handed to the user
    // that will run the tools.
    if (geteuid() == 0) {
        const passwd* pg = getpwnam("postgres");
        if (pg == nullptr || chown(dir_.c_str(), pg->pw_uid, pg->pw_gid) != 0) {
            error_ = "running as root, but there is no postgres user to run the server as";
            return;
        }
    }
    std::string output;
    if (!RunTool("initdb",
                 {"-D", dir_ + "/data", "-U", "drav", "--auth=trust", "-E", "UTF8", "--locale=C",
                  "--no-sync"},
                 output)) {
        error_ = "initdb failed: " + output;
        return;
    }
    // The server cannot be told to take any free port and say which: it gets one that was
    // free a moment ago, and another if some other process took it meanwhile.
    for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
        port_ = drav::test::FreeLoopbackPort();
        // pg_ctl takes the server's options as one string after -o, so they are joined here rather
        // than passed separately.
        const std::string options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) +
                                    " -k " + dir_ + " -c max_connections=60";
        // The -l log file also matters to RunTool: a server that kept the pipe as its output would
        // hold it open, and the read loop there would not reach its end.
        started_ = RunTool("pg_ctl",
                           {"-D", dir_ + "/data", "-l", dir_ + "/server.log", "-w", "-t", "30",
                            "-o", options, "start"},
                           output);
    }
    if (!started_) {
        // The server's own messages go to its log, so output alone may not tell why it failed.
        std::ifstream log(dir_ + "/server.log");
        std::stringstream text;
        text << log.rdbuf();
        error_ = "pg_ctl start failed: " + output + "\n" + text.str();
    }
}

PgCluster::~PgCluster() {
    std::string ignored;
    // Immediate mode skips an orderly shutdown, which is fine for data about to be deleted. The
    // stop must precede the removal of the folder.
    if (started_)
        RunTool("pg_ctl", {"-D", dir_ + "/data", "-m", "immediate", "-w", "stop"}, ignored);
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

std::string PgCluster::CreateDatabase(const std::string& name) {
    std::string output;
    if (!RunTool("createdb", {"-h", "127.0.0.1", "-p", std::to_string(port_), "-U", "drav", name},
                 output)) {
        throw std::runtime_error("createdb " + name + " failed: " + output);
    }
    // No password is needed in the address because initdb ran with --auth=trust.
    return "postgresql://drav@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

bool PgCluster::RunTool(const std::string& program, const std::vector<std::string>& args,
                        std::string& output) const {
    std::vector<std::string> command;
    // The "--" ends runuser's own options, so that arguments such as -D reach the tool.
    if (geteuid() == 0) command = {"/usr/sbin/runuser", "-u", "postgres", "--"};
    command.push_back(bin_ + "/" + program);
    command.insert(command.end(), args.begin(), args.end());

    int fds[2];
    // Both pipe ends close on exec, but the copies made by dup2 do not carry that flag and stay
    // open as the tool's output.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        // The server's working folder must be one the postgres user may enter.
        if (chdir(dir_.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        for (auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // _exit skips the exit handlers and buffered output inherited from the test program.
        _exit(127);
    }
    // While the parent held a write end, its own read would never see the end of the output.
    close(fds[1]);
    output.clear();
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) output.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained; a tool with much to say would otherwise block on a
    // full pipe and not exit.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace drav::webservice::testing
