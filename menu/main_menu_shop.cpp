// The weapon page of the main menu: buying and selecting weapons, the list tabs and the
// online weapon choice.
#include "menu/main_menu.h"

#include "core/ui_control.h"
#include "menu/saved_keys.h"
#include "menu/weapon_catalogue.h"
#include "platform/anim/animation_player.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <string>

namespace drav {
namespace {

void Tint(GameObject* card, Color colour) {
    if (auto* image = card ? card->GetComponent<Image>() : nullptr) image->color = colour;
}

/// Element i of a scene array, or null when the array is shorter.
Ref<GameObject> At(const std::vector<Ref<GameObject>>& items, int i) {
    if (i < 0 || i >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(i)];
}

}  // namespace

void MainMenu::SelectPistol(int pistol) {
    const ShopWeaponEntry* w = CatalogueEntry(pistol);
    if (!w) return;
    drav::UIControl* hub = Hub();

    // 1. The switch button previews the kinds owned before this tap.
    if (hub) {
        const int owned = int{hub->Pistol} + int{hub->Avtomat} + int{hub->Shotgun};
        kit::SetShown(hub->btn_switch, owned >= 2);
    } else {
        ReportNullRef("UIControl");
    }

    // 2, 3. Buy unless owned; without coins enough nothing changes.
    if (!w->ownershipKey.empty() && Prefs::GetInt(w->ownershipKey) == 0) {
        const int balance = Prefs::GetInt(SavedKeys::Coins);
        if (balance < w->price) return;
        Prefs::SetInt(SavedKeys::Coins, balance - w->price);
        Prefs::SetInt(w->ownershipKey, 1);
        ShowCoins();
    }

    // 4. Every card of the list back to the plain colour; the list remembers the choice.
    const ShopListInfo& list = ListInfo(w->list);
    Scene& scene = gameObject().scene();
    for (GameObject* card : scene.FindGameObjectsWithTag(list.tag)) Tint(card, def_sel_weapon);
    if (pistol != 0) Prefs::SetInt(list.selectionKey, pistol);

    // 5. The shop character holds the weapon; its card is highlighted.
    kit::PlayState(Player_skin, w->idleState);
    for (int slot = 0; slot < kWeaponSlots; ++slot)
        if (GameObject* model = At(Weapons, slot).get())
            model->SetActive(slot == w->slots[0] || slot == w->slots[1]);
    Tint(scene.Find(std::string(list.cardPath) + std::string(w->card)), select_weapon);

    // 6, 7. The loadout of the coming level.
    if (hub) {
        WriteLoadout(*hub, *w);
        kit::PlayState(hub->player, w->idleState);
    }

    // 8. The start button of the game the choice is for.
    if (online) {
        kit::SetShown(btn_start_now, false);
        kit::SetShown(btn_start_now_online, true);
    } else {
        kit::SetShown(btn_start_now, true);
    }

    // 9. The free pistol stores its number last.
    if (pistol == 0) Prefs::SetInt(SavedKeys::SelectPistol, 0);
}

void MainMenu::WriteLoadout(drav::UIControl& hub, const ShopWeaponEntry& w) {
    const Ref<GameObject> first = At(Player_Weapons, w.slots[0]);
    hub.speed_fire = w.interval;
    hub.use_sound_fire = w.sound;
    switch (w.list) {
        case ShopList::Pistols:
            hub.weapon_berreta = first;
            hub.pistol = first;
            hub.speed_fire_pistol = w.interval;
            hub.sound_pistol = w.sound;
            if (w.slots[1] < 0) {  // a single pistol
                hub.type_weapon = 0;
                hub.Pistol = true;
                hub.Pistol_Two = false;
                hub.berreta_top = At(T_R, w.slideIndex);
            } else {  // a pair
                const Ref<GameObject> second = At(Player_Weapons, w.slots[1]);
                hub.type_weapon = 1;
                hub.Pistol = false;
                hub.Pistol_Two = true;
                hub.weapon_berreta_2 = second;
                hub.pistol_2 = second;
                if (w.slideParts == SlideParts::Pair) {
                    hub.berreta_top = At(T_R2, w.slideIndex);
                    hub.berreta_top_2 = At(T_L, w.slideIndex);
                }
            }
            break;
        case ShopList::Avtomats:
            hub.type_weapon = 2;
            hub.weapon_berreta = first;
            hub.Avtomat = true;
            hub.avtomat = first;
            hub.speed_fire_avtovat = w.interval;
            hub.sound_avtomat = w.sound;
            break;
        case ShopList::Shotguns:
            hub.type_weapon = 3;
            hub.Shotgun = true;
            hub.weapon_berreta = first;
            hub.shotgun = first;
            hub.speed_fire_shotgun = w.interval;
            hub.sound_shotgun = w.sound;
            break;
    }
}

void MainMenu::SelectListWeapons(int num) {
    if (num < 0 || num > 2) return;
    kit::SetShown(ListPistols, num == 0);
    kit::SetShown(ListAvtomats, num == 1);
    kit::SetShown(ListShotguns, num == 2);
}

void MainMenu::SelectWeaponOnline() {
    online = true;
    SelectLevel(2);
    kit::SetShown(Btn_Mylty, false);
}

void MainMenu::OffSelectWeaponOnline() {
    online = true;
    kit::SetShown(select_levels, false);
    kit::SetShown(Btn_Mylty, true);
    kit::SetShown(SettingsMenu, false);
    HideWeaponPage();
    kit::SetShown(btn_start_now_online, false);
}

}  // namespace drav
