/*
 * Decides whether a player's nodes are posed this frame and whether its cross-fade may be blended,
 * from its distance to the main camera and the quality level. The first distance-based query in a
 * frame stores the camera position and the row of distances, and later queries in that frame share
 * them, so a camera moved in between counts from the next frame. Requests for undeclared names are
 * also logged from here.
 */
#include "platform/anim/animation_system.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/quality_settings.h"
#include "platform/log/log.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <array>
#include <string>

namespace drav {

AnimationLod AnimationLod::ForQuality(int level) {
    // Distances in metres; the weakest phones pose only what is close every frame.
    static constexpr std::array<AnimationLod, 6> kLevels{{
        {12, 35, 3, 6},
        {18, 50, 2, 4},
        {25, 70, 2, 4},
        {35, 90, 2, 3},
        {50, 120, 1, 2},
        {70, 160, 1, 2},
    }};
    // Out-of-range levels take the nearest row: -1 reads row 0 and 9 reads row 5.
    return kLevels[static_cast<std::size_t>(std::clamp(level, 0, 5))];
}

AnimationSystem& AnimationSystem::Current() { return Engine::Current().Service<AnimationSystem>(); }

bool AnimationSystem::ShouldPose(const Transform& where, int phase, bool& blend) {
    blend = true;
    if (!useDistanceLod) return true;
    int frame = Time::frameCount();
    if (frame != frame_) {
        frame_ = frame;
        const Camera* cam = Camera::main();
        hasViewer_ = cam != nullptr;
        if (cam) viewer_ = cam->transform().position();
        lod_ = AnimationLod::ForQuality(QualitySettings::GetQualityLevel());
    }
    if (!hasViewer_) return true;
    float d2 = (where.position() - viewer_).sqrMagnitude();
    if (d2 < lod_.nearDistance * lod_.nearDistance) return true;
    blend = false;
    int interval = d2 < lod_.farDistance * lod_.farDistance ? lod_.midInterval : lod_.farInterval;
    // The phase spreads players over frames: at interval 3 on frame 10, phase 2 poses while phases
    // 0 and 1 wait.
    return interval <= 1 || (frame + phase) % interval == 0;
}

void AnimationSystem::ReportMissing(std::string_view what, std::string_view owner,
                                    std::string_view name) {
    std::string line = std::string(what) + " \"" + std::string(name) + "\" is missing on \"" +
                       std::string(owner) + "\"";
    // The text doubles as the key, so another owner or name still gets its own warning.
    Log::WarnOnce(line, line);
}

}  // namespace drav
