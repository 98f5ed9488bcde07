/*
 * Serves the render callback's text over HTTP from a loop run by one thread. Start opens the
 * listener, queues the first accept and only then launches the thread; each accepted connection
 * gets a Scrape, which reads one request, answers it and shuts the socket down. The callback runs
 * on that thread, so it must cope with other threads changing the figures meanwhile. The
 * destructor stops the loop and joins the thread before Impl is freed.
 */
#include "services/metrics/metrics_endpoint.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>

namespace drav::metrics {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// One scrape: read the request, answer, close.
class Scrape : public std::enable_shared_from_this<Scrape> {
  public:
    Scrape(tcp::socket socket, const std::function<std::string()>& render)
        : stream_(std::move(socket)), render_(render) {}

    void Start() {
        // Set once, this deadline covers reading the request and writing the answer together.
        stream_.expires_after(std::chrono::seconds(2));
        // The handler's shared pointer keeps this object and its buffers alive once Start returns.
        http::async_read(stream_, buffer_, request_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (!ec) self->Answer();
                         });
    }

  private:
    void Answer() {
        response_.version(request_.version());
        response_.keep_alive(false);
        if (request_.method() == http::verb::get && request_.target() == "/metrics") {
            response_.result(http::status::ok);
            response_.set(http::field::content_type, "text/plain; version=0.0.4; charset=utf-8");
            response_.body() = render_();
        } else {
            response_.result(http::status::not_found);
            response_.set(http::field::content_type, "text/plain");
            response_.body() = "not found";
        }
        response_.prepare_payload();
        http::async_write(stream_, response_,
                          [self = shared_from_this()](beast::error_code, std::size_t) {
                              beast::error_code ignored;
                              self->stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
                          });
    }

    beast::tcp_stream stream_;
    const std::function<std::string()>& render_;
    beast::flat_buffer buffer_;
    http::request<http::empty_body> request_;
    http::response<http::string_body> response_;
};

}  // namespace

struct MetricsEndpoint::Impl {
    explicit Impl(std::function<std::string()> r) : render(std::move(r)) {}

    void Accept() {
        acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
            // Closing the acceptor ends the pending accept with an error; returning here keeps it
            // from being queued again.
            if (!acceptor.is_open()) return;
            if (!ec) std::make_shared<Scrape>(std::move(socket), render)->Start();
            Accept();
        });
    }

    // Declared before loop so that it is destroyed after it: scrapes held by unfinished handlers
    // refer to this function.
    std::function<std::string()> render;
    asio::io_context loop{1};
    tcp::acceptor acceptor{loop};
};

MetricsEndpoint::MetricsEndpoint(std::function<std::string()> render)
    : impl_(std::make_unique<Impl>(std::move(render))) {}

MetricsEndpoint::~MetricsEndpoint() {
    // Without a successful Start there is no thread to stop. The close is posted so that the
    // acceptor is touched on the loop's own thread.
    if (thread_.joinable()) {
        asio::post(impl_->loop, [this] {
            beast::error_code ignored;
            impl_->acceptor.close(ignored);
            impl_->loop.stop();
        });
        thread_.join();
    }
}

bool MetricsEndpoint::Start(const std::string& address, int port, std::string& error) {
    beast::error_code ec;
    const auto ip = asio::ip::make_address(address, ec);
    if (ec) {
        error = "'" + address + "' is not an address";
        return false;
    }
    if (!ip.is_loopback()) {
        error = "figures are served on loopback only, not on " + address;
        return false;
    }
    const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    auto& acceptor = impl_->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    // Each step runs only if the ones before it succeeded, so ec keeps the first failure for the
    // message.
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(64, ec);
    if (ec) {
        error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + ec.message();
        beast::error_code ignored;
        acceptor.close(ignored);
        return false;
    }
    port_ = acceptor.local_endpoint().port();
    // run() returns at once when the loop has no work, so the first accept must be queued before
    // the thread starts.
    impl_->Accept();
    thread_ = std::thread([this] { impl_->loop.run(); });
    return true;
}

}  // namespace drav::metrics
