/*
 * Generates triangle meshes on the CPU: unit primitives, and terrain surfaces sampled from a
 * height field, with a measure of how far coarser terrain strays. Round shapes share one path, in
 * which a list of latitude rings is swept about Y into a grid of vertices. Vertices must go in
 * before the triangles that index them, because winding is chosen from the positions and normals
 * already stored. Bounds are measured last, so that they cover whatever was added, skirts
 * included. No mutable state is kept between calls.
 */
#include "platform/graphics/mesh_data.h"

#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

// Divisions around the Y axis and from pole to pole: enough for low-poly round shapes.
struct Division {
    // The round builders give half of `rings` to each hemisphere by integer division, so an odd
    // count would lose one.
    int segments, rings;
};
constexpr Division kFull{12, 8};
constexpr Division kLow{6, 4};

// Keeps positions, normals and uvs the same length, so the returned index is valid in all three;
// colours stay empty. Arguments come by value, which lets the skirt code pass elements of `m`
// itself although push_back may reallocate.
std::uint32_t AddVertex(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n.normalized());
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Adds a triangle wound so that its face normal agrees with the vertex normals.
void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vector3 face = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    Vector3 avg = m.normals[a] + m.normals[b] + m.normals[c];
    // With up normals, corners (0,0,0), (1,0,0), (0,0,1) give a face of (0,-1,0) and a dot product
    // of -3, so b and c swap. A dot product of exactly zero keeps the order given.
    if (Vector3::Dot(face, avg) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners must run in order round the edge, either way, since the split is along a-c and each half
// settles its own winding.
void AddQuad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

void ComputeBounds(MeshData& m) {
    // Leaves the bounds as they were when there are no vertices; `positions[0]` below needs at
    // least one.
    if (m.positions.empty()) return;
    Vector3 lo = m.positions[0], hi = m.positions[0];
    for (const Vector3& p : m.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    m.bounds = {lo, hi};
}

MeshData Box() {
    MeshData m;
    const Vector3 normals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (Vector3 n : normals) {
        // The helper axis must not be parallel to the normal, or the cross product below would be
        // zero and the face would collapse; so the top and bottom faces use forward instead of up.
        Vector3 v = std::fabs(n.y) > 0.5f ? Vector3::forward() : Vector3::up();
        Vector3 u = Vector3::Cross(n, v);
        Vector3 c = n * 0.5f;
        u *= 0.5f;
        v *= 0.5f;
        // Faces share no vertices: each has its own four, 24 in all, so that normals stay flat and
        // every face spans the whole texture.
        auto a = AddVertex(m, c - u - v, n, {0, 0});
        auto b = AddVertex(m, c - u + v, n, {0, 1});
        auto cc = AddVertex(m, c + u + v, n, {1, 1});
        auto d = AddVertex(m, c + u - v, n, {1, 0});
        AddQuad(m, a, b, cc, d);
    }
    return m;
}

// Rings of latitude: each ring is (sine of latitude, cosine of latitude, y offset).
struct Ring {
    // `s` and `c` give the normal directly, while `offset` shifts the ring along Y after scaling
    // by the radius and leaves the normal alone.
    float s, c, offset;
};

// Needs at least two rings, ordered from bottom to top, because the texture's v divides by the
// ring count less one.
MeshData Lathe(const std::vector<Ring>& rings, float radius, int segments) {
    MeshData m;
    // One column more than there are segments: the last repeats the first one's place with u = 1
    // instead of 0, so the texture does not run backwards across the seam.
    const auto cols = static_cast<std::uint32_t>(segments) + 1;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        for (int j = 0; j <= segments; ++j) {
            float theta = 2 * Mathf::PI * static_cast<float>(j) / segments;
            Vector3 n{rings[r].c * std::sin(theta), rings[r].s, rings[r].c * std::cos(theta)};
            Vector3 p = n * radius + Vector3{0, rings[r].offset, 0};
            AddVertex(m, p, n,
                      {static_cast<float>(j) / segments,
                       static_cast<float>(r) / static_cast<float>(rings.size() - 1)});
        }
    }
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // a and b lie on ring r, d and c above them on the next. At a bottom pole a and b
            // coincide, so only a-c-d has area; at a top pole c and d do, leaving a-b-c.
            std::uint32_t a = r * cols + j, b = a + 1, c = a + cols + 1, d = a + cols;
            // Skip the zero-area halves that touch a pole.
            if (rings[r].c < 1e-4f)
                AddTriangle(m, a, c, d);
            else if (rings[r + 1].c < 1e-4f)
                AddTriangle(m, a, b, c);
            else
                AddQuad(m, a, b, c, d);
        }
    return m;
}

std::vector<Ring> HemisphereRings(int rings, bool upper, float offset) {
    std::vector<Ring> out;
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);
        // The lower half runs from -90 degrees to 0 and the upper from 0 to 90, both upwards, so
        // the two lists can be joined end to end. With 4 rings the lower latitudes are -90, -67.5,
        // -45, -22.5 and 0.
        float lat = upper ? t * Mathf::PI / 2 : (t - 1) * Mathf::PI / 2;
        out.push_back({std::sin(lat), std::cos(lat), offset});
    }
    return out;
}

MeshData Sphere(Division d) {
    auto rings = HemisphereRings(d.rings / 2, false, 0);
    auto top = HemisphereRings(d.rings / 2, true, 0);
    // Skips the upper half's first ring, which would repeat the equator and add a band of zero
    // height. Full detail gives 5 + 4 = 9 rings.
    rings.insert(rings.end(), top.begin() + 1, top.end());
    return Lathe(rings, 0.5f, d.segments);
}

MeshData Capsule(Division d) {
    // The hemispheres are centred at y = -0.5 and 0.5; with a radius of 0.5 the poles reach -1 and
    // 1.
    auto rings = HemisphereRings(d.rings / 2, false, -0.5f);
    auto top = HemisphereRings(d.rings / 2, true, 0.5f);
    rings.insert(rings.end(), top.begin(), top.end());  // the equator pair spans the body
    return Lathe(rings, 0.5f, d.segments);
}

MeshData Cylinder(Division d) {
    const int segments = d.segments;
    // Two rings of latitude zero make the side wall, with level normals. The caps below add rim
    // vertices of their own, because theirs must point straight up or down.
    MeshData m = Lathe({{0, 1, -1}, {0, 1, 1}}, 0.5f, segments);
    for (float y : {-1.0f, 1.0f}) {
        Vector3 n{0, y, 0};
        auto centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            float theta = 2 * Mathf::PI * static_cast<float>(j) / segments;
            auto v = AddVertex(m, {0.5f * std::sin(theta), y, 0.5f * std::cos(theta)}, n,
                               {0.5f + 0.5f * std::sin(theta), 0.5f + 0.5f * std::cos(theta)});
            // Relies on rim vertices being added one after another, so v - 1 is the previous one;
            // the first has no partner yet. The last repeats the first one's place and closes the
            // disc.
            if (j > 0) AddTriangle(m, centre, v - 1, v);
        }
    }
    return m;
}

MeshData Plane() {
    MeshData m;
    constexpr int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            AddVertex(m, {static_cast<float>(x) - 5.0f, 0, static_cast<float>(z) - 5.0f},
                      Vector3::up(),
                      {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
    for (std::uint32_t z = 0; z < cells; ++z)
        for (std::uint32_t x = 0; x < cells; ++x) {
            // Rows hold 11 vertices for 10 cells. For x = 2, z = 1 the corners are 13, 14, 25 and
            // 24, in order round the cell.
            std::uint32_t a = z * (cells + 1) + x;
            AddQuad(m, a, a + 1, a + cells + 2, a + cells + 1);
        }
    return m;
}

}  // namespace

MeshData BuildPrimitiveMesh(MeshKind kind, MeshDetail detail) {
    MeshData m;
    // Only the round shapes use the division; the box and the plane are the same at either detail.
    const Division d = detail == MeshDetail::Full ? kFull : kLow;
    switch (kind) {
        case MeshKind::Box:
            m = Box();
            break;
        case MeshKind::Cylinder:
            m = Cylinder(d);
            break;
        case MeshKind::Capsule:
            m = Capsule(d);
            break;
        case MeshKind::Sphere:
            m = Sphere(d);
            break;
        case MeshKind::Plane:
            m = Plane();
            break;
        case MeshKind::HeightField:
        case MeshKind::Custom:
            break;
    }
    ComputeBounds(m);
    return m;
}

// Constants, so no mesh has to be built; they must be kept in step with the builders above. Low
// detail is slightly narrower in X, as six segments reach only 0.5 * sin 60° = 0.433.
Bounds PrimitiveBounds(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
        case MeshKind::Sphere:
            return {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
        case MeshKind::Cylinder:
        case MeshKind::Capsule:
            return {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}};
        case MeshKind::Plane:
            return {{-5, 0, -5}, {5, 0, 5}};
        case MeshKind::HeightField:
        case MeshKind::Custom:
            break;
    }
    return {};
}

void MeshData::UpdateBounds() {
    if (positions.empty()) {
        // Resets the bounds, so a mesh whose vertices were removed does not keep its old extent.
        bounds = {};
        return;
    }
    bounds = {positions[0], positions[0]};
    for (const Vector3& p : positions) {
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y),
                      std::min(bounds.min.z, p.z)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y),
                      std::max(bounds.max.z, p.z)};
    }
}

namespace {

// The sample columns (or rows) drawn at `step`: every step-th, and the last.
std::vector<int> StepSamples(int resolution, int step) {
    // Resolution 10 at step 4 gives 0, 4, 8, 9: the last gap may be shorter, but the surface still
    // reaches the field's edge. Needs a resolution and a step of at least 1, or `back()` has
    // nothing to read or the loop never ends.
    std::vector<int> at;
    for (int i = 0; i < resolution; i += step) at.push_back(i);
    if (at.back() != resolution - 1) at.push_back(resolution - 1);
    return at;
}

}  // namespace

MeshData BuildHeightFieldMesh(const HeightField& field, int step) {
    return BuildHeightFieldMesh(field, step, 0);
}

MeshData BuildHeightFieldMesh(const HeightField& field, int step, float depth) {
    MeshData m;
    if (!field.isValid()) return m;
    // A step of zero or less is drawn as 1, since sampling could not advance otherwise.
    step = std::max(step, 1);
    const std::vector<int> xs = StepSamples(field.resolutionX, step),
                           zs = StepSamples(field.resolutionZ, step);
    constexpr float kTexelMetres = 4.0f;  // one texture repeat every 4 m
    for (int z : zs)
        for (int x : xs) {
            float px = static_cast<float>(x) * field.cellX(),
                  pz = static_cast<float>(z) * field.cellZ();
            // The normal is sampled from the field, not from the drawn triangles, and the texture
            // place comes from metres, not from the sample count; a kept sample therefore looks up
            // the same values at any step. At 6 m, u is 1.5.
            AddVertex(m, {px, field.At(x, z), pz}, field.SampleNormal(px, pz),
                      {px / kTexelMetres, pz / kTexelMetres});
        }
    const auto cols = static_cast<std::uint32_t>(xs.size());
    const auto rows = static_cast<std::uint32_t>(zs.size());
    for (std::uint32_t r = 0; r + 1 < rows; ++r)
        for (std::uint32_t c = 0; c + 1 < cols; ++c) {
            std::uint32_t a = r * cols + c;
            AddQuad(m, a, a + cols, a + cols + 1, a + 1);
        }
    if (depth > 0) {
        // Each edge in turn, as runs of surface corners with the way out of the tile.
        struct Edge {
            // Indices of surface vertices, in order along the edge, so neighbours in the list
            // bound one skirt panel.
            std::vector<std::uint32_t> corners;
            Vector3 out;
        };
        std::vector<Edge> edges(4);
        for (std::uint32_t c = 0; c < cols; ++c) {
            edges[0].corners.push_back(c);
            edges[1].corners.push_back((rows - 1) * cols + c);
        }
        for (std::uint32_t r = 0; r < rows; ++r) {
            edges[2].corners.push_back(r * cols);
            edges[3].corners.push_back(r * cols + cols - 1);
        }
        edges[0].out = {0, 0, -1};
        edges[1].out = {0, 0, 1};
        edges[2].out = {-1, 0, 0};
        edges[3].out = {1, 0, 0};
        for (const Edge& e : edges) {
            const auto first = static_cast<std::uint32_t>(m.positions.size());
            // Only the bottom row is new; the top of the skirt reuses the surface's vertices, so
            // no gap can open between them. A tile corner lies on two edges and gets a lowered
            // copy for each.
            for (std::uint32_t i : e.corners)
                AddVertex(m, m.positions[i] - Vector3{0, depth, 0}, m.normals[i], m.uvs[i]);
            for (std::size_t k = 0; k + 1 < e.corners.size(); ++k) {
                std::uint32_t a = e.corners[k], b = e.corners[k + 1];
                auto c = first + static_cast<std::uint32_t>(k + 1),
                     d = first + static_cast<std::uint32_t>(k);
                // Wound to face out of the tile: seen from the neighbour it hides the slit.
                const Vector3 face = Vector3::Cross(m.positions[b] - m.positions[a],
                                                    m.positions[c] - m.positions[a]);
                // AddTriangle cannot choose here, as the copied normals belong to the ground and
                // not to the wall. Swapping b and d flips both triangles at once. Along the first
                // edge the face already points to -Z; the last row's runs the same way but must
                // face +Z, so it swaps.
                if (Vector3::Dot(face, e.out) < 0) std::swap(b, d);
                m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
            }
        }
    }
    ComputeBounds(m);
    return m;
}

float HeightFieldStepError(const HeightField& field, int step) {
    // Step 1 draws every sample, so there is nothing to stray from.
    if (!field.isValid() || step <= 1) return 0;
    const std::vector<int> xs = StepSamples(field.resolutionX, step),
                           zs = StepSamples(field.resolutionZ, step);
    float worst = 0;
    // Each sample against the bilinear surface of the corners of the cell it falls in,
    // which the cell's two triangles follow but for the cell's own twist.
    for (std::size_t r = 0; r + 1 < zs.size(); ++r)
        for (std::size_t c = 0; c + 1 < xs.size(); ++c) {
            const int x0 = xs[c], x1 = xs[c + 1], z0 = zs[r], z1 = zs[r + 1];
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    // Samples strictly increase, so neither divisor is zero, even in a short last
                    // cell.
                    const float u = static_cast<float>(x - x0) / static_cast<float>(x1 - x0),
                                v = static_cast<float>(z - z0) / static_cast<float>(z1 - z0);
                    const float h = (field.At(x0, z0) * (1 - u) + field.At(x1, z0) * u) * (1 - v) +
                                    (field.At(x0, z1) * (1 - u) + field.At(x1, z1) * u) * v;
                    // Heights 0, 1, 0 along a row at step 2 give h = 0 at the middle and an error
                    // of 1. Samples on a border between cells are measured from both sides, which
                    // cannot change the maximum.
                    worst = std::max(worst, std::fabs(h - field.At(x, z)));
                }
        }
    return worst;
}

}  // namespace drav
