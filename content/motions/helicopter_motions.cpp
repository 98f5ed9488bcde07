#include "content/motions/helicopter_motions.h"

#include "platform/anim/animation_clip.h"
#include "platform/anim/clip_player.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

#include <cmath>
#include <memory>

namespace drav::content {
namespace {

constexpr float kKeyStep = 0.5f;  // seconds between the keys of a flight path

// Eases in and out: 0 → 0, 1 → 1, flat at both ends.
float Smooth(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}

// Degrees of yaw that face along the level direction `d`.
float YawOf(Vector3 d) { return std::atan2(d.x, d.z) * Mathf::Rad2Deg; }

// A pose of the helicopter in world space.
struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// Writes a flight sampled from `pose(t)` as keys relative to the body's rest pose (its
// place now, in its parent's space) on the body's own track.
template <class PoseAt>
ClipPtr Flight(const Transform& body, float length, bool loop, PoseAt pose) {
    const Transform* parent = body.parent();
    Quaternion parentRotation = parent ? parent->rotation() : Quaternion::identity();
    Quaternion restInverse = Quaternion::Inverse(body.localRotation());
    AnimationClip clip;
    clip.length = length;
    clip.loop = loop;
    NodeTrack& track = clip.tracks.emplace_back();
    int keys = static_cast<int>(std::ceil(length / kKeyStep));
    for (int i = 0; i <= keys; ++i) {
        float t = std::fmin(i * kKeyStep, length);
        Pose p = pose(t);
        Vector3 local = parent ? parent->InverseTransformPoint(p.position) : p.position;
        Quaternion localRotation = Quaternion::Inverse(parentRotation) * p.rotation;
        track.position.push_back({t, local - body.localPosition()});
        track.rotation.push_back({t, restInverse * localRotation});
    }
    clip.Prepare();
    return std::make_shared<const AnimationClip>(std::move(clip));
}

ClipPtr Landing(const Transform& body, const HelicopterRoute& r) {
    constexpr float kCruise = kHelicopterLandingTime * 0.7f;  // level flight, then down
    const Vector3 start = r.pad + r.approach;
    const Vector3 hover = r.pad + Vector3{0, 12, 0};
    const float inbound = YawOf({-r.approach.x, 0, -r.approach.z});
    return Flight(body, kHelicopterLandingTime, false, [=](float t) {
        Pose p;
        float pitch = 0;  // nose down to gather speed, up to flare and stop over the pad
        float yaw = inbound;
        if (t < kCruise) {
            p.position = Vector3::Lerp(start, hover, Smooth(t / kCruise));
            float u = t / kCruise;
            pitch = u < 0.15f   ? 10 * Smooth(u / 0.15f)
                    : u < 0.7f  ? 10
                    : u < 0.88f ? Mathf::Lerp(10, -8, Smooth((u - 0.7f) / 0.18f))
                                : Mathf::Lerp(-8, 0, Smooth((u - 0.88f) / 0.12f));
        } else {
            float u = (t - kCruise) / (kHelicopterLandingTime - kCruise);
            p.position = Vector3::Lerp(hover, r.pad, Smooth(u));
            yaw = inbound + 180 * Smooth(u / 0.7f);  // turns to face the way it came
        }
        p.rotation = Quaternion::Euler(pitch, yaw, 0);
        return p;
    });
}

ClipPtr Circle(const Transform& body, const HelicopterRoute& r) {
    const float lap = 360 / std::fmax(r.circleSpeed, 1.0f);
    return Flight(body, lap, true, [=](float t) {
        float a = r.circleSpeed * t * Mathf::Deg2Rad;
        Pose p;
        p.position = r.pad + Vector3{r.circleRadius * std::cos(a), r.circleHeight,
                                     r.circleRadius * std::sin(a)};
        p.rotation = Quaternion::Euler(0, YawOf({-std::sin(a), 0, std::cos(a)}), 0);
        return p;
    });
}

// Keyed from the pose the clip starts in, along the helicopter's own axes.
ClipPtr Departure() {
    constexpr float kLength = kHelicopterDepartureTime;
    constexpr float kClimb = kLength * 0.3f;  // straight up first
    AnimationClip clip;
    clip.length = kLength;
    clip.loop = false;
    clip.fromStartPose = true;
    NodeTrack& track = clip.tracks.emplace_back();
    for (float t = 0; t <= kLength + 1e-3f; t += kKeyStep) {
        Vector3 at;
        float pitch;
        if (t < kClimb) {
            at = {0, 25 * Smooth(t / kClimb), 0};
            pitch = 8 * Smooth(t / kClimb);
        } else {
            float u = Smooth((t - kClimb) / (kLength - kClimb));
            at = {0, Mathf::Lerp(25, 90, u), 390 * u};
            pitch = Mathf::Lerp(8, 4, u);
        }
        track.position.push_back({t, at});
        track.rotation.push_back({t, Quaternion::Euler(pitch, 0, 0)});
    }
    clip.Prepare();
    return std::make_shared<const AnimationClip>(std::move(clip));
}

}  // namespace

void AddHelicopterMotions(ClipPlayer& body, const HelicopterRoute& route) {
    const Transform& at = body.gameObject().transform();
    body.AddMotion("scene", Landing(at, route));
    body.AddMotion("scene_2", Circle(at, route));
    body.AddMotion("scene_end", Departure());
    body.poseEveryFrame = true;
}

}  // namespace drav::content
