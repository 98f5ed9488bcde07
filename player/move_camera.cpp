/*
 * Moves the camera while mouse buttons are held, with one flag per button. The offset from the
 * press point is applied again every frame, so a pointer held still away from it keeps the camera
 * moving.
 */
#include "player/move_camera.h"

#include "platform/graphics/camera.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/scene/game_object.h"

namespace drav {

void MoveCamera::Update() {
    const Vector2 pointer = Input::mousePosition();
    bool* flags[3] = {&isRotating, &isPanning, &isZooming};
    for (int b = 0; b < 3; ++b) {
        if (Input::GetMouseButtonDown(b)) {
            // All three buttons share this origin: pressing a second one restarts the travel of
            // the first.
            mouseOrigin = {pointer.x, pointer.y, 0};
            *flags[b] = true;
        }
        if (!Input::GetMouseButton(b)) *flags[b] = false;
    }
    if (!isRotating && !isPanning && !isZooming) return;

    // Travel since the press in viewport units (the screen is 1 × 1).
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vector3 p{(pointer.x - mouseOrigin.x) / (w > 0 ? w : 1),
                    (pointer.y - mouseOrigin.y) / (h > 0 ? h : 1), 0};
    Transform& t = transform();
    if (isRotating) {
        // Pitch uses the camera's own right axis and yaw the world's up axis, so turning sideways
        // adds no roll.
        t.SetRotation(Quaternion::AngleAxis(-p.y * turnSpeed, t.right()) * t.rotation());
        t.SetRotation(Quaternion::AngleAxis(p.x * turnSpeed, Vector3::up()) * t.rotation());
    }
    if (isPanning) t.Translate({p.x * panSpeed, p.y * panSpeed, 0});
    if (isZooming) t.Translate(t.forward() * (p.y * zoomSpeed), true);
}

}  // namespace drav
