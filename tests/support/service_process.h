#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace drav::webservice::testing {

/// A temporary directory removed with everything in it when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// `name` inside the directory.
    std::string Path(std::string_view name) const;

  private:
    std::string path_;
};

/// The real `webservice` binary running as a child process on a free loopback port.
class ServiceProcess {
  public:
    /// Starts the binary with `args` plus `--port 0` and waits for its "listening" line (and,
    /// when `args` ask for figures, its "figures" line). Fails the current test (and leaves
    /// Running() false) when it does not come up.
    explicit ServiceProcess(const std::vector<std::string>& args);
    /// Kills the process if it still runs.
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    bool Running() const { return pid_ > 0 && port_ > 0; }
    /// The child's process id.
    pid_t Pid() const { return pid_; }
    int Port() const { return port_; }
    /// The port of the figures at /metrics (`--metrics-port 0` gets one the system picks);
    /// 0 when none was asked for.
    int FiguresPort() const { return figuresPort_; }
    /// "http://127.0.0.1:PORT/drav617.php" followed by `query` (e.g. "?version=1").
    std::string Url(std::string_view query, std::string_view path = "/drav617.php") const;

    /// Sends `signal` and waits for the exit; the wait status, or -1 when it did not end
    /// within 10 s (it is then killed).
    int SignalAndWait(int signal);

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    int figuresPort_ = 0;
};

/// Runs the binary with `args` to completion (10 s at most); its exit code and output.
struct RunResult {
    int exitCode = -1;
    std::string output;  ///< stdout and stderr together
};
RunResult RunToCompletion(const std::vector<std::string>& args);

}  // namespace drav::webservice::testing
