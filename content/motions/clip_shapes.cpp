/*
 * Key builders for jointed figures: one makes the turns of a swinging limb, the other keys turns
 * on a node with the moves that hold its joint still.
 */
#include "content/motions/clip_shapes.h"

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

#include <cmath>

namespace drav::content {

void Swing(ClipBuilder& clip, std::string_view node, Vector3 pivot,
           const std::vector<Turn>& turns) {
    std::vector<Keyframe<Vector3>> moves;
    moves.reserve(turns.size());
    // With pivot (0, 0.25, 0) and 90 degrees about X, the pivot turns to (0, 0, 0.25), so the move
    // is (0, 0.25, -0.25).
    for (const Turn& t : turns)
        moves.push_back({t.time, pivot - Quaternion::Euler(t.value) * pivot});
    clip.Rotate(node, turns).Move(node, moves);
}

std::vector<Turn> Stride(float length, float amplitude, float phase) {
    // Eight keys a cycle follow the sine closely enough for a swinging limb.
    std::vector<Turn> keys;
    // The ninth key, at u = 1, repeats the first so that a loop closes without a jump.
    for (int i = 0; i <= 8; ++i) {
        float u = static_cast<float>(i) / 8;
        float a = amplitude * std::sin(2 * Mathf::PI * (u + phase));
        keys.push_back({u * length, {a, 0, 0}});
    }
    return keys;
}

}  // namespace drav::content
