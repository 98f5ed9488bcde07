#pragma once

#include <array>
#include <string_view>

namespace drav {

/// The three weapon lists of the shop.
enum class ShopList { Pistols = 0, Avtomats = 1, Shotguns = 2 };

/// Which slide parts of the menu's arrays a weapon takes into the hand.
enum class SlideParts { Single, Pair, None };

/// One weapon of the shop, numbered 0 to 16 by its place in the catalogue.
struct ShopWeaponEntry {
    std::string_view card;  ///< Last name of the card's path in its list.
    ShopList list;
    int price;                      ///< Coins; 0 for the free Beretta.
    std::string_view ownershipKey;  ///< Empty for weapon 0, which is always owned.
    std::array<int, 2> slots;       ///< Model slots in Weapons and Player_Weapons; -1 none.
    SlideParts slideParts;
    int slideIndex;              ///< Index into T_R (single) or T_R2 and T_L (pair).
    float interval;              ///< Minimum seconds between shots.
    int sound;                   ///< Index of the hub's shot sound.
    std::string_view idleState;  ///< Idle state of the shop character and of the hands.
    int statsEntry;              ///< Text-table entry of the card's stats line.
};

/// What a shop list is made of in the menu scene.
struct ShopListInfo {
    std::string_view tag;           ///< Tag of every card of the list.
    std::string_view selectionKey;  ///< Settings key of the list's last selection.
    std::string_view cardPath;      ///< Path of the cards' parent, ending in "/".
};

/// Number of model slots in Weapons and Player_Weapons.
inline constexpr int kWeaponSlots = 22;

/// The 17 weapons of the shop.
const std::array<ShopWeaponEntry, 17>& WeaponCatalogue();
/// The catalogue entry of selection number n, or null outside 0 to 16.
const ShopWeaponEntry* CatalogueEntry(int n);
/// The list's tag, selection key and card path.
const ShopListInfo& ListInfo(ShopList list);

}  // namespace drav
