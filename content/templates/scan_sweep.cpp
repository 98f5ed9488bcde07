/*
 * Sets a pivot's yaw as a sine of its clip's clock, keeping no angle between frames.
 */
#include "content/templates/scan_sweep.h"

#include "platform/anim/clip_player.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/scene/game_object.h"

#include <cmath>

namespace drav::content {

void ScanSweep::LateUpdate() {
    auto* clips = gameObject().GetComponent<ClipPlayer>();
    if (!clips || clips->clip.empty() || !clips->IsPlaying(clips->clip) || period <= 0) return;
    float phase = 2 * Mathf::PI * clips->clipTime() / period;
    // With 50 degrees and 6 s, 1.5 s gives +50, 3 s gives 0 and 4.5 s gives -50.
    transform().SetLocalRotation(Quaternion::Euler(0, amplitude * std::sin(phase), 0));
}

}  // namespace drav::content
