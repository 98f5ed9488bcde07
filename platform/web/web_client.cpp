/*
 * Drives HTTP transfers through one libcurl multi handle. Start pairs the caller's WebRequest with
 * a Transfer that owns the easy handle and buffers, and files it in a map under that handle. Poll
 * lets libcurl advance, which calls OnHeader and OnBody to fill the Transfer; for a finished one,
 * Judge turns the outcome into a status and message, the request receives them with the body, and
 * its callbacks run last. Callers share ownership of the request, while the Transfer belongs to
 * the client and ends with the transfer.
 */
#include "platform/web/web_client.h"

#include "platform/log/log.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <array>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace drav {
namespace {

// Global setup has to come before the other libcurl calls; the once flag lets several clients be
// constructed, even from different threads, with a single initialisation.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One transfer in flight: the easy handle and what its callbacks collect.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<WebRequest> request;
    std::string body;
    std::string statusLine;
    std::size_t limit = 0;
    bool tooLarge = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    // The handle goes first, while errorText, the header list and the Transfer it points to still
    // exist. A handle that was added to the multi handle must be removed from it before this runs.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // A body that exactly fills the limit passes: with limit 1000 and 900 bytes held, a chunk of
    // 100 is kept and one of 101 is refused.
    if (transfer->body.size() + bytes > transfer->limit) {
        transfer->tooLarge = true;
        return 0;  // anything but bytes aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Keeps the last status line: after "100 Continue" or a proxy's answer, the final one counts.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    // libcurl passes one header line per call, so ordinary headers fall through; they still report
    // all their bytes, since a different count would abort the transfer.
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() &&
               (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
            line.remove_suffix(1);
        }
        transfer->statusLine = std::string(line);
    }
    return bytes;
}

struct Outcome {
    long code = 0;
    std::string error;
};

// Judges a finished transfer: a transport failure or an oversized answer gives its message
// and drops the body; an error status gives its status line and keeps the body.
Outcome Judge(Transfer& transfer, CURLcode result) {
    // Stays 0 when no response arrived. It can also be 200 beside an error, for example when the
    // body outgrew the limit, so success is told by the empty error and not by the code.
    long code = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
    std::string error;
    // Tested before the general failure because an abort from OnBody reaches here as a write
    // error, whose message would hide the real reason.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        error = "Response larger than " + std::to_string(transfer.limit) + " bytes refused";
        transfer.body.clear();
    } else if (result != CURLE_OK) {
        // libcurl may leave the buffer empty, in which case the generic text for the result code
        // is used.
        error = transfer.errorText[0] ? transfer.errorText.data() : curl_easy_strerror(result);
        transfer.body.clear();
    } else if (code >= 400) {
        error = transfer.statusLine.empty() ? "HTTP " + std::to_string(code) : transfer.statusLine;
    }
    Log::Debug(fmt::format("web: {} finished with {} ({})", transfer.request->url(), code,
                           error.empty() ? "ok" : error));
    return {code, std::move(error)};
}

}  // namespace

struct WebClient::Impl {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
};

WebClient::WebClient(WebClientSettings settings)
    : settings_(settings), impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->multi = curl_multi_init();
    if (!impl_->multi)
        Log::Error(fmt::format("web: cannot create the transfer set; every request fails"));
}

WebClient::~WebClient() {
    // Each handle leaves the multi handle before clear() frees it, and the multi handle is cleaned
    // up last. Requests still held by callers become done with code 0, so nobody waits on them
    // forever.
    for (auto& [easy, transfer] : impl_->transfers) {
        curl_multi_remove_handle(impl_->multi, easy);
        transfer->request->Finish(0, "Request aborted: the web client was shut down", {});
    }
    impl_->transfers.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<WebRequest> WebClient::Post(std::string_view url, std::string_view formBody) {
    return Start(url, &formBody);
}

std::shared_ptr<WebRequest> WebClient::Get(std::string_view url) { return Start(url, nullptr); }

std::shared_ptr<WebRequest> WebClient::Start(std::string_view url,
                                             const std::string_view* formBody) {
    auto request = std::make_shared<WebRequest>(std::string(url));
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->limit = settings_.maxResponseBytes;
    transfer->easy = curl_easy_init();
    if (!impl_->multi || !transfer->easy) {
        // The request comes back already done, so a callback added to it later runs at once
        // instead of waiting for Poll.
        request->Finish(0, "Cannot start a web request", {});
        return request;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.totalTimeout.count()));
    // Refuses at once when the announced length is too large; OnBody catches the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(settings_.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    // The raw pointer stays good after the unique_ptr moves into the map below, since the Transfer
    // itself does not move on the heap.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText.data());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "drav617");
    if (formBody) {
        // Posted as application/x-www-form-urlencoded, the way a form sends it; no
        // "Expect: 100-continue" round trip, which would stall on servers that ignore it.
        transfer->headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes; without it
        // libcurl would look for a terminating zero, which a string_view need not have.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(formBody->size()));
        // An empty view may hold a null pointer; "" makes it a real body of zero length.
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, formBody->empty() ? "" : formBody->data());
    }
    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        // The Transfer is still local here, so returning frees the easy handle and the header
        // list.
        request->Finish(0, "Cannot start a web request", {});
        return request;
    }
    impl_->transfers.emplace(easy, std::move(transfer));
    return request;
}

void WebClient::Poll() {
    if (!impl_->multi) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);

    // Callbacks wait until the message loop is over, because one may call Start and change the map
    // and the multi handle. By then every request in this list already reads as done.
    std::vector<std::shared_ptr<WebRequest>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* const easy = message->easy_handle;
        const CURLcode result = message->data.result;  // the message dies with the handle
        auto found = impl_->transfers.find(easy);
        if (found == impl_->transfers.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        impl_->transfers.erase(found);
        // Detached before the Transfer is destroyed at the end of this pass; Judge still needs the
        // easy handle in between.
        curl_multi_remove_handle(impl_->multi, easy);

        Outcome outcome = Judge(*transfer, result);
        transfer->request->Finish(outcome.code, std::move(outcome.error),
                                  std::move(transfer->body));
        // Keeps the request alive for its callbacks even if the caller has dropped its own
        // pointer.
        finished.push_back(std::move(transfer->request));
    }
    for (const std::shared_ptr<WebRequest>& request : finished) request->RunCallbacks();
}

void WebClient::WaitForActivity(std::chrono::milliseconds maxWait) {
    // curl_multi_poll would otherwise sleep for the whole maxWait with nothing to watch. Waiting
    // completes no request; a Poll has to follow.
    if (!impl_->multi || impl_->transfers.empty()) return;
    curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(maxWait.count()), nullptr);
}

std::size_t WebClient::PendingCount() const { return impl_->transfers.size(); }

}  // namespace drav
