/*
 * Turns touches on the right half of the screen into a rotation of this object. Update claims one
 * finger and passes its phases to UpdateTouch, which keeps the travel in stickPosition; Update
 * then scales that to degrees and adds it to the committed spot and spoty. Lifting the finger, or
 * stop_view, runs Commit, which folds the offset into those two and frees the claim.
 */
#include "player/view_controller.h"

#include "player/joystick_parts.h"

#include "platform/scene/transform.h"
#include "platform/store/prefs.h"

namespace drav {

namespace jp = joystick_parts;

namespace {

constexpr const char* kSpeedKey = "Speed_Views";

}  // namespace

void ViewController::Start() {
    // The setting is a factor in Update, so a stored 0 would hold every drag offset at zero.
    if (Prefs::GetFloat(kSpeedKey) == 0) Prefs::SetFloat(kSpeedKey, 1);
    jp::Find(viewJoystickObj, viewJoystickStick, joystickImg, stickImg);
    b_01_q = transform().rotation();
}

void ViewController::Update() {
    if (!active_vies) {
        // A finger lifted while the look is frozen (a repair, a grab: the take button lies
        // on the look's half) lets go of its claim, or no later finger could turn the view.
        if (mayViewJoystick)
            for (const Touch& t : Input::touches())
                if (t.fingerId == touchNumber &&
                    (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)) {
                    jp::PlaceKnob(stickImg, {}, {});
                    mayViewJoystick = false;
                    stickPosition = {};
                    offsetShown_ = false;
                }
        return;
    }

    const auto& touches = Input::touches();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        touch = touches[i];
        number_tuch = static_cast<int>(i);
        bool leftHalf = TouchOnUiElement(FlareLight, touch.position) ||
                        TouchOnUiElement(actionBtn, touch.position) ||
                        TouchOnUiElement(inventoryBtn, touch.position);
        // While one finger is claimed, a second touch on the right half lands here and cannot take
        // over. When the claimed finger ends, Commit clears mayViewJoystick, so the check below
        // does not handle the same touch twice.
        if (leftHalf || mayViewJoystick) {
            if (touch.phase == TouchPhase::Ended && touch.fingerId == touchNumber)
                UpdateTouch(touch.fingerId, TouchPhase::Ended, touch.position);
        } else if (touch.phase == TouchPhase::Began) {
            mayViewJoystick = true;
            touchNumber = touch.fingerId;
        }
        // A finger claimed just above gets its Began step in this same pass, which sets the origin
        // its later travel is measured from.
        if (mayViewJoystick && touch.fingerId == touchNumber)
            UpdateTouch(touch.fingerId, touch.phase, touch.position);
    }

    // A finger brought back exactly to where it came down turns the view back to the
    // committed base, so what is shown always equals what a lift would commit.
    bool deflected = stickPosition != Vector2{};
    if (mayViewJoystick && (deflected || offsetShown_)) {
        // The raw stick becomes degrees in place: at speed 1, a stick of (0.5, 0.5) gives yaw +5
        // and pitch -5. Each Moved or Stationary step stores a fresh raw value first, so the
        // factor does not build up between frames.
        stickPosition.x = stickPosition.x * 10 * Prefs::GetFloat(kSpeedKey);
        stickPosition.y = stickPosition.y * -10 * Prefs::GetFloat(kSpeedKey);
        spotyi = stickPosition.y + spoty;
        if (!View_limit && !mouser_Y)
            spotyi = 0;
        else if (spotyi >= 40)
            spotyi = 40;
        else if (spotyi <= -30)
            spotyi = -30;
        b_01_q = Quaternion::Euler(spotyi, stickPosition.x + spot, 0);
        transform().SetRotation(b_01_q);
        offsetShown_ = deflected;
    }
}

void ViewController::UpdateTouch(int /*num*/, TouchPhase phase, Vector2 position) {
    Vector2 size = jp::SizeOf(joystickImg);
    switch (phase) {
        case TouchPhase::Began: {
            Vector2 corner = jp::PlaceUnder(viewJoystickObj, position, size);
            x0Bg = corner.x;
            y0Bg = corner.y;
            stickPosition = {};
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            // Twice the travel in background sizes, not clamped.
            stickPosition = jp::StickOf(position, {x0Bg, y0Bg}, size, 2);
            jp::PlaceKnob(stickImg, stickPosition, size);
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Commit();
            break;
    }
}

void ViewController::Commit() {
    jp::PlaceKnob(stickImg, {}, {});
    // On an Ended touch the stick still holds the degrees of the last turn: spot 90 with an offset
    // of 5 becomes 95.
    spot += stickPosition.x;
    spoty += stickPosition.y;
    if (View_limit) {
        if (spoty >= 30)
            spoty = 30;
        else if (spoty <= -10)
            spoty = -10;
    } else {
        if (spoty >= viewConstraint)
            spoty = viewConstraint;
        else if (spoty <= -viewConstraint)
            spoty = -viewConstraint;
    }
    mayViewJoystick = false;
    stickPosition = {};
    offsetShown_ = false;
}

bool ViewController::TouchOnUiElement(const Ref<GameObject>& /*element*/, Vector2 position) const {
    return position.x <= static_cast<float>(Screen::width() / 2);
}

// A finger still down loses its claim here and must lift and touch again, since only a Began touch
// can claim.
void ViewController::stop_view() { Commit(); }

void ViewController::reset_y() {
    b_01_q = Quaternion::Euler(0, stickPosition.x + spot, 0);
    spotyi = 0;
    spoty = 0;
    transform().SetRotation(b_01_q);
}

}  // namespace drav
