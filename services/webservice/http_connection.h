#pragma once

#include "services/webservice/request_handler.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace drav::webservice {

class HttpConnection;

/// One request as a connection hands it to the service.
struct HttpRequest {
    bool isPost = false;
    std::string target;   ///< the raw request target
    std::string address;  ///< the client's IP address
};

/// What a connection asks of the service it belongs to.
class RequestSink {
  public:
    virtual ~RequestSink() = default;
    /// Answers `request`: `reply` is called once, now or later, on any thread.
    virtual void Answer(HttpRequest request, std::function<void(webservice::Answer)> reply) = 0;
    /// A request was refused before it reached the service (too large, slow, wrong path or
    /// method), with this status.
    virtual void Refused(int status) = 0;
    /// `connection` is going away (called from its destructor).
    virtual void Closed(HttpConnection& connection) = 0;
    /// A trusted proxy's connection is about to carry a request of `client`: false when that
    /// client already has as many requests going as it may hold connections.
    virtual bool Hold(const std::string& client) = 0;
    /// The request Hold() allowed was answered, or its connection is gone.
    virtual void Unhold(const std::string& client) = 0;
};

/// Bounds of one connection: what a request may take, in bytes and in time.
struct ConnectionBounds {
    std::chrono::milliseconds firstRequest{5000};  ///< a new connection's whole first request
    std::chrono::milliseconds nextRequest{1000};   ///< each later request, idle time included
    std::size_t maxHeaderBytes = 16384;            ///< request line and headers
    std::size_t maxTargetBytes = 8192;             ///< the request target
    std::size_t maxBodyBytes = 4096;
    std::size_t maxRequests = 100;  ///< answered before the connection is closed
    std::string basePath = "/drav617.php";
};

/// One HTTP/1.x connection: reads a request within its deadline and bounds, has the service
/// answer it, writes the answer, and reads the next one (pipelined requests are answered in
/// order). Holds no thread while it waits: every step is an operation on its strand.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    /// `fromProxy`: the peer is a trusted proxy, whose requests name their client.
    HttpConnection(boost::asio::ip::tcp::socket socket, std::string address, bool fromProxy,
                   RequestSink& sink, const ConnectionBounds& bounds);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    /// Starts reading the first request.
    void Start();
    /// Closes the connection unless it is answering a request, in which case it closes
    /// after that answer went out. Any thread.
    void Stop();
    /// The peer's IP address.
    const std::string& Address() const { return address_; }
    /// The peer is a trusted proxy.
    bool FromProxy() const { return fromProxy_; }

  private:
    void Read();
    void OnRead(boost::beast::error_code ec);
    std::string ClientAddress() const;
    void Reply(int status, std::string body, bool keepAlive, int retryAfter = 0);
    void OnWritten(bool keepAlive, boost::beast::error_code ec);
    void Unhold();
    void Close();

    boost::beast::tcp_stream stream_;
    std::string address_;
    bool fromProxy_ = false;
    RequestSink& sink_;
    const ConnectionBounds& bounds_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    unsigned version_ = 11;
    std::size_t served_ = 0;
    bool answering_ = false;
    bool stopping_ = false;
    std::optional<std::string> held_;  ///< the client whose request this proxy connection carries
};

}  // namespace drav::webservice
