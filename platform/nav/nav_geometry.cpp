/*
 * Collects the colliders that stay put in a scene and supplies them as triangles for building a
 * navigation mesh. Collect turns colliders into world-space sources through AddTriangles, AddRound
 * and AddTerrain, which store each source's bounds and widen the overall bounds through Grow.
 * Gather then serves one box at a time, and round shapes and terrain are expanded into triangles
 * only there. Hash digests the build settings and the sources in their stored order, so adding the
 * same shapes in another order normally gives another value.
 */
#include "platform/nav/nav_geometry.h"

#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace drav {

namespace {

// World pose of a transform (position, rotation, scale), composed from the root.
void Pose(const Transform& t, Vector3& pos, Quaternion& rot, Vector3& scale) {
    pos = t.position();
    rot = t.rotation();
    scale = t.lossyScale();
}

Vector3 Apply(Vector3 pos, Quaternion rot, Vector3 scale, Vector3 local) {
    // Scales first, then rotates, then moves. With scale 2, no rotation and position (1, 0, 0),
    // the local point (1, 0, 0) lands at (3, 0, 0).
    return pos + rot * Vector3::Scale(scale, local);
}

// Appends a triangle wound so that its normal Cross(b − a, c − a) points along `outward`.
void Tri(std::vector<Vector3>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    // Swapping two corners reverses the normal. Gather judges one-sided triangles by the sign of
    // that normal, so the winding decides whether a floor counts as walkable.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0) std::swap(b, c);
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

void BoxTriangles(std::vector<Vector3>& out, Vector3 pos, Quaternion rot, Vector3 scale,
                  Vector3 center, Vector3 size) {
    Vector3 h = size * 0.5f;
    auto corner = [&](int i) {
        // Each bit of i picks a side: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is therefore
        // +x, -y, +z.
        Vector3 l(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        return Apply(pos, rot, scale, center + l);
    };
    Vector3 mid = Apply(pos, rot, scale, center);
    // Faces as corner quads (bit masks of the corners), each split in two.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // The corners of a face run around its rim, so a-b-c and a-c-d share the diagonal and cover it
    // without overlap.
    for (const auto& f : faces) {
        Vector3 a = corner(f[0]), b = corner(f[1]), c = corner(f[2]), d = corner(f[3]);
        // Measured between world points, so it stays right when a negative scale mirrors the box.
        Vector3 outward = (a + b + c + d) * 0.25f - mid;
        Tri(out, a, b, c, outward);
        Tri(out, a, c, d, outward);
    }
}

// A capsule (or, with a zero segment, a sphere) as a low-poly latitude-longitude mesh:
// its corner points, and the triangles between them.
constexpr int kSlices = 8, kStacks = 6;
using RoundPoints = std::array<std::array<Vector3, kSlices + 1>, kStacks + 1>;

// Expects a unit axis. Rows run from the pole at -axis to the pole at +axis, and the last column
// repeats the first, so the triangle loop needs no wrap-around.
RoundPoints RoundCorners(Vector3 c, Vector3 axis, float radius, float halfSegment) {
    // The helper vector must not be parallel to the axis, or the cross product would vanish; right
    // takes over when the axis is close to vertical.
    Vector3 u = std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::up()).normalized()
                                         : Vector3::Cross(axis, Vector3::right()).normalized();
    Vector3 v = Vector3::Cross(axis, u);
    RoundPoints p;
    for (int stack = 0; stack <= kStacks; ++stack)
        for (int slice = 0; slice <= kSlices; ++slice) {
            // With six stacks, row 0 is at -90 degrees, row 3 at the equator and row 6 at +90.
            float lat = (static_cast<float>(stack) / kStacks - 0.5f) * 3.14159265f;
            float lon = static_cast<float>(slice) / kSlices * 6.2831853f;
            Vector3 dir =
                axis * std::sin(lat) + (u * std::cos(lon) + v * std::sin(lon)) * std::cos(lat);
            // Rows 0 to 2 sit around the lower end of the segment and rows 3 to 6 around the upper
            // end, so the band between rows 2 and 3 becomes the side wall. A zero segment puts
            // both ends at the centre and gives a sphere.
            Vector3 base = c + axis * (stack * 2 >= kStacks ? halfSegment : -halfSegment);
            p[static_cast<std::size_t>(stack)][static_cast<std::size_t>(slice)] =
                base + dir * radius;
        }
    return p;
}

// Splits each grid cell into two triangles. The direction from the shape's centre to the
// triangle's centroid serves as outward, which works because the shape is convex. At the poles one
// triangle of each cell shrinks to next to no area.
void RoundTriangles(std::vector<Vector3>& out, const RoundPoints& p, Vector3 c) {
    for (std::size_t i = 0; i < kStacks; ++i)
        for (std::size_t j = 0; j < kSlices; ++j) {
            Vector3 a = p[i][j], b = p[i + 1][j], d = p[i][j + 1], e = p[i + 1][j + 1];
            Tri(out, a, b, e, (a + b + e) * (1.0f / 3) - c);
            Tri(out, a, e, d, (a + e + d) * (1.0f / 3) - c);
        }
}

bool MovesOrSteers(const GameObject& obj) {
    // Parents count too: a collider on a child of a moving body moves with it, so its present
    // place must not be built into the mesh.
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (g.GetComponent<Rigidbody>() || g.GetComponent<CharacterController>() ||
            g.GetComponent<NavMeshAgent>())
            return true;
    }
    return false;
}

// A running 64-bit hash. Each Mix works on the state left by the one before, so the order of the
// calls matters as much as the values. Unsigned overflow wraps by the rules of the language and is
// part of the mixing.
struct Hasher {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    void Mix(std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
    }
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t v;
            // memcpy reads the word without asking for alignment or breaking the aliasing rules.
            std::memcpy(&v, b + i, 8);
            Mix(v);
        }
        std::uint64_t tail = 0;
        // Takes the last 0 to 7 bytes, padded with zeros. The low eight bits of the length go into
        // the top byte, so inputs that differ only in trailing zero bytes can still differ: 12
        // bytes give one full word, then a 4-byte tail marked with 12.
        std::memcpy(&tail, b + i, n - i);
        Mix(tail ^ (static_cast<std::uint64_t>(n) << 56));
    }
    void F(float f) {
        std::uint32_t u;
        // Hashes the bit pattern, so 0.0 and -0.0 count as different.
        std::memcpy(&u, &f, 4);
        Mix(u);
    }
};

}  // namespace

void NavGeometry::Grow(const Source& s) {
    min_ = {std::min(min_.x, s.min.x), std::min(min_.y, s.min.y), std::min(min_.z, s.min.z)};
    max_ = {std::max(max_.x, s.max.x), std::max(max_.y, s.max.y), std::max(max_.z, s.max.z)};
}

// Takes three consecutive corners per triangle, already in world space. One corner that is not
// finite rejects the whole list before anything is stored, since it would spoil the bounds.
void NavGeometry::AddTriangles(std::vector<Vector3> corners, bool twoSided) {
    if (corners.size() < 3) return;
    Source s;
    s.twoSided = twoSided;
    // The bounds start inside out, so the first corner sets both ends.
    s.min = {1e30f, 1e30f, 1e30f};
    s.max = {-1e30f, -1e30f, -1e30f};
    for (const Vector3& v : corners) {
        if (!v.isFinite()) return;
        s.min = {std::min(s.min.x, v.x), std::min(s.min.y, v.y), std::min(s.min.z, v.z)};
        s.max = {std::max(s.max.x, v.x), std::max(s.max.y, v.y), std::max(s.max.z, v.z)};
    }
    s.corners = std::move(corners);
    Grow(s);
    sources_.push_back(std::move(s));
}

// Checks that all corners are finite before it stores the shape, as AddTriangles does.
void NavGeometry::AddRound(Vector3 centre, Vector3 axis, float radius, float halfSegment) {
    // Only the corners now, for the bounds; the triangles when a tile asks for them.
    RoundPoints p = RoundCorners(centre, axis, radius, halfSegment);
    Source s;
    s.round = true;
    s.min = {1e30f, 1e30f, 1e30f};
    s.max = {-1e30f, -1e30f, -1e30f};
    for (const auto& row : p)
        for (const Vector3& v : row) {
            if (!v.isFinite()) return;
            s.min = {std::min(s.min.x, v.x), std::min(s.min.y, v.y), std::min(s.min.z, v.z)};
            s.max = {std::max(s.max.x, v.x), std::max(s.max.y, v.y), std::max(s.max.z, v.z)};
        }
    // A round source borrows the terrain fields: position holds the centre, scale the axis and
    // spacing the radius. Gather and Hash read them back in the same sense, so the three places
    // must agree.
    s.position = centre;
    s.scale = axis;
    s.spacing = radius;
    s.halfSegment = halfSegment;
    Grow(s);
    sources_.push_back(std::move(s));
}

void NavGeometry::AddTerrain(Vector3 position, Quaternion rotation, Vector3 scale, int samplesX,
                             int samplesZ, float spacing, std::vector<float> heights) {
    // One cell needs two samples in each direction, and the height list must fill the grid
    // exactly, because Gather indexes it without further checks. The cast makes the product a
    // size_t before it can overflow an int.
    if (samplesX < 2 || samplesZ < 2 ||
        heights.size() != static_cast<std::size_t>(samplesX) * samplesZ)
        return;
    if (!position.isFinite() || !scale.isFinite()) return;
    Source s;
    s.terrain = true;
    s.position = position;
    s.rotation = rotation;
    s.scale = scale;
    s.samplesX = samplesX;
    s.samplesZ = samplesZ;
    s.spacing = spacing;
    // The lowest and highest samples close a local box around the field. Its eight transformed
    // corners bound the whole field, so not every sample has to be transformed.
    auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    s.min = {1e30f, 1e30f, 1e30f};
    s.max = {-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        // n samples span n - 1 cells: 5 samples with spacing 2 reach from 0 to 8.
        Vector3 l(i & 1 ? (samplesX - 1) * spacing : 0, i & 2 ? *hi : *lo,
                  i & 4 ? (samplesZ - 1) * spacing : 0);
        Vector3 w = Apply(position, rotation, scale, l);
        s.min = {std::min(s.min.x, w.x), std::min(s.min.y, w.y), std::min(s.min.z, w.z)};
        s.max = {std::max(s.max.x, w.x), std::max(s.max.y, w.y), std::max(s.max.z, w.z)};
    }
    s.heights = std::move(heights);
    Grow(s);
    sources_.push_back(std::move(s));
}

// Adds to the sources already present and does not clear them first.
void NavGeometry::Collect(Scene& scene, bool unawoken) {
    for (Collider* c : scene.FindObjectsOfType<Collider>()) {
        // With unawoken set, the enabled flag and the hierarchy are asked directly in place of
        // isActiveAndEnabled.
        bool on = unawoken ? c->enabled() && c->gameObject().activeInHierarchy()
                           : c->isActiveAndEnabled();
        if (!on || c->isTrigger || !c->navMeshStatic) continue;
        if (MovesOrSteers(c->gameObject())) continue;
        ShapeDesc d = c->Describe();
        Vector3 pos, scale;
        Quaternion rot;
        Pose(c->transform(), pos, rot, scale);
        // Radii and heights are lengths, so a mirroring scale must not turn them negative. Boxes
        // and meshes keep the signed scale, because their points really are mirrored.
        Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
        std::vector<Vector3> tris;
        // Cases that store their own source use continue; those that break reach the one-sided
        // AddTriangles call after the switch, where an empty list is dropped.
        switch (d.kind) {
            case ShapeDesc::Kind::None:
                break;
            case ShapeDesc::Kind::Box:
                BoxTriangles(tris, pos, rot, scale, d.center, d.size);
                break;
            case ShapeDesc::Kind::Sphere:
                // A sphere stays a sphere under uneven scale and takes the largest factor: radius
                // 0.5 with scale (1, 2, 1) becomes 1.
                AddRound(Apply(pos, rot, scale, d.center), Vector3::up(),
                         d.radius * std::max({s.x, s.y, s.z}), 0);
                continue;
            case ShapeDesc::Kind::Capsule: {
                int axis = std::clamp(d.direction, 0, 2);
                Vector3 localAxis = axis == 0   ? Vector3::right()
                                    : axis == 1 ? Vector3::up()
                                                : Vector3::forward();
                float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
                // The radius follows the larger of the two scales across the axis, while the
                // height follows the one along it.
                float across = axis == 0   ? std::max(s.y, s.z)
                               : axis == 1 ? std::max(s.x, s.z)
                                           : std::max(s.x, s.y);
                float r = d.radius * across;
                // The height includes both caps, so the radius comes off each half: height 2 and
                // radius 0.5 leave a half segment of 0.5. A capsule shorter than its caps becomes
                // a sphere.
                float half = std::max(0.0f, d.height * along * 0.5f - r);
                AddRound(Apply(pos, rot, scale, d.center), rot * localAxis, r, half);
                continue;
            }
            case ShapeDesc::Kind::Mesh:
                if (d.vertices)
                    for (const Vector3& v : *d.vertices) tris.push_back(Apply(pos, rot, scale, v));
                // Marked two-sided, so Gather accepts a mesh floor whichever way its triangles are
                // wound.
                AddTriangles(std::move(tris), true);
                continue;
            case ShapeDesc::Kind::Terrain:
                if (d.heights)
                    AddTerrain(pos, rot, scale, d.samplesX, d.samplesZ, d.spacing, *d.heights);
                continue;
        }
        AddTriangles(std::move(tris), false);
    }
}

// Appends to verts, tris and areas without clearing them, but resets minY and maxY. If nothing
// overlaps the box, minY stays above maxY. Only x and z of lo and hi are used, so geometry at any
// height is included.
void NavGeometry::Gather(Vector3 lo, Vector3 hi, float maxSlope, std::vector<float>& verts,
                         std::vector<int>& tris, std::vector<unsigned char>& areas, float& minY,
                         float& maxY) const {
    // Turns the slope limit into the least upward part of a unit normal: 45 degrees gives about
    // 0.7071, and flatter ground gives more.
    const float walkableY = std::cos(maxSlope * 3.14159265f / 180.0f);
    minY = 1e30f;
    maxY = -1e30f;
    auto add = [&](Vector3 a, Vector3 b, Vector3 c, bool twoSided) {
        // A triangle with almost no area gets a zero normal, which fails the walkable test for
        // limits below 90 degrees.
        Vector3 n = Vector3::Cross(b - a, c - a).normalized();
        bool walkable = twoSided ? std::fabs(n.y) > walkableY : n.y > walkableY;
        // Three floats make one vertex, so this is the index of the next one. Each triangle brings
        // its own three vertices; none are shared.
        int base = static_cast<int>(verts.size() / 3);
        for (Vector3 v : {a, b, c}) {
            verts.push_back(v.x);
            verts.push_back(v.y);
            verts.push_back(v.z);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        tris.push_back(base);
        tris.push_back(base + 1);
        tris.push_back(base + 2);
        // Steep triangles are still passed on, only marked, so the caller receives walls as well
        // as floors.
        areas.push_back(walkable ? 63 : 0);  // RC_WALKABLE_AREA : RC_NULL_AREA
    };
    // Kept outside the loop so that its memory is reused from one round source to the next.
    std::vector<Vector3> roundCorners;
    for (const Source& s : sources_) {
        // Sources that merely touch the edge of the box are kept.
        if (s.max.x < lo.x || s.min.x > hi.x || s.max.z < lo.z || s.min.z > hi.z) continue;
        if (!s.terrain) {
            const std::vector<Vector3>* corners = &s.corners;
            if (s.round) {
                roundCorners.clear();
                // Rebuilds the corners from the values AddRound measured, so the triangles match
                // the stored bounds.
                RoundTriangles(roundCorners,
                               RoundCorners(s.position, s.scale, s.spacing, s.halfSegment),
                               s.position);
                corners = &roundCorners;
            }
            for (std::size_t i = 0; i + 2 < corners->size(); i += 3) {
                const Vector3 &a = (*corners)[i], &b = (*corners)[i + 1], &c = (*corners)[i + 2];
                // A second test for each triangle, since a large mesh can overlap the box with
                // only a few of them.
                if (std::max({a.x, b.x, c.x}) < lo.x || std::min({a.x, b.x, c.x}) > hi.x ||
                    std::max({a.z, b.z, c.z}) < lo.z || std::min({a.z, b.z, c.z}) > hi.z)
                    continue;
                add(a, b, c, s.twoSided);
            }
            continue;
        }
        // Height field: only the cells under the box, found through its local frame.
        Quaternion inv = Quaternion::Inverse(s.rotation);
        auto toLocal = [&](Vector3 w) {
            Vector3 l = inv * (w - s.position);
            // Undoes the scale to get back to sample units; an axis scaled to zero maps to 0 so
            // that nothing is divided by zero.
            return Vector3(s.scale.x != 0 ? l.x / s.scale.x : 0, 0,
                           s.scale.z != 0 ? l.z / s.scale.z : 0);
        };
        // The box may be turned relative to the field, so the local range is taken over all four
        // of its corners. It can cover more cells than strictly needed.
        float lx0 = 1e30f, lx1 = -1e30f, lz0 = 1e30f, lz1 = -1e30f;
        for (int i = 0; i < 4; ++i) {
            Vector3 l = toLocal(Vector3(i & 1 ? hi.x : lo.x, 0, i & 2 ? hi.z : lo.z));
            lx0 = std::min(lx0, l.x);
            lx1 = std::max(lx1, l.x);
            lz0 = std::min(lz0, l.z);
            lz1 = std::max(lz1, l.z);
        }
        // Turns local distances into cell indices: with spacing 2, a lower edge at 3 starts in
        // cell 1. The last cell is samples - 2, so 5 samples have cells 0 to 3. If the box misses
        // the field, the first index exceeds the last and the loops do not run.
        int i0 = std::max(0, static_cast<int>(std::floor(lx0 / s.spacing)));
        int i1 = std::min(s.samplesX - 2, static_cast<int>(std::floor(lx1 / s.spacing)));
        int j0 = std::max(0, static_cast<int>(std::floor(lz0 / s.spacing)));
        int j1 = std::min(s.samplesZ - 2, static_cast<int>(std::floor(lz1 / s.spacing)));
        auto at = [&](int i, int j) {
            // Heights are stored row by row along x, with j choosing the row.
            float h = s.heights[static_cast<std::size_t>(j) * s.samplesX + i];
            return Apply(s.position, s.rotation, s.scale, Vector3(i * s.spacing, h, j * s.spacing));
        };
        // The winding that faces up, once for the whole field (a mirroring scale flips it).
        Vector3 up = s.rotation * Vector3(0, s.scale.y >= 0 ? 1.0f : -1.0f, 0);
        Vector3 o = Apply(s.position, s.rotation, s.scale, {});
        Vector3 ex = Apply(s.position, s.rotation, s.scale, {s.spacing, 0, 0}) - o;
        Vector3 ez = Apply(s.position, s.rotation, s.scale, {0, 0, s.spacing}) - o;
        // Without mirroring, ez cross ex points up and the order a, c, b faces upward. Mirroring
        // one horizontal axis reverses that, and the other pair of windings is used.
        bool flip = Vector3::Dot(Vector3::Cross(ez, ex), up) < 0;
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                // The same split as the physics world: diagonal from (i + 1, j) to (i, j + 1).
                Vector3 a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
                if (!flip) {
                    add(a, c, b, false);
                    add(b, c, d, false);
                } else {
                    add(a, b, c, false);
                    add(b, d, c, false);
                }
            }
    }
}

// A new build setting that affects the result has to join the list below, or changing it would
// leave the hash as it was.
std::uint64_t NavGeometry::Hash(const NavMeshBuildSettings& b) const {
    Hasher h;
    h.Mix(4);  // format of the baked data; bump when the bake or this hash changes
    for (float f :
         {b.agentRadius, b.agentHeight, b.agentMaxClimb, b.agentMaxSlope, b.cellSize, b.cellHeight})
        h.F(f);
    h.Mix(static_cast<std::uint64_t>(b.tileSize));
    for (const Source& s : sources_) {
        // The tag separates the kinds of source, so the same corners hash differently as a
        // one-sided and a two-sided shape.
        h.Mix(s.terrain ? 2 : s.round ? 3 : s.twoSided ? 1 : 0);
        if (s.round) {
            // Spheres and capsules by their description, not their many triangles.
            for (float f : {s.position.x, s.position.y, s.position.z, s.scale.x, s.scale.y,
                            s.scale.z, s.spacing, s.halfSegment})
                h.F(f);
            continue;
        }
        if (!s.terrain) {
            // Hashes the raw memory of the corners, which relies on Vector3 being three floats
            // with no padding.
            h.Bytes(s.corners.data(), s.corners.size() * sizeof(Vector3));
            continue;
        }
        for (float f : {s.position.x, s.position.y, s.position.z, s.rotation.x, s.rotation.y,
                        s.rotation.z, s.rotation.w, s.scale.x, s.scale.y, s.scale.z, s.spacing})
            h.F(f);
        // Packs both counts into one word, so a 3 by 5 grid differs from a 5 by 3 one even with
        // equal heights.
        h.Mix(static_cast<std::uint64_t>(s.samplesX) << 32 |
              static_cast<std::uint32_t>(s.samplesZ));
        h.Bytes(s.heights.data(), s.heights.size() * sizeof(float));
    }
    return h.h;
}

}  // namespace drav
