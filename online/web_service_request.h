#pragma once

#include "platform/web/web_request.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drav {

/// Settings-store key that overrides the build's web-service base address.
inline constexpr std::string_view kWebServiceBaseKey = "drav.web_base";
/// Environment variable that overrides both the stored key and the build default.
inline constexpr const char* kWebServiceBaseEnv = "DRAV_WEB_BASE";

/// The web service's base address: $DRAV_WEB_BASE if set and not empty, else the text
/// stored under "drav.web_base" if not empty, else the build default
/// (http://127.0.0.1:8080/). A "/" is added when the address does not end with one.
std::string WebServiceBase();
/// The base address followed by the script "drav617.php" and `query` ("?version=1").
std::string WebServiceUrl(std::string_view query);
/// Starts the game's form post (body "myField=myData") to the script with `query`.
std::shared_ptr<WebRequest> PostWebService(std::string_view query);
/// True when the finished request ended with an error; the error text is then written as
/// a diagnostic line naming `routine`, and the caller changes nothing.
bool WebRequestFailed(const WebRequest& request, std::string_view routine);
/// The bytes the web service keeps of a nickname or message typed as `text`: it stores
/// every ";" as a two-byte look-alike (a ";" would split its answers), the rest as typed.
std::size_t StoredChatBytes(std::string_view text);
/// An answer cut at every ";": "2;hi;" gives "2", "hi", "" and "" gives one empty field.
std::vector<std::string> SplitFields(std::string_view answer);

}  // namespace drav
