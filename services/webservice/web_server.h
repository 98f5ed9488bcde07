#pragma once

#include "services/webservice/presence.h"
#include "services/webservice/rate_limiter.h"
#include "services/webservice/request_handler.h"
#include "services/webservice/settings.h"
#include "services/webservice/storage.h"

#include <httplib.h>

#include <atomic>
#include <memory>

namespace drav::webservice {

class WorkerPool;

/// The web service: the game's script path on cpp-httplib, with per-client rate limits, over
/// the storage and user lists.
class WebServer {
  public:
    /// Opens the database; throws StorageError when it cannot.
    explicit WebServer(const Settings& settings);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    /// Binds the listening socket; false (and a log line) when the address is taken.
    bool Bind();
    /// The bound port (the chosen one when the settings asked for port 0).
    int Port() const { return port_; }
    /// Serves until Stop(); returns false when the listener failed.
    bool Run();
    /// Makes Run() return once the requests in progress are answered. Any thread. False when
    /// the listener is not running (yet, or any more): then it changed nothing.
    bool Stop();

  private:
    void Answer(const httplib::Request& req, httplib::Response& res, bool isPost);

    Settings settings_;
    Storage storage_;
    Presence presence_;
    RateLimiter limiter_;
    RequestHandler handler_;
    httplib::Server http_;
    std::atomic<int> listenSocket_{-1};
    int port_ = 0;
};

}  // namespace drav::webservice
