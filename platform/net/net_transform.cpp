#include "platform/net/net_transform.h"

#include "platform/math/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace drav {

namespace {
double Now() { return Engine::Current().time().unscaledTime; }
}  // namespace

void NetTransform::Awake() { view_ = gameObject().GetComponent<NetView>(); }

void NetTransform::LateUpdate() {
    NetView* view = view_.get();
    if (!applyOnCopies || !view || view->isMine()) return;
    MotionBuffer::Pose pose;
    if (!motion_.Sample(Now(), pose)) return;
    transform().SetPosition(pose.position);
    transform().SetRotation(Quaternion::Euler(0, pose.yaw, 0));
}

void NetTransform::SerializeState(net::StateStream& stream) {
    if (stream.IsReading()) {
        if (stream.Remaining() < 3) return;  // no pose this tick
        net::Vec3 p;
        float yaw = 0;
        bool moving = false;
        stream.Serialize(p);
        stream.Serialize(yaw);
        stream.Serialize(moving);
        if (stream.Failed()) return;
        // The first update glides the copy from where it stands, one delay long, even when
        // it already tells a motion (the owner's earlier writes did not reach this peer).
        motion_.StartFrom(Now(), transform().position(), transform().eulerAngles().y);
        motion_.Push(Now(), {p.x, p.y, p.z}, yaw);
        return;
    }
    if (++tick_ < writeEvery) return;
    tick_ = 0;
    const Vector3 here = transform().position();
    const float yaw = transform().eulerAngles().y;
    const double now = Now();
    const bool moved = (here - lastPosition_).magnitude() >= minMove ||
                       std::fabs(Mathf::DeltaAngle(lastYaw_, yaw)) >= minTurn;
    // A stop is told as well: the pose it came to rest in goes once more, marked as at
    // rest (a pose that only repeated the last one would not be sent again so soon), so
    // the copies stop there instead of carrying the last motion on.
    const bool stopped = !moved && movedLast_;
    if (!moved && !stopped && now - lastWrite_ < maxSilence) return;
    movedLast_ = moved;
    lastPosition_ = here;
    lastYaw_ = yaw;
    lastWrite_ = now;
    net::Vec3 p{here.x, here.y, here.z};
    float y = yaw;
    bool moving = moved;
    stream.Serialize(p);
    stream.Serialize(y);
    stream.Serialize(moving);
}

}  // namespace drav
