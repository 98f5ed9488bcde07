/*
 * Keeps the item records, their copies in the panel, the selection and the two tabs in step.
 * Adding appends a record and puts its icon on the slot of the same index. Deleting shifts the
 * later records down but leaves their icons where they were, so a caller follows it with
 * `UpdateInventory`. The selection is held as the shared record `activeItem`, while
 * `now_active_item` remembers an index from which `CheckInventory` selects again when the window
 * opens.
 */
#include "inventory/inventory_control.h"

#include "inventory/resource_language.h"
#include "platform/kit/scene_kit.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

#include <algorithm>

namespace drav {

GameObject* ChildOf(GameObject* o, int i) {
    // The range check lets callers ask for children that may not exist and pass a null object on:
    // with 3 children, index 3 gives null and `GetChild` is not reached.
    if (!o || i < 0 || i >= o->transform().childCount()) return nullptr;
    return &o->transform().GetChild(i)->gameObject();
}

void SetTappable(GameObject* o, bool on) {
    if (Button* b = o ? o->GetComponent<Button>() : nullptr) b->interactable = on;
}

namespace {

// Puts the icon (child 0) of `copy` on `slot`.
void PlaceIcon(GameObject* copy, GameObject* slot) {
    // Only the icon child moves, the copy's root stays put. A missing copy, icon or slot leaves
    // everything as it is.
    GameObject* icon = ChildOf(copy, 0);
    if (icon && slot) icon->transform().SetPosition(slot->transform().position());
}

}  // namespace

void InventoryControl::Awake() { resource_language::FollowMenuLanguage(); }

bool InventoryControl::AddInventoryItem(InventoryItemType _itemType, InventoryItemType _combineType,
                                        InventoryItemType _resultType) {
    // Comes before the two uses of `lang` below, the logged name and the loading of the copy.
    resource_language::UpdateSuffix(lang);
    std::string name = std::string(ItemTypes::Name(_itemType)) + lang;
    Log::Info(name);
    GameObject* parent = itemParent.get();
    if (!parent) return false;
    // Every slot holds an icon: the item stays where it was found.
    if (static_cast<int>(inventoryItems.size()) >= capacity()) {
        Log::Info("inventory full: " + name + " stays");
        return false;
    }
    // The copy is made only after the parent and capacity checks, so a refusal leaves no stray
    // object in the panel.
    GameObject* copy = resource_language::LoadCopy(lang, ItemTypes::Name(_itemType), "", *parent);
    if (!copy) return false;
    auto item = std::make_shared<InventoryItems>();
    item->itemName = copy->name;
    item->itemObject = copy;
    item->itemType = _itemType;
    item->combineType = _combineType;
    item->resultType = _resultType;
    inventoryItems.push_back(std::move(item));
    // The record is already in the list, so its slot is the size less one: the third item goes to
    // slot 2. The capacity check above keeps this index inside `iconPositions`.
    PlaceIcon(copy, iconPositions[inventoryItems.size() - 1].get());
    return true;
}

void InventoryControl::UpdateInventory() {
    // Closes the gaps after a removal: when item 1 of four goes, the former items 2 and 3 move to
    // slots 1 and 2.
    for (std::size_t i = 0; i < inventoryItems.size() && i < iconPositions.size(); ++i)
        PlaceIcon(inventoryItems[i]->itemObject.get(), iconPositions[i].get());
}

void InventoryControl::DeleteAt(std::size_t index) {
    // The record's own copy goes: two items of one kind share a name, so a search by
    // name could take the other one's.
    if (GameObject* copy = inventoryItems[index]->itemObject.get()) {
        // Hidden at once, so that its disappearance does not depend on when `Destroy` takes
        // effect.
        copy->SetActive(false);
        copy->scene().Destroy(*copy);
    }
    // The index must be valid, which both callers ensure by searching first. If `activeItem`
    // points to this record, the record lives on there without its copy.
    inventoryItems.erase(inventoryItems.begin() + static_cast<std::ptrdiff_t>(index));
}

void InventoryControl::DeleteInventoryItem(const InventoryItems& _deleteItem) {
    // Compares addresses, not kinds, so a second item of the same kind is left alone, and a record
    // from outside the list removes nothing. The loop must end with the removal, because the
    // indices have shifted by then.
    for (std::size_t i = 0; i < inventoryItems.size(); ++i)
        if (inventoryItems[i].get() == &_deleteItem) return DeleteAt(i);
}

void InventoryControl::DeleteInventoryItem(InventoryItemType _itemType) {
    for (std::size_t i = 0; i < inventoryItems.size(); ++i)
        if (inventoryItems[i]->itemType == _itemType) return DeleteAt(i);
}

bool InventoryControl::IsContainItem(InventoryItemType _itemType) const {
    return std::any_of(inventoryItems.begin(), inventoryItems.end(),
                       [&](const auto& item) { return item->itemType == _itemType; });
}

void InventoryControl::ShowSelection(InventoryItems& item, bool on) {
    GameObject* copy = item.itemObject.get();
    if (!copy) return;
    // Child 0 is the icon and is left alone here; the children after it appear and vanish with the
    // selection, the fourth only on copies that have one.
    kit::ShowIfAny(ChildOf(copy, 1), on);
    kit::ShowIfAny(ChildOf(copy, 2), on);
    if (copy->transform().childCount() > 3) kit::ShowIfAny(ChildOf(copy, 3), on);
}

void InventoryControl::MoveGlowOnto(InventoryItems& item) {
    GameObject* glow = activeGlow.get();
    GameObject* icon = ChildOf(item.itemObject.get(), 0);
    if (glow && icon) glow->transform().SetPosition(icon->transform().position());
}

void InventoryControl::SetActiveItem(const std::shared_ptr<InventoryItems>& _item) {
    // Selecting the current item again, or a null one, changes nothing.
    if (!_item || _item == activeItem) return;
    if (!activeItem) {
        activeItem = _item;
        ShowSelection(*activeItem, true);
        return;
    }
    // Has to run while `activeItem` still names the old record; after the assignment its visuals
    // could no longer be reached from here.
    ShowSelection(*activeItem, false);
    activeItem = _item;
    ShowSelection(*activeItem, true);
    MoveGlowOnto(*activeItem);
}

void InventoryControl::SetActiveItem(GameObject& _itemObject) {
    for (std::size_t i = 0; i < inventoryItems.size(); ++i)
        if (inventoryItems[i]->itemObject == &_itemObject) {
            // Stored before the call, as the other overload knows only the record and not its
            // place in the list.
            now_active_item = static_cast<int>(i);
            SetActiveItem(inventoryItems[i]);
            return;
        }
}

void InventoryControl::SetActiveItem(InventoryItemType _itemType) {
    for (const auto& item : inventoryItems)
        if (item->itemType == _itemType) {
            activeItem = item;
            ShowSelection(*item, true);
            MoveGlowOnto(*item);
            return;
        }
}

std::shared_ptr<InventoryItems> InventoryControl::GetItemByObject(
    const GameObject& _itemObject) const {
    for (const auto& item : inventoryItems)
        if (item->itemObject == &_itemObject) return item;
    // The result is never null, so it can be read without a check, but this record is new and not
    // in the list: its kinds are all `none`.
    return std::make_shared<InventoryItems>();
}

void InventoryControl::off_item() { activeItem = nullptr; }

void InventoryControl::AllItemsEnable(bool enable) {
    for (const auto& item : inventoryItems) {
        GameObject* icon = ChildOf(item->itemObject.get(), 0);
        if (!icon) continue;
        if (Image* image = icon->GetComponent<Image>()) image->raycastTarget = enable;
        SetTappable(icon, enable);
    }
    kit::ShowIfAny(activeGlow, enable);
}

bool InventoryControl::InventoryPageShown() const {
    Image* image = gameObject().GetComponent<Image>();
    return image && image->enabled();
}

void InventoryControl::CheckInventory() {
    for (const auto& item : inventoryItems) item->ShowItem();
    if (!inventoryItems.empty() && InventoryPageShown()) {
        // After items were used the index may point past the end: the last item then.
        int last = static_cast<int>(inventoryItems.size()) - 1;
        // With index 4 and three items left this gives 2. The list is known not to be empty here,
        // so `last` is at least 0, as `std::clamp` needs its bounds in order.
        now_active_item = std::clamp(now_active_item, 0, last);
        SetActiveItem(inventoryItems[static_cast<std::size_t>(now_active_item)]);
        kit::ShowIfAny(activeGlow, true);
    } else {
        kit::ShowIfAny(activeGlow, false);
    }
}

void InventoryControl::ChangePage() {
    Image* image = gameObject().GetComponent<Image>();
    GameObject* firstChild = ChildOf(&gameObject(), 0);
    if (InventoryPageShown()) {
        // No null check is needed in this branch, since `InventoryPageShown` is true only when the
        // image exists.
        image->SetEnabled(false);
        kit::ShowIfAny(firstChild, false);
        kit::ShowIfAny(registryPage, true);
        kit::ShowIfAny(helpTips, false);
        kit::ShowIfAny(activeGlow, false);
        // The tab of the page now open refuses taps and the other one accepts them, so a tap on a
        // tab leads to the other page.
        SetTappable(inventoryBtn.get(), true);
        SetTappable(registryBtn.get(), false);
    } else {
        if (image) image->SetEnabled(true);
        kit::ShowIfAny(firstChild, true);
        kit::ShowIfAny(registryPage, false);
        kit::ShowIfAny(helpTips, true);
        // An empty inventory has no icon to highlight, so the highlight stays hidden.
        kit::ShowIfAny(activeGlow, !inventoryItems.empty());
        SetTappable(inventoryBtn.get(), false);
        SetTappable(registryBtn.get(), true);
    }
}

}  // namespace drav
