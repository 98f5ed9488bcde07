#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drav::net::test {

/// A real `netserver` child process on a free loopback UDP port, logging to a file
/// (removed at the end unless NET_KEEP_LOG is set in the environment).
class ServerProcess {
  public:
    /// Starts the server with `--port 0` and the given extra arguments; waits for its port.
    /// `binary` is another netserver executable to run instead of this build's.
    explicit ServerProcess(const std::vector<std::string>& extraArgs = {},
                           const std::string& binary = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// The port the server bound (0 when it did not start).
    std::uint16_t Port() const { return port_; }
    /// The exit status when the server stopped by itself before it listened (it refused to
    /// start), else nullopt.
    std::optional<int> ExitStatus() const { return exitStatus_; }
    /// The child's process id.
    pid_t Pid() const { return pid_; }
    /// The port of the figures at /metrics, as the server reports it (started with
    /// `--metrics-port 0`, the system picks one); waits for that line like WaitForLog, 0
    /// when it does not come.
    std::uint16_t FiguresPort() const;
    /// The child's resident memory in KiB (0 when it cannot be read).
    std::size_t RssKiB() const;
    /// Seconds of CPU the child has used so far, user and system (0 when it cannot be read).
    double CpuSeconds() const;
    /// Everything the server has logged so far.
    std::string Log() const;
    /// Polls the log (bounded, about 5 s) until it holds `text`.
    bool WaitForLog(std::string_view text) const;

  private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    std::optional<int> exitStatus_;
    std::filesystem::path logPath_;
};

}  // namespace drav::net::test
