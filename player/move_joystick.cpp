/*
 * Converts pointer events on the background into a direction on the x and z axes. A press goes
 * through the same step as a drag, so the knob responds before the finger moves; the lift resets
 * both direction and knob.
 */
#include "player/move_joystick.h"

#include "player/joystick_parts.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace drav {

namespace jp = joystick_parts;

void MoveJoystick::Start() {
    bgJoystickImg = gameObject().GetComponent<Image>();
    if (transform().childCount() > 0)
        joystickImg = transform().GetChild(0)->gameObject().GetComponent<Image>();
    InputDirection = Vector3::zero();
}

void MoveJoystick::OnPointerDown(const PointerEventData& e) { OnDrag(e); }

void MoveJoystick::OnDrag(const PointerEventData& e) {
    Image* bg = bgJoystickImg.get();
    RectTransform* rt = bg ? bg->rectTransform() : nullptr;
    Vector2 local;
    // A position that can't be converted leaves the last direction and knob placement standing.
    if (!rt || !rt->ScreenToLocal(e.position, local)) return;
    Vector2 size = rt->sizeDelta;
    // With pivot x 1 and width 200, the centre is at local x -100: 2 * -0.5 + 1 gives 0, and the
    // left edge at -200 gives -1.
    float lx = local.x / size.x, ly = local.y / size.y;
    // The offset puts the centre of a background pivoted on a corner at zero.
    float a = rt->pivot.x == 1 ? 1.0f : -1.0f;
    float b = rt->pivot.y == 1 ? 1.0f : -1.0f;
    InputDirection = {2 * lx + a, 0, 2 * ly + b};
    // Only longer vectors are shortened, so a slight push keeps its strength.
    if (InputDirection.magnitude() > 1) InputDirection = InputDirection.normalized();
    jp::PlaceKnob(joystickImg, {InputDirection.x, InputDirection.z}, size);
}

void MoveJoystick::OnPointerUp(const PointerEventData& /*e*/) {
    InputDirection = Vector3::zero();
    jp::PlaceKnob(joystickImg, {}, {});
}

}  // namespace drav
