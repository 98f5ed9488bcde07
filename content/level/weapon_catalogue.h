#pragma once

#include <array>
#include <span>
#include <string_view>

namespace drav {
class GameObject;
class UIControl;
}  // namespace drav

namespace drav::content::level {

/// The weapon kinds as the hub numbers them.
enum class WeaponKind { Pistol = 0, Pair = 1, Automatic = 2, Shotgun = 3 };

/// One of the 17 weapons of the shop, with the numbers its models in hand carry.
struct WeaponSpec {
    int number;               ///< selection number 0..16
    std::string_view card;    ///< the shop's name of it
    WeaponKind kind;
    std::array<int, 2> slots;  ///< model slots in hand; the second is -1 for one model
    int slide;                ///< index into the slide lists (T_R, or T_R2 and T_L); -1: none
    float interval;           ///< seconds between the player's shots
    int sound;                ///< index of its shot sound in the hub's Sounds
    std::string_view idle;    ///< idle state of the hands holding it
    int minDamage, maxDamage;  ///< damage roll bounds, as its stats line says
    int ammo;                 ///< reserve rounds, as its stats line says (a pair shares them)
    int magazine;             ///< rounds per magazine of each model
};

/// The weapons by selection number.
std::span<const WeaponSpec> WeaponCatalogue();
/// The weapon of a selection number; null outside 0..16.
const WeaponSpec* FindWeapon(int number);
/// Number of model slots in hand (and in the shop).
inline constexpr int kWeaponSlots = 22;
/// The model name of a slot: "Beretta", "Beretta_R", "MP5K_R", "M4A1", ...
std::string_view SlotModelName(int slot);

/// The models and slide parts in the player's hands that a loadout picks from.
struct HandModels {
    std::array<GameObject*, kWeaponSlots> slots{};
    std::array<GameObject*, 4> T_R{};   ///< slides of the single pistols
    std::array<GameObject*, 4> T_R2{};  ///< right-hand slides of the paired pistols
    std::array<GameObject*, 4> T_L{};   ///< left-hand slides of the paired pistols
};

/// Writes weapon `number` into the hub as the loadout's weapon of its list, the way the
/// shop does when the weapon is picked: the kind in hand, the owned flag, the interval
/// and sound of the kind, the models and slides; then the hands play its idle state.
/// Models of other slots are hidden and the new one shown. False for an unknown number.
bool EquipWeapon(UIControl& hub, const HandModels& hands, int number);

}  // namespace drav::content::level
