#pragma once

#include "inventory/item_types.h"
#include "platform/scene/component.h"

namespace drav {

/// A usable object (tagged "ActiveObject") that needs an item: a lock, a casket, a panel.
/// Child 0 is the label telling that an item is needed, child 1 the label shown while
/// the object is aimed at.
class ActiveObject : public Component {
  public:
    /// What using the object does.
    enum class ActivationType {
        none = 0,
        PlayAnimation = 1,        ///< its own clip player plays the default clip
        PlayParentAnimation = 2,  ///< its parent's clip player plays the default clip
        DestroyObject = 3,        ///< it is removed
        HideObject = 4,           ///< it is hidden
        OpenDoor = 5,             ///< every leaf of its door (its siblings with a clip) opens
        Dashbord = 6,             ///< its panel lights: the children after the two labels show
        end = 7,                  ///< the end of the list: no reaction
    };

    InventoryItemType itemForActivation = InventoryItemType::none;  ///< The item it needs.
    ActivationType activationType = ActivationType::none;

    /// The object's reaction to being used with its item.
    void Activation();
};

}  // namespace drav
