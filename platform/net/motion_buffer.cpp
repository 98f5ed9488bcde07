#include "platform/net/motion_buffer.h"

#include "platform/math/mathf.h"

#include <algorithm>

namespace drav {

namespace {
constexpr std::size_t kMaxSamples = 32;  // a second and a half of updates at 20 a second
constexpr double kMinSpan = 0.03;        // seconds between the updates a speed is taken from
}  // namespace

void MotionBuffer::StartFrom(double now, Vector3 position, float yaw) {
    if (samples_.empty()) samples_.push_back({now - delay_, {position, yaw}, false});
}

void MotionBuffer::Push(double now, Vector3 position, float yaw) {
    // Two updates in one frame: the later one wins the moment.
    if (!samples_.empty() && now <= samples_.back().time) {
        samples_.back().pose = {position, yaw};
        samples_.back().sent = true;
        return;
    }
    // An update that finds the copy already drawn past the newest one (the owner stood and
    // wrote only now and then, or updates were late or lost and the copy carried the last
    // motion on, or stood at the end of it): the copy sets off from where it is drawn now,
    // one delay before this update, instead of leaping to a point between the old newest
    // update and this one.
    Pose drawn;
    if (!samples_.empty() && now - delay_ > samples_.back().time && Sample(now, drawn))
        samples_.push_back({now - delay_, drawn, false});
    samples_.push_back({now, {position, yaw}, true});
    while (samples_.size() > kMaxSamples) samples_.pop_front();
}

MotionBuffer::Pose MotionBuffer::Blend(const Pose& a, const Pose& b, float t) {
    Pose p;
    p.position = a.position + (b.position - a.position) * t;
    p.yaw = a.yaw + Mathf::DeltaAngle(a.yaw, b.yaw) * t;
    return p;
}

bool MotionBuffer::Sample(double now, Pose& out) const {
    if (samples_.empty()) return false;
    const double at = now - delay_;
    if (samples_.size() == 1 || at <= samples_.front().time) {
        out = samples_.front().pose;
        return true;
    }
    // Between two updates: interpolate.
    for (std::size_t i = 1; i < samples_.size(); ++i) {
        const Stamped& b = samples_[i];
        if (at > b.time) continue;
        const Stamped& a = samples_[i - 1];
        const double span = b.time - a.time;
        out = Blend(a.pose, b.pose, static_cast<float>((at - a.time) / span));
        return true;
    }
    // Past the newest update: the owner's last motion goes on, but not for long. Its speed
    // is taken between two updates the owner sent (not from a catch-up toward one), over a
    // long enough stretch that two updates arriving in one burst do not make a leap of it.
    const Stamped& b = samples_.back();
    const Stamped* a = nullptr;
    for (std::size_t i = samples_.size() - 1; i-- > 0;) {
        if (!samples_[i].sent) continue;
        a = &samples_[i];
        if (b.time - a->time >= kMinSpan) break;
    }
    if (!a) {
        out = b.pose;  // one update only: nothing to carry on
        return true;
    }
    const double ahead = std::min(at - b.time, maxExtrapolation_);
    const double span = b.time - a->time;
    out = Blend(a->pose, b.pose, static_cast<float>(1 + ahead / span));
    return true;
}

}  // namespace drav
