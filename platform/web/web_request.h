#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace drav {

class WebClient;

/// One HTTP request started by WebClient. It fills in between frames, when the client's
/// Poll sees the transfer finish; until then isDone() is false and the rest is empty.
class WebRequest {
  public:
    /// Handler run once the request is done, with the request itself.
    using Callback = std::function<void(WebRequest&)>;

    /// A request for url that has not finished; only WebClient completes it.
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// True once the transfer finished, successfully or not.
    bool isDone() const { return done_; }
    /// Empty on success; otherwise the transport's message ("Failed to connect to ...") or,
    /// for an HTTP status of 400 and above, the status line ("HTTP/1.1 404 Not Found").
    const std::string& error() const { return error_; }
    /// The response body; kept for error statuses, empty when the transfer itself failed.
    const std::string& text() const { return text_; }
    /// The HTTP status code, or 0 when no response arrived.
    long responseCode() const { return responseCode_; }
    /// The address the request went to.
    const std::string& url() const { return url_; }

    /// Runs callback inside WebClient::Poll when the request finishes, after the callbacks
    /// added before it; when the request is already done it runs at once.
    void OnComplete(Callback callback);

  private:
    friend class WebClient;

    // Marks the request done; the callbacks run later, through RunCallbacks.
    void Finish(long responseCode, std::string error, std::string text);
    void RunCallbacks();

    std::string url_;
    std::string error_;
    std::string text_;
    long responseCode_ = 0;
    bool done_ = false;
    std::vector<Callback> callbacks_;
};

}  // namespace drav
