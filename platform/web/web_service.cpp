/*
 * Polls one WebClient from the engine's web phase and lets game code reach it through the current
 * engine.
 */
#include "platform/web/web_service.h"

namespace drav {

WebService::WebService(Engine& engine)
    : engine_(engine), hook_(engine.AddHook(FramePhase::Web, [this] { client_.Poll(); })) {}

// The hook captures this, so it must go before client_ is destroyed.
WebService::~WebService() { engine_.RemoveHook(hook_); }

namespace Web {
std::shared_ptr<WebRequest> Post(std::string_view url, std::string_view formBody) {
    return Engine::Current().Service<WebService>().client().Post(url, formBody);
}
std::shared_ptr<WebRequest> Get(std::string_view url) {
    return Engine::Current().Service<WebService>().client().Get(url);
}
}  // namespace Web

}  // namespace drav
