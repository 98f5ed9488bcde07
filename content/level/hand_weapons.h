#pragma once

#include "menu/weapon_catalogue.h"

#include <array>
#include <string_view>

namespace drav {
class GameObject;
class UIControl;
}  // namespace drav

namespace drav::content::level {

/// What the models of a shop weapon carry in hand, as its stats line in the shop says.
struct WeaponStats {
    int minDamage, maxDamage;  ///< damage roll bounds
    int ammo;                  ///< reserve rounds (a pair shares them)
    int magazine;              ///< rounds per magazine of each model
};
/// The stats of selection number 0..16.
const WeaponStats& StatsOf(int number);
/// The selection number whose models fill `slot` (0..21), and whether it is a pair's
/// left-hand model.
int WeaponOfSlot(int slot, bool* leftHand = nullptr);
/// The model name of a slot: "Beretta", "Beretta_R", "MP5K_R", "M4A1", ...
std::string_view SlotModelName(int slot);

/// The models and slide parts in the player's hands that a loadout picks from.
struct HandModels {
    std::array<GameObject*, kWeaponSlots> slots{};
    std::array<GameObject*, 4> T_R{};   ///< slides of the single pistols
    std::array<GameObject*, 4> T_R2{};  ///< right-hand slides of the paired pistols
    std::array<GameObject*, 4> T_L{};   ///< left-hand slides of the paired pistols
};

/// Writes weapon `number` into the hub the way the shop's pick does, for a start of play
/// without the menu: the kind in hand, its owned flag, interval, sound, models and
/// slides; only the models in hand are shown, and the hands play the weapon's idle
/// state. False for an unknown number.
bool EquipWeapon(UIControl& hub, const HandModels& hands, int number);

}  // namespace drav::content::level
