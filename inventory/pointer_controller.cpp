/*
 * Casts a ray through the middle of the view each frame and remembers what it hits. The action
 * button then works on that stored result, `hitObject` and `mayActiveObject`, without casting
 * again. The two label references record what has to be hidden once the aim moves away.
 */
#include "inventory/pointer_controller.h"

#include "inventory/active_object.h"
#include "inventory/inventory_control.h"
#include "inventory/item_types.h"
#include "platform/kit/scene_kit.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/transform.h"

namespace drav {

void PointerController::Awake() {
    if (!playerCamera) playerCamera = Camera::main();
}

void PointerController::ShowLabel(GameObject* label) {
    labelObject = label;
    kit::ShowIfAny(label, true);
}

void PointerController::Update() {
    Camera* camera = playerCamera.get();
    if (!camera) return;
    // Point (1, 1) of a screen given as 2 by 2 is its centre, so the real screen size is not
    // needed.
    ray = camera->ScreenPointToRay({1, 1}, 2, 2);  // the middle of the view
    if (Physics::Raycast(ray.origin, ray.direction, hit, distance, 1 << kItemLayer)) {
        mayActiveObject = hit.distance < activeDistance;
        GameObject* object = hit.gameObject();
        hitObject = object;
        if (!object) return;
        // Something to take within reach offers the button too, without a label.
        if (object->CompareTag("TakeObject") && mayActiveObject) kit::ShowIfAny(actionBtn, true);
        // Reach is not tested for usable objects here: with the default distances, one 5 units
        // away shows its label and the button, but a press does nothing until it is closer than 3.
        if (object->transform().childCount() == 0 || !object->CompareTag("ActiveObject")) return;
        GameObject* needed = ChildOf(object, 0);
        // Turning from one usable object straight to another takes the first one's labels
        // down.
        if (GameObject* old = labelObject_0.get(); old && old != needed) {
            old->SetActive(false);
            kit::ShowIfAny(labelObject, false);
        }
        labelObject_0 = needed;
        ShowLabel(ChildOf(object, 1));
        kit::ShowIfAny(actionBtn, true);
        return;
    }
    hitObject = nullptr;
    if (GameObject* label = labelObject.get()) {
        label->SetActive(false);
        labelObject = nullptr;
        kit::ShowIfAny(actionBtn, false);
    }
    if (GameObject* label = labelObject_0.get()) {
        label->SetActive(false);
        labelObject_0 = nullptr;
        kit::ShowIfAny(actionBtn, false);
    }
    // The button shown for a pick-up goes with it.
    if (!labelObject) kit::ShowIfAny(actionBtn, false);
}

void PointerController::TakeOrActiveObject() {
    GameObject* object = hitObject.get();
    if (!object) return;
    InventoryControl* inventory = inventoryControl.get();
    if (object->CompareTag("ActiveObject") && mayActiveObject) {
        auto* usable = object->GetComponent<ActiveObject>();
        if (!usable) return;
        if (inventory && inventory->IsContainItem(usable->itemForActivation)) {
            // The item is spent: its record goes and the other icons close up before the object is
            // activated.
            inventory->DeleteInventoryItem(usable->itemForActivation);
            inventory->UpdateInventory();
            usable->Activation();
        } else if (object->name != "key_class_room") {
            Log::Info("Net predmeta");
            // While the aim stays, the next `Update` points `labelObject` back at child 1;
            // `labelObject_0` still holds child 0, so it can be hidden later.
            ShowLabel(ChildOf(object, 0));
        }
        return;
    }
    if (object->CompareTag("TakeObject")) {
        Log::Info("pitausya");
        auto* item = object->GetComponent<ItemTypes>();
        if (!item || !inventory) return;
        // The object leaves the world only once the inventory has accepted it; with every slot
        // taken it stays and can be tried again.
        if (inventory->AddInventoryItem(item->itemType, item->combineItem, item->resultItem))
            object->SetActive(false);
    }
}

}  // namespace drav
