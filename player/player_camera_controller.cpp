/*
 * Orbits the camera around a target by mouse, pulling it in front of obstacles. The offset is kept
 * in the target's local space between frames, so the camera follows the target's movement and
 * turning. Each LateUpdate rebuilds the world position from it, applies the mouse, resolves
 * obstacles and stores the result for the next frame.
 */
#include "player/player_camera_controller.h"

#include "platform/graphics/camera.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace drav {

namespace {

// Turns `t` about the world point `pivot` by `degrees` around `axis`.
void RotateAround(Transform& t, Vector3 pivot, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Position and orientation turn by the same rotation, so the pivot keeps its place in the
    // view.
    t.SetPosition(pivot + q * (t.position() - pivot));
    t.SetRotation(q * t.rotation());
}

}  // namespace

Vector3 PlayerCameraController::_position() const { return transform().position(); }

void PlayerCameraController::_position(Vector3 p) { transform().SetPosition(p); }

void PlayerCameraController::Start() {
    if (GameObject* t = target.get()) {
        _localPosition = t->transform().InverseTransformPoint(_position());
        // The starting distance becomes the orbit radius that the camera later creeps back to.
        _maxDistance = Vector3::Distance(_position(), t->transform().position());
    }
    if (Camera* c = cam.get()) _camOrigin = c->cullingMask;
}

void PlayerCameraController::LateUpdate() {
    GameObject* targetObj = target.get();
    if (!targetObj) return;
    Transform& tt = targetObj->transform();
    Transform& me = transform();

    _position(tt.TransformPoint(_localPosition));

    float ax = Input::GetAxis("Mouse X");
    float ay = Input::GetAxis("Mouse Y");
    float dt = Time::deltaTime();
    if (ay != 0) {
        // Only the part of the turn within the limit is applied: at 59 with a limit of 60, a
        // request for 5 turns by 1.
        float next = Mathf::Clamp(_currentYRotation + ay * speedy * dt, -limitY, limitY);
        if (next != _currentYRotation) {
            RotateAround(me, tt.position(), me.right(), next - _currentYRotation);
            _currentYRotation = next;
        }
    }
    if (ax != 0) RotateAround(me, tt.position(), Vector3::up(), ax * speedX * dt);
    me.LookAt(tt.position());

    // Never behind an obstacle; with the way clear, creep back toward the radius.
    RaycastHit hit;
    // The ray starts at the target and is given the full radius, not the current distance, so an
    // obstacle behind a pulled-in camera still counts.
    if (Physics::Raycast(tt.position(), _position() - tt.position(), hit, _maxDistance,
                         obstacles)) {
        _position(hit.point);
    } else if (Vector3::Distance(_position(), tt.position()) < _maxDistance) {
        Vector3 back = -me.forward();
        // The probe reaches 0.1, twice the step, so the camera stops short of an obstacle behind
        // it.
        if (!Physics::Raycast(_position(), back, 0.1f, obstacles))
            _position(_position() + back * 0.05f);
    }

    if (Camera* c = cam.get())
        c->cullingMask =
            Vector3::Distance(_position(), tt.position()) < hideDistance ? noPlayer : _camOrigin;

    // Saved after the obstacle step, so a pulled-in distance carries over and the creep adds up
    // across frames.
    _localPosition = tt.InverseTransformPoint(_position());
}

}  // namespace drav
