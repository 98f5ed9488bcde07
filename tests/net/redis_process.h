#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace drav::net::test {

/// A throw-away `redis-server` child on a free loopback TCP port, keeping nothing on disk
/// (its folder is removed at the end). With a password it asks every client for it
/// (`requirepass`, from a configuration file, so the password is not on its command line).
class RedisProcess {
  public:
    explicit RedisProcess(std::string password = {});
    ~RedisProcess();
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    /// The port it answers on (0 when it did not start).
    std::uint16_t Port() const { return port_; }
    /// "127.0.0.1:<port>".
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    /// Its log so far.
    std::string Log() const;

  private:
    bool Launch(std::uint16_t port);
    std::string password_;
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    std::filesystem::path dir_;
};

}  // namespace drav::net::test
