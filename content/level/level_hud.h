#pragma once

#include <string_view>

namespace drav {
class GameObject;
class Scene;
class Text;
class UIControl;
}  // namespace drav

namespace drav::content::level {

/// Names of the pop-up templates the hub's `Templates` list holds: 0 ammunition, 1 coins.
inline constexpr std::string_view kAmmoPopup = "Popup_Ammo";
inline constexpr std::string_view kCoinsPopup = "Popup_Coins";

/// The parts of the HUD that other objects than the hub refer to.
struct LevelHud {
    GameObject* ui = nullptr;            ///< "UI": the canvas with the level hub
    UIControl* hub = nullptr;
    GameObject* moveJoystick = nullptr;  ///< floating movement joystick (knob first child)
    GameObject* viewJoystick = nullptr;  ///< floating look joystick (knob first child)
    GameObject* run = nullptr;           ///< the sprint button the movement offers
    GameObject* flareLight = nullptr;    ///< torch button
    GameObject* actionBtn = nullptr;     ///< action button of usable objects
    GameObject* inventoryBtn = nullptr;  ///< inventory button
    Text* dieLabel = nullptr;            ///< the death panel's button label
};

/// Builds "UI": a full-screen canvas, one unit per pixel with its origin at the screen's
/// middle, carrying the level hub `UIControl`, its sound player, and every HUD object the
/// hub's fields name: heartbeat, crosshair, ammunition counter, mission, countdown and
/// repair lines, the ready, fire, reload, switch, sprint, take and cancel buttons bound to
/// the hub's handlers, the dialog window, the pause, death and downed panels, the radar
/// and squad indicators, the pop-up parent, and the two floating joysticks. The hub's
/// sounds are the game's generated clips in the order of its sound table. Registers the
/// two pop-up templates.
LevelHud BuildHud(Scene& scene);

}  // namespace drav::content::level
