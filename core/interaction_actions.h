#pragma once

// The interaction actions of the level hub: the take action (ammunition and coin boxes,
// generator repairs, squad revivals), the start of the attention sequence and the fight
// back, the return of the controls, pain cries, the squad command and radar buttons,
// pause and continue, and the restart actions. UIControl and UIControl_Online both carry
// them, so they are templates over the hub type, like the weapon actions; UIControl's
// online branches sit in its own members. Online, the steps that name the player's
// MoveController and ViewController take its MoveController_Online and
// ViewController_Online.

#include "core/hub_steps.h"
#include "core/settings_game.h"
#include "core/weapon_actions.h"
#include "missions/generate.h"
#include "player/move_controller.h"
#include "player/view_controller.h"
#include "squad/ai_main.h"
#include "squad/ai_pos.h"

#include "platform/math/random_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_library.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"

#include <string>
#include <string_view>
#include <vector>

namespace drav::hub {

/// Interaction codes of `take_now` with a fixed meaning.
inline constexpr int kTakeAmmo = 1;     ///< An ammunition box.
inline constexpr int kTakeCoins = 100;  ///< A coin box.

/// The settings-store key of the coin wallet.
inline constexpr std::string_view kCoinsKey = "CoinsDRAV";
/// Seconds a "+" pop-up stays on the screen.
inline constexpr float kPopupLife = 5;

/// What one roll of an ammunition box serves.
struct AmmoGrant {
    int kind;         ///< Kind served: 0 pistol (single or pair), 2 automatic, 3 shotgun.
    int minAmount;    ///< Lower bound of the amount, included.
    int maxAmount;    ///< Upper bound of the amount, excluded.
    int code;         ///< Pickup code handed to Weapon::AddAmmo.
    int suffixEntry;  ///< Text-table entry that follows "+amount" in the pop-up.
};
/// The grant of roll `roll`: 1 to 32 pistol, 33 to 65 automatic, 66 to 100 shotgun; null
/// for any other roll.
const AmmoGrant* AmmoGrantFor(int roll);
/// Coins of a coin box on level `levelNow` for the coin roll `roll`: by the thresholds
/// 32 and 66, 50/100/150 on level 1, 100/150/200 on level 2, always 300 on level 3, and
/// 0 on any other level.
int CoinAmount(int levelNow, int roll);
/// The wait state of weapon kind `kind` that plays when the controls come back; empty
/// for a kind outside 0 to 3.
std::string_view WaitState(int kind);
/// Removes the object named `name` at the end of the frame; nothing when none has it.
void RemoveNamed(Scene& scene, const std::string& name);
/// Copies pop-up template `index` of `templates` under `parent`, writes `text` into its
/// child "Text" and removes the copy `kPopupLife` seconds later.
void ShowPopup(const Ref<GameObject>& parent, const std::vector<TemplateRef>& templates,
               std::size_t index, std::string text);
/// The mate's child "DIE" (the revive point shown while the mate is down) is hidden.
void HideRevivePoint(const Ref<GameObject>& mate);
/// Sets `ready` of the generator whose repair the code 2 to 9 starts or ends (2 and 3 the
/// first, 4 and 7 the second, 5 and 8 the third, 6 and 9 the fourth); a missing generator
/// logs once.
void SetRepairRunning(Scene& scene, int code, bool running);
/// Holds (`holding`) or frees the squad's formation anchor, AIPos on "AIP".
void SetFormationHeld(Scene& scene, bool holding);

/// True when a roll of the ammunition box can serve `kind` (paired pistols serve the
/// pistol kind).
template <class Hub>
bool OwnsKindServed(const Hub& h, int kind) {
    switch (kind) {
        case 0:
            return h.Pistol || h.Pistol_Two;
        case 2:
            return h.Avtomat;
        case 3:
            return h.Shotgun;
        default:
            return false;
    }
}

/// The rounds of a grant go to the kind's weapon: the right-hand pistol's for the pistol
/// kind (also for a pair), the automatic's or the shotgun's. The box goes, the ammunition
/// sound plays and the "+" pop-up shows the amount with the kind's suffix.
template <class Hub>
void GrantAmmo(Hub& h, const AmmoGrant& grant, int amount) {
    const Ref<GameObject>& model = grant.kind == 0   ? h.pistol
                                   : grant.kind == 2 ? h.avtomat
                                                     : h.shotgun;
    if (Weapon* weapon = ComponentOn<Weapon>(model)) weapon->AddAmmo(grant.code, amount);
    PlaySound(h.SoundEffects, h.Sounds, 0);
    RemoveNamed(h.gameObject().scene(), h.Ammo_name);
    ShowPopup(h._content, h.Templates, 0,
              "+" + std::to_string(amount) + TableEntry(h.LANG, grant.suffixEntry));
}

/// The ammunition box: a roll picks the kind, rolled again until it is one the player
/// owns; the amount is rolled in the kind's range. A player who owns no kind at all is
/// granted nothing and the box stays. The counter and buttons are written either way.
template <class Hub>
void AmmoBoxAction(Hub& h) {
    // Online, the owner's copy sends "takeOnline" with the roll instead, and its receiver
    // grants on every peer before the counter below is written.
    bool ownsAny = h.Pistol || h.Pistol_Two || h.Avtomat || h.Shotgun;
    if (ownsAny) {
        RandomSource& random = Engine::Current().random();
        const AmmoGrant* grant = nullptr;
        do {
            grant = AmmoGrantFor(random.Range(1, 100));
        } while (!grant || !OwnsKindServed(h, grant->kind));
        GrantAmmo(h, *grant, random.Range(grant->minAmount, grant->maxAmount));
    }
    WriteAmmoCounter(h);
    h.take_now = 0;
    SetShown(h.btn_take, false);
    SetShown(h.btn_ready, true);
}

/// A coin box with the coin roll `roll`: the coin sound, the box goes, the coins of the
/// level are added to the wallet and shown in the "+" pop-up.
template <class Hub>
void CoinBoxGrant(Hub& h, int roll) {
    PlaySound(h.SoundEffects, h.Sounds, 13);
    RemoveNamed(h.gameObject().scene(), h.Ammo_name);
    const SettingsGame* level = ComponentOn<SettingsGame>(h.SettingGame);
    int amount = CoinAmount(level ? level->LevelNow : 0, roll);
    Prefs::SetInt(kCoinsKey, Prefs::GetInt(kCoinsKey) + amount);
    ShowPopup(h._content, h.Templates, 1, "+" + std::to_string(amount));
    SetShown(h.btn_take, false);
    h.take_now = 0;
}

/// The start of a generator repair: the repair pose, the player frozen in place, only the
/// cancel button left.
template <class Hub>
void BeginRepair(Hub& h) {
    PlayState(h.player, h.type_weapon == 0 ? "Pistol_gen_on" : "Avtomat_gen_on");
    int code = h.take_now;
    h.take_now = 0;
    SetRepairRunning(h.gameObject().scene(), code, true);
    if (auto* move = ComponentOn<MoveController>(h.player)) {
        move->stop_run();
        move->SetEnabled(false);
    }
    // The look stops through its input switch rather than by disabling the controller, so
    // that Cancel, which sets the switch back, returns the look after the repair too.
    if (auto* view = ComponentOn<ViewController>(h.player)) view->active_vies = false;
    SetShown(h.btn_ready, false);
    SetShown(h.btn_take, false);
    SetShown(h.btn_cal, true);
}

/// The end of a generator repair, on leaving the generator or when it is restored.
template <class Hub>
void EndRepair(Hub& h) {
    int code = h.take_now;
    h.take_now = 0;
    SetRepairRunning(h.gameObject().scene(), code, false);
    SetShown(h.btn_ready, true);
    SetShown(h.btn_take, false);
}

/// A downed squad mate gets up: its revival pose, its heartbeat indicator beats again and
/// its revive point goes.
template <class Hub>
void WakeMate(Hub& h, const Ref<GameObject>& mate, const Ref<GameObject>& heartbeat) {
    h.take_now = 0;
    PlayState(mate, "WAKE_UP");
    if (AIMain* squadMate = ComponentOn<AIMain>(mate)) {
        squadMate->SetEnabled(true);
        squadMate->WakeUP();
    }
    PlayState(heartbeat, "pulse");
    HideRevivePoint(mate);
    SetShown(h.btn_take, false);
}

/// Performs the pending interaction in `take_now`; any other code does nothing.
template <class Hub>
void TakeAction(Hub& h) {
    switch (h.take_now) {
        case kTakeAmmo:
            AmmoBoxAction(h);
            break;
        case 2:
        case 4:
        case 5:
        case 6:
            BeginRepair(h);
            break;
        case 3:
        case 7:
        case 8:
        case 9:
            EndRepair(h);
            break;
        case 97:
            WakeMate(h, h.Sam, h.D_pulse);
            break;
        case 98:
            WakeMate(h, h.Fred, h.M_pulse);
            break;
        case 99:
            WakeMate(h, h.Chris, h.J_pulse);
            break;
        case kTakeCoins:
            // Online, the owner's copy sends "takeCoins" with two rolls instead, and every
            // peer grants through its receiver.
            CoinBoxGrant(h, Engine::Current().random().Range(0, 100));
            break;
        default:
            break;
    }
}

/// A monster holds the player: its clock starts at 1, the monster shows, movement and
/// look stop, the weapon is lowered and put away, only the cancel button is left and the
/// follow camera comes back.
template <class Hub>
void AttentionAction(Hub& h) {
    auto* move = ComponentOn<MoveController>(h.player);
    auto* view = ComponentOn<ViewController>(h.player);
    h.timer_dysplay_monster01 = 1;
    SetShown(h.Dysplay_monster01, true);
    PlayState(h.player, "Attention_On");
    if (move) move->SetEnabled(false);
    if (view) view->active_vies = false;

    SetShown(h.btn_ready, false);
    SetShown(h.btn_take, false);
    SetShown(h.btn_cal, true);
    SetShown(h.weapon_berreta, false);

    SetLabelEnabled(h.Ammo, false);
    h.fire_now = false;
    SetShown(h.Aim, false);
    SetPulsePicture(h, false);
    h.ready_ok = false;
    h.play_animation = true;
    SetShown(h.btn_F, false);
    SetShown(h.btn_R, false);

    if (move) move->MoveStopNow();
    if (view) {
        view->stop_view();
        view->reset_y();
    }
    if (move) move->moveSpeed = kWalkSpeed;
    if (view) {
        view->mouser_Y = false;
        view->ready_num = false;
    }
    SetFollowCamera(h, true);
}

/// Fighting back: the attention clock jumps to 3, where the golden pistol comes out.
template <class Hub>
void CancelMonsterAction(Hub& h) {
    h.timer_dysplay_monster01 = 3;
    SetShown(h.btn_take, false);
    SetShown(h.btn_cal, false);
}

/// Movement and look come back with the ready button, the switch button when two kinds
/// can be switched between, and the wait pose of the kind in hand.
template <class Hub>
void CancelAction(Hub& h) {
    if (auto* move = ComponentOn<MoveController>(h.player)) move->SetEnabled(true);
    if (auto* view = ComponentOn<ViewController>(h.player)) view->active_vies = true;
    SetShown(h.btn_ready, true);
    SetShown(h.btn_take, false);
    SetShown(h.btn_cal, false);
    SetShown(h.btn_switch, CanSwitch(h));
    std::string_view wait = WaitState(h.type_weapon);
    if (!wait.empty()) PlayState(h.player, wait);
}

/// The squad command toggles between following (picture `AI_01`) and holding position
/// (picture `AI_02`).
template <class Hub>
void SquadCommandAction(Hub& h) {
    Image* picture = ComponentOn<Image>(h.Button_AIComand);
    if (h.Comand) {
        if (picture) picture->sprite = h.AI_01;
        h.Comand = false;
    } else {
        if (picture) picture->sprite = h.AI_02;
        h.Comand = true;
    }
    SetFormationHeld(h.gameObject().scene(), h.Comand);
}

/// The radar button shows the display of the next mode: 1 squad heartbeats, 2 nothing,
/// 0 the radar.
template <class Hub>
void SwitchRadarAction(Hub& h) {
    int mode = h.switchR;
    if (mode >= 0 && mode <= 2) {  // any other mode leaves the display as it is
        SetShown(h.radar, mode == 2);
        for (const Ref<GameObject>* heartbeat : {&h.pulse_chris, &h.pulse_fred, &h.pulse_sam})
            SetShown(*heartbeat, mode == 0);
    }
    h.switchR = mode + 1 == 3 ? 0 : mode + 1;
}

/// The pause panel comes, movement and look let go, and the game clock stops.
template <class Hub>
void PauseAction(Hub& h) {
    SetShown(h.Pause, true);
    if (auto* move = ComponentOn<MoveController>(h.player)) move->MoveStopNow();
    if (auto* view = ComponentOn<ViewController>(h.player)) view->stop_view();
    Time::SetTimeScale(0);
}

/// The pause panel goes and the game clock runs.
template <class Hub>
void ContinueAction(Hub& h) {
    SetShown(h.Pause, false);
    Time::SetTimeScale(1);
}

/// Loads the start-up scene at the end of the frame.
void LoadStartScene();

}  // namespace drav::hub
