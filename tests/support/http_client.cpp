/*
 * Sends one blocking HTTP request per call through libcurl and gathers the answer into an
 * HttpReply. The public request functions differ only in what they pass to Perform, which owns the
 * curl handle from creation to cleanup. While the transfer runs, libcurl calls the two collectors,
 * which write straight into the reply's body and retryAfter.
 */
#include "tests/support/http_client.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <mutex>

namespace drav::webservice::testing {
namespace {

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    // libcurl aborts the transfer if a callback reports fewer bytes than it was given.
    return size * count;
}

std::size_t CollectRetryAfter(char* data, std::size_t size, std::size_t count, void* out) {
    // Called once per header line, without a terminating NUL. Header names ignore case, so the
    // name is lowered before comparing: "Retry-After: 30\r\n" leaves " 30\r\n", trimmed to "30".
    const std::string_view line(data, size * count);
    constexpr std::string_view kName = "retry-after:";
    if (line.size() > kName.size()) {
        std::string lower(line.substr(0, kName.size()));
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == kName) {
            std::string value(line.substr(kName.size()));
            const auto first = value.find_first_not_of(' ');
            const auto last = value.find_last_not_of(" \r\n");
            *static_cast<std::string*>(out) =
                first == std::string::npos ? "" : value.substr(first, last - first + 1);
        }
    }
    return size * count;
}

HttpReply Perform(const std::string& url, bool post, const std::string& sourceAddress,
                  const std::string& header = "") {
    static std::once_flag init;
    // Global setup must run once per process, even if several threads send requests.
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpReply reply;
    CURL* curl = curl_easy_init();
    if (!curl) return reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (post) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "myField=myData");
    if (!sourceAddress.empty()) curl_easy_setopt(curl, CURLOPT_INTERFACE, sourceAddress.c_str());
    // libcurl does not copy this list, so it is freed only after the handle is cleaned up.
    curl_slist* headers = header.empty() ? nullptr : curl_slist_append(nullptr, header.c_str());
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectRetryAfter);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.retryAfter);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    // On failure status stays 0, though body may already hold part of an answer.
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    }
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    return reply;
}

}  // namespace

HttpReply Post(const std::string& url, const std::string& sourceAddress) {
    return Perform(url, true, sourceAddress);
}

HttpReply PostWithHeader(const std::string& url, const std::string& header) {
    return Perform(url, true, "", header);
}

HttpReply Get(const std::string& url) { return Perform(url, false, ""); }

std::string Encode(std::string_view raw) {
    std::string out;
    for (const char c : raw) {
        // isalnum needs a non-negative value, and a negative char would print more than two hex
        // digits. A space becomes "%20".
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", b);
            out += hex;
        }
    }
    return out;
}

}  // namespace drav::webservice::testing
