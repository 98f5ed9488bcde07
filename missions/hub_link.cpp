/*
 * Fills an empty reference by name lookup; a set one stays.
 */
#include "missions/hub_link.h"

#include "platform/scene/scene.h"

namespace drav::missions {

void FindIfUnset(Ref<GameObject>& field, std::string_view name) {
    if (!field) field = GameObject::Find(name);
}

}  // namespace drav::missions
