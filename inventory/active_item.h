#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class InventoryControl;

/// The icon of an item copy in the inventory: tapping it selects the item, or, in combine
/// mode, combines the selected item with it; its item's buttons switch combine mode and
/// open and close the item's full view.
class ActiveItem : public Component {
  public:
    Ref<GameObject> fullView;      ///< The full-screen view of the item.
    Ref<GameObject> fullViewBtn;   ///< Opens the full view.
    Ref<GameObject> model;         ///< The item's small picture beside the description.
    Ref<GameObject> combineBtn;    ///< Switches combine mode; child 0 carries its caption.
    Ref<GameObject> combineTip;    ///< Combine hint (found at creation).
    Ref<GameObject> combineError;  ///< "These cannot be combined" (found at creation).
    Ref<GameObject> inventory;     ///< The panel tagged "Inventory" (found at creation).
    Ref<InventoryControl> inventoryControl;  ///< The panel's inventory (found at creation).

    /// Creation step: finds the panel above the icon, its inventory, the hint and the error.
    void Awake() override;
    /// Tapping the icon.
    void SetActiveItem();
    /// The combine button: flips combine mode.
    void CombineItems();
    /// Opens the item's full view; everything behind it refuses taps.
    void OpenFullView();
    /// Closes the full view and undoes what opening it did.
    void CloseFullView();
};

}  // namespace drav
