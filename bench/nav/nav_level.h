/*
 * Fills a scene with one repeatable level: a height field from sine waves becomes the terrain,
 * then turned boxes are placed at heights read back from it. The constant seed gives the same
 * layout on each call, so separate engines can share one baked mesh.
 */
#pragma once

#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <cmath>
#include <random>
#include <vector>

namespace drav {

/// A level-sized map for the navigation benchmarks: a rolling terrain from −300 to 4300 on
/// X and Z (10 m between samples) with 300 low buildings around the middle.
inline void BuildBenchLevel(Scene& s) {
    // 461 samples have 460 gaps of 10 m, which is 4600 m: from −300 to 4300.
    constexpr int n = 461;
    std::vector<float> h(static_cast<std::size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            h[static_cast<std::size_t>(j) * n + i] = 8 * std::sin(i * 0.05f) * std::cos(j * 0.07f) +
                                                     1.5f * std::sin(i * 0.31f + j * 0.17f);
    GameObject& t = s.CreateObject("Terrain");
    t.transform().SetPosition({-300, 0, -300});
    auto& terrain = t.AddComponent<TerrainCollider>();
    terrain.SetHeights(n, n, 10, h);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int b = 0; b < 300; ++b) {
        Vector3 at(2000 + u(rng) * 600, 0, 2000 + u(rng) * 600);
        Vector3 size(6 + 6 * std::fabs(u(rng)), 4 + 4 * std::fabs(u(rng)),
                     6 + 6 * std::fabs(u(rng)));
        // Sinks the base 0.5 m into the ground: a box 6 m high where the terrain is at 2 gets its
        // centre at 4.5 and its base at 1.5.
        at.y = terrain.SampleHeight(at) + size.y * 0.5f - 0.5f;
        GameObject& g = s.CreateObject("Building");
        g.transform().SetPosition(at);
        g.transform().SetEulerAngles({0, u(rng) * 90, 0});
        g.AddComponent<BoxCollider>().size = size;
    }
}

}  // namespace drav
