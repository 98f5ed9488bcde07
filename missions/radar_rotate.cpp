#include "missions/radar_rotate.h"

#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace drav {

namespace {
constexpr float kTurnSpeed = -180;  // degrees per second, as the sweep's default
}  // namespace

void RadarRotate::Update() {
    Vector3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, e.z + kTurnSpeed * Time::deltaTime()});
}

}  // namespace drav
