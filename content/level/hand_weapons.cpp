/*
 * Equips a hub directly from the shop catalogue and answers questions about weapon numbers and
 * model slots. A selection number picks a catalogue row, whose two slot indices pick models out of
 * HandModels, and the same number indexes the stats table. EquipWeapon writes the row into the
 * hub, then shows the chosen models and starts their idle state. WeaponOfSlot goes the other way,
 * from a slot back to its number.
 */
#include "content/level/hand_weapons.h"

#include "core/ui_control.h"
#include "platform/anim/animation_player.h"
#include "platform/scene/game_object.h"

namespace drav::content::level {

namespace {

// By selection number, from the shop's stats lines; magazines as the real guns hold.
constexpr WeaponStats kStats[17] = {
    {10, 30, 75, 15},  {3, 23, 95, 12},   {17, 37, 60, 8},   {145, 210, 70, 7}, {10, 30, 150, 15},
    {7, 20, 95, 12},   {17, 37, 60, 8},   {145, 210, 70, 7}, {20, 30, 90, 30},  {15, 35, 90, 30},
    {5, 25, 150, 50},  {25, 45, 120, 30}, {30, 45, 90, 30},  {47, 60, 120, 30}, {50, 70, 120, 30},
    {140, 170, 32, 6}, {190, 235, 64, 8},
};

// The position in this table is the slot number, so the order must match the slots used by the
// catalogue: slot 0 is "Beretta" and slot 21 is "M1014".
constexpr std::string_view kSlotNames[kWeaponSlots] = {
    "Beretta", "MK23",   "1911",   "Deagle",   "Beretta_R", "Beretta_L", "MK23_R",
    "MK23_L",  "1911_R", "1911_L", "Deagle_R", "Deagle_L",  "MP5K_R",    "MP5K_L",
    "M4A1",    "P90",    "ACWR",   "MP44",     "AK47",      "G36C",      "Remington_Shotgun",
    "M1014",
};

// An index outside the array gives null, which EquipWeapon reads as "this weapon has no such
// part".
GameObject* At(const auto& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)]
                                                       : nullptr;
}

}  // namespace

// A number outside 0 to 16 gets the stats of row 0, so the reference is valid for any argument.
const WeaponStats& StatsOf(int number) { return kStats[number >= 0 && number < 17 ? number : 0]; }

// Searches the rows in order and returns the first that uses the slot. `leftHand` is written only
// on a match; for a slot no row uses, the result is 0 and the caller's flag keeps its earlier
// value.
int WeaponOfSlot(int slot, bool* leftHand) {
    for (int n = 0; n < 17; ++n) {
        const ShopWeaponEntry& w = WeaponCatalogue()[static_cast<std::size_t>(n)];
        if (w.slots[0] == slot || w.slots[1] == slot) {
            if (leftHand) *leftHand = w.slots[1] == slot;
            return n;
        }
    }
    return 0;
}

std::string_view SlotModelName(int slot) {
    return slot >= 0 && slot < kWeaponSlots ? kSlotNames[slot] : std::string_view{};
}

bool EquipWeapon(UIControl& h, const HandModels& hands, int number) {
    const ShopWeaponEntry* w = CatalogueEntry(number);
    // Leaves before the hub or any model is touched, so false means nothing has changed.
    if (!w) return false;
    GameObject* first = At(hands.slots, w->slots[0]);
    GameObject* second = At(hands.slots, w->slots[1]);
    h.speed_fire = w->interval;
    h.use_sound_fire = w->sound;
    h.weapon_berreta = first;
    switch (w->list) {
        case ShopList::Pistols:
            h.pistol = first;
            h.speed_fire_pistol = w->interval;
            h.sound_pistol = w->sound;
            // A second model alone decides between kind 0, one pistol, and kind 1, a pair; the two
            // flags below follow the same test and so never agree.
            h.type_weapon = second ? 1 : 0;
            h.Pistol = !second;
            h.Pistol_Two = second != nullptr;
            if (!second) {
                h.berreta_top = At(hands.T_R, w->slideIndex);
            } else {
                h.weapon_berreta_2 = second;
                h.pistol_2 = second;
                if (w->slideParts ==
                    SlideParts::Pair) {  // the sub-machine guns keep the old slides
                    h.berreta_top = At(hands.T_R2, w->slideIndex);
                    h.berreta_top_2 = At(hands.T_L, w->slideIndex);
                }
            }
            break;
        case ShopList::Avtomats:
            h.type_weapon = 2;
            h.Avtomat = true;
            h.avtomat = first;
            h.speed_fire_avtovat = w->interval;
            h.sound_avtomat = w->sound;
            break;
        case ShopList::Shotguns:
            h.type_weapon = 3;
            h.Shotgun = true;
            h.shotgun = first;
            h.speed_fire_shotgun = w->interval;
            h.sound_shotgun = w->sound;
            break;
    }
    // Only the models of the kind in hand are shown, as after a switch.
    for (GameObject* model : hands.slots)
        if (model) model->SetActive(model == first || model == second);
    // The body or its player may be absent; the weapon is still equipped and the result is still
    // true.
    if (GameObject* body = h.player.get())
        if (auto* anim = body->GetComponent<AnimationPlayer>()) anim->Play(w->idleState);
    return true;
}

}  // namespace drav::content::level
