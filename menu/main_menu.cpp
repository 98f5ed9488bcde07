#include "menu/main_menu.h"

#include "online/web_service_request.h"
#include "platform/ui/text.h"

namespace drav {

void MainMenu::Insta() { StartCoroutine(AddLike()); }

Routine MainMenu::AddLike() {
    auto req = PostWebService("?howlike_vk3=2");
    co_await req;
    if (WebRequestFailed(*req, "AddLike")) co_return;
    if (Text* label = insta.get()) label->text = req->text();
}

}  // namespace drav
