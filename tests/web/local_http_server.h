#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace drav::test {

/// A real HTTP server on 127.0.0.1 and a free port, served from its own thread. Register
/// routes on Routes(), then Start(); the destructor stops it.
class LocalHttpServer {
  public:
    LocalHttpServer() = default;
    ~LocalHttpServer() {
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& Routes() { return server_; }

    /// Binds, starts serving and returns once the accept loop runs.
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0) << "cannot bind a loopback port";
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the loop runs, so wait for it; bounded to about 5 s.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(server_.is_running());
    }

    /// Address of path on this server ("/text" gives "http://127.0.0.1:<port>/text").
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace drav::test
