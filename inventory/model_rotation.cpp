/*
 * Follows the first touch from frame to frame: a touch that begins on the model sets `mayRotate`
 * and saves the rotation, and the later phases turn the model or restore it.
 */
#include "inventory/model_rotation.h"

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace drav {

void ModelRotation::Update() {
    if (Input::touchCount() < 1) return;
    Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        Camera* camera = Camera::main();
        if (!camera) return;
        ray = camera->ScreenPointToRay(touch.position, Screen::width(), Screen::height());
        if (Physics::Raycast(ray.origin, ray.direction, hit, 100, 1 << kModelLayer) &&
            hit.tag() == "ItemModel") {
            mayRotate = true;
            startQuaternion = transform().rotation();
        }
    }
    // Drags that began off the model stop here.
    if (!mayRotate) return;
    if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
        // At speed 2, a finger moving 10 pixels to the right in a frame yaws the model by -20
        // degrees.
        transform().Rotate(
            {-verticalSpeed * touch.deltaPosition.y, -horizontalSpeed * touch.deltaPosition.x, 0});
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        mayRotate = false;
        transform().SetRotation(startQuaternion);
    }
}

}  // namespace drav
