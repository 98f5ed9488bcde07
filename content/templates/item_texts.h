#pragma once

#include "inventory/item_types.h"

#include <array>
#include <string_view>

namespace drav::content {

/// The resource suffixes the game ships inventory and journal resources for: Russian,
/// English, Polish, Japanese and Korean (the menu's five languages).
inline constexpr std::array<std::string_view, 5> kResourceSuffixes = {"_ru", "_en", "_pl", "_ja",
                                                                      "_ko"};

/// What an item is called and what the player reads about it.
struct ItemText {
    std::string_view name;
    std::string_view description;
};

/// The texts of item kind `type` in the language of `suffix` ("_en"); null for a kind or
/// a suffix without texts (`none` has none).
const ItemText* ItemTextFor(InventoryItemType type, std::string_view suffix);

}  // namespace drav::content

namespace drav::content {

/// The inventory window's own words in one language.
struct InventoryWords {
    std::string_view suffix;
    std::string_view inventoryTab, journalTab;
    std::string_view view, back;
    std::string_view help;          ///< the inventory page's help line
    std::string_view combineTip;    ///< shown in combine mode
    std::string_view combineError;  ///< the two cannot be combined
    std::string_view needs;         ///< put before the needed item's name on a usable object
    std::string_view emptyJournal;  ///< the journal page before any record
};

/// The words for `suffix` ("_en"); the English ones for a suffix without words.
const InventoryWords& InventoryWordsFor(std::string_view suffix);

}  // namespace drav::content
