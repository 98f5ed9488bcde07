#include "missions/hub_link.h"

#include "platform/scene/scene.h"

namespace drav::missions {

LevelHub* HubOf(const Ref<GameObject>& hubObject) {
    GameObject* obj = hubObject.get();
    LevelHub* hub = obj ? obj->GetComponent<LevelHub>() : nullptr;
    if (!hub) ReportNullRef("drav::LevelHub");
    return hub;
}

void FindIfUnset(Ref<GameObject>& field, std::string_view name) {
    if (!field) field = GameObject::Find(name);
}

}  // namespace drav::missions
