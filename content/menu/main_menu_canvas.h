#pragma once

#include "platform/math/vector3.h"

#include <vector>

namespace drav {
class Camera;
class GameObject;
class MainMenu;
class Scene;
}  // namespace drav

namespace drav::content {

/// The level objects the main menu works on. The level scene builds them first; a null
/// entry leaves the menu's feature for it inert.
struct MenuLevelLinks {
    GameObject* ui = nullptr;        ///< "UI" with UIControl; its btn_switch and player are used.
    GameObject* settings = nullptr;  ///< "Settings" with SettingsGame.
    GameObject* player = nullptr;    ///< The player; its child "SoundForest" plays the music.
    Camera* playerCamera = nullptr;  ///< Takes the render distance.
    Camera* finalCamera = nullptr;   ///< The end-screen camera; takes the render distance.
    GameObject* sun01 = nullptr;     ///< Lighting of difficulties 0 and 1.
    GameObject* sun02 = nullptr;     ///< The other lighting set-up.
    GameObject* camera2 = nullptr;   ///< Shown when play starts.
    GameObject* car1 = nullptr;      ///< Shown when play starts.
    GameObject* car2 = nullptr;      ///< Shown when play starts.
    GameObject* snow = nullptr;      ///< The snow effect.
    GameObject* aip = nullptr;       ///< The squad's formation anchor.
    GameObject* aipr = nullptr;      ///< The anchor's partner.
    GameObject* chris = nullptr;     ///< Squad mate.
    GameObject* fred = nullptr;      ///< Squad mate.
    GameObject* sam = nullptr;       ///< Squad mate.
    /// The 22 in-hand weapon models by shop slot (0..3 single pistols, 4..13 the right and
    /// left models of the five pairs, 14..19 automatics, 20..21 shotguns).
    std::vector<GameObject*> playerWeapons;
    std::vector<GameObject*> slidesSingle;  ///< Slides of the single pistols 0..3 (T_R).
    std::vector<GameObject*> slidesRight;   ///< Right-hand slides of the pairs 4..7 (T_R2).
    std::vector<GameObject*> slidesLeft;    ///< Left-hand slides of the pairs 4..7 (T_L).
    /// Where the menu camera and its scenery stand, looking along +Z.
    Vector3 menuSpot{0, 2, 0};
    /// The ground where the shop character stands, in the open right part of the weapon
    /// page's view.
    Vector3 shopSpot{1.4f, 0.3f, 4.6f};
};

/// The links found by the level's names: "UI", "Settings", "Player", the cameras on
/// "Player/Camera/Main Camera" and "final_camera", "Sun_01", "Sun_02", "Camera_2", "car1", "car2",
/// "Snow", "AIP", "AIPR", "Chris", "Fred", "Sam"; the hub's pistol, avtomat and shotgun
/// and their slides are not guessed: the level fills playerWeapons and the slide lists.
MenuLevelLinks FindMenuLevelLinks(Scene& scene);

/// Builds the main menu into the menu-and-level scene after the level objects: the
/// canvas "UI_MENU" (with the lobby "Display_Online", hidden), the title page
/// "MainMenu", the main page "MenuGame", the settings page "Settings_ok", the difficulty
/// page "select_levels" with its locks, the weapon page (three lists of cards at
/// "UI_MENU/Scroll_pistols|Scroll_Avtomats|Scroll_Shotgun/TextContent/.../Select_Pistol/<card>",
/// tabs, coins, start and back buttons), the animated frame "Menu_1".."Menu_3", the
/// background "BG", the menu music "BackgroundSound", the menu camera "MaimMenuCamera",
/// the shop character "Player_skin" with its 22 shop models, and the menu scenery.
/// Labels take the stored language's texts. Returns the menu on "MainMenu_Control".
MainMenu& BuildMainMenu(Scene& scene, const MenuLevelLinks& level);

}  // namespace drav::content
