/*
 * Moves the helicopter along paths computed from elapsed time. `Update` notices a newly started
 * clip, resets the clock and notes the position, then places the body on the point `PathPoint`
 * gives.
 */
#include "content/missions/helicopter_flight.h"

#include "platform/anim/clip_player.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace drav::content {
namespace {

// Eases in and out: 0 → 0, 1 → 1, flat at both ends.
float Smooth(float t) {
    // The clamp holds a path at its end once its time is up; 0.25 gives 0.0625 × 2.5 ≈ 0.156.
    t = Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

Vector3 HelicopterFlight::PathPoint(const std::string& clip, float t) const {
    if (clip == "scene") {
        // Level flight over the last stretch, then straight down onto the pad.
        Vector3 start = pad + approach;
        Vector3 hover = pad + Vector3{0, 12, 0};
        // Of the 20 s, 14 go to the flight in and 6 to the descent.
        float cruise = kLandingTime * 0.7f;
        if (t < cruise) return Vector3::Lerp(start, hover, Smooth(t / cruise));
        return Vector3::Lerp(hover, pad, Smooth((t - cruise) / (kLandingTime - cruise)));
    }
    if (clip == "scene_2") {
        float a = circleSpeed * t * Mathf::Deg2Rad;
        return pad + Vector3{circleRadius * std::cos(a), circleHeight, circleRadius * std::sin(a)};
    }
    if (clip == "scene_end") {
        Vector3 up = departFrom_ + Vector3{0, 25, 0};
        Vector3 away = departFrom_ + approach * 1.5f;
        float climb = kDepartureTime * 0.3f;
        if (t < climb) return Vector3::Lerp(departFrom_, up, Smooth(t / climb));
        return Vector3::Lerp(up, away, Smooth((t - climb) / (kDepartureTime - climb)));
    }
    return gameObject().transform().position();
}

void HelicopterFlight::Update() {
    const ClipPlayer* clips = gameObject().GetComponent<ClipPlayer>();
    if (clips && clips->isPlaying() && clips->currentClip() != clip_) {
        clip_ = clips->currentClip();
        clock_ = 0;
        // Noted before the first step moves the body, since both legs of "scene_end" are measured
        // from it.
        departFrom_ = transform().position();
    }
    if (clip_.empty()) return;
    clock_ += Time::deltaTime();
    Vector3 from = transform().position();
    Vector3 to = PathPoint(clip_, clock_);
    Vector3 heading{to.x - from.x, 0, to.z - from.z};
    // Height is left out and steps under 1 mm are skipped, so a vertical leg keeps the last
    // heading.
    if (heading.sqrMagnitude() > 1e-6f) transform().SetRotation(Quaternion::LookRotation(heading));
    transform().SetPosition(to);
}

}  // namespace drav::content
