#include "platform/graphics/quality_settings.h"

#include "platform/graphics/graphics_world.h"
#include "platform/log/log.h"

#include <string>

namespace drav {

const std::array<QualityProfile, 6>& QualityProfiles() {
    static const std::array<QualityProfile, 6> profiles{{
        // The low levels keep a small, hard-edged shadow map over the few metres in front
        // of the camera: the squad, the creatures and the props nearby stand on the snow
        // for the price of one small depth pass.
        // Simpler forms of the generated meshes stray by about a pixel and a half of the
        // drawn view at the low levels, less than a pixel at the high ones.
        {"Fastest", 0.5f, 512, 18, false, false, 0.4f, 0.02f, 4, 0.5f, 0.008f},
        {"Fast", 0.6f, 512, 24, false, false, 0.5f, 0.015f, 2, 0.35f, 0.007f},
        {"Simple", 0.7f, 512, 32, false, false, 0.6f, 0.01f, 2, 0.25f, 0.006f},
        {"Good", 0.85f, 1024, 60, false, true, 0.8f, 0.004f, 1, 0.12f, 0.004f},
        {"Beautiful", 1.0f, 2048, 70, false, true, 0.9f, 0.002f, 1, 0.08f, 0.003f},
        {"Fantastic", 1.0f, 2048, 90, true, true, 1.0f, 0.0f, 1, 0.05f, 0.002f},
    }};
    return profiles;
}

namespace QualitySettings {

void SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    const int last = static_cast<int>(QualityProfiles().size()) - 1;
    if (level < 0 || level > last) {
        Log::Warn("quality level " + std::to_string(level) + " is out of range 0.." +
                  std::to_string(last) + "; clamped");
        level = level < 0 ? 0 : last;
    }
    QualityState& q = GraphicsWorld::Current().quality;
    if (q.level == level) return;
    q.level = level;
    ++q.changeCount;
}

int GetQualityLevel() { return GraphicsWorld::Current().quality.level; }

const QualityProfile& current() {
    return QualityProfiles()[static_cast<std::size_t>(GraphicsWorld::Current().quality.level)];
}

}  // namespace QualitySettings

}  // namespace drav
