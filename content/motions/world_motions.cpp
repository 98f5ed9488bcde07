/*
 * Declares the clips of doors, pistol slides and generators, each keyed on the empty path, so that
 * the object carrying the clip player is itself what moves. The clips are built anew on each call
 * because most take their angle or length from the caller.
 */
#include "content/motions/world_motions.h"

#include "platform/anim/animation_clip.h"
#include "platform/anim/clip_player.h"

namespace drav::content {

void AddDoorMotion(ClipPlayer& hinge, const std::string& name, float openAngle) {
    // Eased: slow to start, slow to stop against the end.
    std::vector<Keyframe<Vector3>> keys;
    // Nine keys sample the curve u * u * (3 - 2 * u) over 2 s. For 90 degrees, i = 2 gives u =
    // 0.25 at 0.5 s and about 14 degrees; i = 4 gives 45 degrees at 1 s.
    for (int i = 0; i <= 8; ++i) {
        float u = static_cast<float>(i) / 8;
        keys.push_back({2 * u, {0, openAngle * u * u * (3 - 2 * u), 0}});
    }
    hinge.AddMotion(name, ClipBuilder(2, false).Rotate("", keys).Build());
}

void AddSlideMotions(ClipPlayer& slide, float fireLength, float reloadLength) {
    constexpr float kTravel = 0.035f;  // metres the slide runs back
    slide.AddMotion(
        "fire", ClipBuilder(fireLength, false)
                    .Move("", {{0, {}}, {fireLength * 0.3f, {0, 0, -kTravel}}, {fireLength, {}}})
                    .Build());
    // The 0.1 s key is fixed while the release scales, so keys stay in order only for a
    // `reloadLength` above 0.125 s.
    slide.AddMotion("reload", ClipBuilder(reloadLength, false)
                                  .Move("", {{0, {}},
                                             {0.1f, {0, 0, -kTravel}},
                                             {reloadLength * 0.8f, {0, 0, -kTravel}},
                                             {reloadLength, {}}})
                                  .Build());
    slide.AddMotion(
        "NoAmmo",
        ClipBuilder(0.2f, false).Move("", {{0, {}}, {0.05f, {0, 0, -0.006f}}, {0.2f, {}}}).Build());
}

void AddGeneratorMotion(ClipPlayer& engine) {
    engine.AddMotion("work", ClipBuilder(0.12f, true)
                                 .Move("", {{0, {}},
                                            {0.03f, {0.006f, 0.004f, 0}},
                                            {0.06f, {}},
                                            {0.09f, {-0.006f, 0.003f, 0}},
                                            {0.12f, {}}})
                                 .Build());
}

}  // namespace drav::content
