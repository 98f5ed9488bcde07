#pragma once

namespace drav {
class GameObject;
class Scene;
class Text;
class UIControl;
}  // namespace drav

namespace drav::content::level {

/// The parts of the HUD that other objects than the hub refer to.
struct LevelHud {
    GameObject* ui = nullptr;  ///< "UI": the canvas with the level hub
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
/// repair lines, the ready, fire, reload, switch, sprint, take, fight, pause, squad and
/// radar buttons bound to the hub's handlers, the dialog window, the pause, death and
/// downed panels, the squad's heartbeats, the pop-up parent and the two floating joysticks. The
/// hub's sounds are the game's generated clips in the order of its sound table; its pop-ups are the
/// pickups' templates. Without `squad` (online play, where no squad comes along) the
/// squad's heartbeats and names and its command button are left out, and the radar button
/// sits where the first heartbeat would.
LevelHud BuildHud(Scene& scene, bool squad = true);

}  // namespace drav::content::level
