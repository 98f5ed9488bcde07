/*
 * Keeps overlay labels for one frame, emptying the list in a hook on the Input phase.
 */
#include "platform/ui/overlay.h"

namespace drav {

OverlayService::OverlayService(Engine& engine)
    : engine_(engine), hook_(engine.AddHook(FramePhase::Input, [this] { labels_.clear(); })) {}

// The hook captures this, so it must not outlive the service.
OverlayService::~OverlayService() { engine_.RemoveHook(hook_); }

namespace Overlay {
void Label(OverlayText label) { Engine::Current().Service<OverlayService>().Add(std::move(label)); }
}  // namespace Overlay

}  // namespace drav
