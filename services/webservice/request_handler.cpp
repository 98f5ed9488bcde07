#include "services/webservice/request_handler.h"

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
        spdlog::debug("refused: {} (target of {} bytes)", error->reason, target.size());
        return {400, error->reason};
    }
    return Handle(std::get<GameRequest>(parsed), isPost, now);
}

Answer RequestHandler::Handle(const GameRequest& req, bool isPost,
                              UserLists::Clock::time_point now) {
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
            return {200, presence_.Touch(req.channel, req.nick, now)};
        case RequestKind::SendMessage:
            spdlog::debug("message to channel {}: nick {} bytes, text {} bytes, avatar {}",
                          req.channel, req.nick.size(), req.message.size(), req.avatar);
            if (req.message.empty()) return {200, storage_.MessageRows(req.channel)};
            return {200, storage_.AddMessage(req.channel, req.avatar,
                                             req.nick.empty() ? kNoNick : req.nick, req.message)};
    }
    return {500, "unhandled request"};
}

}  // namespace drav::webservice
