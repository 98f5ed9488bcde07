#include "platform/net/motion_buffer.h"

#include "platform/math/mathf.h"

#include <algorithm>

namespace drav {

namespace {
constexpr std::size_t kMaxSamples = 32;  // a second and a half of updates at 20 a second
constexpr double kMinSpan = 0.03;        // seconds between the updates a speed is taken from
constexpr double kSilence = 0.25;     // seconds without an update after which a motion starts anew
constexpr float kSamePlace = 0.001f;  // metres: two updates this close say the object stood
}  // namespace

void MotionBuffer::Push(double now, Vector3 position, float yaw) {
    // Two updates in one frame: the later one wins the moment.
    if (!samples_.empty() && now <= samples_.back().time) {
        samples_.back().pose = {position, yaw};
        return;
    }
    // After a silence at rest (an owner whose object stands still writes its pose only
    // now and then), the motion that ends here began a moment ago, not when the last
    // update came: the copy sets off from where it stood one delay before this update,
    // instead of leaping most of the way at once. (An update that is merely late, in the
    // middle of a motion, is taken as it comes.)
    const bool atRest =
        samples_.size() == 1 ||
        (samples_.size() > 1 &&
         (samples_.back().pose.position - samples_[samples_.size() - 2].pose.position).magnitude() <
             kSamePlace);
    if (atRest && now - samples_.back().time > kSilence) {
        Stamped rest = samples_.back();
        rest.time = std::max(rest.time, now - delay_);
        if (rest.time < now) samples_.push_back(rest);
    }
    samples_.push_back({now, {position, yaw}});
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
    if (samples_.size() == 1) {
        out = samples_.front().pose;
        return true;
    }
    const double at = now - delay_;
    if (at <= samples_.front().time) {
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
    // Past the newest update: the last motion goes on, but not for long.
    // Its speed is taken over a long enough stretch that two updates arriving in one burst
    // do not make a leap of it.
    const Stamped& b = samples_.back();
    std::size_t from = samples_.size() - 2;
    while (from > 0 && b.time - samples_[from].time < kMinSpan) --from;
    const Stamped& a = samples_[from];
    const double ahead = std::min(at - b.time, maxExtrapolation_);
    const double span = b.time - a.time;
    out = Blend(a.pose, b.pose, static_cast<float>(1 + ahead / span));
    return true;
}

}  // namespace drav
