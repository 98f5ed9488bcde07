#pragma once

#include "platform/web/web_request.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>

namespace drav {

/// Limits applied to every request of a WebClient.
struct WebClientSettings {
    /// Longest wait for the connection to be set up.
    std::chrono::milliseconds connectTimeout{10'000};
    /// Longest time a whole request may take, connection included.
    std::chrono::milliseconds totalTimeout{30'000};
    /// Largest response body accepted; a larger one fails with an error instead.
    std::size_t maxResponseBytes = 1024 * 1024;
};

/// Runs HTTP requests without threads of its own, on libcurl's multi interface. Requests
/// start at once and make progress only in Poll, which the engine calls once per frame;
/// finished requests get their results and run their callbacks there, on that thread, in
/// the order they finished. Only http and https addresses are accepted; redirects are
/// not followed (a 3xx answer is returned as it is).
class WebClient {
  public:
    /// A client with the given limits.
    explicit WebClient(WebClientSettings settings = {});
    /// Drops unfinished requests: they end with an error and their callbacks never run.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    /// Starts a form post of formBody ("myField=myData&other=..." with encoded values).
    std::shared_ptr<WebRequest> Post(std::string_view url, std::string_view formBody);
    /// Starts a GET of url.
    std::shared_ptr<WebRequest> Get(std::string_view url);

    /// Moves every transfer on without blocking, completes those that finished and runs
    /// their callbacks. Callbacks may start new requests; those progress from the next Poll.
    void Poll();
    /// Blocks until some transfer has something to do or maxWait passed; returns at once
    /// when nothing is in flight. For tools and tests that have no frame loop.
    void WaitForActivity(std::chrono::milliseconds maxWait);
    /// Number of requests not finished yet.
    std::size_t PendingCount() const;
    /// The limits this client applies.
    const WebClientSettings& Settings() const { return settings_; }

  private:
    struct Impl;

    std::shared_ptr<WebRequest> Start(std::string_view url, const std::string_view* formBody);

    WebClientSettings settings_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace drav
