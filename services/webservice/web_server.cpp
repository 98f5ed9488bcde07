/*
 * Accepts connections, spreads them over one event loop per thread and carries each parsed request
 * through rate limiting to the handler and back. Requests that store something run on writer_,
 * reads of a PostgreSQL database run on readers_, and the rest are answered on the serving thread.
 * Bind must succeed before Run, which blocks until Stop is called from another thread and then
 * shuts down in a fixed order. mutex_ guards the table of connections and the run and stop flags,
 * which several threads touch.
 */
#include "services/webservice/web_server.h"

#include "services/eventlog/event_line.h"

#include "services/webservice/pg_storage.h"

#include <spdlog/spdlog.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>

#include <algorithm>
#include <thread>
#include <vector>

namespace drav::webservice {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Each loop is run by one thread, hence the concurrency hint of 1. With 0 threads requested, the
// count is that of the CPUs but at least 2, which also covers a system that reports 0. The loops
// are held by pointer because an io_context cannot be moved.
std::vector<std::unique_ptr<asio::io_context>> MakeLoops(int threads) {
    const int n =
        threads > 0 ? threads : static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    std::vector<std::unique_ptr<asio::io_context>> loops;
    for (int i = 0; i < n; ++i) loops.push_back(std::make_unique<asio::io_context>(1));
    return loops;
}

// Fractions of a millisecond are cut off: 0.1 gives 100, 0.0004 gives 0.
std::chrono::milliseconds Millis(double seconds) {
    return std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
}

// The threads that may wait on a shared database at once: every serving thread's reads and
// the writer.
int StoreThreads(const Settings& s) {
    // Follows the same rule as MakeLoops; change both together, or the pool no longer matches the
    // number of serving threads.
    return s.threads > 0 ? s.threads
                         : static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
}

// A postgresql:// address is a database shared with other services; anything else is this
// service's own SQLite file.
std::shared_ptr<ChatStore> OpenStore(const Settings& s) {
    if (IsPostgresUrl(s.db)) {
        // The extra one is for the writer: 4 serving threads give 5.
        return std::make_shared<PgStorage>(s.db, kChannelCount, s.history,
                                           Millis(s.userWindowSeconds), StoreThreads(s) + 1);
    }
    return Storage::OpenOrRecover(s.db, kChannelCount, s.history);
}

// A store that keeps the user lists too shares them with the other services; otherwise they
// live in this process.
std::shared_ptr<UserLists> UserListsOf(const std::shared_ptr<ChatStore>& store, const Settings& s) {
    // On success both pointers share ownership of one object, which lives until the last of them
    // is gone.
    if (auto shared = std::dynamic_pointer_cast<UserLists>(store)) return shared;
    // Converting through a floating-point duration keeps fractions of a second in the window.
    return std::make_shared<Presence>(kChannelCount,
                                      std::chrono::duration_cast<Presence::Clock::duration>(
                                          std::chrono::duration<double>(s.userWindowSeconds)));
}

}  // namespace

// Members are initialized in the order the class declares them, not the order written here.
// storage_ must therefore be declared before users_ and handler_, and loops_ before acceptor_,
// because each is built from the earlier one.
WebServer::WebServer(const Settings& settings)
    : settings_(settings),
      storage_(OpenStore(settings)),
      users_(UserListsOf(storage_, settings)),
      limiter_(settings.ratePerSecond, settings.rateBurst),
      sendLimiter_(settings.sendRatePerSecond, settings.sendBurst),
      handler_(*storage_, *users_,
               TextLimits{settings.maxNickBytes, settings.maxMessageBytes, settings.maxAvatar},
               settings.masterAddress, settings.version),
      limits_(settings.maxConnections, settings.maxConnectionsPerAddress),
      loops_(MakeLoops(settings.threads)),
      acceptor_(*loops_.front()) {
    bounds_.firstRequest = Millis(settings_.requestSeconds);
    bounds_.nextRequest = Millis(settings_.keepAliveSeconds);
    bounds_.maxHeaderBytes = settings_.maxHeaderBytes;
    bounds_.maxBodyBytes = settings_.maxBodyBytes;
    bounds_.maxRequests = settings_.keepAliveMaxCount;
    bounds_.basePath = settings_.basePath;
    // readers_ stays null for SQLite, and Answer, Run and the destructor test for that.
    if (IsPostgresUrl(settings_.db)) {
        readers_ = std::make_unique<asio::thread_pool>(StoreThreads(settings_));
    }
}

// Queued jobs use this object, so both pools must finish before its members are destroyed.
WebServer::~WebServer() {
    if (readers_) readers_->join();
    writer_.join();
}

// Each step runs only if the ones before it left ec clear, so the log names the first failure. The
// bind setting must be a numeric address, as host names are not looked up.
bool WebServer::Bind() {
    boost::system::error_code ec;
    const auto address = asio::ip::make_address(settings_.bind, ec);
    if (!ec) {
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(settings_.port));
        acceptor_.open(endpoint.protocol(), ec);
        // Not SO_REUSEPORT: a second service on the same port must fail to bind, not share it.
        if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) acceptor_.bind(endpoint, ec);
        // A lobby's worth of clients connecting in the same instant all fit the queue.
        if (!ec) acceptor_.listen(settings_.listenBacklog, ec);
    }
    if (ec) {
        eventlog::Error(eventlog::EventLine("start_failed")
                            .Field("reason", "cannot listen")
                            .Field("bind", settings_.bind)
                            .Field("port", settings_.port)
                            .Field("error", ec.message()));
        return false;
    }
    // With port 0 the kernel chose the number, so it is read back from the socket.
    port_ = acceptor_.local_endpoint().port();
    return true;
}

// Starts one accept, whose completion starts the next. The completions run on the first loop's
// single thread and the first call comes before that thread starts, so nextLoop_ needs no lock.
void WebServer::Accept() {
    // Takes the loops in turn: with four loops, a counter of 5 picks loop 1. The new socket's work
    // then stays on that loop.
    asio::io_context& loop = *loops_[nextLoop_++ % loops_.size()];
    acceptor_.async_accept(loop, [this](boost::system::error_code ec, tcp::socket socket) {
        // Returning without another Accept ends the chain at shutdown, so the first loop can run
        // out of work.
        if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
        if (!ec) {
            // The peer may already be gone, and then its address cannot be read. Such connections
            // share the name "?" and thus one per-address limit.
            boost::system::error_code peerError;
            const auto peer = socket.remote_endpoint(peerError);
            const std::string address = peerError ? "?" : peer.address().to_string();
            const auto& proxies = settings_.trustedProxies;
            const bool fromProxy =
                std::find(proxies.begin(), proxies.end(), address) != proxies.end();
            // A successful admission takes a slot that Closed gives back, so the two must choose
            // between proxy and address in the same way.
            if (!(fromProxy ? limits_.AdmitProxy() : limits_.Admit(address))) {
                eventlog::Debug(eventlog::EventLine("connection_refused")
                                    .Field("address", address)
                                    .Field("reason", "too many open"));
                figures_.ConnectionRefused();
                socket.close(peerError);
            } else {
                socket.set_option(tcp::no_delay(true), peerError);
                auto connection = std::make_shared<HttpConnection>(std::move(socket), address,
                                                                   fromProxy, *this, bounds_);
                {
                    // Registered before Start, so that Closed finds the entry even if the
                    // connection ends at once. The table holds weak references and does not keep a
                    // connection alive; the lock is needed because connections close on other
                    // threads.
                    std::lock_guard lock(mutex_);
                    connections_.emplace(connection.get(), connection);
                }
                figures_.ConnectionOpened();
                connection->Start();
            }
        } else {
            // e.g. out of descriptors
            eventlog::Warn(eventlog::EventLine("accept_failed").Field("error", ec.message()));
        }
        // Runs after a refusal or an error as well, so one failed accept does not stop the service
        // from listening.
        Accept();
    });
}

// Must be called once for each admitted connection, or the counts of open connections drift.
void WebServer::Closed(HttpConnection& connection) {
    if (connection.FromProxy())
        limits_.ReleaseProxy();
    else
        limits_.Release(connection.Address());
    figures_.ConnectionClosed();
    std::lock_guard lock(mutex_);
    connections_.erase(&connection);
}

// False means that the client is over its limit; the refusal is logged and counted in the same
// figure as a refused connection.
bool WebServer::Hold(const std::string& client) {
    if (limits_.Hold(client)) return true;
    eventlog::Debug(eventlog::EventLine("request_refused")
                        .Field("address", client)
                        .Field("reason", "too many open"));
    figures_.ConnectionRefused();
    return false;
}

void WebServer::Answer(HttpRequest request, std::function<void(webservice::Answer)> answer) {
    // Taken once on arrival, so time spent waiting for a pool thread changes neither the rate
    // limit nor the time passed to the handler.
    const auto now = UserLists::Clock::now();
    // Parsing comes before the rate limit because the kind of request decides which limiter
    // applies. A malformed request is charged to the general one, so it is not free.
    auto parsed = ParseRequest(request.target, handler_.Limits());
    const auto* game = std::get_if<GameRequest>(&parsed);
    std::optional<RequestKind> kind;
    if (game) kind = game->kind;
    // Every outcome below goes through this wrapper, so refusals are counted along with successes.
    // The kind is empty for a request that did not parse.
    auto reply = [this, kind, answer = std::move(answer)](webservice::Answer a) {
        figures_.Answered(kind, a.status);
        answer(std::move(a));
    };
    // Chat messages have their own, lower limit, so that polls never pay for them.
    const bool isSend = game && game->kind == RequestKind::SendMessage;
    if (!(isSend ? sendLimiter_ : limiter_).Allow(request.address, now)) {
        eventlog::Debug(eventlog::EventLine("request_refused")
                            .Field("address", request.address)
                            .Field("reason", "rate limit"));
        return reply({429, "too many requests", 1});
    }
    if (!game) {
        const auto& error = std::get<RequestError>(parsed);
        eventlog::Debug(eventlog::EventLine("request_refused")
                            .Field("address", request.address)
                            .Field("reason", error.reason)
                            .Field("target_bytes", request.target.size()));
        return reply({400, error.reason});
    }
    const bool readOnly = IsReadOnly(game->kind);
    // Without readers_ the store is SQLite, whose channel rows are ready in memory, so the answer
    // can be made right here without blocking the loop.
    if (readOnly && !readers_) return reply(HandleSafely(*game, request.isPost, now));
    // What stores something waits for its commit on the writer thread, and what reads a
    // database server waits on a reader thread, not on the ones that serve connections.
    asio::post(readOnly ? readers_->get_executor() : writer_.get_executor(),
               [this, req = std::move(*game), isPost = request.isPost, now,
                reply = std::move(reply)] { reply(HandleSafely(req, isPost, now)); });
}

// Turns an exception into a 500 answer. If one escaped, it would end the thread running the job
// and with it the whole process.
webservice::Answer WebServer::HandleSafely(const GameRequest& req, bool isPost,
                                           UserLists::Clock::time_point now) {
    try {
        // These two kinds are answered from the settings, so timing them would distort the store
        // figures. A request that throws is not timed either.
        const bool stored =
            req.kind != RequestKind::Version && req.kind != RequestKind::MasterAddress;
        const auto start = std::chrono::steady_clock::now();
        webservice::Answer answer = handler_.Handle(req, isPost, now);
        if (stored) {
            figures_.StoreTook(
                req.kind,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return answer;
    } catch (const std::exception& e) {
        eventlog::Error(eventlog::EventLine("request_failed").Field("error", e.what()));
        // The client gets a general text; the details go only to the log.
        return {500, "internal error"};
    }
}

// Returns false at once if Bind has not opened the acceptor.
bool WebServer::Run() {
    if (!acceptor_.is_open()) return false;
    eventlog::Info(eventlog::EventLine("serving")
                       .Field("path", settings_.basePath)
                       .Field("bind", settings_.bind)
                       .Field("port", port_)
                       .Field("database", RedactedDatabase(settings_.db))
                       .Field("threads", loops_.size()));
    // The guards keep each loop's run() from returning while it has nothing to do.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work;
    for (auto& loop : loops_) work.push_back(asio::make_work_guard(*loop));
    Accept();
    std::vector<std::thread> pool;
    for (auto& loop : loops_) pool.emplace_back([l = loop.get()] { l->run(); });
    {
        std::unique_lock lock(mutex_);
        // Set under the lock that wait releases, so a Stop that sees running_ as true cannot have
        // its notification missed.
        running_ = true;
        stopped_.wait(lock, [this] { return stopRequested_; });
    }
    // Stop: no new connections; idle ones close, busy ones after their answer.
    asio::post(*loops_.front(), [this] {
        // The acceptor is used on the first loop's thread and is not made for concurrent use, so
        // it is closed there. Closing makes the pending accept complete with operation_aborted.
        boost::system::error_code ignored;
        acceptor_.close(ignored);
    });
    // Strong references are collected under the lock and the connections stopped after it is
    // released. Closed takes the same mutex, so a connection closing during the loop would
    // otherwise deadlock.
    std::vector<std::shared_ptr<HttpConnection>> open;
    {
        std::lock_guard lock(mutex_);
        for (auto& [raw, weak] : connections_) {
            if (auto c = weak.lock()) open.push_back(std::move(c));
        }
    }
    for (auto& c : open) c->Stop();
    // Drops these references so that this thread does not keep finished connections alive during
    // the waits below.
    open.clear();
    if (readers_) readers_->wait();
    writer_.wait();  // the writes in progress commit and their answers are queued
    // Only now may the loops run dry: the pools have handed over their answers, and the loops had
    // to stay alive to send them. Each run() returns once its remaining work is done.
    work.clear();
    for (auto& t : pool) t.join();
    std::lock_guard lock(mutex_);
    running_ = false;
    return true;
}

// Only signals; the shutdown itself happens on the thread inside Run. False means that Run is not
// yet waiting or has already finished, so an early call has no effect and must be repeated.
// Calling again during shutdown is harmless and returns true. It locks a mutex, so it must not be
// called directly from a signal handler.
bool WebServer::Stop() {
    std::lock_guard lock(mutex_);
    if (!running_) return false;
    stopRequested_ = true;
    stopped_.notify_all();
    return true;
}

}  // namespace drav::webservice
