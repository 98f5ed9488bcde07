#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/math/vector3.h"
#include "platform/net/net_view.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template_library.h"
#include "platform/ui/ui_types.h"

#include <string>
#include <vector>

namespace drav {

class AudioSource;
class Text;

/// The level hub on the object "UI": the shared state of a running level (health, the
/// weapon in hand and its lockouts, auto-aim, the attention sequence, the generator
/// countdown, the dialog player, the level clock) and the references to the HUD. Other
/// components find it by the name "UI" and read and write these fields directly.
class UIControl : public Component, public StreamedState {
  public:
    Ref<GameObject> LANG;         ///< "Language", found at creation: the text table.
    Ref<GameObject> SettingGame;  ///< "Settings", found at creation: the level settings.
    bool online = false;          ///< True in the online scene.
    Ref<NetView> netView;         ///< The hub's networked object; answers the ownership test.
    int show = 0;                 ///< Not used.
    int take_now = 0;  ///< Pending interaction code: 1 ammo, 2..9 repairs, 97..99 mates, 100 coins.
    int ready_generate = 0;       ///< Generators restored during the running countdown, 0..4.
    Ref<GameObject> player;       ///< The player: animation player, MoveController, ViewController.
    Ref<GameObject> btn_ready;    ///< Raise/lower the weapon.
    Ref<GameObject> btn_F;        ///< Fire button.
    Ref<GameObject> btn_R;        ///< Reload button.
    Ref<GameObject> btn_D;        ///< Shown when the player dies.
    Ref<GameObject> btn_cal;      ///< Cancel button (repair, attention sequence).
    Ref<GameObject> btnDie;       ///< Death panel.
    Ref<GameObject> btn_take;     ///< Take (interact) button.
    Ref<GameObject> camera_p;     ///< Follow camera (PlayerCameraController), on while lowered.
    Ref<GameObject> camera_p2;    ///< Not used.
    Ref<GameObject> G_Player;     ///< Not used.
    Ref<GameObject> berreta_top;  ///< Slide of the right-hand pistol: "fire", "reload", "NoAmmo".
    Ref<GameObject> berreta_top_2;   ///< Slide of the left-hand pistol of a pair.
    Ref<GameObject> weapon_berreta;  ///< The weapon in hand (carries Weapon); right hand of a pair.
    Ref<GameObject> weapon_berreta_2;  ///< The left-hand pistol of a pair (carries Weapon).
    Ref<GameObject> Aim;               ///< Crosshair, shown while raised.
    Ref<GameObject> Pulse;             ///< Heartbeat: "pulse", "Pulse_Attention", "Pulse_Danger".
    Ref<GameObject> btn_switch;        ///< Switch-weapon button.
    Ref<GameObject> track;             ///< Not used.
    std::string Ammo_name;          ///< Name of the pickup or generator the take action works on.
    Ref<GameObject> Player_Camera;  ///< First-person camera gliding to Target / Target_back.
    Ref<GameObject> Target;         ///< Camera spot while raised.
    Ref<GameObject> Target_back;    ///< Camera spot while lowered.
    Ref<GameObject> player_t;       ///< Not used.
    Ref<GameObject> player_b;       ///< Not used.
    Ref<GameObject> pointer;        ///< Not used.
    Ref<GameObject> moveJoystick;   ///< Not used.
    Ref<GameObject> viewJoystick;   ///< Not used.
    Ref<Text> Ammo;                 ///< Ammunition counter "magazine / reserve".
    Ref<Text> G_text;               ///< Generator repair line.
    Ref<Text> generate_time_text;   ///< Generator countdown line.
    Ref<Text> text_mission;         ///< Mission line.
    Ref<GameObject> MoveJoy;        ///< Not used.
    int type_weapon = 0;            ///< Kind in hand: 0 pistol, 1 pair, 2 automatic, 3 shotgun.
    float speed_fire = 1;           ///< Shot interval of the kind in hand (not read by the hub).
    float speed_fire_pistol = 1;    ///< Shot lockout of kinds 0 and 1, seconds.
    float speed_fire_avtovat = 1;   ///< Shot lockout of kind 2.
    float speed_fire_shotgun = 1;   ///< Shot lockout of kind 3.
    int use_sound_fire = 1;         ///< Index in Sounds of the shot sound in hand.
    int sound_pistol = 1;           ///< Shot sound of kinds 0 and 1.
    int sound_avtomat = 3;          ///< Shot sound of kind 2.
    int sound_shotgun = 0;          ///< Shot sound of kind 3.
    std::vector<AudioClipPtr>
        Sounds;                     ///< 0 raise, 1 gold shot, 2 reload, 6 switch, 13 coins, shots.
    Ref<AudioSource> SoundEffects;  ///< Plays every hub sound once, overlapping.
    std::vector<AudioClipPtr> SoundsPain;  ///< Three pain cries.
    Ref<AudioSource> SoundSourcePain;      ///< Not used.
    bool ready_ok = false;                 ///< The weapon is raised.
    bool play_animation = false;           ///< Shot lockout: no shot may start.
    bool play_animation_reload = false;    ///< Reload lockout (1.2 s).
    bool generate_complete = false;        ///< All four generators restored within the countdown.
    bool start_game_now = false;           ///< The level clock runs.
    bool play_animation_switch = false;    ///< A weapon switch is running (0.7 s).
    float time_animation = 0;              ///< Timer shared by the three lockouts.
    float time_wake_up = 0;                ///< Not used.
    float heath = 100;                     ///< Player health, 100 full.
    float gererate_time = 300;             ///< Generator countdown: seconds left.
    float generate_sec = 59;               ///< Seconds within the countdown's minute; reset only.
    int generate_time_s = 300;             ///< The countdown's reset value; written, not read.
    float time_game = 0;                   ///< Seconds of play since the level clock started.
    float level_now = 0;                   ///< Difficulty 0, 1 or 2.
    int CountKill = 0;                     ///< Kill count shown at the level end.
    int CountMonsters = 0;                 ///< Not used.
    int CountMonsters_2 = 0;               ///< Not used.
    bool fire_now = false;               ///< The fire button is held: a shot is tried every frame.
    bool wake_up = false;                ///< Not used.
    Ref<GameObject> _content;            ///< Parent of the plus-number pop-ups.
    std::vector<TemplateRef> Templates;  ///< Pop-ups: 0 ammunition, 1 coins (child text "Text").
    Ref<GameObject> D_J;                 ///< Not used.
    Ref<GameObject> D_M;                 ///< Not used.
    Ref<GameObject> D_D;                 ///< Not used.
    Ref<GameObject> J_pulse;             ///< Chris's heartbeat.
    Ref<GameObject> M_pulse;             ///< Fred's heartbeat.
    Ref<GameObject> D_pulse;             ///< Sam's heartbeat.
    bool Comand = false;                 ///< Squad command toggle.
    Sprite AI_01;                        ///< Squad command button's picture while following.
    Sprite AI_02;                        ///< Its picture while the squad holds position.
    Ref<GameObject> Button_AIComand;     ///< Squad command button.
    Ref<GameObject> pistol;              ///< Hands with the (right-hand) pistol.
    Ref<GameObject> avtomat;             ///< Hands with the automatic.
    Ref<GameObject> shotgun;             ///< Hands with the shotgun.
    Ref<GameObject> pistol_2;            ///< Left hand with the second pistol.
    bool Pistol = false;                 ///< Owns a pistol.
    bool Pistol_Two = false;             ///< Owns paired pistols.
    bool Avtomat = false;                ///< Owns an automatic.
    bool Shotgun = false;                ///< Owns a shotgun.
    bool Fire_Pistol2 = false;           ///< The left-hand pistol's delayed shot is pending.
    float Fire_pistol2_t = 0;            ///< Its timer.
    Ref<GameObject> Fred;                ///< Squad mate.
    Ref<GameObject> Sam;                 ///< Squad mate.
    Ref<GameObject> Chris;               ///< Squad mate.
    float timer_dialog = 0;              ///< How long the current dialog line has been shown.
    bool dialog = false;                 ///< A dialog run is playing (set with text_n, text_end).
    int text_n = 0;                      ///< Text-table index of the line shown now.
    int text_end = 0;                    ///< Text-table index of the run's last line.
    Ref<GameObject> Dialog_window;       ///< Dialog panel.
    Ref<GameObject> Dialog_text;         ///< Dialog text label.
    Ref<GameObject> Dysplay_monster01;   ///< The monster holding the player ("monster_v3" child).
    float timer_dysplay_monster01 = 0;   ///< Clock of the attention sequence; 0 none.
    Ref<GameObject> Gold_pistol;         ///< Golden pistol of the escape (carries Weapon).
    Ref<GameObject> radar;               ///< Radar panel.
    Ref<GameObject> pulse_chris;         ///< Squad heartbeat shown while switchR is 1.
    Ref<GameObject> pulse_fred;          ///< Squad heartbeat shown while switchR is 1.
    Ref<GameObject> pulse_sam;           ///< Squad heartbeat shown while switchR is 1.
    int switchR = 0;                     ///< Radar mode: 0 radar, 1 squad heartbeats, 2 nothing.
    Ref<GameObject> Pause;               ///< Pause panel.
    Ref<GameObject> DeadPause;           ///< Downed panel of online play (PauseDead).
    Ref<GameObject> Pain;                ///< Pain overlay ("Pain_Now").
    Ref<GameObject> see_target;          ///< Origin of auto-aim ray 1.
    Ref<GameObject> see_target2;         ///< Origin of ray 2.
    Ref<GameObject> see_target3;         ///< Origin of ray 3.
    Ref<GameObject> see_target4;         ///< Origin of ray 4.
    Ref<GameObject> see_target5;         ///< Origin of ray 5.
    RaycastHit hit;                      ///< Last hit of ray 1.
    RaycastHit hit2;                     ///< Last hit of ray 2.
    RaycastHit hit3;                     ///< Last hit of ray 3.
    RaycastHit hit4;                     ///< Last hit of ray 4.
    RaycastHit hit5;                     ///< Last hit of ray 5.
    std::vector<Vector3> tester;         ///< Five ray directions, item N-1 local to origin N.
    bool see = false;                    ///< Ray 1 holds a monster.
    bool see2 = false;                   ///< Ray 2 holds a monster.
    bool see3 = false;                   ///< Ray 3 holds a monster.
    bool see4 = false;                   ///< Ray 4 holds a monster.
    bool see5 = false;                   ///< Ray 5 holds a monster.
    Ref<GameObject> Monster_selected;    ///< The monster the auto-aim holds; null when none.
    Ref<GameObject> Btn_continue;        ///< Continue button of the pause panel.
    Ref<GameObject> text_pause;          ///< Pause panel text.
    Ref<GameObject> Btn_Pause;           ///< Pause button.
    float AutoTargets = 0;               ///< Hold time left of ray 1.
    float AutoTargets2 = 0;              ///< Hold time left of ray 2.
    float AutoTargets3 = 0;              ///< Hold time left of ray 3.
    float AutoTargets4 = 0;              ///< Hold time left of ray 4.
    float AutoTargets5 = 0;              ///< Hold time left of ray 5.
    std::string NamePause;               ///< Player whose owner paused the online game.

    /// The ready button: raises the weapon, turning the view to a monster the auto-aim
    /// holds, or lowers it (which starts the shot lockout).
    void READY();
    /// The fire button's tap, and every frame while it is held: one shot when the weapon
    /// is raised and no lockout runs; an empty magazine asks for a reload instead.
    void FIRE();
    /// The fire button goes down: the hub tries a shot every frame.
    void fire_nows();
    /// The fire button comes up.
    void fire_stop();
    /// The reload button: refills the magazine from the reserve while the weapon is
    /// raised (a pair pools and splits its reserve first), with a 1.2 s lockout.
    void RELOAD();
    /// The sprint button; refused while the weapon is raised.
    void RUN();
    /// The switch button: goes to the next owned kind; the models change after 0.7 s.
    void switchweapon();
    /// The idle pose of the kind in hand, when the opening camera shot ends.
    void Start_now_anim();

    /// The take button, and the pickups and generators in reach: performs the pending
    /// interaction in `take_now` (ammunition, a repair's start or end, a squad mate's
    /// revival, coins) and clears it.
    void take();
    /// Grants a coin box with the coin roll `coins`; `unused` is not read.
    void takeCoins(int unused, int coins);
    /// A monster grabs the player: the attention sequence starts and the controls freeze.
    void Attention();
    /// Fights back while held: the golden pistol comes out and the sequence runs to its end.
    void Cancel_monster();
    /// Gives the player the controls back after a held moment or a finished repair.
    void Cancel();
    /// One pain cry, picked at random.
    void PainSound();
    /// The squad command button: the squad follows the player or holds its position.
    void AIComand();
    /// The radar button: radar, squad heartbeats or nothing, in turn.
    void switchRadar();
    /// The pause button: the pause panel comes and the game clock stops.
    void PauseGame();
    /// The pause panel's continue button: the panel goes and the clock runs again.
    void ContinueGame();
    /// Back to the start-up scene; the time scale is left as it is.
    void ReGame();
    /// Back to the start-up scene with the clock running.
    void ReloadGame();

    /// Creation step: finds "Language" and "Settings".
    void Awake() override;
    /// Per-frame step: auto-aim, health, attention, dialog, switch, clock, fire,
    /// countdown, lockouts, camera glide, the left-hand pistol's delayed shot.
    void Update() override;

    // ---- online play: receivers of the remote calls, run on every peer's copy of the
    // sending player's hub (the sender's own copy at once, inside the send) ----
    /// The shot of kind `type_weapon`: its state, the slide's clip and the weapon's ray.
    void FIRE_Online(int type_weapon);
    /// The raise (`ready` not 0) or lower state of kind `type_weapon`.
    void READY_online(int type_weapon, int ready);
    /// The reload state and slide clips of kind `type_weapon`.
    void RELOAD_Online(int type_weapon);
    /// The sprint, on the owning peer only.
    void RUN_Online(int type_weapon);
    /// The switch from kind `type_weapon_2`; the new models show at once.
    void switchweapon_online(int type_weapon_2);
    /// The ammunition box for the roll `random_ammo_type` (a roll outside 1..100 or for a
    /// kind not owned is rolled again).
    void takeOnline(int random_ammo_type);
    /// A monster grabs this player: the attention sequence on this copy.
    void Attection_online();
    /// This player fights back while held.
    void Cancel_monster_online();
    /// This player went down: movement and look stop and the downed panel shows.
    void DeadHands();
    /// Pauses every hub of this peer, naming the player who paused.
    void PauseGameOnline(std::string NamePause_ok);
    /// Continues every hub of this peer.
    void ContinueGameOnline();
    /// The pause of this hub: its panel, the continue button for the pausing player only.
    void PauseGameOnline2();
    /// The continue of this hub.
    void ContinueGameOnline2();
    /// The stream: `online`.
    void SerializeState(net::StateStream& stream) override;

    /// Ownership test: single-player always; online, the local peer owns netView.
    bool LocallyOwned() const;
    /// The player death sequence: ends the player's control (online: "DeadHands" to all).
    void PlayerDeath();

  private:
    /// Step 1 of the per-frame step: the five rays and the monster they select.
    void AutoAim();
    /// Sends a remote call of this hub to every peer; false without a networked object.
    template <class... A>
    bool Send(const std::string& method, const A&... args);
    /// The name of this hub's player object.
    std::string PlayerName() const;
    bool deadSent_ = false;  // this downing's "DeadHands" went out
};

}  // namespace drav
