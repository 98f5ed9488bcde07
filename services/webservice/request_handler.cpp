/*
 * Turns a raw request target into a status and a text body. The first overload parses the target
 * and answers 400 with the parser's reason on failure; otherwise it hands the parsed request to
 * the second, which checks the method and then asks the chat store or the user lists. Both are
 * held by reference, so they must outlive the handler.
 */
#include "services/webservice/request_handler.h"

#include "services/eventlog/event_line.h"

#include <spdlog/spdlog.h>

#include <variant>

namespace drav::webservice {

namespace {
// Shown for a message whose nickname is empty, so a row always starts with a speaker.
constexpr const char* kNoNick = "guest";
}  // namespace

RequestHandler::RequestHandler(ChatStore& storage, UserLists& presence, TextLimits limits,
                               std::string masterAddress, std::string version)
    : storage_(storage),
      presence_(presence),
      limits_(limits),
      masterAddress_(std::move(masterAddress)),
      version_(std::move(version)) {}

Answer RequestHandler::Handle(std::string_view target, bool isPost,
                              UserLists::Clock::time_point now) {
    auto parsed = ParseRequest(target, limits_);
    if (const auto* error = std::get_if<RequestError>(&parsed)) {
        eventlog::Debug(eventlog::EventLine("request_refused")
                            .Field("reason", error->reason)
                            .Field("target_bytes", target.size()));
        return {400, error->reason};
    }
    return Handle(std::get<GameRequest>(parsed), isPost, now);
}

Answer RequestHandler::Handle(const GameRequest& req, bool isPost,
                              UserLists::Clock::time_point now) {
    // Checked before the switch, so a like or message sent by GET never reaches the store.
    if (!isPost && !IsReadOnly(req.kind)) return {405, "this request needs POST"};

    switch (req.kind) {
        case RequestKind::Like:
            return {200, std::to_string(storage_.AddLike())};
        case RequestKind::MasterAddress:
            return {200, masterAddress_};
        case RequestKind::Version:
            return {200, version_};
        case RequestKind::MessageList:
            return {200, storage_.MessageRows(req.channel)};
        case RequestKind::UserList:
            // Asking for the list is also what keeps the nickname on it, although the kind counts
            // as read-only.
            return {200, presence_.Touch(req.channel, req.nick, now)};
        case RequestKind::SendMessage:
            eventlog::Debug(eventlog::EventLine("chat_message")
                                .Field("channel", req.channel)
                                .Field("nick_bytes", req.nick.size())
                                .Field("text_bytes", req.message.size())
                                .Field("avatar", req.avatar));
            // A message of only spaces is empty after cleaning: nothing is stored, and the sender
            // still gets the channel's current rows.
            if (req.message.empty()) return {200, storage_.MessageRows(req.channel)};
            return {200, storage_.AddMessage(req.channel, req.avatar,
                                             req.nick.empty() ? kNoNick : req.nick, req.message)};
    }
    // Every named kind returns inside the switch, so only a value outside the enumerators gets
    // here.
    return {500, "unhandled request"};
}

}  // namespace drav::webservice
