#include "missions/hub_link.h"

#include "platform/scene/scene.h"

namespace drav::missions {

drav::UIControl* HubOf(const Ref<GameObject>& hubObject) {
    GameObject* obj = hubObject.get();
    drav::UIControl* hub = obj ? obj->GetComponent<drav::UIControl>() : nullptr;
    if (!hub) ReportNullRef("UIControl");
    return hub;
}

void FindIfUnset(Ref<GameObject>& field, std::string_view name) {
    if (!field) field = GameObject::Find(name);
}

}  // namespace drav::missions
