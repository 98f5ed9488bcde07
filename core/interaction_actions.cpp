/*
 * Carries out what the player's buttons ask of the level hub, from taking a box to pausing.
 * TakeAction reads the pending code in take_now and passes it to an ammunition, coin, repair or
 * revival step, which clears the code when it is done. Small lookups turn rolls, levels and weapon
 * kinds into amounts and animation states, and scene helpers remove boxes, show pop-ups and reach
 * generators and the formation anchor. AttentionAction and CancelMonsterAction only set up the
 * fight with a monster: the clock they write is advanced by AttentionSequence in the frame steps.
 * CancelAction returns the controls that a repair or that fight took away.
 */
#include "core/interaction_actions.h"

#include "combat/weapon.h"
#include "core/hub_steps.h"
#include "core/settings_game.h"
#include "core/weapon_actions.h"
#include "i18n/language.h"
#include "missions/generate.h"
#include "platform/kit/scene_kit.h"
#include "platform/log/log.h"
#include "platform/math/random_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/move_controller.h"
#include "player/view_controller.h"
#include "squad/ai_main.h"
#include "squad/ai_pos.h"

#include <array>
#include <cstddef>

namespace drav::hub {
namespace {

// The kinds use the numbering of type_weapon. With the upper bound excluded, a pistol grant is 5
// to 19 rounds.
constexpr AmmoGrant kPistolGrant{
    .kind = 0, .minAmount = 5, .maxAmount = 20, .code = 1, .suffixEntry = 58};
constexpr AmmoGrant kAutomaticGrant{
    .kind = 2, .minAmount = 10, .maxAmount = 50, .code = 3, .suffixEntry = 59};
constexpr AmmoGrant kShotgunGrant{
    .kind = 3, .minAmount = 2, .maxAmount = 10, .code = 4, .suffixEntry = 60};

// Coins by level 1 to 3 (rows) and by roll band (columns: up to 32, up to 65, the rest).
constexpr std::array<std::array<int, 3>, 3> kCoins{
    {{50, 100, 150}, {100, 150, 200}, {300, 300, 300}}};

// Indexed by weapon kind 0 to 3, so the order must follow type_weapon.
constexpr std::array<std::string_view, 4> kWaitStates{"Pistol_wait 3", "Pistol_two_Wait",
                                                      "Avtomat_wait 0 0 0 2", "Shotgun_Wait"};

// The generator (0 to 3) whose repair each code 0 to 9 starts or ends: 2 and 3 the first,
// 4 and 7 the second, 5 and 8 the third, 6 and 9 the fourth; -1 for no repair.
constexpr std::array<int, 10> kGeneratorOfCode{-1, -1, 0, 0, 1, 2, 3, 1, 2, 3};

// The generator of a repair code, or null.
generate* RepairedGenerator(Scene& scene, int code) {
    // Checked before the cast, since a negative code would turn into a huge index. Code 7 gives
    // index 1 and so the path "gerador2/Generate_2/02".
    if (code < 0 || code >= static_cast<int>(kGeneratorOfCode.size())) return nullptr;
    int index = kGeneratorOfCode[static_cast<std::size_t>(code)];
    if (index < 0) return nullptr;
    GameObject* obj = scene.Find(kGeneratorPaths[static_cast<std::size_t>(index)]);
    return obj ? obj->GetComponent<generate>() : nullptr;
}

}  // namespace

// The box rolls 1 to 99, as the upper bound of Range is excluded, so the three kinds get 32, 33
// and 34 of the 99 rolls.
const AmmoGrant* AmmoGrantFor(int roll) {
    if (roll >= 1 && roll <= 32) return &kPistolGrant;
    if (roll >= 33 && roll <= 65) return &kAutomaticGrant;
    if (roll >= 66 && roll <= 100) return &kShotgunGrant;
    return nullptr;
}

int CoinAmount(int levelNow, int roll) {
    // The level picks the row, so it must be checked before it is used as an index.
    if (levelNow < 1 || levelNow > 3) return 0;
    // On level 2 a roll of 65 falls in the middle band and gives 150, while 66 gives 200. A roll
    // of 0 belongs to the first band.
    std::size_t band = roll <= 32 ? 0 : roll < 66 ? 1 : 2;
    return kCoins[static_cast<std::size_t>(levelNow - 1)][band];
}

std::string_view WaitState(int kind) {
    if (kind < 0 || kind > 3) return {};
    return kWaitStates[static_cast<std::size_t>(kind)];
}

void RemoveNamed(Scene& scene, const Ref<GameObject>& handedOver, const std::string& name) {
    // An empty name means that there is no box to remove, so the scene is not searched.
    if (name.empty()) return;
    if (GameObject* named = kit::LinkedOrFind(scene, handedOver, name)) scene.Destroy(*named);
}

void ShowPopup(const Ref<GameObject>& parent, const std::vector<TemplateRef>& templates,
               std::size_t index, std::string text) {
    GameObject* holder = parent.get();
    if (!holder) {
        kit::ReportMissing("GameObject");
        return;
    }
    // Guards the access to the list below. The caller carries on without a pop-up, so a grant does
    // not depend on its display.
    if (index >= templates.size()) {
        Log::WarnOnce("hub-popup-index",
                      "hub pop-up template " + std::to_string(index) + " is not in its list");
        return;
    }
    Scene& scene = holder->scene();
    GameObject* popup =
        Engine::Current().templates().InstantiateUnder(scene, templates[index].name, *holder);
    if (!popup) return;  // the library has logged the unknown name
    Transform* label = popup->transform().Find("Text");
    if (Text* t = label ? label->gameObject().GetComponent<Text>() : nullptr)
        t->text = std::move(text);
    else
        kit::ReportMissing(TypeName<Text>());
    // Reached without a label too, so a copy that could not be written on is also removed.
    scene.Destroy(*popup, kPopupLife);
}

void HideRevivePoint(const Ref<GameObject>& mate) {
    GameObject* body = mate.get();
    Transform* point = body ? body->transform().Find("DIE") : nullptr;
    if (point)
        point->gameObject().SetActive(false);
    else
        kit::ReportMissing("GameObject");
}

// The code must be passed in before take_now is cleared. A code without a repair, such as 1, is
// logged like a missing generator.
void SetRepairRunning(Scene& scene, int code, bool running) {
    if (generate* g = RepairedGenerator(scene, code))
        g->ready = running;
    else
        kit::ReportMissing(TypeName<generate>());
}

void SetFormationHeld(Scene& scene, bool holding) {
    GameObject* anchor = scene.Find("AIP");
    if (AIPos* formation = anchor ? anchor->GetComponent<AIPos>() : nullptr)
        formation->active = !holding;  // the squad follows the player while it is active
    else
        kit::ReportMissing(TypeName<AIPos>());
}

void LoadStartScene() { Engine::Current().scenes().LoadScene(0); }

using kit::ComponentOf;
using kit::PlayOneShot;
using kit::PlayState;
using kit::SetLabelEnabled;
using kit::SetShown;

// Kind 1 is not served under its own number: a pair of pistols is covered by kind 0, and no grant
// names kind 1.
bool OwnsKindServed(const LevelHub& h, int kind) {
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

void GrantAmmo(LevelHub& h, const AmmoGrant& grant, int amount) {
    // Any kind other than 0 and 2 ends at the shotgun, so the grant must be one of the three in
    // the table.
    const Ref<GameObject>& model = grant.kind == 0   ? h.pistol
                                   : grant.kind == 2 ? h.avtomat
                                                     : h.shotgun;
    if (Weapon* weapon = ComponentOf<Weapon>(model)) weapon->AddAmmo(grant.code, amount);
    PlayOneShot(h.SoundEffects, h.Sounds, 0);
    RemoveNamed(h.gameObject().scene(), h.offeredPickup(), h.Ammo_name);
    ShowPopup(h._content, h.Templates, 0,
              "+" + std::to_string(amount) + TextEntryOn(h.LANG, grant.suffixEntry));
}

void RollAmmoGrant(LevelHub& h) {
    bool ownsAny = h.Pistol || h.Pistol_Two || h.Avtomat || h.Shotgun;
    // Without this test the loop below would not end for a player who owns nothing. Each of the
    // four flags makes at least one kind acceptable.
    if (!ownsAny) return;
    RandomSource& random = Engine::Current().random();
    const AmmoGrant* grant = nullptr;
    do {
        // A player with just the shotgun refuses a roll of 20, which is for the pistol, and rolls
        // again; 70 is accepted and gives 2 to 9 rounds.
        grant = AmmoGrantFor(random.Range(1, 100));
    } while (!grant || !OwnsKindServed(h, grant->kind));
    GrantAmmo(h, *grant, random.Range(grant->minAmount, grant->maxAmount));
}

void AmmoBoxTaken(LevelHub& h) {
    // Must follow the grant, so that the counter includes the new rounds.
    WriteAmmoCounter(h);
    h.take_now = 0;
    SetShown(h.btn_take, false);
    SetShown(h.btn_ready, true);
}

void AmmoBoxAction(LevelHub& h) {
    RollAmmoGrant(h);
    AmmoBoxTaken(h);
}

void CoinBoxGrant(LevelHub& h, int roll) {
    PlayOneShot(h.SoundEffects, h.Sounds, 13);
    RemoveNamed(h.gameObject().scene(), h.offeredPickup(), h.Ammo_name);
    const SettingsGame* level = ComponentOf<SettingsGame>(h.SettingGame);
    // Without level settings the level counts as 0, which yields no coins, and the pop-up reads
    // "+0".
    int amount = CoinAmount(level ? level->LevelNow : 0, roll);
    // Added to the stored total: with 250 in the wallet, a roll of 40 on level 1 adds 100 and
    // stores 350.
    Prefs::SetInt(kCoinsKey, Prefs::GetInt(kCoinsKey) + amount);
    ShowPopup(h._content, h.Templates, 1, "+" + std::to_string(amount));
    SetShown(h.btn_take, false);
    h.take_now = 0;
}

void BeginRepair(LevelHub& h) {
    // Kinds other than the single pistol, the pair included, use the automatic's pose.
    PlayState(h.player, h.type_weapon == 0 ? "Pistol_gen_on" : "Avtomat_gen_on");
    // Kept in a local because take_now is cleared before the generator is looked up.
    int code = h.take_now;
    h.take_now = 0;
    SetRepairRunning(h.gameObject().scene(), code, true);
    if (auto* move = ComponentOf<MoveController>(h.player)) {
        // The sprint is ended before the controller is switched off.
        move->stop_run();
        move->SetEnabled(false);
    }
    // The look stops through its input switch rather than by disabling the controller, so
    // that Cancel, which sets the switch back, returns the look after the repair too.
    if (auto* view = ComponentOf<ViewController>(h.player)) view->active_vies = false;
    SetShown(h.btn_ready, false);
    SetShown(h.btn_take, false);
    SetShown(h.btn_cal, true);
}

// Movement, look and the cancel button are not touched here; CancelAction is the step that
// restores them.
void EndRepair(LevelHub& h) {
    int code = h.take_now;
    h.take_now = 0;
    SetRepairRunning(h.gameObject().scene(), code, false);
    SetShown(h.btn_ready, true);
    SetShown(h.btn_take, false);
}

void WakeMate(LevelHub& h, const Ref<GameObject>& mate, const Ref<GameObject>& heartbeat) {
    h.take_now = 0;
    PlayState(mate, "WAKE_UP");
    if (AIMain* squadMate = ComponentOf<AIMain>(mate)) {
        // Enabled first, so that WakeUP runs on an active component. A mate without AIMain still
        // gets the pose and loses the revive point.
        squadMate->SetEnabled(true);
        squadMate->WakeUP();
    }
    PlayState(heartbeat, "pulse");
    HideRevivePoint(mate);
    SetShown(h.btn_take, false);
}

// The repair codes listed here must agree with kGeneratorOfCode, which decides the generator each
// one means. An unknown code stays pending in take_now.
void TakeAction(LevelHub& h) {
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
            // The roll is 0 to 99, so the bands of CoinAmount get 33, 33 and 34 of the 100 rolls.
            CoinBoxGrant(h, Engine::Current().random().Range(0, 100));
            break;
        default:
            break;
    }
}

void AttentionAction(LevelHub& h) {
    auto* move = ComponentOf<MoveController>(h.player);
    auto* view = ComponentOf<ViewController>(h.player);
    // AttentionSequence takes over from this value on the next frame step.
    h.timer_dysplay_monster01 = 1;
    SetShown(h.Dysplay_monster01, true);
    PlayState(h.player, "Attention_On");
    if (move) move->SetEnabled(false);
    if (view) view->active_vies = false;

    SetShown(h.btn_ready, false);
    SetShown(h.btn_take, false);
    SetShown(h.btn_cal, true);
    // Stays hidden until AttentionSequence shows it again at the end of the fight.
    SetShown(h.weapon_berreta, false);

    SetLabelEnabled(h.Ammo, false);
    // FrameSteps calls FIRE for as long as this is set, so a fire button still held down must be
    // cut off here.
    h.fire_now = false;
    SetShown(h.Aim, false);
    SetPulsePicture(h, false);
    // Sends CameraGlide to the lowered spot.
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

void CancelMonsterAction(LevelHub& h) {
    // A clock of 3 lies past the repeating hold. The shot follows after 1.2 s, the clock then
    // skips to 4.7, and the fight ends about 1.5 s after this call.
    h.timer_dysplay_monster01 = 3;
    SetShown(h.btn_take, false);
    // With the button gone, a second press cannot set the clock back to 3.
    SetShown(h.btn_cal, false);
}

// Undoes both BeginRepair and AttentionAction: each disables the move controller and clears
// active_vies, and this sets both again.
void CancelAction(LevelHub& h) {
    if (auto* move = ComponentOf<MoveController>(h.player)) move->SetEnabled(true);
    if (auto* view = ComponentOf<ViewController>(h.player)) view->active_vies = true;
    SetShown(h.btn_ready, true);
    SetShown(h.btn_take, false);
    SetShown(h.btn_cal, false);
    SetShown(h.btn_switch, CanSwitch(h));
    std::string_view wait = WaitState(h.type_weapon);
    // An unknown kind has no wait state, so the player's current animation is left alone.
    if (!wait.empty()) PlayState(h.player, wait);
}

void SquadCommandAction(LevelHub& h) {
    Image* picture = ComponentOf<Image>(h.Button_AIComand);
    // The flag flips even when the button has no picture, so the order to the squad does not
    // depend on the display.
    if (h.Comand) {
        if (picture) picture->sprite = h.AI_01;
        h.Comand = false;
    } else {
        if (picture) picture->sprite = h.AI_02;
        h.Comand = true;
    }
    SetFormationHeld(h.gameObject().scene(), h.Comand);
}

void SwitchRadarAction(LevelHub& h) {
    int mode = h.switchR;
    // The display follows the mode before it advances: 0 shows the heartbeats, 1 hides everything,
    // 2 shows the radar, and then 0 comes round again.
    if (mode >= 0 && mode <= 2) {  // any other mode leaves the display as it is
        SetShown(h.radar, mode == 2);
        for (const Ref<GameObject>* heartbeat : {&h.pulse_chris, &h.pulse_fred, &h.pulse_sam})
            SetShown(*heartbeat, mode == 0);
    }
    h.switchR = mode + 1 == 3 ? 0 : mode + 1;
}

void PauseAction(LevelHub& h) {
    SetShown(h.Pause, true);
    if (auto* move = ComponentOf<MoveController>(h.player)) move->MoveStopNow();
    if (auto* view = ComponentOf<ViewController>(h.player)) view->stop_view();
    // The time scale is shared by the whole game, not kept per hub, so each pause needs
    // ContinueAction to lift it.
    Time::SetTimeScale(0);
}

void ContinueAction(LevelHub& h) {
    SetShown(h.Pause, false);
    // Sets normal speed outright; a different scale in force before the pause is not restored.
    Time::SetTimeScale(1);
}

}  // namespace drav::hub
