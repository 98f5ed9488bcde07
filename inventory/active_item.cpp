/*
 * Turns taps on an item's icon and buttons into changes of the shared inventory. The mode flag
 * pickedItem lives in the InventoryControl, so icons of one panel see the same mode: the combine
 * button sets it, the next tap on an icon reads it, and a successful combination clears it. Awake
 * has to run first, since the handlers work through the control it finds.
 */
#include "inventory/active_item.h"

#include "inventory/combine_labels.h"
#include "inventory/inventory_control.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"

namespace drav {

void ActiveItem::Awake() {
    GameObject* panel = nullptr;
    // Stops at the nearest tagged ancestor; the scene-wide search below is the fallback for an
    // icon with no such ancestor.
    for (Transform* t = transform().parent(); t && !panel; t = t->parent())
        if (t->gameObject().CompareTag("Inventory")) panel = &t->gameObject();
    if (!panel) panel = gameObject().scene().FindWithTag("Inventory");
    inventory = panel;
    inventoryControl = panel ? panel->GetComponent<InventoryControl>() : nullptr;
    GameObject* tips = ChildOf(panel, 1);
    combineTip = ChildOf(tips, 0);
    combineError = ChildOf(tips, 1);
}

void ActiveItem::SetActiveItem() {
    InventoryControl* control = inventoryControl.get();
    Transform* copyTransform = transform().parent();
    if (!control || !copyTransform) return;
    GameObject& copy = copyTransform->gameObject();
    if (!control->pickedItem) {
        control->SetActiveItem(copy);
        copyTransform->SetAsLastSibling();  // drawn on top of the others
        return;
    }
    // Shared ownership keeps both items alive through the deletions below, even once the inventory
    // has dropped them.
    std::shared_ptr<InventoryItems> a = control->activeItem;
    std::shared_ptr<InventoryItems> it = control->GetItemByObject(copy);
    // The match is one-way: the selected item must name the tapped one's type as its partner, and
    // the tapped item's own combineType is not read.
    if (a && a->combineType == it->itemType) {
        InventoryItemType result = a->resultType;
        // pickedItem is true here, so this flip leaves combine mode and restores the caption and
        // the panel's buttons.
        CombineItems();
        control->DeleteInventoryItem(*a);
        control->DeleteInventoryItem(*it);
        control->AddInventoryItem(result, InventoryItemType::none, InventoryItemType::none);
        control->SetActiveItem(result);
        control->UpdateInventory();
        return;
    }
    // A mismatch leaves combine mode on: the hint gives way to the error, and another item can be
    // tapped.
    kit::ShowIfAny(combineTip, false);
    kit::ShowIfAny(combineError, true);
}

void ActiveItem::CombineItems() {
    InventoryControl* control = inventoryControl.get();
    if (!control) return;
    control->pickedItem = !control->pickedItem;
    bool on = control->pickedItem;
    if (GameObject* caption = ChildOf(combineBtn.get(), 0))
        if (Text* label = caption->GetComponent<Text>())
            label->text = std::string(CombineLabel(control->lang, on));
    kit::ShowIfAny(combineTip, on);
    kit::ShowIfAny(combineError, false);
    SetTappable(control->closeBtn.get(), !on);
    SetTappable(control->registryBtn.get(), !on);
}

void ActiveItem::OpenFullView() {
    InventoryControl* control = inventoryControl.get();
    if (control) {
        SetTappable(control->closeBtn.get(), false);
        SetTappable(control->registryBtn.get(), false);
    }
    SetTappable(fullViewBtn.get(), false);
    kit::ShowIfAny(model, false);
    if (control) control->AllItemsEnable(false);
    kit::ShowIfAny(fullView, true);
}

void ActiveItem::CloseFullView() {
    InventoryControl* control = inventoryControl.get();
    if (control) {
        SetTappable(control->closeBtn.get(), true);
        SetTappable(control->registryBtn.get(), true);
    }
    SetTappable(fullViewBtn.get(), true);
    kit::ShowIfAny(model, true);
    if (control) control->AllItemsEnable(true);
    kit::ShowIfAny(fullView, false);
}

}  // namespace drav
