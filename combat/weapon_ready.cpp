/*
 * Carries the weapon choices stored in Prefs from the owning player to a LevelHub by remote calls.
 * SendLoadout issues the calls, the Select receivers each accept their own range of shop rows, and
 * Apply writes the accepted row into the hub. The order of the calls matters: each Apply
 * overwrites type_weapon and the shared firing fields, so the last accepted choice is the one in
 * hand when Switch runs. Start and the delayed repeat in Update both go through SendLoadout.
 */
#include "combat/weapon_ready.h"

#include "core/level_hub.h"
#include "menu/weapon_catalogue.h"
#include "platform/kit/scene_kit.h"
#include "platform/net/network_service.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"

namespace drav {
namespace {

// Seconds. Update tests with <=, so the repeat runs on the first frame whose total passes 5.
constexpr float kRepeatAfter = 5;

// The sign is tested before the cast, because a negative index would turn into a huge unsigned
// one. Null stands for "no such model", and Apply relies on that to tell one gun from two.
GameObject* At(const std::vector<Ref<GameObject>>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[index].get()
                                                                       : nullptr;
}

}  // namespace

void WeaponReady::Start() {
    netView = gameObject().GetComponent<NetView>();
    if (netView && netView->isMine()) SendLoadout(true);
}

void WeaponReady::Update() {
    if (weapon_ready) return;
    net::NetClient& client = Network::client();
    if (client.PlayerList().size() < 2) return;
    // Time adds up only while two or more players are present; if one leaves, the count pauses and
    // is not reset.
    timer += Time::deltaTime();
    if (timer <= kRepeatAfter) return;
    // Set on every copy, owner or not, so that each stops counting; only the owner goes on to
    // send.
    weapon_ready = true;
    if (netView && netView->isMine()) SendLoadout(false);
}

void WeaponReady::SendLoadout(bool all) {
    NetView* view = netView.get();
    if (!view) return;
    view->RPC("SelectPistol", Prefs::GetInt("Select_pistol"));
    const int avtomat = Prefs::GetInt("Select_avtomat");
    const int shotgun = Prefs::GetInt("Select_shotgun");
    // Row 0 is a pistol, so 0 can mean "none" here. With `all` the 0 is still sent, and
    // SelectAvtomat drops it as outside 9 to 14.
    if (all || avtomat != 0) view->RPC("SelectAvtomat", avtomat);
    if (all || shotgun != 0) view->RPC("SelectShotgun", shotgun);
    view->RPC("Switch");
}

void WeaponReady::SelectPistol(int number) {
    if (number >= 0 && number <= 8) Apply(number);
}
void WeaponReady::SelectAvtomat(int number) {
    if (number >= 9 && number <= 14) Apply(number);
}
void WeaponReady::SelectShotgun(int number) {
    if (number >= 15 && number <= 16) Apply(number);
}

void WeaponReady::Apply(int number) {
    const ShopWeaponEntry* w = CatalogueEntry(number);
    GameObject* ui = UI.get();
    auto* h = ui ? ui->GetComponent<LevelHub>() : nullptr;
    // Checked before the first write, so a failed lookup leaves the hub as it was.
    if (!w || !h) {
        ReportNullRef("drav::LevelHub");
        return;
    }
    GameObject* first = At(Weapons, w->slots[0]);
    GameObject* second = At(Weapons, w->slots[1]);
    h->speed_fire = w->interval;
    h->use_sound_fire = w->sound;
    h->weapon_berreta = first;
    switch (w->list) {
        case ShopList::Pistols:
            h->pistol = first;
            h->speed_fire_pistol = w->interval;
            h->sound_pistol = w->sound;
            // No second model means a single pistol. The two flags are written as opposites, so a
            // new choice replaces the old pistol kind.
            if (!second) {
                h->type_weapon = 0;
                h->Pistol = true;
                h->Pistol_Two = false;
                h->berreta_top = At(T_R, w->slideIndex);
                kit::PlayState(h->player, "Pistol_wait");
            } else {
                h->type_weapon = 1;
                h->Pistol = false;
                h->Pistol_Two = true;
                h->weapon_berreta_2 = second;
                h->pistol_2 = second;
                if (w->slideParts == SlideParts::Pair) {  // the two guns keep their slides
                    h->berreta_top = At(T_R2, w->slideIndex);
                    h->berreta_top_2 = At(T_L, w->slideIndex);
                }
                kit::PlayState(h->player, "Pistol_two_Wait");
            }
            break;
        case ShopList::Avtomats:
            h->type_weapon = 2;
            h->Avtomat = true;
            h->avtomat = first;
            h->speed_fire_avtovat = w->interval;
            h->sound_avtomat = w->sound;
            kit::PlayState(h->player, "Avtomat_wait");
            break;
        case ShopList::Shotguns:
            h->type_weapon = 3;
            h->Shotgun = true;
            h->shotgun = first;
            h->speed_fire_shotgun = w->interval;
            h->sound_shotgun = w->sound;
            kit::PlayState(h->player, "Shotgun_Wait");
            break;
    }
}

void WeaponReady::Switch() {
    GameObject* ui = UI.get();
    if (auto* h = ui ? ui->GetComponent<LevelHub>() : nullptr) h->switchweapon();
}

void WeaponReady::SerializeState(net::StateStream& stream) { stream.Serialize(test); }

}  // namespace drav
