/*
 * Runs the level hub's timers once per frame and carries out the player's death. FrameSteps reads
 * the frame time once and hands it to the steps in a fixed order, so a step works on what the
 * earlier ones changed. The functions keep no state of their own: clocks and flags are fields of
 * LevelHub, and the switch, shot and reload steps share one clock, time_animation. A timed step
 * starts when its flag or clock is set and clears it when done. On death, DeathBegins lowers the
 * weapon and DeathEndsControl stops the controls through PlayerControlsStop.
 */
#include "core/hub_steps.h"

#include "combat/weapon.h"
#include "i18n/language.h"
#include "missions/generate.h"
#include "platform/anim/animation_player.h"
#include "platform/kit/scene_kit.h"
#include "platform/math/mathf.h"
#include "platform/math/random_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"
#include "player/move_controller.h"
#include "player/view_controller.h"

#include <cmath>

namespace drav::hub {

using kit::ComponentOf;
using kit::PlayClip;
using kit::PlayOneShot;
using kit::PlayState;
using kit::SetLabel;
using kit::SetLabelEnabled;
using kit::SetShown;

// For 125.4 s and two generators the minutes floor to 2 and the remainder 5.4 rounds to 5, which
// gives "02:05 | 2 / 4".
std::string CountdownText(float secondsLeft, int restored) {
    int minutes = Mathf::FloorToInt(secondsLeft / 60);
    int seconds = Mathf::RoundToInt(std::fmod(secondsLeft, 60.0f));
    return "0" + std::to_string(minutes) + (seconds > 9 ? ":" : ":0") + std::to_string(seconds) +
           " | " + std::to_string(restored) + " / 4";
}

// A null weapon counts as zero rounds, so the text can be built while one of the pair is absent.
std::string PairAmmoText(const Weapon* right, const Weapon* left) {
    int magazine = (right ? right->currentBullets : 0) + (left ? left->currentBullets : 0);
    int reserve = (right ? right->bulletsLeft : 0) + (left ? left->bulletsLeft : 0);
    return std::to_string(magazine) + " / " + std::to_string(reserve);
}

void HealthAndHeartbeat(LevelHub& h, float dt, const HubRules& rules) {
    // Health of 0 or less does not regenerate, so this step cannot bring a dead player back.
    if (!(h.heath > 0 && h.heath < 100)) return;
    h.heath += dt;  // no clamp: it may end a fraction above 100
    GameObject* pulse = h.Pulse.get();
    // Tested after the regeneration, so health still rises by one point per second while the pulse
    // is hidden.
    if (rules.heartbeatNeedsVisiblePulse && !(pulse && pulse->activeSelf())) return;
    // At exactly 80 or 30 nothing is requested.
    if (h.heath > 80)
        PlayState(h.Pulse, "pulse");
    else if (h.heath > 30 && h.heath < 80)
        PlayState(h.Pulse, "Pulse_Attention");
    else if (h.heath > 0 && h.heath < 30)
        PlayState(h.Pulse, "Pulse_Danger");
}

void PainCry(LevelHub& h) {
    PlayOneShot(h.SoundEffects, h.SoundsPain, Engine::Current().random().Range(0, 3));
}

void AttentionSequence(LevelHub& h, float dt, const HubRules& rules) {
    // A clock below 1 means that no monster holds the player. AttentionAction starts the sequence
    // by setting it to 1.
    if (!(h.timer_dysplay_monster01 >= 1)) return;
    h.timer_dysplay_monster01 += dt;
    h.heath -= rules.attentionDrainPerSecond * dt;
    if (h.heath <= 0) h.PlayerDeath();

    // A reference, not a copy: if PlayerDeath or Cancel resets the clock, the code below works on
    // the new value.
    float& t = h.timer_dysplay_monster01;
    if (t >= 1 && t < 1.1f) {
        // Jumping out of the window makes the cry sound once instead of on each frame inside it.
        // From 1.016 the clock goes to 1.2 and then runs on towards 2.
        t = 1.2f;
        PainCry(h);
    } else if (t >= 2 && t < 2.1f) {
        t = 2.2f;
        PainCry(h);
        // Back to 1, so the hold repeats about every 0.8 s until CancelMonsterAction sets the
        // clock to 3.
        t = 1;
    } else {
        if (t >= 3 && t < 3.5f) PlayState(h.player, "Attention_Fire");
        if (t >= 3.5f && t < 4) SetShown(h.Gold_pistol, true);
        if (t >= 4.2f && t < 4.3f) {
            // The jump to 4.7 keeps the shot from going off again on the next frame and leaves 0.3
            // s before the sequence ends at 5.
            t = 4.7f;
            PlayOneShot(h.SoundEffects, h.Sounds, 1);
            if (Weapon* gold = ComponentOf<Weapon>(h.Gold_pistol)) gold->Fire(false);
            GameObject* shown = h.Dysplay_monster01.get();
            Transform* body = shown ? shown->transform().Find("monster_v3") : nullptr;
            if (AnimationPlayer* anim =
                    body ? body->gameObject().GetComponent<AnimationPlayer>() : nullptr)
                anim->Play("N_DIE");
            else
                kit::ReportMissing(TypeName<AnimationPlayer>());
        }
        if (t >= 5 && t <= 5.5f) {
            // Zero stops the sequence at the guard above. Cancel then gives the controls back, and
            // the weapon that AttentionAction put away replaces the golden pistol.
            t = 0;
            SetShown(h.Dysplay_monster01, false);
            h.Cancel();
            SetShown(h.weapon_berreta, true);
            SetShown(h.Gold_pistol, false);
        }
    }
}

void DialogLine(LevelHub& h, float dt) {
    if (!h.dialog) return;
    // The text is looked up again each frame, so a change of LANG shows at once.
    if (Text* label = ComponentOf<Text>(h.Dialog_text)) label->text = TextEntryOn(h.LANG, h.text_n);
    h.timer_dialog += dt;
    if (h.timer_dialog > 5) {
        if (h.text_n == h.text_end) {
            h.dialog = false;
            SetShown(h.Dialog_window, false);
            h.timer_dialog = 0;
        } else {
            h.timer_dialog = 0;
            h.text_n += 1;
        }
    }
}

bool ShowModelsOfKind(LevelHub& h) {
    bool pistol = false, pistol2 = false, avtomat = false, shotgun = false;
    // The kind is checked before any model is touched, which is what lets an unknown kind leave
    // the hub unchanged.
    switch (h.type_weapon) {
        case 0:
            pistol = true;
            break;
        case 1:
            pistol = pistol2 = true;
            break;
        case 2:
            avtomat = true;
            break;
        case 3:
            shotgun = true;
            break;
        default:
            return false;
    }
    // A model the loadout did not set is skipped.
    kit::ShowIfAny(h.pistol, pistol);
    kit::ShowIfAny(h.pistol_2, pistol2);
    kit::ShowIfAny(h.avtomat, avtomat);
    kit::ShowIfAny(h.shotgun, shotgun);
    // The hand references point at the models themselves, not at copies. Kinds other than the pair
    // leave weapon_berreta_2 as it was.
    switch (h.type_weapon) {
        case 0:
            h.weapon_berreta = h.pistol;
            break;
        case 1:
            h.weapon_berreta = h.pistol;
            h.weapon_berreta_2 = h.pistol_2;
            break;
        case 2:
            h.weapon_berreta = h.avtomat;
            break;
        default:
            h.weapon_berreta = h.shotgun;
            break;
    }
    return true;
}

bool CanSwitch(const LevelHub& h) { return int{h.Pistol} + int{h.Avtomat} + int{h.Shotgun} >= 2; }

void SwitchCompletion(LevelHub& h, float dt) {
    if (!h.play_animation_switch) return;
    h.time_animation += dt;
    if (!(h.time_animation >= 0.7f)) return;
    if (!ShowModelsOfKind(h)) return;  // an unknown kind leaves the switch running
    h.play_animation_switch = false;
    h.time_animation = 0;
    bool owned = h.LocallyOwned();
    // The button is hidden on any hub but shown only on a locally owned one.
    if (!CanSwitch(h))
        SetShown(h.btn_switch, false);
    else if (owned)
        SetShown(h.btn_switch, true);
    if (owned) SetShown(h.btn_ready, true);
}

void GeneratorCountdown(LevelHub& h, float dt) {
    if (!(h.ready_generate > 0 && !h.generate_complete)) return;
    h.gererate_time -= dt;
    SetLabelEnabled(h.generate_time_text, true);
    SetLabel(h.generate_time_text, CountdownText(h.gererate_time, h.ready_generate));
    // Running out is tested before completion, so a fourth generator restored too late in the same
    // frame does not count.
    if (h.gererate_time <= 0) {
        // A zero count also holds the countdown still until a generator is restored again.
        h.ready_generate = 0;
        h.gererate_time = 300;
        h.generate_sec = 59;
        h.generate_time_s = 300;
        SetLabelEnabled(h.generate_time_text, false);
        Scene& scene = h.gameObject().scene();
        for (std::string_view path : kGeneratorPaths) {
            GameObject* obj = scene.Find(path);
            generate* g = obj ? obj->GetComponent<generate>() : nullptr;
            if (!g) {
                kit::ReportMissing(TypeName<generate>());
                // One missing generator does not keep the others from being reset.
                continue;
            }
            g->complite = false;
            g->status = 0;
        }
    } else if (h.ready_generate == 4) {
        h.generate_complete = true;
        SetLabelEnabled(h.generate_time_text, false);
    }
}

void ShotLockout(LevelHub& h, float dt) {
    // An unknown kind has no lockout time, so its flag stays set.
    if (!h.play_animation || h.type_weapon < 0 || h.type_weapon > 3) return;
    h.time_animation += dt;
    float lockout = h.type_weapon <= 1   ? h.speed_fire_pistol
                    : h.type_weapon == 2 ? h.speed_fire_avtovat
                                         : h.speed_fire_shotgun;
    if (h.time_animation >= lockout) {
        h.play_animation = false;
        h.time_animation = 0;
    }
}

void ReloadLockout(LevelHub& h, float dt) {
    if (!h.play_animation_reload) return;
    h.time_animation += dt;
    if (h.time_animation >= 1.2f) {
        h.play_animation_reload = false;
        h.time_animation = 0;
        SetShown(h.btn_ready, true);
        SetShown(h.btn_F, true);
        SetShown(h.btn_R, true);
    }
}

void CameraGlide(LevelHub& h, float dt) {
    GameObject* camera = h.Player_Camera.get();
    GameObject* spot = (h.ready_ok ? h.Target : h.Target_back).get();
    if (!camera || !spot) {
        kit::ReportMissing("GameObject");
        return;
    }
    Vector3 from = camera->transform().position();
    // Each frame covers a share of the distance left, so the camera slows as it arrives: at 0.02 s
    // per frame the share is a tenth.
    camera->transform().SetPosition(Vector3::Lerp(from, spot->transform().position(), 5 * dt));
}

void LeftPistolShot(LevelHub& h, float dt) {
    if (!h.Fire_Pistol2) return;
    h.Fire_pistol2_t += dt;
    // The shot cannot go off up to 0.17 s and is certain above 0.22 s; between them each frame
    // draws again.
    if (!(h.Fire_pistol2_t > Engine::Current().random().Range(0.17f, 0.22f))) return;
    PlayOneShot(h.SoundEffects, h.Sounds, h.use_sound_fire);
    h.Fire_Pistol2 = false;
    h.Fire_pistol2_t = 0;
    if (Weapon* left = ComponentOf<Weapon>(h.weapon_berreta_2)) left->Fire(false);
    const GameObject* model = h.pistol.get();
    if (!model || model->name != "MP5K_R") PlayClip(h.berreta_top_2, "fire");
    // Written after Fire, so the counter shows the magazines as the shot left them.
    SetLabel(h.Ammo, PairAmmoText(ComponentOf<Weapon>(h.weapon_berreta),
                                  ComponentOf<Weapon>(h.weapon_berreta_2)));
}

// Regeneration comes before the monster's drain and both apply in one frame: below 100, a drain of
// 5 per second would cost a net 4.
void FrameSteps(LevelHub& h, const HubRules& rules) {
    float dt = Time::deltaTime();
    HealthAndHeartbeat(h, dt, rules);
    AttentionSequence(h, dt, rules);
    DialogLine(h, dt);
    SwitchCompletion(h, dt);
    if (h.start_game_now) h.time_game += dt;
    if (h.fire_now) h.FIRE();
    GeneratorCountdown(h, dt);
    ShotLockout(h, dt);
    ReloadLockout(h, dt);
    CameraGlide(h, dt);
    LeftPistolShot(h, dt);
}

void DeathBegins(LevelHub& h) {
    SetShown(h.Pulse, false);
    SetShown(h.Aim, false);
    SetShown(h.btn_ready, false);
    // CameraGlide now heads for Target_back.
    h.ready_ok = false;
    h.play_animation = true;
    PlayState(h.player, "DIE");
}

// Missing controllers are passed over silently here; DeathEndsControl reports them before it calls
// this.
void PlayerControlsStop(LevelHub& h) {
    GameObject* playerObj = h.player.get();
    MoveController* move = playerObj ? playerObj->GetComponent<MoveController>() : nullptr;
    ViewController* view = playerObj ? playerObj->GetComponent<ViewController>() : nullptr;
    if (move) move->active_walk = false;
    SetShown(h.btn_F, false);
    SetShown(h.btn_R, false);
    if (view) {
        view->reset_y();
        view->mouser_Y = false;
        view->ready_num = false;
        view->SetEnabled(false);
    }
    if (move) move->stop_run();
    // With the clock at 0 AttentionSequence stops at its guard, so it cannot reach its end and
    // hand the controls back to a downed player.
    h.timer_dysplay_monster01 = 0;
    SetShown(h.Dysplay_monster01, false);
}

void DeathEndsControl(LevelHub& h) {
    GameObject* playerObj = h.player.get();
    if (!playerObj || !playerObj->GetComponent<MoveController>())
        kit::ReportMissing(TypeName<MoveController>());
    if (!playerObj || !playerObj->GetComponent<ViewController>())
        kit::ReportMissing(TypeName<ViewController>());
    SetShown(h.btn_cal, false);  // nothing is left to fight free from or to break off
    SetShown(h.btn_D, true);
    SetShown(h.btnDie, true);
    PlayerControlsStop(h);
}

}  // namespace drav::hub
