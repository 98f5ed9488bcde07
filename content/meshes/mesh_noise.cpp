/*
 * Hashes the eight whole-number corners round a point and blends their values, keeping no state,
 * so equal inputs give equal results.
 */
#include "content/meshes/mesh_noise.h"

#include <cmath>
#include <cstdint>

namespace drav::content::meshes {

namespace {

float Lattice(int x, int y, int z, int seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
        static_cast<std::uint32_t>(z) * 83492791u ^ static_cast<std::uint32_t>(seed) * 2654435761u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Sixteen hash bits become -1 for 0 and 1 for 65535.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 32767.5f - 1.0f;
}

// The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float Noise3(Vector3 p, int seed) {
    // Floor keeps fractions positive below zero: -0.3 lies in cell -1 at 0.7, where a cast would
    // give cell 0.
    int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y)),
        z0 = static_cast<int>(std::floor(p.z));
    float tx = Smooth(p.x - static_cast<float>(x0)), ty = Smooth(p.y - static_cast<float>(y0)),
          tz = Smooth(p.z - static_cast<float>(z0));
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    float v[2];
    for (int dz = 0; dz < 2; ++dz) {
        float a = lerp(Lattice(x0, y0, z0 + dz, seed), Lattice(x0 + 1, y0, z0 + dz, seed), tx);
        float b =
            lerp(Lattice(x0, y0 + 1, z0 + dz, seed), Lattice(x0 + 1, y0 + 1, z0 + dz, seed), tx);
        v[dz] = lerp(a, b, ty);
    }
    return lerp(v[0], v[1], tz);
}

}  // namespace drav::content::meshes
