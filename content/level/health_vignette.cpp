#include "content/level/health_vignette.h"

#include "core/level_hub.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace drav::content::level {

void HealthVignette::LateUpdate() {
    const LevelHub* h = hub.get();
    Image* img = picture.get();
    if (!h || !img) return;
    clock_ += Engine::Current().time().unscaledDeltaTime;
    float hurt = std::clamp((100 - h->heath) / 80.0f, 0.0f, 1.0f);
    // Under a third of its health left the edge throbs like a heartbeat.
    float beat = h->heath < 33 ? 0.25f * (0.5f + 0.5f * std::sin(clock_ * 7.0f)) : 0.0f;
    img->color.a = std::clamp(hurt * 0.85f + beat * hurt, 0.0f, 1.0f);
}

}  // namespace drav::content::level
