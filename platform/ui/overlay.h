#pragma once

#include "platform/math/color.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_types.h"

#include <string>
#include <vector>

namespace drav {

/// A label drawn over everything for one frame, placed in screen pixels with the origin
/// at the upper left, as immediate-mode overlays place them.
struct OverlayText {
    Rect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    int fontSize = 0;
    Color color;
    std::string text;
};

/// Collects the overlay labels of the current frame; the renderer draws them after the
/// canvases. Labels added during a frame are shown in that frame and gone in the next.
class OverlayService final : public EngineService {
  public:
    explicit OverlayService(Engine& engine);
    ~OverlayService() override;
    void Add(OverlayText label) { labels_.push_back(std::move(label)); }
    const std::vector<OverlayText>& labels() const { return labels_; }

  private:
    Engine& engine_;
    Engine::HookId hook_;
    std::vector<OverlayText> labels_;
};

namespace Overlay {
/// Shows `label` for this frame.
void Label(OverlayText label);
}  // namespace Overlay

}  // namespace drav
