/*
 * Holds the constant tables behind the weapon shop: one row per weapon and one per shop list. A
 * weapon's number is its row index, which the shop page and the price badges use to look it up.
 * The row's list value then selects the card tag, selection key and card path from the second
 * table.
 */
#include "menu/weapon_catalogue.h"

#include "menu/saved_keys.h"

namespace drav {
namespace {

using L = ShopList;
using S = SlideParts;
// Weapon n takes K[n - 1], since weapon 0 has no ownership key: the M4A1, weapon 9, takes K[8].
constexpr const auto& K = SavedKeys::Ownership;

constexpr std::string_view kPistolIdle = "Pistol_wait";
constexpr std::string_view kPairIdle = "Pistol_two_Wait";
constexpr std::string_view kAvtomatIdle = "Avtomat_wait";
constexpr std::string_view kShotgunIdle = "Shotgun_Wait";

// Row order is part of the save format: the selection keys store these indices, so reordering rows
// changes what a saved choice means. A second slot of -1 means one model; the MK23 X, row 5, shows
// slots 6 and 7.
constexpr std::array<ShopWeaponEntry, 17> kCatalogue = {{
    {"Beretta", L::Pistols, 0, "", {0, -1}, S::Single, 0, 0.45f, 1, kPistolIdle, 34},
    {"MK23", L::Pistols, 3000, K[0], {1, -1}, S::Single, 1, 0.35f, 1, kPistolIdle, 35},
    {"1911", L::Pistols, 3500, K[1], {2, -1}, S::Single, 2, 0.5f, 1, kPistolIdle, 36},
    {"Deagle", L::Pistols, 65000, K[2], {3, -1}, S::Single, 3, 0.7f, 10, kPistolIdle, 46},
    {"Beretta X", L::Pistols, 20000, K[3], {4, 5}, S::Pair, 0, 0.45f, 1, kPairIdle, 48},
    {"MK23 X", L::Pistols, 30000, K[4], {6, 7}, S::Pair, 1, 0.35f, 1, kPairIdle, 49},
    {"1911 X", L::Pistols, 35000, K[5], {8, 9}, S::Pair, 2, 0.5f, 1, kPairIdle, 50},
    {"Deagle X", L::Pistols, 175000, K[6], {10, 11}, S::Pair, 3, 0.7f, 10, kPairIdle, 51},
    {"MP5", L::Pistols, 50000, K[7], {12, 13}, S::None, 0, 0.1f, 1, kPairIdle, 52},
    {"M4A1", L::Avtomats, 50000, K[8], {14, -1}, S::None, 0, 0.12f, 3, kAvtomatIdle, 40},
    {"P90", L::Avtomats, 120000, K[9], {15, -1}, S::None, 0, 0.1f, 4, kAvtomatIdle, 41},
    {"ACWR", L::Avtomats, 150000, K[10], {16, -1}, S::None, 0, 0.15f, 5, kAvtomatIdle, 42},
    {"MP44", L::Avtomats, 175000, K[11], {17, -1}, S::None, 0, 0.12f, 9, kAvtomatIdle, 53},
    {"AK47", L::Avtomats, 200000, K[12], {18, -1}, S::None, 0, 0.12f, 7, kAvtomatIdle, 54},
    {"G36C", L::Avtomats, 220000, K[13], {19, -1}, S::None, 0, 0.13f, 8, kAvtomatIdle, 55},
    {"Remington_Shotgun",
     L::Shotguns,
     200000,
     K[14],
     {20, -1},
     S::None,
     0,
     1.2f,
     11,
     kShotgunIdle,
     56},
    {"M1014", L::Shotguns, 300000, K[15], {21, -1}, S::None, 0, 0.4f, 12, kShotgunIdle, 57},
}};

// Indexed by the ShopList value, so the order must follow that enum. Paths end in a slash because
// SelectPistol appends the card name directly.
constexpr std::array<ShopListInfo, 3> kLists = {{
    {"ListPistols", SavedKeys::SelectPistol,
     "UI_MENU/Scroll_pistols/TextContent/Pistolets/Select_Pistol/"},
    {"ListAvtomat", SavedKeys::SelectAvtomat,
     "UI_MENU/Scroll_Avtomats/TextContent/Avtomats/Select_Pistol/"},
    {"ListShotgun", SavedKeys::SelectShotgun,
     "UI_MENU/Scroll_Shotgun/TextContent/Shotgun/Select_Pistol/"},
}};

}  // namespace

const std::array<ShopWeaponEntry, 17>& WeaponCatalogue() { return kCatalogue; }

// Null outside 0 to 16, on which SelectPistol returns before changing anything; otherwise the
// pointer stays valid for the whole run.
const ShopWeaponEntry* CatalogueEntry(int n) {
    if (n < 0 || n >= static_cast<int>(kCatalogue.size())) return nullptr;
    return &kCatalogue[static_cast<std::size_t>(n)];
}

const ShopListInfo& ListInfo(ShopList list) { return kLists[static_cast<std::size_t>(list)]; }

}  // namespace drav
