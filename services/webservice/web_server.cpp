#include "services/webservice/web_server.h"

#include "services/webservice/worker_pool.h"

#include <spdlog/spdlog.h>

#include <sys/socket.h>

namespace drav::webservice {

namespace {

constexpr const char* kTextType = "text/plain; charset=utf-8";

// The base path as a regular expression matching exactly that path.
std::string ExactPattern(const std::string& path) {
    std::string pattern;
    for (const char c : path) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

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
        case 429:
            return "too many requests";
        default:
            return "error";
    }
}

}  // namespace

WebServer::WebServer(const Settings& settings)
    : settings_(settings),
      storage_(settings.db, kChannelCount, settings.history),
      presence_(kChannelCount, std::chrono::duration_cast<Presence::Clock::duration>(
                                   std::chrono::duration<double>(settings.userWindowSeconds))),
      limiter_(settings.ratePerSecond, settings.rateBurst),
      handler_(storage_, presence_,
               TextLimits{settings.maxNickBytes, settings.maxMessageBytes, settings.maxAvatar},
               settings.masterAddress, settings.version) {
    const std::size_t maxThreads = settings_.maxThreads;
    http_.new_task_queue = [maxThreads] { return new WorkerPool(maxThreads); };
    http_.set_tcp_nodelay(true);  // headers and body go out in two writes
    http_.set_keep_alive_timeout(settings_.keepAliveSeconds);
    http_.set_keep_alive_max_count(settings_.keepAliveMaxCount);
    http_.set_payload_max_length(settings_.maxBodyBytes);
    // Not SO_REUSEPORT: a second service on the same port must fail to bind, not share it.
    http_.set_socket_options([this](int sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = sock;
    });

    const std::string pattern = ExactPattern(settings_.basePath);
    http_.Post(pattern, [this](const httplib::Request& req, httplib::Response& res) {
        Answer(req, res, true);
    });
    http_.Get(pattern, [this](const httplib::Request& req, httplib::Response& res) {
        Answer(req, res, false);
    });
    // Statuses raised by the library itself (404, 413, 414...) get a short reason too.
    http_.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            res.set_content(Reason(res.status), kTextType);
            return httplib::Server::HandlerResponse::Handled;
        }));
    http_.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                spdlog::error("request failed: {}", e.what());
            } catch (...) {
                spdlog::error("request failed");
            }
            res.status = 500;
            res.set_content("internal error", kTextType);
        });
}

WebServer::~WebServer() = default;

void WebServer::Answer(const httplib::Request& req, httplib::Response& res, bool isPost) {
    const auto now = Presence::Clock::now();
    if (!limiter_.Allow(req.remote_addr, now)) {
        spdlog::debug("rate limit: {} refused", req.remote_addr);
        res.status = 429;
        res.set_header("Retry-After", "1");
        res.set_content(Reason(429), kTextType);
        return;
    }
    const webservice::Answer answer = handler_.Handle(req.target, isPost, now);
    res.status = answer.status;
    res.set_content(answer.body, kTextType);
}

bool WebServer::Bind() {
    if (settings_.port == 0) {
        port_ = http_.bind_to_any_port(settings_.bind);
    } else if (http_.bind_to_port(settings_.bind, settings_.port)) {
        port_ = settings_.port;
    }
    if (port_ <= 0) {
        spdlog::error("cannot listen on {}:{}", settings_.bind, settings_.port);
        return false;
    }
    // The library listens with a tiny backlog; a lobby's worth of clients connecting in the
    // same instant would see their handshakes dropped and retried seconds later.
    if (listen(listenSocket_, settings_.listenBacklog) != 0) {
        spdlog::warn("cannot raise the listen backlog to {}", settings_.listenBacklog);
    }
    return true;
}

bool WebServer::Run() {
    spdlog::info("serving {} on {}:{} (database {}, up to {} threads)", settings_.basePath,
                 settings_.bind, port_, settings_.db, settings_.maxThreads);
    return http_.listen_after_bind();
}

bool WebServer::Stop() {
    if (!http_.is_running()) return false;
    http_.stop();
    return true;
}

}  // namespace drav::webservice
