/*
 * Turns item kinds into names and back through one table indexed by the enum value.
 */
#include "inventory/item_types.h"

#include <array>

namespace drav {

namespace {

// The order must match the enum: `chalk` is 13 and stands last.
constexpr std::array<std::string_view, ItemTypes::kTypeCount> kNames = {
    "none",          "keyCasket",     "keyRoom",       "book",          "scroll",
    "casket",        "train_key_101", "train_key_102", "train_key_103", "train_key_104",
    "train_key_105", "train_key_106", "key_school",    "chalk",
};

}  // namespace

std::string_view ItemTypes::Name(InventoryItemType type) {
    auto i = static_cast<std::size_t>(type);
    // A negative value becomes a huge index in the cast, so this one comparison catches it too.
    return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<InventoryItemType> ItemTypes::FromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<InventoryItemType>(i);
    return std::nullopt;
}

}  // namespace drav
