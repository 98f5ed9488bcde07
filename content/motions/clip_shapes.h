#pragma once

#include "platform/anim/animation_clip.h"

#include <string_view>
#include <vector>

namespace drav::content {

/// A joint turn at a time: Euler angles in degrees.
using Turn = Keyframe<Vector3>;

/// Keys `node` to turn about `pivot` (a point in the node's own space, such as a
/// shoulder above an arm's centre) instead of about its origin: each turn key gets the
/// position key that keeps the pivot in place. Body parts hang from their joints this
/// way whatever their sizes.
void Swing(ClipBuilder& clip, std::string_view node, Vector3 pivot, const std::vector<Turn>& turns);

/// A limb's swing over one gait cycle of `length` seconds: a sine of `amplitude` degrees
/// about X, starting `phase` (0 to 1) into the cycle. Limbs half a cycle apart walk in
/// turn.
std::vector<Turn> Stride(float length, float amplitude, float phase);

}  // namespace drav::content
