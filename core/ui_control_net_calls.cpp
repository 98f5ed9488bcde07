// The online side of the level hub: what the owner's copy sends to every peer, and the
// receivers that run on every peer's copy of the sending player's hub.

#include "combat/weapon.h"
#include "core/hub_steps.h"
#include "core/interaction_actions.h"
#include "core/ui_control.h"
#include "core/weapon_actions.h"
#include "i18n/language.h"
#include "platform/kit/scene_kit.h"
#include "platform/log/log.h"
#include "platform/math/quaternion.h"
#include "platform/math/random_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"
#include "player/move_controller.h"
#include "player/view_controller.h"

namespace drav {

namespace {

// READY sends one of these as the second argument; READY_online takes every non-zero value as
// raising.
constexpr int kRaise = 1, kLower = 0;
constexpr float kAutoAimYawOffset = 7;  // degrees added to the turn toward a held monster

// The yaw, in degrees, of the rotation looking from `from` toward `to`.
float YawToward(Vector3 from, Vector3 to) {
    // The direction runs from the viewer to the target, so swapping the operands would turn the
    // yaw half a circle away.
    return Quaternion::LookRotation(to - from).eulerAngles().y;
}

// The hub of every player object of the scene, through its child "UI".
std::vector<UIControl*> PlayerHubs(Scene& scene) {
    std::vector<UIControl*> hubs;
    // A player object without a "UI" child, or whose "UI" carries no UIControl, is skipped, so the
    // list never holds a null hub.
    for (GameObject* p : scene.FindGameObjectsWithTag("Player"))
        if (Transform* ui = p->transform().Find("UI"))
            if (auto* hub = ui->gameObject().GetComponent<UIControl>()) hubs.push_back(hub);
    return hubs;
}

}  // namespace

// Gives false and sends nothing when the network view is gone. The callers in this file ignore the
// result, so a branch that relies on its receiver then does nothing.
template <class... A>
bool UIControl::Send(const std::string& method, const A&... args) {
    NetView* view = netView.get();
    if (!view) return false;
    view->RPC(method, args...);
    return true;
}

std::string UIControl::PlayerName() const {
    GameObject* p = player.get();
    return p ? p->name : std::string();
}

// Offline every hub counts as owned, so handlers ask for `online && LocallyOwned()` before they
// send. Online, a hub whose view is gone counts as not owned, so that test also ensures Send has a
// view.
bool UIControl::LocallyOwned() const {
    if (!online) return true;
    const NetView* view = netView.get();
    return view && view->isMine();
}

void UIControl::SerializeState(net::StateStream& stream) { stream.Serialize(online); }

void UIControl::PlayerDeath() {
    hub::DeathBegins(*this);
    if (!online) {
        hub::DeathEndsControl(*this);
        return;
    }
    // The owner tells every peer once per downing; the others wait for its call.
    if (LocallyOwned() && !deadSent_) {
        // Set before the call goes out, so a further PlayerDeath on this copy finds it set and
        // sends nothing.
        deadSent_ = true;
        Send("DeadHands");
    }
}

// ---- weapon actions ---------------------------------------------------------------------

void UIControl::READY() {
    const bool send = online && LocallyOwned();
    if (ready_ok) {
        hub::LowerWeapon(*this);
        if (send) Send("READY_online", type_weapon, kLower);
        hub::LowerWeaponControls(*this);
        return;
    }
    // One flag out of the five is enough to try the turn. With none set, `spot` keeps its value
    // and the weapon is raised without auto-aim.
    if (see || see2 || see3 || see4 || see5) {
        Log::Info("See Ready");
        // The committed yaw turns toward the held monster; a removed one gives no turn.
        GameObject* monster = Monster_selected.get();
        GameObject* body = player.get();
        auto* view = kit::ComponentOf<ViewController>(player);
        // Must come before RaiseWeapon, whose reset_y applies the new yaw. If the monster lies at
        // a yaw of 90 degrees, `spot` becomes 97.
        if (monster && body && view)
            view->spot = YawToward(body->transform().position(), monster->transform().position()) +
                         kAutoAimYawOffset;
    }
    hub::RaiseWeapon(*this);
    if (send) Send("READY_online", type_weapon, kRaise);
}

void UIControl::RELOAD() {
    // This test also pools and splits the reserve of a pair, so it is more than a query and should
    // run once per press.
    if (!hub::ReloadAllowed(*this)) return;
    if (online && LocallyOwned()) Send("RELOAD_Online", type_weapon);
    hub::ReloadWeapons(*this);
}

void UIControl::RUN() {
    if (ready_ok) return;
    // Offline, and on an online copy that is not the owner, the whole sprint runs here without a
    // call.
    if (!(online && LocallyOwned())) {
        hub::SprintAction(*this);
        return;
    }
    // RUN_Online does not touch these two buttons, so the owner hides them here; SprintAction
    // hides them itself on the other path.
    kit::SetShown(btn_ready, false);
    kit::SetShown(btn_R, false);
    Send("RUN_Online", type_weapon);
}

void UIControl::switchweapon() {
    if (online && LocallyOwned())
        Send("switchweapon_online", type_weapon);  // switches every peer's copy
    else
        hub::SwitchAction(*this);
}

void UIControl::FIRE() {
    // A false result may still have started a reload, because ShotStarts calls RELOAD on an empty
    // magazine, and that sends its own call when online.
    if (!hub::ShotStarts(*this)) return;
    if (online && LocallyOwned()) {
        // The receiver fires here too, inside the call, before the counter is written.
        Send("FIRE_Online", type_weapon);
        // The same range that ShotOfKind accepts: for another kind the receiver fires nothing, so
        // the counter is left as it was.
        if (type_weapon >= 0 && type_weapon <= 3) hub::WriteAmmoCounter(*this);
        return;
    }
    if (hub::ShotOfKind(*this, type_weapon)) hub::WriteAmmoCounter(*this);
}

// The sender has already passed ShotStarts. A receiving copy repeats neither its checks nor its
// lockout, and fires the kind sent rather than its own `type_weapon`.
void UIControl::FIRE_Online(int type_weapon_in) { hub::ShotOfKind(*this, type_weapon_in); }

void UIControl::READY_online(int type_weapon_in, int ready) {
    // A kind of 7 or -1 becomes 3, the same fallback HandState has for raising and lowering, so a
    // state is found for every value sent.
    int kind = type_weapon_in >= 0 && type_weapon_in <= 2 ? type_weapon_in : 3;
    kit::PlayState(
        player, hub::HandState(ready != 0 ? hub::HandAction::Raise : hub::HandAction::Lower, kind));
}

// Plays only the hand state and slide clips. The magazines and the reserve change in
// ReloadWeapons, which RELOAD runs on the sender's copy after this call.
void UIControl::RELOAD_Online(int type_weapon_in) {
    switch (type_weapon_in) {
        case 0:
            kit::PlayState(player, hub::HandState(hub::HandAction::Reload, 0));
            kit::PlayClip(berreta_top, "reload");
            break;
        case 1:
            kit::PlayState(player, hub::HandState(hub::HandAction::Reload, 1));
            if (hub::HasSlides(*this)) {
                kit::PlayClip(berreta_top, "reload");
                kit::PlayClip(berreta_top_2, "reload");
            }
            break;
        case 2:
        case 3:
            kit::PlayState(player, hub::HandState(hub::HandAction::Reload, type_weapon_in));
            break;
        default:
            break;
    }
}

void UIControl::RUN_Online(int type_weapon_in) {
    // The call reaches every peer, but only the owner's copy takes the sprint posture, state and
    // speed; the others leave their copy as it is.
    if (!(online && LocallyOwned())) return;
    ready_ok = true;
    kit::PlayState(player, hub::HandState(hub::HandAction::Sprint, type_weapon_in));
    if (auto* move = kit::ComponentOf<MoveController>(player)) {
        move->begin_now = true;
        move->moveSpeed = hub::kSprintSpeed;
        kit::SetShown(move->run, false);
    }
}

void UIControl::switchweapon_online(int type_weapon_2) {
    kit::SetShown(btn_switch, false);
    kit::SetShown(btn_ready, false);
    kit::SetShown(btn_F, false);
    kit::SetShown(btn_R, false);
    const bool owned = LocallyOwned();
    // Only the owner's copy starts the switch lockout; the other copies just follow the weapon
    // change.
    if (owned) play_animation_switch = true;
    kit::PlayOneShot(SoundEffects, Sounds, 6);
    // The copy takes the sender's current kind first, so the lookup starts from the same table
    // row. With 0 sent and Avtomat owned, the row for 0 gives kind 2. Which kinds are owned is
    // read from this copy's own flags.
    type_weapon = type_weapon_2;
    // An unknown kind ends here, with the switch button still hidden and the models unchanged.
    if (type_weapon < 0 || type_weapon > 3) return;
    const bool kinds[4] = {Pistol, Pistol_Two, Avtomat, Shotgun};
    if (const hub::SwitchStep* next = hub::NextSwitch(type_weapon, kinds)) {
        kit::PlayState(player, next->state);
        hub::EnterKind(*this, next->kind);
    }
    // Unlike SwitchAction, the online switch refreshes the models in the same call instead of
    // leaving them to the end of the lockout.
    hub::ShowModelsOfKind(*this);
    kit::SetShown(btn_switch, hub::CanSwitch(*this) && owned);
}

// ---- interaction ------------------------------------------------------------------------

void UIControl::take() {
    // Only ammunition and coins need a shared roll. Whatever else `take_now` selects runs locally,
    // even for the online owner.
    if (!(online && LocallyOwned()) ||
        (take_now != hub::kTakeAmmo && take_now != hub::kTakeCoins)) {
        hub::TakeAction(*this);
        return;
    }
    RandomSource& random = Engine::Current().random();
    if (take_now == hub::kTakeCoins) {
        // Drawn in its own statement so that it comes before the second roll: two draws in one
        // argument list would have no fixed order. takeCoins ignores this first value and grants
        // by the second.
        int first = random.Range(0, 100);
        Send("takeCoins", first, random.Range(0, 100));
        return;
    }
    // A player who owns no kind is granted nothing: no roll could ever be served.
    if (Pistol || Pistol_Two || Avtomat || Shotgun)
        Send("takeOnline", random.Range(1, 100));  // granted here too, inside the call
    // The box counts as taken even when the player owns no kind and no call was sent.
    hub::AmmoBoxTaken(*this);
}

void UIControl::takeOnline(int random_ammo_type) {
    const hub::AmmoGrant* grant = hub::AmmoGrantFor(random_ammo_type);
    // A roll without a grant, or for a kind this copy does not own, is rejected and drawn again.
    // On the owner this repeats through take() and Send until a roll fits, which ends only because
    // take() sends nothing for a player with no kind.
    if (!grant || !hub::OwnsKindServed(*this, grant->kind)) {
        // take() picks its branch by `take_now`, and a copy's own value may be something else, so
        // the ammunition case is set before going back in.
        take_now = hub::kTakeAmmo;
        take();  // a new roll: sent again by the owner, granted here by a copy
        return;
    }
    // Only the roll that picks the kind is sent; the amount is drawn on each copy as it grants.
    hub::GrantAmmo(*this, *grant,
                   Engine::Current().random().Range(grant->minAmount, grant->maxAmount));
}

void UIControl::Attention() {
    // Online the action runs only through the receiver, so a hub without a network view does
    // nothing here.
    if (online) {
        Send("Attection_online");
        return;
    }
    hub::AttentionAction(*this);
}

void UIControl::Attection_online() { hub::AttentionAction(*this); }

void UIControl::Cancel_monster() {
    if (online && LocallyOwned()) {
        Send("Cancel_monster_online");
        // The receiver runs the action on this copy too; going on would cancel twice.
        return;
    }
    hub::CancelMonsterAction(*this);
}

void UIControl::Cancel_monster_online() { hub::CancelMonsterAction(*this); }

// Takes the place of DeathEndsControl in online play: each peer's copy of the downed player's hub
// stops its controls when the owner's call arrives.
void UIControl::DeadHands() {
    kit::SetShown(DeadPause, true);
    hub::PlayerControlsStop(*this);
    kit::SetShown(weapon_berreta, true);
    kit::SetShown(Gold_pistol, false);
}

// ---- pause and continue -----------------------------------------------------------------

void UIControl::PauseGame() {
    if (online && LocallyOwned()) {
        Send("PauseGameOnline", PlayerName());
        return;
    }
    hub::PauseAction(*this);
}

void UIControl::ContinueGame() {
    if (online) {
        // Only the player who paused continues, for everyone.
        if (LocallyOwned() && NamePause == PlayerName()) Send("ContinueGameOnline");
        return;
    }
    hub::ContinueAction(*this);
}

void UIControl::PauseGameOnline(std::string NamePause_ok) {
    // The call lands on the sender's hub, but each player's own hub must show the pause, so all
    // hubs of the scene are updated. The name is stored first because PauseGameOnline2 compares
    // it.
    for (UIControl* hub : PlayerHubs(gameObject().scene())) {
        hub->NamePause = NamePause_ok;
        hub->PauseGameOnline2();
    }
}

void UIControl::PauseGameOnline2() {
    kit::SetShown(Pause, true);
    GameObject* label = text_pause.get();
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    // If P1 pauses a game with P2, P1's hub gets entry 102 and the continue button, while P2's hub
    // gets entry 103 and no button.
    if (NamePause == PlayerName()) {
        kit::SetShown(Btn_continue, true);
        if (text) text->text = TextEntryOn(LANG, 102);
    } else {
        if (text) text->text = TextEntryOn(LANG, 103);
        kit::SetShown(Btn_continue, false);
    }
    if (auto* move = kit::ComponentOf<MoveController>(player)) move->MoveStopNow();
    if (auto* view = kit::ComponentOf<ViewController>(player)) view->stop_view();
    // The time scale is shared by the whole scene, so setting it again for each hub changes
    // nothing further.
    Time::SetTimeScale(0);
}

void UIControl::ContinueGameOnline() {
    for (UIControl* hub : PlayerHubs(gameObject().scene())) hub->ContinueGameOnline2();
}

void UIControl::ContinueGameOnline2() {
    kit::SetShown(Pause, false);
    Time::SetTimeScale(1);
}

}  // namespace drav
