#include "services/webservice/http_connection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

namespace drav::webservice {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr const char* kTextType = "text/plain; charset=utf-8";

const char* Reason(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 404:
            return "not found";
        case 405:
            return "method not allowed";
        case 413:
            return "request body too large";
        case 414:
            return "request too long";
        case 431:
            return "request headers too large";
        case 503:
            return "too many connections";
        default:
            return "error";
    }
}

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, std::string address, bool fromProxy,
                               RequestSink& sink, const ConnectionBounds& bounds)
    : stream_(std::move(socket)),
      address_(std::move(address)),
      fromProxy_(fromProxy),
      sink_(sink),
      bounds_(bounds) {
    // Room for the longest request with its body, so pipelined requests wait in the buffer.
    buffer_.max_size(bounds_.maxHeaderBytes + bounds_.maxBodyBytes + 1024);
}

HttpConnection::~HttpConnection() {
    Unhold();
    sink_.Closed(*this);
}

void HttpConnection::Start() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->Read(); });
}

void HttpConnection::Stop() {
    asio::post(stream_.get_executor(), [self = shared_from_this()] {
        self->stopping_ = true;
        if (!self->answering_) self->Close();
    });
}

void HttpConnection::Read() {
    if (stopping_) return Close();
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(bounds_.maxHeaderBytes));
    parser_->body_limit(bounds_.maxBodyBytes);
    // One deadline for the whole request, however slowly its bytes come.
    stream_.expires_after(served_ == 0 ? bounds_.firstRequest : bounds_.nextRequest);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
}

// The client's address: the peer's, or, from a trusted proxy, the one its X-Real-IP header
// names (a header that is missing or not one address leaves the proxy's own).
std::string HttpConnection::ClientAddress() const {
    if (!fromProxy_) return address_;
    const auto header = parser_->get().find("X-Real-IP");
    if (header == parser_->get().end()) return address_;
    boost::system::error_code ec;
    const auto client = asio::ip::make_address(
        std::string_view(header->value().data(), header->value().size()), ec);
    return ec ? address_ : client.to_string();
}

void HttpConnection::OnRead(beast::error_code ec) {
    const auto refuse = [this](int status, bool keepAlive) {
        sink_.Refused(status);
        Reply(status, Reason(status), keepAlive);
    };
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
        return refuse(431, false);
    if (ec == http::error::body_limit) return refuse(413, false);
    if (ec && ec.category() == beast::error_code(http::error::end_of_stream).category() &&
        ec != http::error::end_of_stream && ec != http::error::partial_message)
        return refuse(400, false);
    if (ec) return Close();  // closed by the client, timed out, or stopped

    const auto& request = parser_->get();
    version_ = request.version();
    ++served_;
    const bool keepAlive = request.keep_alive() && served_ < bounds_.maxRequests && !stopping_;
    const std::string_view target(request.target().data(), request.target().size());
    if (target.size() > bounds_.maxTargetBytes) return refuse(414, false);
    const std::string_view path = target.substr(0, target.find('?'));
    if (path != bounds_.basePath) return refuse(404, keepAlive);
    const http::verb method = request.method();
    if (method != http::verb::post && method != http::verb::get) return refuse(405, keepAlive);

    std::string client = ClientAddress();
    // Through the proxy the client holds this connection until its answer is out, as it
    // would hold a connection of its own.
    if (fromProxy_) {
        if (!sink_.Hold(client)) {
            sink_.Refused(503);
            return Reply(503, Reason(503), keepAlive, 1);
        }
        held_ = client;
    }
    answering_ = true;
    stream_.expires_never();
    sink_.Answer(HttpRequest{method == http::verb::post, std::string(target), std::move(client)},
                 [self = shared_from_this(), keepAlive](webservice::Answer answer) {
                     asio::post(self->stream_.get_executor(),
                                [self, keepAlive, answer = std::move(answer)]() mutable {
                                    self->answering_ = false;
                                    self->Reply(answer.status, std::move(answer.body), keepAlive,
                                                answer.retryAfterSeconds);
                                });
                 });
}

void HttpConnection::Reply(int status, std::string body, bool keepAlive, int retryAfter) {
    response_ = {};
    response_.version(version_);
    response_.result(static_cast<unsigned>(status));
    response_.set(http::field::content_type, kTextType);
    if (retryAfter > 0) response_.set(http::field::retry_after, std::to_string(retryAfter));
    response_.body() = std::move(body);
    response_.keep_alive(keepAlive && !stopping_);
    response_.prepare_payload();
    stream_.expires_after(bounds_.firstRequest);  // a client that reads nothing is dropped
    http::async_write(stream_, response_,
                      [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                          self->OnWritten(keepAlive, ec);
                      });
}

void HttpConnection::OnWritten(bool keepAlive, beast::error_code ec) {
    Unhold();
    if (ec || !keepAlive || stopping_) return Close();
    Read();
}

void HttpConnection::Unhold() {
    if (held_) sink_.Unhold(*held_);
    held_.reset();
}

void HttpConnection::Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.close();
}

}  // namespace drav::webservice
