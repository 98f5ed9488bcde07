/*
 * Finds the web service's address, starts form posts to its script and takes the answers apart.
 * The address is worked out anew for each post, so a changed setting takes effect with the next
 * one.
 */
#include "online/web_service_request.h"

#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "platform/web/web_service.h"

#include <cstdlib>

#ifndef DRAV_WEB_BASE_DEFAULT
#define DRAV_WEB_BASE_DEFAULT "http://127.0.0.1:8080/"
#endif

namespace drav {

std::string WebServiceBase() {
    std::string base;
    if (const char* env = std::getenv(kWebServiceBaseEnv)) base = env;
    if (base.empty()) base = Prefs::GetString(kWebServiceBaseKey);
    if (base.empty()) base = DRAV_WEB_BASE_DEFAULT;
    // back() needs a non-empty string, so a build that defines DRAV_WEB_BASE_DEFAULT must give it
    // at least one character.
    if (base.back() != '/') base += '/';
    return base;
}

std::string WebServiceUrl(std::string_view query) {
    return WebServiceBase() + "drav617.php" + std::string(query);
}

std::shared_ptr<WebRequest> PostWebService(std::string_view query) {
    return Web::Post(WebServiceUrl(query), "myField=myData");
}

bool WebRequestFailed(const WebRequest& request, std::string_view routine) {
    if (request.error().empty()) return false;
    Log::Warn(std::string(routine) + ": " + request.error());
    return true;
}

std::size_t StoredChatBytes(std::string_view text) {
    std::size_t bytes = text.size();
    // "a;b" is three bytes long and counts as four.
    for (char c : text) bytes += c == ';' ? 1 : 0;
    return bytes;
}

std::vector<std::string> SplitFields(std::string_view answer) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = answer.find(';', start)) != std::string_view::npos;
         start = end + 1) {
        fields.emplace_back(answer.substr(start, end - start));
    }
    // The tail is added even when empty, so there is one field more than there are separators.
    fields.emplace_back(answer.substr(start));
    return fields;
}

}  // namespace drav
