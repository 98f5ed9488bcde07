#pragma once

#include "platform/input/input.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class AnimationPlayer;
class CharacterController;
class Image;
class MoveJoystick;
class LevelHub;

/// Walks the player with a floating joystick that appears wherever a finger comes down on
/// the left half of the screen; also carries out the short knock-back of a monster's blow.
/// Sits on the player object beside its character controller and animation player.
class MoveController : public Component {
  public:
    int moveSpeed = 8;  ///< Ground speed at full stick: 8 walking, 14 sprinting, 5 raised.
    float gravity = 0;  ///< Taken off the vertical displacement once per frame.
    Ref<MoveJoystick> moveJoystick;        ///< Not read by the movement rule.
    Ref<AnimationPlayer> cameraAnimation;  ///< Not read.
    Ref<CharacterController> controller;  ///< The player's character controller, found at creation.
    Vector3 moveDirection;                ///< Displacement handed to the controller this frame.
    Touch touch;                          ///< Scratch copy of the touch being examined.
    int touchNumber = 0;                  ///< Finger id of the movement finger.
    bool mayViewJoystick_move = false;    ///< A movement finger is claimed.
    Ref<GameObject> moveJoystickObj;      ///< Joystick background; its first child is the knob.
    Ref<GameObject> vi;                   ///< Element handed to the half-screen test.
    Ref<GameObject> run;        ///< The sprint button, offered while the stick is pushed far.
    Ref<GameObject> UIControl;  ///< The level hub's object "UI".
    Ref<GameObject> viewJoystickStick;  ///< The knob, found at creation.
    float x0Bg_move = 0;                ///< Touch-down x minus half the background width.
    float y0Bg_move = 0;                ///< Touch-down y minus half the background height.
    Vector2 stickPosition_move;         ///< The stick vector.
    Ref<Image> joystickImg;             ///< Background image; its size is the joystick size.
    Ref<Image> stickImg;                ///< Knob image.
    bool mayMoveJoystick = false;       ///< Not read.
    bool active_walk = true;            ///< Touch movement input is enabled.
    bool anim_walk = true;              ///< Standing pose: the next deflection starts walking.
    bool begin_now = false;             ///< A sprint was engaged during this movement touch.
    bool addforce = false;              ///< A knock-back is in progress.
    Ref<GameObject> LastPos;            ///< Not read.
    float addforcetimer = 0;            ///< Seconds of knock-back elapsed.
    float force_x = 0;                  ///< Not read.
    float forcer_z = 0;                 ///< Not read.

    /// Finds the knob, the joystick images and the controller; settles the controller once.
    void Start() override;
    /// Knock-back, touch scan, walking, gravity and the controller's move, in that order.
    void Update() override;

    /// One step of the stick for the movement finger (began, moved/stationary, released).
    void UpdateTouch_move(int num, TouchPhase phase, Vector2 position);
    /// True for a position on the right half (x at or past the middle); `element` is unused.
    bool TouchOnUiElement_move(const Ref<GameObject>& element, Vector2 position) const;
    /// The release step without a touch; called on pause and when a monster grabs the player.
    void MoveStopNow();
    /// Drops the movement finger and the sprint without playing a state; called when the
    /// weapon is raised, by the take action and when the player dies.
    void stop_run();
    /// Nudges the displacement's x away and back and logs the vector.
    void Player_Attack();
    /// The walking-start (or walking-end) state of weapon kind `kind`; null outside 0..3.
    static const char* WalkState(int kind, bool starting);

  protected:
    LevelHub* Hub() const;
    void Release();
    /// One frame of the knock-back: the push against the way the player faces.
    void KnockBack();
    /// Plays the walking-start or walking-end state of the kind in hand.
    virtual void PlayWalkState(bool starting);
};

}  // namespace drav
