#pragma once

#include "platform/scene/component.h"

#include <optional>
#include <string_view>

namespace drav {

/// A pick-up object's item: what it is, what it combines with and what the combination
/// gives. The object is tagged "TakeObject" and taken with the action button.
class ItemTypes : public Component {
  public:
    /// The kinds of item; the member names are also the resource names of the items.
    enum class InventoryItemType {
        none = 0,
        keyCasket = 1,
        keyRoom = 2,
        book = 3,
        scroll = 4,
        casket = 5,
        train_key_101 = 6,
        train_key_102 = 7,
        train_key_103 = 8,
        train_key_104 = 9,
        train_key_105 = 10,
        train_key_106 = 11,
        key_school = 12,
        chalk = 13,
    };
    /// Number of kinds, `none` included.
    static constexpr int kTypeCount = 14;

    InventoryItemType itemType = InventoryItemType::keyCasket;  ///< What the object gives.
    InventoryItemType combineItem = InventoryItemType::none;    ///< What the item combines with.
    InventoryItemType resultItem = InventoryItemType::none;     ///< What the combination gives.

    /// The member name of `type` ("keyCasket"); "none" for a value outside the list.
    static std::string_view Name(InventoryItemType type);
    /// The kind whose member name is `name`, if any.
    static std::optional<InventoryItemType> FromName(std::string_view name);
};

using InventoryItemType = ItemTypes::InventoryItemType;

}  // namespace drav
