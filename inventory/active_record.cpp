/*
 * Links a list header to its journal by climbing exactly three parents, so the header's depth in
 * the hierarchy must not change.
 */
#include "inventory/active_record.h"

#include "inventory/registry_contol.h"
#include "platform/scene/transform.h"

namespace drav {

void ActiveRecord::Awake() {
    Transform* t = &transform();
    // Ends early when a parent is missing; taps then do nothing.
    for (int up = 0; up < 3 && t; ++up) t = t->parent();
    registryPage = t ? &t->gameObject() : nullptr;
    registryControl = t ? t->gameObject().GetComponent<RegistryContol>() : nullptr;
}

void ActiveRecord::ShowDescription() {
    if (RegistryContol* journal = registryControl.get()) journal->ShowDescription(gameObject());
}

}  // namespace drav
