/*
 * Turns the playing state's normalized time into a uniform scale each frame, so the picture beats
 * at that state's pace.
 */
#include "content/level/level_motions.h"

#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace drav::content::level {

void HeartbeatThrob::LateUpdate() {
    const AnimationPlayer* beat = gameObject().GetComponent<AnimationPlayer>();
    // With no state playing, the last scale stays.
    if (!beat || beat->currentState().empty()) return;
    // Two quick throbs at the start of each cycle: lub-dub.
    float phase = beat->normalizedTime() - std::floor(beat->normalizedTime());
    auto throb = [](float u) {
        return u > 0 && u < 0.15f ? std::sin(Mathf::PI * u / 0.15f) : 0.0f;
    };
    // The second throb starts at 0.22, after the first ends at 0.15; a swell of 0.18 peaks at
    // 1.18, then 1.108.
    float s = 1 + swell * (throb(phase) + 0.6f * throb(phase - 0.22f));
    transform().SetLocalScale({s, s, s});
}

}  // namespace drav::content::level
