#pragma once

#include "platform/audio/audio_clip.h"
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

/// The shared state of a running level on the object "UI": health, the weapon in hand and
/// its lockouts, the attention sequence, the generator countdown, the dialog player, the
/// level clock and the references to the HUD. Other components find it by the name "UI",
/// read and write these fields directly and call the operations below; the two hub
/// classes, UIControl (with online play) and UIControl_Online (without), derive from it.
class LevelHub : public Component {
  public:
    Ref<GameObject> LANG;         ///< "Language", found at creation: the text table.
    Ref<GameObject> SettingGame;  ///< "Settings", found at creation: the level settings.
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

    ~LevelHub() override;

    /// The ready button: raises or lowers the weapon.
    virtual void READY() = 0;
    /// The fire button's tap, and every frame while it is held: one shot when the weapon
    /// is raised and no lockout runs; an empty magazine asks for a reload instead.
    virtual void FIRE() = 0;
    /// The fire button goes down: the hub tries a shot every frame.
    virtual void fire_nows() = 0;
    /// The fire button comes up.
    virtual void fire_stop() = 0;
    /// The reload button: refills the magazine from the reserve while the weapon is
    /// raised (a pair pools and splits its reserve first), with a 1.2 s lockout.
    virtual void RELOAD() = 0;
    /// The sprint button; refused while the weapon is raised.
    virtual void RUN() = 0;
    /// The switch button: goes to the next owned kind; the models change after 0.7 s.
    virtual void switchweapon() = 0;
    /// The idle pose of the kind in hand, when the opening camera shot ends.
    virtual void Start_now_anim() = 0;

    /// The take button, and the pickups and generators in reach: performs the pending
    /// interaction in `take_now` (ammunition, a repair's start or end, a squad mate's
    /// revival, coins) and clears it.
    virtual void take() = 0;
    /// A monster grabs the player: the attention sequence starts and the controls freeze.
    virtual void Attention() = 0;
    /// Fights back while held: the golden pistol comes out and the sequence runs to its end.
    virtual void Cancel_monster() = 0;
    /// Gives the player the controls back after a held moment or a finished repair.
    virtual void Cancel() = 0;
    /// One pain cry, picked at random.
    virtual void PainSound() = 0;
    /// The squad command button: the squad follows the player or holds its position.
    virtual void AIComand() = 0;
    /// The radar button: radar, squad heartbeats or nothing, in turn.
    virtual void switchRadar() = 0;
    /// The pause button: the pause panel comes and the game clock stops.
    virtual void PauseGame() = 0;
    /// The pause panel's continue button: the panel goes and the clock runs again.
    virtual void ContinueGame() = 0;
    /// Back to the start-up scene; the time scale is left as it is.
    virtual void ReGame() = 0;
    /// Back to the start-up scene with the clock running.
    virtual void ReloadGame() = 0;

    /// Ownership test: true where this peer drives the hub (always in single-player play).
    virtual bool LocallyOwned() const = 0;
    /// The player death sequence: the end of the player's control (online, the owner's
    /// copy tells every peer instead).
    virtual void PlayerDeath() = 0;
    /// The single-player steps of the death sequence whatever the hub's kind: drowning
    /// ends the local player's control this way.
    virtual void LocalPlayerDeath() = 0;
    /// A monster's blow flashes the pain overlay ("Pain_Now"); a hub without one shows
    /// nothing.
    virtual void FlashPain() = 0;

    /// The pickup that wrote its name into `Ammo_name` hands itself over with it, so that
    /// the take action removes it without searching the scene by that name.
    void HandOverPickup(GameObject& pickup) { offeredPickup_ = pickup; }
    const Ref<GameObject>& offeredPickup() const { return offeredPickup_; }

  private:
    Ref<GameObject> offeredPickup_;
};

}  // namespace drav
