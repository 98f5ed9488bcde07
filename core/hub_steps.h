#pragma once

// The per-frame steps and the death steps that the two hub classes, UIControl and
// UIControl_Online, share. Each step reads and writes the hub's own fields; the two
// classes differ in a few rules only (HubRules), so the steps are templates over the
// hub type rather than two copies.

#include "combat/weapon.h"
#include "i18n/language.h"
#include "missions/generate.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/math/mathf.h"
#include "platform/math/random_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"
#include "player/move_controller.h"
#include "player/view_controller.h"

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace drav::hub {

/// Where the two hub classes differ in their shared steps.
struct HubRules {
    bool heartbeatNeedsVisiblePulse;  ///< The heartbeat plays only while `Pulse` is shown.
    float attentionDrainPerSecond;    ///< Health lost per second while a monster holds the player.
};

/// The component C on the object, or null; a missing object or component logs once.
template <class C>
C* ComponentOn(const Ref<GameObject>& obj) {
    GameObject* o = obj.get();
    C* c = o ? o->GetComponent<C>() : nullptr;
    if (!c) ReportNullRef(typeid(C).name());
    return c;
}

/// Shows or hides an object the scene must supply; a missing one logs once.
void SetShown(const Ref<GameObject>& obj, bool on);
/// Shows or hides a weapon model; a model the loadout did not set is skipped.
void SetModelShown(const Ref<GameObject>& model, bool on);
/// Plays a named state on the object's animation player.
void PlayState(const Ref<GameObject>& obj, std::string_view state);
/// Plays a named clip on the object's clip player.
void PlayClip(const Ref<GameObject>& obj, std::string_view clip);
/// Plays entry `index` of `clips` once on `source`, overlapping what already sounds.
void PlaySound(const Ref<AudioSource>& source, const std::vector<AudioClipPtr>& clips, int index);
/// Writes a label; a missing label logs once.
void SetLabel(const Ref<Text>& label, std::string text);
/// Switches a label's drawing on or off.
void SetLabelEnabled(const Ref<Text>& label, bool on);
/// Entry `index` of the text table on the object, or "" when it has none.
std::string TableEntry(const Ref<GameObject>& languageObject, int index);

/// The countdown line: "0" + minutes + ":" (or ":0" for seconds 0..9) + seconds +
/// " | " + restored + " / 4"; seconds are the remainder rounded halves to even, so
/// 299.5 s reads "04:60".
std::string CountdownText(float secondsLeft, int restored);
/// "magazine / reserve" of the two pistols of a pair.
std::string PairAmmoText(const Weapon* right, const Weapon* left);

/// The scene objects of the four generators, in order.
inline constexpr std::string_view kGeneratorPaths[] = {
    "gerador2/Generate_1/01", "gerador2/Generate_2/02", "gerador2/Generate_3/03",
    "gerador2/Generate_4/04"};

/// Regeneration and heartbeat: only while 0 < heath < 100.
template <class Hub>
void HealthAndHeartbeat(Hub& h, float dt, const HubRules& rules) {
    if (!(h.heath > 0 && h.heath < 100)) return;
    h.heath += dt;  // no clamp: it may end a fraction above 100
    GameObject* pulse = h.Pulse.get();
    if (rules.heartbeatNeedsVisiblePulse && !(pulse && pulse->activeSelf())) return;
    // At exactly 80 or 30 nothing is requested.
    if (h.heath > 80)
        PlayState(h.Pulse, "pulse");
    else if (h.heath > 30 && h.heath < 80)
        PlayState(h.Pulse, "Pulse_Attention");
    else if (h.heath > 0 && h.heath < 30)
        PlayState(h.Pulse, "Pulse_Danger");
}

/// One pain cry, picked at random among the three.
template <class Hub>
void PainCry(Hub& h) {
    PlaySound(h.SoundEffects, h.SoundsPain, Engine::Current().random().Range(0, 3));
}

/// The attention sequence's clock: held (1 to 2.1, looping with pain cries), fighting
/// back (3: "Attention_Fire", 3.5: golden pistol shown, 4.2: the shot), ended (from 5).
template <class Hub>
void AttentionSequence(Hub& h, float dt, const HubRules& rules) {
    if (!(h.timer_dysplay_monster01 >= 1)) return;
    h.timer_dysplay_monster01 += dt;
    h.heath -= rules.attentionDrainPerSecond * dt;
    if (h.heath <= 0) h.PlayerDeath();

    float& t = h.timer_dysplay_monster01;
    if (t >= 1 && t < 1.1f) {
        t = 1.2f;
        PainCry(h);
    } else if (t >= 2 && t < 2.1f) {
        t = 2.2f;
        PainCry(h);
        t = 1;
    } else {
        if (t >= 3 && t < 3.5f) PlayState(h.player, "Attention_Fire");
        if (t >= 3.5f && t < 4) SetShown(h.Gold_pistol, true);
        if (t >= 4.2f && t < 4.3f) {
            t = 4.7f;
            PlaySound(h.SoundEffects, h.Sounds, 1);
            if (Weapon* gold = ComponentOn<Weapon>(h.Gold_pistol)) gold->Fire(false);
            GameObject* shown = h.Dysplay_monster01.get();
            Transform* body = shown ? shown->transform().Find("monster_v3") : nullptr;
            if (AnimationPlayer* anim =
                    body ? body->gameObject().GetComponent<AnimationPlayer>() : nullptr)
                anim->Play("N_DIE");
            else
                ReportNullRef("AnimationPlayer");
        }
        if (t >= 5 && t <= 5.5f) {
            t = 0;
            SetShown(h.Dysplay_monster01, false);
            h.Cancel();
            SetShown(h.weapon_berreta, true);
            SetShown(h.Gold_pistol, false);
        }
    }
}

/// The dialog player: line `text_n` is shown for a little over 5 s, then the next,
/// until `text_end` has had its turn.
template <class Hub>
void DialogLine(Hub& h, float dt) {
    if (!h.dialog) return;
    if (Text* label = ComponentOn<Text>(h.Dialog_text)) label->text = TableEntry(h.LANG, h.text_n);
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

/// Shows the models of `type_weapon`, hides the others and sets the weapon in hand.
/// False for a kind outside 0 to 3, which changes nothing.
template <class Hub>
bool ShowModelsOfKind(Hub& h) {
    bool pistol = false, pistol2 = false, avtomat = false, shotgun = false;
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
    SetModelShown(h.pistol, pistol);
    SetModelShown(h.pistol_2, pistol2);
    SetModelShown(h.avtomat, avtomat);
    SetModelShown(h.shotgun, shotgun);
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

/// Fewer than two of pistol, automatic and shotgun owned: nothing to switch to. Paired
/// pistols are not counted.
template <class Hub>
bool CanSwitch(const Hub& h) {
    return int{h.Pistol} + int{h.Avtomat} + int{h.Shotgun} >= 2;
}

/// The end of a weapon switch, 0.7 s after it began.
template <class Hub>
void SwitchCompletion(Hub& h, float dt) {
    if (!h.play_animation_switch) return;
    h.time_animation += dt;
    if (!(h.time_animation >= 0.7f)) return;
    if (!ShowModelsOfKind(h)) return;  // an unknown kind leaves the switch running
    h.play_animation_switch = false;
    h.time_animation = 0;
    bool owned = h.LocallyOwned();
    if (!CanSwitch(h))
        SetShown(h.btn_switch, false);
    else if (owned)
        SetShown(h.btn_switch, true);
    if (owned) SetShown(h.btn_ready, true);
}

/// The 300 s countdown that runs from the first restored generator until all four are
/// restored; when it runs out, the count, the clock and all four generators start over.
template <class Hub>
void GeneratorCountdown(Hub& h, float dt) {
    if (!(h.ready_generate > 0 && !h.generate_complete)) return;
    h.gererate_time -= dt;
    SetLabelEnabled(h.generate_time_text, true);
    SetLabel(h.generate_time_text, CountdownText(h.gererate_time, h.ready_generate));
    if (h.gererate_time <= 0) {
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
                ReportNullRef("generate");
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

/// The shot lockout of the kind in hand.
template <class Hub>
void ShotLockout(Hub& h, float dt) {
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

/// The reload lockout: 1.2 s, then fire, reload and ready come back.
template <class Hub>
void ReloadLockout(Hub& h, float dt) {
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

/// The first-person camera glides toward its raised or lowered spot.
template <class Hub>
void CameraGlide(Hub& h, float dt) {
    GameObject* camera = h.Player_Camera.get();
    GameObject* spot = (h.ready_ok ? h.Target : h.Target_back).get();
    if (!camera || !spot) {
        ReportNullRef("GameObject");
        return;
    }
    Vector3 from = camera->transform().position();
    camera->transform().SetPosition(Vector3::Lerp(from, spot->transform().position(), 5 * dt));
}

/// The left-hand pistol fires a moment after the right one: each frame the pending shot
/// goes off once its timer exceeds a fresh random delay in [0.17, 0.22].
template <class Hub>
void LeftPistolShot(Hub& h, float dt) {
    if (!h.Fire_Pistol2) return;
    h.Fire_pistol2_t += dt;
    if (!(h.Fire_pistol2_t > Engine::Current().random().Range(0.17f, 0.22f))) return;
    PlaySound(h.SoundEffects, h.Sounds, h.use_sound_fire);
    h.Fire_Pistol2 = false;
    h.Fire_pistol2_t = 0;
    if (Weapon* left = ComponentOn<Weapon>(h.weapon_berreta_2)) left->Fire(false);
    const GameObject* model = h.pistol.get();
    if (!model || model->name != "MP5K_R") PlayClip(h.berreta_top_2, "fire");
    SetLabel(h.Ammo, PairAmmoText(ComponentOn<Weapon>(h.weapon_berreta),
                                  ComponentOn<Weapon>(h.weapon_berreta_2)));
}

/// Steps 2 to 12 of the per-frame step, in order, each on the values the one before
/// left. The auto-aim rays (step 1) belong to UIControl alone.
template <class Hub>
void FrameSteps(Hub& h, const HubRules& rules) {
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

/// First step of the death sequence: heartbeat, crosshair and ready button gone, the
/// weapon lowered and locked, "DIE" on the player.
template <class Hub>
void DeathBegins(Hub& h) {
    SetShown(h.Pulse, false);
    SetShown(h.Aim, false);
    SetShown(h.btn_ready, false);
    h.ready_ok = false;
    h.play_animation = true;
    PlayState(h.player, "DIE");
}

/// The single-player end of the death sequence: movement and look stop, the view is
/// levelled, the death panel shows and the attention sequence is over.
template <class Hub>
void DeathEndsControl(Hub& h) {
    GameObject* playerObj = h.player.get();
    MoveController* move = playerObj ? playerObj->GetComponent<MoveController>() : nullptr;
    ViewController* view = playerObj ? playerObj->GetComponent<ViewController>() : nullptr;
    if (!move) ReportNullRef("MoveController");
    if (!view) ReportNullRef("ViewController");
    if (move) move->active_walk = false;
    SetShown(h.btn_F, false);
    SetShown(h.btn_R, false);
    SetShown(h.btn_D, true);
    SetShown(h.btnDie, true);
    if (view) {
        view->reset_y();
        view->mouser_Y = false;
        view->ready_num = false;
        view->SetEnabled(false);
    }
    if (move) move->stop_run();
    h.timer_dysplay_monster01 = 0;
    SetShown(h.Dysplay_monster01, false);
}

}  // namespace drav::hub
