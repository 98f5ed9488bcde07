/*
 * Adds beams, rods and snow to a caller's MeshBuilder and tints what is already there. Beam and
 * Rod take whatever colour was last painted, while SnowCap leaves the builder painted in snow.
 * Weather reworks the vertices from an index on, so the caller reads vertexCount() before adding
 * the shapes to be weathered.
 */
#include "content/meshes/building_parts.h"

#include "content/meshes/mesh_noise.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

#include <cmath>

namespace drav::content::meshes {

namespace {
constexpr Color kSnow{0.94f, 0.96f, 1.0f};
}  // namespace

std::shared_ptr<const MeshData> Keep(const MeshBuilder& b) {
    return std::make_shared<const MeshData>(b.Build());
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

float Hash(int i, int salt) {
    // Unsigned arithmetic wraps, so negative or large inputs are well defined.
    unsigned h = static_cast<unsigned>(i) * 374761393u + static_cast<unsigned>(salt) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

void Beam(MeshBuilder& b, Vector3 from, Vector3 to, float thick) {
    Vector3 d = to - from;
    float length = d.magnitude();
    if (length < 1e-4f) return;
    Vector3 dir = d / length;
    // A near-vertical beam is almost parallel to the usual up vector, which would leave its roll
    // undefined.
    Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3{1, 0, 0} : Vector3::up();
    b.Box((from + to) * 0.5f, {thick, thick, length}, Quaternion::LookRotation(dir, up));
}

void Rod(MeshBuilder& b, Vector3 from, Vector3 to, float r, int sides) {
    Vector3 d = to - from;
    float length = d.magnitude();
    if (length < 1e-4f) return;
    Vector3 dir = d / length;
    Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3{1, 0, 0} : Vector3::up();
    // The frustum stands along its local Y: turn that onto the rod's direction.
    Quaternion look = Quaternion::LookRotation(dir, up);
    Quaternion turn = look * Quaternion::Euler(90, 0, 0);
    // The frustum grows from its base at `from`, so its local Y must point toward `to`, not away.
    if (Vector3::Dot(turn * Vector3::up(), dir) < 0) turn = look * Quaternion::Euler(-90, 0, 0);
    b.Frustum(from, r, r, length, sides, true, turn);
}

void Weather(MeshBuilder& b, std::size_t from, int seed, float top) {
    b.Recolour(from, [&](Vector3 p, Vector3, Color c) {
        // Noise varies far more slowly in Y than across, which draws it out into vertical streaks.
        float streak = std::fabs(Noise3(Vector3{p.x * 1.7f, p.y * 0.15f, p.z * 1.7f}, seed));
        float near = Mathf::Clamp01((p.y - (top - 0.8f)) / 0.8f);  // under the edge
        // Streaks must exceed about 0.56 to rust low down, but only 0.36 at the top edge.
        float rust = 0.7f * Mathf::Clamp01(streak * 1.8f - 1.0f + 0.35f * near);
        float grime = 0.82f + 0.18f * Mathf::Clamp01(p.y / top) + 0.06f * Noise3(p * 2.3f, seed);
        Color brown{0.42f, 0.24f, 0.14f, c.a};
        return Color{Mathf::Lerp(c.r, brown.r, rust) * grime,
                     Mathf::Lerp(c.g, brown.g, rust) * grime,
                     Mathf::Lerp(c.b, brown.b, rust) * grime, c.a};
    });
}

void SnowCap(MeshBuilder& b, Vector3 at, float sizeX, float sizeZ, float thick, int seed) {
    std::size_t from = b.vertexCount();
    b.Paint(kSnow).Box({at.x, at.y + thick * 0.5f, at.z}, {sizeX, thick, sizeZ});
    b.Displace(
        from,
        [&](Vector3 p, Vector3) {
            // Only the top vertices move, so the underside stays flat at `at.y`.
            if (p.y < at.y + thick * 0.75f) return p;
            return Vector3{p.x, p.y + thick * 0.6f * Noise3(p * 1.3f, seed), p.z};
        },
        false);
}

}  // namespace drav::content::meshes
