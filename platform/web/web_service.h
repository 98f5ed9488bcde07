#pragma once

#include "platform/scene/engine.h"
#include "platform/web/web_client.h"
#include "platform/web/web_request.h"

#include <memory>
#include <string_view>

namespace drav {

/// The engine's web client: transfers travel in the background and complete in the
/// frame's web phase, so a routine awaiting a request resumes in that frame.
class WebService final : public EngineService {
  public:
    explicit WebService(Engine& engine);
    ~WebService() override;
    WebClient& client() { return client_; }

  private:
    Engine& engine_;
    WebClient client_;
    Engine::HookId hook_;
};

/// Web requests for the game's routines: `auto req = Web::Post(url, "myField=myData");
/// co_await req;` then read `req->error()` or `req->text()`.
namespace Web {
std::shared_ptr<WebRequest> Post(std::string_view url, std::string_view formBody);
std::shared_ptr<WebRequest> Get(std::string_view url);
}  // namespace Web

}  // namespace drav
