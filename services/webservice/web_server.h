#pragma once

#include "services/webservice/connection_limits.h"
#include "services/webservice/http_connection.h"
#include "services/webservice/presence.h"
#include "services/webservice/rate_limiter.h"
#include "services/webservice/request_handler.h"
#include "services/webservice/service_figures.h"
#include "services/webservice/settings.h"
#include "services/webservice/storage.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace drav::webservice {

/// The web service: the game's script path over an event-driven HTTP server (Boost.Beast on
/// Asio), with per-client rate limits and connection bounds, over the storage and user lists.
/// A few threads serve every connection; none waits on an idle or slow client, and the
/// writes to the database run on a thread of their own.
class WebServer final : public RequestSink {
  public:
    /// Opens the database (a damaged one is moved aside); throws StorageError when none can
    /// be had.
    explicit WebServer(const Settings& settings);
    ~WebServer() override;
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    /// Binds the listening socket; false (and a log line) when the address is taken.
    bool Bind();
    /// The bound port (the chosen one when the settings asked for port 0).
    int Port() const { return port_; }
    /// Serves until Stop(); returns false when the listener failed.
    bool Run();
    /// The operators' figures; Render() may be called from any thread.
    const ServiceFigures& Figures() const { return figures_; }
    /// Makes Run() return once the requests in progress are answered. Any thread. False when
    /// the listener is not running (yet, or any more): then it changed nothing.
    bool Stop();

    // RequestSink
    void Refused(int status) override { figures_.Answered(std::nullopt, status); }
    void Answer(HttpRequest request, std::function<void(webservice::Answer)> reply) override;
    void Closed(HttpConnection& connection) override;
    bool Hold(const std::string& client) override;
    void Unhold(const std::string& client) override { limits_.Unhold(client); }

  private:
    void Accept();
    /// Answers on the calling thread; a failed store is a 500 answer.
    webservice::Answer HandleSafely(const GameRequest& req, bool isPost,
                                    UserLists::Clock::time_point now);

    Settings settings_;
    ServiceFigures figures_;
    // One object may be both (a shared database keeps the user lists too).
    std::shared_ptr<ChatStore> storage_;
    std::shared_ptr<UserLists> users_;
    RateLimiter limiter_;      ///< every request but a chat message
    RateLimiter sendLimiter_;  ///< chat messages
    RequestHandler handler_;
    ConnectionLimits limits_;
    ConnectionBounds bounds_;

    // One event loop per serving thread, each with its own share of the connections: no
    // loop is shared between threads, so none waits for another's lock.
    std::vector<std::unique_ptr<boost::asio::io_context>> loops_;
    std::size_t nextLoop_ = 0;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::thread_pool writer_{1};  ///< database writes, one at a time
    /// Reads that wait on a database server (not on a ready answer in memory); none for SQLite.
    std::unique_ptr<boost::asio::thread_pool> readers_;
    int port_ = 0;

    std::mutex mutex_;
    std::condition_variable stopped_;
    bool running_ = false;
    bool stopRequested_ = false;
    std::unordered_map<HttpConnection*, std::weak_ptr<HttpConnection>> connections_;
};

}  // namespace drav::webservice
