#pragma once

#include "inventory/item_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string>

namespace drav {

/// One item held in the inventory: its copy in the panel and its three kinds.
class InventoryItems {
  public:
    std::string itemName;                                  ///< The copy's name: kind plus suffix.
    Ref<GameObject> itemObject;                            ///< The item's copy in the panel.
    InventoryItemType itemType = InventoryItemType::none;  ///< What it is.
    InventoryItemType combineType = InventoryItemType::none;  ///< What it combines with.
    InventoryItemType resultType = InventoryItemType::none;   ///< What the combination gives.

    const std::string& ItemName() const { return itemName; }
    void ItemName(std::string v) { itemName = std::move(v); }
    const Ref<GameObject>& ItemObject() const { return itemObject; }
    void ItemObject(Ref<GameObject> v) { itemObject = v; }
    InventoryItemType ItemType() const { return itemType; }
    void ItemType(InventoryItemType v) { itemType = v; }
    InventoryItemType CombineType() const { return combineType; }
    void CombineType(InventoryItemType v) { combineType = v; }
    InventoryItemType ResultType() const { return resultType; }
    void ResultType(InventoryItemType v) { resultType = v; }

    /// Writes one diagnostic line with the name, the copy and the three kinds.
    void ShowItem() const;
};

}  // namespace drav
