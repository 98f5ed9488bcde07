/*
 * Drives a free camera by touch: a finger that lands on the left half walks, one on the right half
 * turns the view, and with no such touch the view sways gently. Each update reads the touches,
 * sets the rotation, then moves along the ground and takes its height from the terrain, if there
 * is one.
 */
#include "content/scenes/demo_camera.h"

#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_system.h"

#include <cmath>

namespace drav::content {

void DemoCamera::Start() {
    Vector3 e = transform().eulerAngles();
    yaw_ = e.y;
    // Euler angles may come back as 0 to 360, so 350 becomes -10 and fits the clamp of -60 to 60
    // used later.
    pitch_ = e.x > 180 ? e.x - 360 : e.x;
}

void DemoCamera::Update() {
    const float dt = Time::deltaTime();
    const int halfW = Screen::width() / 2;
    Vector2 stick;
    bool touched = false;
    UiSystem* ui = Engine::Current().FindService<UiSystem>();
    for (const Touch& t : Input::touches()) {
        if (ui && ui->IsFingerOnWidget(t.fingerId))
            continue;  // a HUD press is not a walk or a turn
        touched = true;
        if (t.phase == TouchPhase::Began) {
            if (t.position.x < static_cast<float>(halfW) && moveFinger_ < 0) {
                moveFinger_ = t.fingerId;
                moveStartX_ = t.position.x;
                moveStartY_ = t.position.y;
            } else if (t.position.x > static_cast<float>(halfW) && lookFinger_ < 0) {
                lookFinger_ = t.fingerId;
            }
        }
        bool done = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (t.fingerId == moveFinger_) {
            // Full speed is reached at 12% of the screen height from where the finger landed:
            // about 130 pixels on a height of 1080.
            float range = 0.12f * static_cast<float>(Screen::height());
            stick = Vector2::ClampMagnitude(
                Vector2{t.position.x - moveStartX_, t.position.y - moveStartY_} / range, 1);
            if (done) moveFinger_ = -1;
        } else if (t.fingerId == lookFinger_) {
            yaw_ += t.deltaPosition.x * turnSpeed;
            pitch_ = Mathf::Clamp(pitch_ - t.deltaPosition.y * turnSpeed, -60.0f, 60.0f);
            if (done) lookFinger_ = -1;
        }
    }
    float sway = 0;
    if (touched)
        idle_ = 0;
    else {
        idle_ += dt;
        // The sway grows to full width over the first 2 s of idling and is never stored in yaw_.
        sway = std::sin(idle_ * 0.25f) * swayDegrees * Mathf::Min(idle_ * 0.5f, 1.0f);
    }
    transform().SetEulerAngles({pitch_, yaw_ + sway, 0});
    // Yaw alone steers the walk, so looking up or down does not slow it.
    Quaternion flat = Quaternion::Euler(0, yaw_ + sway, 0);
    Vector3 move = flat * Vector3{stick.x, 0, stick.y} * (walkSpeed * dt);
    Vector3 p = transform().position() + move;
    if (MeshRenderer* t = terrain.get(); t && t->heightField()) {
        Vector3 origin = t->transform().position();
        p.y = origin.y + t->heightField()->SampleHeight(p.x - origin.x, p.z - origin.z) + eyeHeight;
    }
    transform().SetPosition(p);
}

}  // namespace drav::content
