#include "content/level/hands_pose.h"

#include "core/ui_control.h"
#include "platform/anim/animation_player.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

#include <cmath>
#include <string>
#include <string_view>

namespace drav::content::level {

namespace {

bool Has(std::string_view state, std::string_view part) {
    return state.find(part) != std::string_view::npos;
}

// A bump that rises and falls once over `length` seconds: 0 at both ends, 1 half-way.
float Bump(float t, float length) {
    return t <= 0 || t >= length ? 0 : std::sin(Mathf::PI * t / length);
}

}  // namespace

void HandsPose::Start() { transform().SetLocalPosition(lowered); }

void HandsPose::LateUpdate() {
    AnimationPlayer* anim = hands.get();
    UIControl* h = hub.get();
    if (!anim || !h) return;
    const std::string& state = anim->currentState();
    float t = anim->stateTime();
    float dt = Time::deltaTime();

    // Sprinting raises the hub's posture flag too; its hands stay low.
    bool sprinting = Has(state, "run_on_02") || Has(state, "run_Go_02") || Has(state, "run_go_02");
    float target = h->ready_ok && !sprinting ? 1.0f : 0.0f;
    up_ = Mathf::MoveTowards(up_, target, followRate * dt);

    Vector3 place = Vector3::Lerp(lowered, raised, up_);
    float pitch = (1 - up_) * loweredTilt;
    if (Has(state, "fire") || Has(state, "Fire")) {  // the kick of a shot
        float kick = Bump(t, 0.16f);
        place.z -= 0.06f * kick;
        pitch -= 9 * kick;
    }
    if (Has(state, "eload")) {  // reloading: down and back up over the lockout
        float dip = Bump(t, 1.2f);
        place.y -= 0.16f * dip;
        pitch += 35 * dip;
    }
    if (Has(state, "Disable")) {  // switching: one weapon goes down, the next comes up
        float dip = Bump(t, 0.7f);
        place.y -= 0.3f * dip;
        pitch += 50 * dip;
    }
    bool walking = Has(state, "run_on") || Has(state, "run_Go_On") || sprinting;
    clock_ = walking ? clock_ + dt : 0;
    place.y += 0.012f * std::sin(clock_ * (sprinting ? 14.0f : 9.0f));
    place.x += 0.008f * std::sin(clock_ * (sprinting ? 7.0f : 4.5f));

    transform().SetLocalPosition(place);
    transform().SetLocalRotation(Quaternion::Euler(pitch, inward, 0));
}

}  // namespace drav::content::level
