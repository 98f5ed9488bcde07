/*
 * Builds a mesh by appending shapes to one growing set of vertices and indices. The shape methods
 * add corners through Vertex, which gives each the current paint, and join them through Face,
 * which takes the winding from their normals. Paint therefore affects only vertices added after
 * it, and normals must point outwards before a face is made. Renormal can then replace the normals
 * from a given vertex on, and Build returns a copy with its bounds, so the builder can go on.
 */
#include "platform/graphics/mesh_builder.h"

#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace drav {

MeshBuilder& MeshBuilder::Paint(Color c, float glow) {
    paint_ = {c.r, c.g, c.b, glow};
    return *this;
}

std::uint32_t MeshBuilder::Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n.normalized());
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(paint_);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::Face(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& p = mesh_.positions;
    const auto& n = mesh_.normals;
    Vector3 cross = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
    // Winds the triangle to agree with its normals, so callers may pass the corners in either
    // order. For (0, 0, 0), (1, 0, 0), (0, 1, 0) the cross product is (0, 0, 1); with normals of
    // (0, 0, -1) the dot product is -3, and b and c are swapped.
    if (Vector3::Dot(cross, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, bool twoSided) {
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    Face(Vertex(a, n), Vertex(b, n), Vertex(c, n));
    // The back needs vertices of its own: with the front's normals, Face would wind it like the
    // front.
    if (twoSided) Face(Vertex(a, n * -1), Vertex(b, n * -1), Vertex(c, n * -1));
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, bool twoSided) {
    // Taken from a, b and c alone, so d should lie in their plane. The corners go round the edge,
    // and both triangles share the diagonal from a to c.
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    for (float s : {1.0f, -1.0f}) {
        if (s < 0 && !twoSided) break;
        std::uint32_t i[4] = {Vertex(a, n * s, {0, 0}), Vertex(b, n * s, {1, 0}),
                              Vertex(c, n * s, {1, 1}), Vertex(d, n * s, {0, 1})};
        Face(i[0], i[1], i[2]);
        Face(i[0], i[2], i[3]);
    }
}

void MeshBuilder::Box(Vector3 at, Vector3 size, Quaternion turn) {
    Vector3 h = size * 0.5f;
    auto corner = [&](float x, float y, float z) {
        return at + turn * Vector3{x * h.x, y * h.y, z * h.z};
    };
    // Each face: its normal axis and two in-plane axes.
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Three axes with two signs make six faces of four vertices each. The 24 vertices are not
    // shared between faces, which keeps the edges sharp.
    for (int a = 0; a < 3; ++a)
        for (float s : {-1.0f, 1.0f}) {
            Vector3 n = axes[a] * s, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            auto c = [&](float du, float dv) {
                // A corner of the cube from -1 to 1: for a = 0 and s = 1, c(-1, 1) is (1, -1, 1).
                Vector3 q = n + u * du + v * dv;
                return corner(q.x, q.y, q.z);
            };
            Vector3 wn = turn * n;
            std::uint32_t i[4] = {Vertex(c(-1, -1), wn), Vertex(c(1, -1), wn), Vertex(c(1, 1), wn),
                                  Vertex(c(-1, 1), wn)};
            Face(i[0], i[1], i[2]);
            Face(i[0], i[2], i[3]);
        }
}

// `at` is the middle of the bottom ring, and the shape rises along the turned Y axis. Sides do not
// share vertices: when smooth, neighbours get equal normals at their common edge, otherwise each
// side has the one normal of its middle.
void MeshBuilder::Frustum(Vector3 at, float r0, float r1, float height, int sides, bool smooth,
                          Quaternion turn) {
    sides = std::max(sides, 3);
    auto ring = [&](int k, float r, float y) {
        float a = static_cast<float>(k) / static_cast<float>(sides) * 2 * Mathf::PI;
        return Vector3{std::cos(a) * r, y, std::sin(a) * r};
    };
    // The side's normal leans up as the frustum narrows.
    float lean = (r0 - r1) / std::max(height, 1e-4f);
    // Radii of 2 and 1 over a height of 2 give a lean of 0.5; Vertex brings the normal to unit
    // length.
    auto normal = [&](float a) { return Vector3{std::cos(a), lean, std::sin(a)}; };
    for (int k = 0; k < sides; ++k) {
        float a0 = static_cast<float>(k) / static_cast<float>(sides) * 2 * Mathf::PI;
        float a1 = static_cast<float>(k + 1) / static_cast<float>(sides) * 2 * Mathf::PI;
        Vector3 n0 = smooth ? normal(a0) : normal((a0 + a1) / 2);
        Vector3 n1 = smooth ? normal(a1) : n0;
        std::uint32_t b0 = Vertex(at + turn * ring(k, r0, 0), turn * n0);
        std::uint32_t b1 = Vertex(at + turn * ring(k + 1, r0, 0), turn * n1);
        std::uint32_t t0 = Vertex(at + turn * ring(k, r1, height), turn * n0);
        std::uint32_t t1 = Vertex(at + turn * ring(k + 1, r1, height), turn * n1);
        Face(b0, b1, t1);
        // With r1 = 0 the top ring is a single point, and this triangle would have no area.
        if (r1 > 0) Face(b0, t1, t0);
    }
    for (int cap = 0; cap < 2; ++cap) {
        float r = cap == 0 ? r0 : r1, y = cap == 0 ? 0 : height;
        if (r <= 0) continue;
        Vector3 n = turn * Vector3{0, cap == 0 ? -1.0f : 1.0f, 0};
        // Caps repeat the ring's points with normals along the axis, so the rim stays sharp.
        std::uint32_t c = Vertex(at + turn * Vector3{0, y, 0}, n);
        for (int k = 0; k < sides; ++k)
            Face(c, Vertex(at + turn * ring(k, r, y), n), Vertex(at + turn * ring(k + 1, r, y), n));
    }
}

void MeshBuilder::Ellipsoid(Vector3 at, Vector3 radii, int rings, int segments, Quaternion turn) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    std::uint32_t first = static_cast<std::uint32_t>(mesh_.positions.size());
    // Rows run from the top pole to the bottom one. Each repeats its first point at the end, which
    // is why id counts segments + 1 vertices per row.
    for (int i = 0; i <= rings; ++i) {
        float v = static_cast<float>(i) / static_cast<float>(rings) * Mathf::PI;
        for (int k = 0; k <= segments; ++k) {
            float u = static_cast<float>(k) / static_cast<float>(segments) * 2 * Mathf::PI;
            Vector3 d{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
            Vector3 p{d.x * radii.x, d.y * radii.y, d.z * radii.z};
            // The point multiplies by the radii but the normal divides by them, which keeps it
            // square to the surface when the radii differ.
            Vector3 n{d.x / std::max(radii.x, 1e-4f), d.y / std::max(radii.y, 1e-4f),
                      d.z / std::max(radii.z, 1e-4f)};
            Vertex(at + turn * p, turn * n);
        }
    }
    auto id = [&](int i, int k) {
        return first + static_cast<std::uint32_t>(i * (segments + 1) + k);
    };
    for (int i = 0; i < rings; ++i)
        for (int k = 0; k < segments; ++k) {
            // A pole's row is all one point, so the triangle with two corners there is left out;
            // the first and last bands keep one triangle per segment.
            if (i > 0) Face(id(i, k), id(i, k + 1), id(i + 1, k + 1));
            if (i < rings - 1) Face(id(i, k), id(i + 1, k + 1), id(i + 1, k));
        }
}

// Rings should be ordered by rising centre.y, since dy is kept at 1e-4 or more. Fewer than two
// rings add nothing.
void MeshBuilder::Loft(const std::vector<Ring>& rings, int sides, Quaternion turn, Vector3 at) {
    if (rings.size() < 2) return;
    sides = std::max(sides, 3);
    std::uint32_t first = static_cast<std::uint32_t>(mesh_.positions.size());
    const std::size_t n = rings.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Ring& r = rings[i];
        // The ring's slope along the tube tilts its normals.
        const Ring& prev = rings[i == 0 ? 0 : i - 1];
        const Ring& next = rings[i + 1 < n ? i + 1 : n - 1];
        float dy = std::max(next.centre.y - prev.centre.y, 1e-4f);
        // An end ring stands in for its own missing neighbour. A width going from 2 to 1 over a dy
        // of 2 gives dw = 0.5, which tilts the normal up.
        float dw = (prev.width - next.width) / dy, dd = (prev.depth - next.depth) / dy;
        for (int k = 0; k <= sides; ++k) {
            float a = static_cast<float>(k) / static_cast<float>(sides) * 2 * Mathf::PI;
            float c = std::cos(a), s = std::sin(a);
            Vector3 p = r.centre + Vector3{c * r.width, 0, s * r.depth};
            Vector3 nn{c / std::max(r.width, 1e-4f), 0, s / std::max(r.depth, 1e-4f)};
            nn = nn.normalized();
            // The squares add up to 1, so the tilt passes smoothly from the width's slope at the
            // sides to the depth's slope at front and back.
            nn.y = c * c * dw + s * s * dd;
            Vertex(at + turn * p, turn * nn);
        }
    }
    auto id = [&](std::size_t i, int k) {
        return first + static_cast<std::uint32_t>(i * static_cast<std::size_t>(sides + 1) +
                                                  static_cast<std::size_t>(k));
    };
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (int k = 0; k < sides; ++k) {
            Face(id(i, k), id(i, k + 1), id(i + 1, k + 1));
            Face(id(i, k), id(i + 1, k + 1), id(i + 1, k));
        }
    // Rounded-off ends: a fan to a point a little beyond each end ring.
    for (int end = 0; end < 2; ++end) {
        const Ring& r = rings[end == 0 ? 0 : n - 1];
        float dir = end == 0 ? -1.0f : 1.0f;
        // A ring of width 0.5 and depth 0.3 gets its tip 0.06 beyond the end.
        Vector3 tip = r.centre + Vector3{0, dir * std::min(r.width, r.depth) * 0.2f, 0};
        std::uint32_t t = Vertex(at + turn * tip, turn * Vector3{0, dir, 0});
        std::size_t i = end == 0 ? 0 : n - 1;
        for (int k = 0; k < sides; ++k) Face(t, id(i, k), id(i, k + 1));
    }
}

void MeshBuilder::Renormal(std::size_t from) {
    for (std::size_t i = from; i < mesh_.normals.size(); ++i) mesh_.normals[i] = {};
    for (std::size_t t = 0; t + 2 < mesh_.indices.size(); t += 3) {
        std::uint32_t a = mesh_.indices[t], b = mesh_.indices[t + 1], c = mesh_.indices[t + 2];
        // Skips triangles that use an earlier vertex, so shapes built before `from` keep their
        // normals.
        if (a < from || b < from || c < from) continue;
        Vector3 n = Vector3::Cross(mesh_.positions[b] - mesh_.positions[a],
                                   mesh_.positions[c] - mesh_.positions[a]);
        // The cross product is added at its full length, so larger triangles weigh more. Vertices
        // that only share a position are not merged, so edges between them stay hard.
        for (std::uint32_t v : {a, b, c}) mesh_.normals[v] += n;
    }
    for (std::size_t i = from; i < mesh_.normals.size(); ++i)
        mesh_.normals[i] = mesh_.normals[i].normalized();
}

MeshData MeshBuilder::Build() const {
    MeshData out = mesh_;
    out.UpdateBounds();
    return out;
}

}  // namespace drav
