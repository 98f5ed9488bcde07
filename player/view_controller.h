#pragma once

#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class Image;

/// Turns the player with a finger dragged on the right half of the screen. The drag is
/// absolute: while the finger is down the view is the committed base plus an offset in
/// proportion to the finger's travel from where it came down; lifting commits the offset.
/// Yaw always; pitch while aiming (`mouser_Y`) or with the scene's limited free look.
class ViewController : public Component {
  public:
    /// Commit bound of the pitch offset when the limited free look is off.
    static constexpr int viewConstraint = 70;

    int viewSpeed = 0;                  ///< Not read offline (the online twin sends it).
    Ref<GameObject> viewJoystickObj;    ///< Look joystick background; its first child is the knob.
    Ref<GameObject> cameraa;            ///< Not read.
    Ref<GameObject> FlareLight;         ///< Flashlight button, handed to the half-screen test.
    Ref<GameObject> actionBtn;          ///< Action button, handed to the half-screen test.
    Ref<GameObject> inventoryBtn;       ///< Inventory button, handed to the half-screen test.
    Ref<GameObject> viewJoystickStick;  ///< The knob, found at creation.
    Ref<Image> joystickImg;             ///< Background image.
    Ref<Image> stickImg;                ///< Knob image.
    Vector2 lastMousePosition;          ///< Not read.
    float x0Bg = 0;                     ///< Touch-down x minus half the background width.
    float y0Bg = 0;                     ///< Touch-down y minus half the background height.
    Vector2 stickPosition;  ///< The look stick; after a turn, the yaw and pitch offsets in degrees.
    bool mayViewJoystick = false;   ///< A look finger is claimed.
    bool ready_num = false;         ///< Set by the hub while the weapon is raised; not read here.
    int touchNumber = 0;            ///< Finger id of the look finger.
    Vector2 startPos;               ///< Not read.
    int minSwipeDist = 0;           ///< Not read.
    bool canTeleport = false;       ///< Not read.
    Quaternion b_01_q;              ///< The rotation last given to the player object.
    float spot = 0;                 ///< Committed yaw, degrees.
    Quaternion b_01_y{0, 0, 0, 0};  ///< Not read.
    float spoty = 0;                ///< Committed pitch offset, degrees.
    int number_tuch = 0;            ///< Index of the touch being examined.
    Touch touch;                    ///< Scratch copy of the touch being examined.
    bool View_limit = false;        ///< Pitch outside aiming, with the narrow commit bounds.
    bool active_vies = true;        ///< Touch look input is enabled.
    bool mouser_Y = false;          ///< Vertical look enabled (set while the weapon is raised).
    float spotyi = 0;               ///< The pitch applied this frame.

    /// Stores a look speed of 1 when the setting reads 0; finds the knob and images;
    /// takes the object's rotation as the one last applied.
    void Start() override;
    /// Touch scan, then the turn of the player object while a look finger drags.
    void Update() override;

    /// One step of the look stick (began, moved/stationary, or the commit on release).
    void UpdateTouch(int num, TouchPhase phase, Vector2 position);
    /// True for a position on the left half (x at or before the middle); `element` is unused.
    bool TouchOnUiElement(const Ref<GameObject>& element, Vector2 position) const;
    /// The commit step without a touch; called on pause and when a monster grabs the player.
    void stop_view();
    /// Levels the view and clears the committed pitch, keeping the yaw.
    void reset_y();

  private:
    void Commit();
    bool offsetShown_ = false;  // the view shows a drag offset that is not committed yet
};

}  // namespace drav
