#pragma once

#include "services/webservice/chat_store.h"
#include "services/webservice/request_parser.h"
#include "services/webservice/user_lists.h"

#include <chrono>
#include <string>
#include <string_view>

namespace drav::webservice {

/// An HTTP status and the plain-text body that goes with it.
struct Answer {
    int status = 200;
    std::string body;
    int retryAfterSeconds = 0;  ///< sent as Retry-After when not 0
};

/// The answers of the web service's six requests.
class RequestHandler {
  public:
    /// Answers from `storage` and `presence`, and the two fixed values given here.
    RequestHandler(ChatStore& storage, UserLists& presence, TextLimits limits,
                   std::string masterAddress, std::string version);

    /// Answers the request in the raw target `target`. `isPost` is false for a GET, which
    /// may only read. Logs lengths and ids, never the player's text.
    Answer Handle(std::string_view target, bool isPost, UserLists::Clock::time_point now);
    /// Answers an already parsed request (ParseRequest with Limits()).
    Answer Handle(const GameRequest& req, bool isPost, UserLists::Clock::time_point now);
    /// The bounds applied to player text.
    const TextLimits& Limits() const { return limits_; }

  private:
    ChatStore& storage_;
    UserLists& presence_;
    TextLimits limits_;
    std::string masterAddress_;
    std::string version_;
};

}  // namespace drav::webservice
