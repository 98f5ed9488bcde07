#include "missions/holicopter.h"

#include "platform/math/mathf.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace drav {
namespace {

constexpr float kTailSpeed = 90;       // degrees per second of the rotor in mode OS
constexpr float kSlowDownTime = 4;     // seconds over which the top rotor slows after arrival
constexpr float kIdleFraction = 0.5f;  // share of `up` the top rotor keeps once slowed

}  // namespace

void holicopter::Awake() {
    q = transform().localRotation();
    rest_ = q.eulerAngles();
}

void holicopter::Update() {
    float dt = Time::deltaTime();
    if (OS) {
        // The spin angle replaces the X angle of the rotation taken at creation; the Y and
        // Z angles stay those, so the spin is steady (angles read back from a rotation
        // past 90° of X come out with Y and Z turned half round).
        rot_z += kTailSpeed * dt;
        q = Quaternion::Euler(rot_z, rest_.y, rest_.z);
    } else {
        float speed = up;
        if (stop) {
            time += dt;
            speed = up * Mathf::Lerp(1, kIdleFraction, time / kSlowDownTime);
        }
        rot_z = Mathf::Repeat(rot_z + speed * dt, 360);  // kept small: it spins fast for long
        q = Quaternion::Euler(rest_.x, rest_.y, rot_z);
    }
    transform().SetLocalRotation(q);
}

}  // namespace drav
