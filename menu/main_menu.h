#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

#include <vector>

namespace drav {

class Camera;
class Slider;
class Text;
class UIControl;
struct ShopWeaponEntry;

/// The controller of the menu panels of the menu-and-level scene: it applies and stores
/// the settings (graphics quality, render distance, look speed, music, snow, language),
/// leads from the title page through the difficulty choice to the weapon shop and the
/// start of play, and opens the online lobby. Its handlers are bound to the menu's
/// buttons, toggles and sliders; a missing panel, camera or child leaves that feature inert.
class MainMenu : public Component {
  public:
    Ref<GameObject> Btn_Mylty;        ///< The online lobby panel (carries the lobby).
    Ref<GameObject> UIControl;        ///< The level hub's object "UI".
    Ref<GameObject> MainCamera;       ///< Not used.
    Ref<GameObject> Holicopter;       ///< Not used.
    Ref<GameObject> MaMenu;           ///< Menu root panel, hidden while settings or lobby are open.
    Ref<GameObject> SettingsMenu;     ///< The settings page.
    Ref<GameObject> Low;              ///< Low quality button (with an Image).
    Ref<GameObject> Normal;           ///< Normal quality button (with an Image).
    Ref<GameObject> Hard;             ///< High quality button (with an Image).
    Ref<GameObject> select_levels;    ///< The difficulty page.
    Ref<GameObject> enemy_monster;    ///< Not used.
    Ref<GameObject> enemy_monster_2;  ///< Not used.
    Ref<GameObject> Sun_01;           ///< Lighting of difficulties 0 and 1, shown by them.
    Ref<GameObject> Sun_02;           ///< Second lighting set-up, hidden by difficulties 0 and 1.
    Ref<GameObject> skip;             ///< Not used.
    Ref<GameObject> Computer_Laptop;  ///< Not used.
    Ref<GameObject> UICONTROL;        ///< Not used.
    Ref<GameObject> btn_start_now;    ///< Start button of the weapon page.
    Ref<GameObject> btn_switch;       ///< Not used.
    std::vector<Ref<GameObject>> T_R;   ///< Slides of the single pistols 0 to 3.
    std::vector<Ref<GameObject>> T_R2;  ///< Right-hand slides of the pairs 4 to 7.
    std::vector<Ref<GameObject>> T_L;   ///< Left-hand slides of the pairs 4 to 7.
    Ref<GameObject> m4a1;               ///< Not used.
    Ref<GameObject> p90;                ///< Not used.
    Ref<GameObject> acwr;               ///< Not used.
    Ref<Slider> SP;                     ///< Look-speed slider.
    Ref<Slider> RD;                     ///< Render-distance slider.
    Color newColor;                     ///< Colour of the highlighted graphics button.
    Color oldColor;                     ///< Colour of the other graphics buttons.
    Ref<Camera> camera_menu;            ///< The menu camera; takes the render distance.
    Ref<Camera> camera_player;          ///< The player's camera; takes the render distance.
    Ref<Camera> final_camera;           ///< The end-screen camera; takes the render distance.
    Ref<Text> insta;                    ///< Like counter of the web service, shown as answered.
    Color select_weapon;                ///< Colour of the selected shop card.
    Color def_sel_weapon;               ///< Colour of the other shop cards.
    Ref<GameObject> N_MainCamera;       ///< Not used.
    Ref<GameObject> top_vertolet;       ///< Not used.
    Ref<GameObject> Menu_1;             ///< Animated frame part (animation player).
    Ref<GameObject> Menu_2;             ///< Animated frame part (animation player).
    Ref<GameObject> Menu_3;             ///< Animated frame part (animation player).
    bool start_game = false;            ///< The start-of-play sequence runs.
    bool touch_play = false;            ///< The title-to-menu transition runs.
    float timer_game = 0;               ///< Seconds counted by whichever sequence runs.
    Ref<GameObject> Player;             ///< The player; its child "SoundForest" plays the music.
    Ref<GameObject> MaimMenuCamera;     ///< The menu camera's object, removed when play starts.
    Ref<GameObject> bot_mike;           ///< Not used.
    Ref<GameObject> bot_doni;           ///< Not used.
    Ref<GameObject> bot_john;           ///< Not used.
    Ref<GameObject> enemy_creat;        ///< Not used.
    Ref<GameObject> Camera_2;           ///< Shown when play starts.
    Ref<GameObject> car1;               ///< Shown when play starts.
    Ref<GameObject> car2;               ///< Shown when play starts.
    Ref<GameObject> Snow;               ///< The snow effect.
    Ref<GameObject> SettingsGame;       ///< The object "Settings" with the level settings.
    Ref<GameObject> Player_skin;        ///< The shop character (animation player).
    Ref<GameObject> BG;                 ///< Menu background (clip player).
    Ref<GameObject> MainMenu01;         ///< The main page.
    Ref<GameObject> coin;               ///< Coin icon of the weapon page.
    Ref<GameObject> coin2;              ///< Coin icon of the weapon page.
    Ref<GameObject> coint_text;         ///< Coin balance label (Text).
    Ref<GameObject> icon_pistol;        ///< Tab of the pistol list.
    Ref<GameObject> icon_avto;          ///< Tab of the automatic list.
    Ref<GameObject> icon_shot;          ///< Tab of the shotgun list.
    Ref<GameObject> btn_back;           ///< Back button of the weapon page.
    Ref<GameObject> btn_snow;           ///< Snow toggle of the settings page (Toggle).
    Ref<GameObject> btn_newgame;        ///< "New game" button of the main page.
    Ref<GameObject> ListPistols;        ///< The pistol list.
    Ref<GameObject> ListAvtomats;       ///< The automatic list.
    Ref<GameObject> ListShotguns;       ///< The shotgun list.
    Ref<GameObject> monster_main_menu;  ///< Title-page scenery monster, removed at the transition.
    Ref<GameObject> BackgroundSound;    ///< Menu music (audio player), faded when play starts.
    Ref<GameObject> AIP;                ///< The squad's formation anchor.
    Ref<GameObject> Player_pos;         ///< The player's placement.
    Ref<GameObject> Chris;              ///< Squad mate's placement.
    Ref<GameObject> Fred;               ///< Squad mate's placement.
    Ref<GameObject> Sam;                ///< Squad mate's placement.
    Ref<GameObject> AIPR;               ///< The anchor's partner's placement.
    std::vector<Ref<GameObject>> Weapons;         ///< Shop models by slot (22).
    std::vector<Ref<GameObject>> Player_Weapons;  ///< In-hand models by slot (22).
    Ref<GameObject> btn_start_now_online;         ///< Start button of an online weapon choice.
    bool online = false;                          ///< The weapon choice is for an online game.

    /// Menu start, once every object of the scene is awake: avatar, "New game" button,
    /// coin label, snow, normalised keys, shop pose, progress, sliders, cameras, quality.
    void Start() override;
    /// The two timed sequences: the title transition and the start of play.
    void Update() override;

    /// The title page's button: starts the title-to-menu transition.
    void Start_play();
    /// The options button: shows the settings page.
    void Settings();
    /// Back buttons: returns to the main page from the settings or weapon page.
    void BackMenu();
    /// The exit button: asks the application to quit.
    void QuitGame();
    /// The quality buttons: 1 low (level 2), 2 normal (3), 3 high (5); others do nothing.
    void SelectGraphic(int gr);
    /// The look-speed slider: stores "Speed_Views".
    void SpeedViews(float NeedSpeed);
    /// The render-distance slider: stores "Renderdistance" and sets the three far clips.
    void Renderdistance(float NeedDistance);
    /// The music toggle: switches the "SoundForest" audio player on or off.
    void BackgroundMusic();
    /// The snow toggle: flips "ShowSnow" and the snow effect.
    void ShowSnow();
    /// The language buttons 0..4: stores "Lang" and reloads the start-up scene.
    void Language(int lang);
    /// The play button: continues a saved game or opens the difficulty page.
    void PlayGame();
    /// "New game": opens the difficulty page and forgets the checkpoint.
    void PlayGameNew();
    /// The difficulty buttons 0..2: applies the difficulty and opens the weapon page.
    void SelectLevel(int level);
    /// The weapon page's start button: starts play.
    void Start_now();
    /// The multiplayer button: opens the online lobby.
    void Multiplayers();
    /// The lobby's back button: closes the online lobby.
    void MultiplayersOff();

    /// Every weapon card (pistol = its number 0..16): buys it if needed and selects it,
    /// writing it into the hub as the loadout. Without coins enough the tap does nothing.
    void SelectPistol(int pistol);
    /// The list tabs: 0 pistols, 1 automatics, 2 shotguns; others do nothing.
    void SelectListWeapons(int num);
    /// The lobby's weapon button: the weapon page for an online game (difficulty 2).
    void SelectWeaponOnline();
    /// The online weapon page's way back to the lobby.
    void OffSelectWeaponOnline();

    /// Bound to the menu's like button: starts AddLike.
    void Insta();
    /// Counts one like at the web service; the answer becomes insta's text as received.
    Routine AddLike();

  private:
    /// The hub component on the UIControl object, or null.
    drav::UIControl* Hub() const;
    /// Applies quality `level`, highlights `button` and, when `others`, dims the other two.
    void ApplyQuality(int level, const Ref<GameObject>& button, bool others);
    /// Sets the far clip of the menu, player and end-screen cameras.
    void SetFarClip(float distance);
    /// Writes the coin balance into coint_text's label.
    void ShowCoins();
    /// Hides the weapon page's parts that BackMenu and the online way back both hide.
    void HideWeaponPage();
    /// Shows the three frame parts and plays their opening states.
    void PlayFrame();
    /// Writes the selected weapon into the hub as the loadout.
    void WriteLoadout(drav::UIControl& hub, const ShopWeaponEntry& w);
};

}  // namespace drav
