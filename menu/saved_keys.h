#pragma once

#include <array>
#include <string_view>

namespace drav {

/// The kinds of value the settings store keeps.
enum class SavedKind { Int, Float, Text };

/// One persisted value of the game: its key and kind. An absent key reads as 0, 0 or "".
struct SavedKey {
    std::string_view name;
    SavedKind kind;
};

/// The keys of the game's persisted progress and settings, read and written through
/// Prefs at the moment a value is needed; nothing is cached across scene loads.
namespace SavedKeys {
inline constexpr std::string_view Coins = "CoinsDRAV";     ///< Coin balance, never negative.
inline constexpr std::string_view Complite = "Complite";   ///< 1: difficulty 1 open, 2: 2 too.
inline constexpr std::string_view Kill = "Kill";           ///< Kills toward the kill locks.
inline constexpr std::string_view Lang = "Lang";           ///< "EN", "RU", "JP", "KR", "PL".
inline constexpr std::string_view Language = "language";   ///< Inventory/journal language.
inline constexpr std::string_view Level = "Level";         ///< Difficulty last applied.
inline constexpr std::string_view NickName = "NickName";   ///< Online nickname.
inline constexpr std::string_view Quality = "QualutySet";  ///< Quality level 2, 3 or 5.
inline constexpr std::string_view RenderDistance = "Renderdistance";  ///< Far clip, metres.
inline constexpr std::string_view SaveGame = "SaveGame";              ///< 1: checkpoint reached.
inline constexpr std::string_view SelectPistol = "Select_pistol";     ///< Pistol entry, 0..8.
inline constexpr std::string_view SelectAvtomat = "Select_avtomat";   ///< Automatic, 9..14; 0 none.
inline constexpr std::string_view SelectShotgun = "Select_shotgun";   ///< Shotgun, 15, 16; 0 none.
inline constexpr std::string_view ShowSnow = "ShowSnow";              ///< 1: snow shown.
inline constexpr std::string_view SpeedViews = "Speed_Views";         ///< Look speed multiplier.
inline constexpr std::string_view Ava = "ava";                        ///< Chat avatar number.

/// Ownership keys of weapons 1 to 16 (weapon 0 is always owned); 1 = bought.
inline constexpr std::array<std::string_view, 16> Ownership = {
    "buy_MK23",    "buy_1911",      "buy_Deagle", "buy_Berreta_2X", "buy_MK23_2X",
    "buy_1911_2X", "buy_Deagle_2X", "buy_MP5_2X", "buy_M4A1",       "buy_P90",
    "buy_ACWR",    "buy_MP44",      "buy_AK47",   "buy_G36C",       "buy_Remington_Shotgun",
    "buy_M1014"};

/// The ownership keys the menu writes as 0 at every start when they read 0.
inline constexpr std::array<std::string_view, 6> NormalisedOwnership = {
    "buy_MK23", "buy_1911", "buy_Deagle", "buy_M4A1", "buy_P90", "buy_ACWR"};

/// Every key with its kind: the whole save format.
const std::array<SavedKey, 32>& All();
}  // namespace SavedKeys

}  // namespace drav
