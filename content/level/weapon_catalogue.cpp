/*
 * Holds the table of weapons and puts one of them in the player's hands. `EquipWeapon` looks the
 * number up, turns the row's slot and slide indices into models from `HandModels`, copies the
 * row's firing values into `UIControl`, then shows the models and plays the idle animation. The
 * slot numbers in the table, `kSlotNames` and `hands.slots` must all keep the same order; -1
 * stands for no second model or no slide.
 */
#include "content/level/weapon_catalogue.h"

#include "core/ui_control.h"
#include "platform/anim/animation_player.h"
#include "platform/scene/game_object.h"

namespace drav::content::level {

namespace {

using K = WeaponKind;

// The stats lines of the shop give each weapon's damage and ammunition.
constexpr WeaponSpec kCatalogue[] = {
    {0, "Beretta", K::Pistol, {0, -1}, 0, 0.45f, 1, "Pistol_wait", 10, 30, 75, 15},
    {1, "MK23", K::Pistol, {1, -1}, 1, 0.35f, 1, "Pistol_wait", 3, 23, 95, 12},
    {2, "1911", K::Pistol, {2, -1}, 2, 0.5f, 1, "Pistol_wait", 17, 37, 60, 8},
    {3, "Deagle", K::Pistol, {3, -1}, 3, 0.7f, 10, "Pistol_wait", 145, 210, 70, 7},
    {4, "Beretta X", K::Pair, {4, 5}, 0, 0.45f, 1, "Pistol_two_Wait", 10, 30, 150, 15},
    {5, "MK23 X", K::Pair, {6, 7}, 1, 0.35f, 1, "Pistol_two_Wait", 7, 20, 95, 12},
    {6, "1911 X", K::Pair, {8, 9}, 2, 0.5f, 1, "Pistol_two_Wait", 17, 37, 60, 8},
    {7, "Deagle X", K::Pair, {10, 11}, 3, 0.7f, 10, "Pistol_two_Wait", 145, 210, 70, 7},
    {8, "MP5", K::Pair, {12, 13}, -1, 0.1f, 1, "Pistol_two_Wait", 20, 30, 90, 30},
    {9, "M4A1", K::Automatic, {14, -1}, -1, 0.12f, 3, "Avtomat_wait", 15, 35, 90, 30},
    {10, "P90", K::Automatic, {15, -1}, -1, 0.1f, 4, "Avtomat_wait", 5, 25, 150, 50},
    {11, "ACWR", K::Automatic, {16, -1}, -1, 0.15f, 5, "Avtomat_wait", 25, 45, 120, 30},
    {12, "MP44", K::Automatic, {17, -1}, -1, 0.12f, 9, "Avtomat_wait", 30, 45, 90, 30},
    {13, "AK47", K::Automatic, {18, -1}, -1, 0.12f, 7, "Avtomat_wait", 47, 60, 120, 30},
    {14, "G36C", K::Automatic, {19, -1}, -1, 0.13f, 8, "Avtomat_wait", 50, 70, 120, 30},
    {15, "Remington_Shotgun", K::Shotgun, {20, -1}, -1, 1.2f, 11, "Shotgun_Wait", 140, 170, 32, 6},
    {16, "M1014", K::Shotgun, {21, -1}, -1, 0.4f, 12, "Shotgun_Wait", 190, 235, 64, 8},
};

// A name's position is its slot number: the MP5 row's slots 12 and 13 are `MP5K_R` and `MP5K_L`. A
// name inserted in the middle would shift the later ones away from the table.
constexpr std::string_view kSlotNames[kWeaponSlots] = {
    "Beretta",  "MK23",     "1911",   "Deagle", "Beretta_R", "Beretta_L",         "MK23_R", "MK23_L",
    "1911_R",   "1911_L",   "Deagle_R", "Deagle_L", "MP5K_R", "MP5K_L",           "M4A1",   "P90",
    "ACWR",     "MP44",     "AK47",   "G36C",   "Remington_Shotgun", "M1014",
};

// Null is allowed, since a single weapon has no second model.
void Show(GameObject* model, bool on) {
    if (model) model->SetActive(on);
}

}  // namespace

std::span<const WeaponSpec> WeaponCatalogue() { return kCatalogue; }

// The result points into the static table, so it stays valid for the whole run; an unknown number
// gives null.
const WeaponSpec* FindWeapon(int number) {
    for (const WeaponSpec& w : kCatalogue)
        if (w.number == number) return &w;
    return nullptr;
}

std::string_view SlotModelName(int slot) {
    return slot >= 0 && slot < kWeaponSlots ? kSlotNames[slot] : std::string_view{};
}

bool EquipWeapon(UIControl& h, const HandModels& hands, int number) {
    const WeaponSpec* w = FindWeapon(number);
    // Leaves before anything is written, so an unknown number keeps the weapon in hand as it was.
    if (!w) return false;
    // The first slot is used without a check, so each row of the table must name a real one.
    GameObject* first = hands.slots[static_cast<std::size_t>(w->slots[0])];
    GameObject* second = w->slots[1] >= 0 ? hands.slots[static_cast<std::size_t>(w->slots[1])] : nullptr;
    auto slide = [&](const std::array<GameObject*, 4>& list) {
        return w->slide >= 0 ? list[static_cast<std::size_t>(w->slide)] : nullptr;
    };
    h.speed_fire = w->interval;
    h.use_sound_fire = w->sound;
    h.weapon_berreta = first;
    // Single and paired pistols share `pistol`, `speed_fire_pistol` and `sound_pistol`, and set
    // their two flags opposite ways, so one replaces the other. Automatics and shotguns write
    // their own fields besides `type_weapon`, so the pistol's values stay. Number 5, the MK23 X,
    // sets type 1, the models of slots 6 and 7, the slides at index 1 and an interval of 0.35.
    switch (w->kind) {
        case K::Pistol:
            h.type_weapon = 0;
            h.Pistol = true;
            h.Pistol_Two = false;
            h.berreta_top = slide(hands.T_R);
            h.pistol = first;
            h.speed_fire_pistol = w->interval;
            h.sound_pistol = w->sound;
            break;
        case K::Pair:
            h.type_weapon = 1;
            h.Pistol = false;
            h.Pistol_Two = true;
            h.weapon_berreta_2 = second;
            if (w->slide >= 0) {  // the sub-machine guns have no slides and keep the old ones
                h.berreta_top = slide(hands.T_R2);
                h.berreta_top_2 = slide(hands.T_L);
            }
            h.pistol = first;
            h.pistol_2 = second;
            h.speed_fire_pistol = w->interval;
            h.sound_pistol = w->sound;
            break;
        case K::Automatic:
            h.type_weapon = 2;
            h.Avtomat = true;
            h.avtomat = first;
            h.speed_fire_avtovat = w->interval;
            h.sound_avtomat = w->sound;
            break;
        case K::Shotgun:
            h.type_weapon = 3;
            h.Shotgun = true;
            h.shotgun = first;
            h.speed_fire_shotgun = w->interval;
            h.sound_shotgun = w->sound;
            break;
    }
    // Only the models of the kind in hand are shown, as after a switch.
    for (GameObject* model : hands.slots) Show(model, false);
    // This has to follow the loop that hides every slot, as these models are among them.
    Show(first, true);
    Show(second, true);
    // Without a player body or an animation player the weapon is still equipped and the call
    // returns true.
    if (GameObject* body = h.player.get())
        if (auto* anim = body->GetComponent<AnimationPlayer>()) anim->Play(w->idle);
    return true;
}

}  // namespace drav::content::level
