#pragma once

#include "inventory/inventory_items.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <memory>
#include <string>
#include <vector>

namespace drav {

class Transform;

/// The inventory page of the inventory window, on the panel tagged "Inventory": the
/// items held, their icons on the slots, the selection and its highlight, and the two
/// tabs that switch between this page and the journal. The panel's own image is shown
/// while this page is open.
class InventoryControl : public Component {
  public:
    int now_active_item = 0;     ///< List index of the selected item.
    Ref<GameObject> itemParent;  ///< Parent of the item copies: the panel's first child.
    std::vector<Ref<GameObject>> iconPositions;  ///< Icon slots; their count is the capacity.
    Ref<GameObject> activeGlow;    ///< Selection highlight, moved onto the selected icon.
    Ref<GameObject> registryPage;  ///< The journal page.
    Ref<GameObject> helpTips;      ///< Help tips of the inventory page.
    Ref<GameObject> inventoryBtn;  ///< The inventory tab.
    Ref<GameObject> registryBtn;   ///< The journal tab.
    Ref<GameObject> closeBtn;      ///< Closes the window.
    std::string lang = "ru";       ///< Language suffix of item resources.
    /// Items held, in order of taking. Records are shared: a selection may outlive its
    /// record's place in the list.
    std::vector<std::shared_ptr<InventoryItems>> inventoryItems;
    std::shared_ptr<InventoryItems> activeItem;  ///< The selected item, or none.
    bool pickedItem = false;                     ///< Combine mode is on.

    const std::shared_ptr<InventoryItems>& ActiveItem() const { return activeItem; }
    void ActiveItem(std::shared_ptr<InventoryItems> v) { activeItem = std::move(v); }
    bool PickedItem() const { return pickedItem; }
    void PickedItem(bool v) { pickedItem = v; }

    /// Creation step: the inventory's language follows the menu's.
    void Awake() override;

    /// Takes an item of kind `_itemType` into the panel: copies its resource in the
    /// stored language, records it and puts its icon on the next slot. With every slot
    /// taken nothing is added and false is returned; so it is when the item has no
    /// resource at all.
    bool AddInventoryItem(InventoryItemType _itemType, InventoryItemType _combineType,
                          InventoryItemType _resultType);
    /// Places the icon of item i on slot i, for every i.
    void UpdateInventory();
    /// Removes the item's copy and its record.
    void DeleteInventoryItem(const InventoryItems& _deleteItem);
    /// Removes the first item of the kind, if any.
    void DeleteInventoryItem(InventoryItemType _itemType);
    /// True if some item is of the kind.
    bool IsContainItem(InventoryItemType _itemType) const;
    /// Selects an item: shows its selection visuals, hides the previous one's and moves
    /// the highlight (not on the first selection).
    void SetActiveItem(const std::shared_ptr<InventoryItems>& _item);
    /// Selects the item whose copy is `_itemObject`; nothing when none is.
    void SetActiveItem(GameObject& _itemObject);
    /// Selects the first item of the kind; nothing when none is.
    void SetActiveItem(InventoryItemType _itemType);
    /// The first record whose copy is `_itemObject`; an empty record when none is.
    std::shared_ptr<InventoryItems> GetItemByObject(const GameObject& _itemObject) const;
    /// Clears the selection reference only.
    void off_item();
    /// Sets whether every item icon takes touches, and shows or hides the highlight.
    void AllItemsEnable(bool enable);
    /// Called when the inventory opens: logs every item, then selects the item at
    /// `now_active_item` (the last one when the list has grown shorter) with the highlight
    /// shown, or hides the highlight.
    void CheckInventory();
    /// Switches between the inventory page and the journal page (both tabs).
    void ChangePage();

    /// Whether the inventory page (not the journal) is showing: the panel's image is on.
    bool InventoryPageShown() const;
    /// The number of icon slots.
    int capacity() const { return static_cast<int>(iconPositions.size()); }

  private:
    void ShowSelection(InventoryItems& item, bool on);
    void MoveGlowOnto(InventoryItems& item);
    void DeleteAt(std::size_t index);
};

/// Child `i` of `o`, or null.
GameObject* ChildOf(GameObject* o, int i);
/// Makes the button on `o` accept or refuse taps, when it exists.
void SetTappable(GameObject* o, bool on);

}  // namespace drav
