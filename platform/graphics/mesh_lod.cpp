#include "platform/graphics/mesh_lod.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace drav {

namespace {

// The smallest share of the triangles a form must drop against the one before it to be
// worth a mesh of its own.
constexpr float kWorthwhile = 0.7f;

// The share of the full mesh's triangles each view form aims at.
constexpr std::array<float, 3> kViewShares{0.5f, 0.25f, 0.12f};

// The shadow map's texels are a few centimetres wide: a shadow form may stray by this much.
constexpr float kShadowError = 0.08f;

// Two triangles face the same way when their normals are this close (cosine).
constexpr float kSameWay = 0.7f;

// How many of the full mesh's triangles are measured against a form, at most.
constexpr std::size_t kSamples = 192;

// The mesh with corners of one place, colour and texture place joined into one, whatever
// their normals: what the simplifier sees, so that a colour border or a texture seam is
// an edge it keeps while hard edges are not. `wedges` lists, for each joined corner, the
// mesh's corners there (one per face of a hard edge).
struct Shape {
    std::vector<Vector3> places;
    std::vector<Color> colours;  // of each place; empty when only the outline counts
    std::vector<float> patch;    // how wide the mesh's parts of each place's colour spread
    std::vector<unsigned> indices;
    std::vector<unsigned> wedgeStart, wedges;
};

// One corner as the simplifier tells corners apart: by place, and unless only the outline
// counts (a shadow), by colour and texture place: place, colour, texture place.
using Key = std::array<float, 9>;

Shape ShapeOf(const MeshData& m, bool outlineOnly) {
    Shape s;
    const bool tinted = m.colors.size() == m.vertexCount() && !outlineOnly;
    const bool mapped = m.uvs.size() == m.vertexCount() && !outlineOnly;
    std::vector<Key> keys(m.vertexCount(), Key{});
    for (std::size_t v = 0; v < keys.size(); ++v) {
        Key& k = keys[v];
        k[0] = m.positions[v].x;
        k[1] = m.positions[v].y;
        k[2] = m.positions[v].z;
        if (tinted) {
            k[3] = m.colors[v].r;
            k[4] = m.colors[v].g;
            k[5] = m.colors[v].b;
            k[6] = m.colors[v].a;
        }
        if (mapped) {
            k[7] = m.uvs[v].x;
            k[8] = m.uvs[v].y;
        }
    }
    std::vector<unsigned> remap(m.vertexCount());
    const std::size_t n = meshopt_generateVertexRemap(
        remap.data(), m.indices.data(), m.indices.size(), keys.data(), keys.size(), sizeof(Key));
    s.places.resize(n);
    if (tinted) s.colours.resize(n);
    s.wedgeStart.assign(n + 1, 0);
    for (std::size_t v = 0; v < remap.size(); ++v)
        if (remap[v] != ~0u) {  // a corner no triangle uses maps to ~0
            s.places[remap[v]] = m.positions[v];
            if (tinted) s.colours[remap[v]] = m.colors[v];
            ++s.wedgeStart[remap[v] + 1];
        }
    for (std::size_t i = 0; i < n; ++i) s.wedgeStart[i + 1] += s.wedgeStart[i];
    if (tinted) {
        std::map<std::array<float, 4>, Bounds> spread;
        // Shades are grouped coarsely: a painted part is often mottled corner by corner.
        auto keyOf = [](const Color& c) {
            auto bin = [](float v) { return std::round(v * 8); };
            return std::array<float, 4>{bin(c.r), bin(c.g), bin(c.b), bin(c.a)};
        };
        for (std::size_t i = 0; i < n; ++i) {
            auto [it, fresh] =
                spread.try_emplace(keyOf(s.colours[i]), Bounds{s.places[i], s.places[i]});
            if (!fresh) {
                Bounds& b = it->second;
                const Vector3 p = s.places[i];
                b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
                b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
            }
        }
        s.patch.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Bounds& b = spread[keyOf(s.colours[i])];
            s.patch[i] = (b.max - b.min).magnitude();
        }
    }
    s.wedges.resize(s.wedgeStart[n]);
    std::vector<unsigned> fill(s.wedgeStart.begin(), s.wedgeStart.end() - 1);
    for (std::size_t v = 0; v < remap.size(); ++v)
        if (remap[v] != ~0u) s.wedges[fill[remap[v]]++] = static_cast<unsigned>(v);
    s.indices.resize(m.indices.size());
    for (std::size_t i = 0; i < m.indices.size(); ++i) s.indices[i] = remap[m.indices[i]];
    return s;
}

// The point of triangle abc nearest p.
Vector3 Nearest(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Whether two shades would pass for one another a few pixels wide.
bool Alike(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.15f &&
           std::fabs(a.a - b.a) < 0.1f;
}

// How far the full mesh's surface lies from a form's, measured at the middles of up to
// kSamples of its triangles, each against the form's triangles that face its way (and,
// for a view form, are of its shade): a part that folded away (a foot print, the side of
// a rib, a plank) leaves its middle far from anything like it, which the simplifier's own
// measure, taken at the corners that stay, can miss.
float Distance(const Shape& shape, const std::vector<unsigned>& triangles, bool asSeen) {
    auto faceOf = [&](const std::vector<unsigned>& t, std::size_t i) {
        const Vector3 a = shape.places[t[3 * i]], b = shape.places[t[3 * i + 1]],
                      c = shape.places[t[3 * i + 2]];
        return Vector3::Cross(b - a, c - a).normalized();
    };
    std::vector<Vector3> faces(triangles.size() / 3);
    for (std::size_t t = 0; t < faces.size(); ++t) faces[t] = faceOf(triangles, t);
    const bool tinted = !shape.colours.empty();
    const std::size_t count = shape.indices.size() / 3;
    float worst = 0;
    // The triangles measured are spread by a large prime stride, so that a mesh made of
    // many like parts (ribs, boards) is not measured at the same face of each.
    for (std::size_t k = 0; k < std::min(count, kSamples); ++k) {
        const std::size_t s = count <= kSamples ? k : (k * 7919) % count;
        const unsigned corner = shape.indices[3 * s];
        const Vector3 p = (shape.places[corner] + shape.places[shape.indices[3 * s + 1]] +
                           shape.places[shape.indices[3 * s + 2]]) *
                          (1.0f / 3);
        const Vector3 n = faceOf(shape.indices, s);
        float best = std::numeric_limits<float>::max();
        for (std::size_t t = 0; t < faces.size() && best > worst; ++t) {
            if (asSeen && Vector3::Dot(faces[t], n) < kSameWay) continue;
            if (tinted && !Alike(shape.colours[triangles[3 * t]], shape.colours[corner])) continue;
            const Vector3 q =
                Nearest(p, shape.places[triangles[3 * t]], shape.places[triangles[3 * t + 1]],
                        shape.places[triangles[3 * t + 2]]);
            best = std::min(best, (p - q).sqrMagnitude());
        }
        // A shade gone altogether takes away no more than the parts it covered.
        if (tinted) best = std::min(best, shape.patch[corner] * shape.patch[corner]);
        worst = std::max(worst, best);
    }
    return worst == std::numeric_limits<float>::max() ? worst : std::sqrt(worst);
}

// A view form of `full` from the simplified triangles of its shape: each corner takes the
// normal, colour and texture place of the full mesh's corner there that faces most nearly
// as the new triangle does, so flat faces stay flat and each keeps its own colour.
std::shared_ptr<const MeshData> ViewForm(const MeshData& full, const Shape& shape,
                                         const std::vector<unsigned>& triangles) {
    auto out = std::make_shared<MeshData>();
    const bool tinted = full.colors.size() == full.vertexCount();
    const bool mapped = full.uvs.size() == full.vertexCount();
    std::vector<std::uint32_t> newIndex(full.vertexCount(), ~0u);
    out->indices.reserve(triangles.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3 a = shape.places[triangles[t]], b = shape.places[triangles[t + 1]],
                      c = shape.places[triangles[t + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        for (std::size_t k = 0; k < 3; ++k) {
            const unsigned place = triangles[t + k];
            unsigned best = shape.wedges[shape.wedgeStart[place]];
            float bestDot = -2;
            for (unsigned w = shape.wedgeStart[place]; w < shape.wedgeStart[place + 1]; ++w) {
                const float d = Vector3::Dot(full.normals[shape.wedges[w]], face);
                if (d > bestDot) {
                    bestDot = d;
                    best = shape.wedges[w];
                }
            }
            if (newIndex[best] == ~0u) {
                newIndex[best] = static_cast<std::uint32_t>(out->positions.size());
                out->positions.push_back(full.positions[best]);
                out->normals.push_back(full.normals[best]);
                if (mapped) out->uvs.push_back(full.uvs[best]);
                if (tinted) out->colors.push_back(full.colors[best]);
            }
            out->indices.push_back(newIndex[best]);
        }
    }
    // The bounds stay the full mesh's: a form is culled and placed as the mesh is.
    out->bounds = full.bounds;
    return out;
}

// A shadow form: the places only, with a normal that the shadow pass never reads.
std::shared_ptr<const MeshData> ShadowForm(const MeshData& full, const Shape& shape,
                                           const std::vector<unsigned>& triangles) {
    auto out = std::make_shared<MeshData>();
    std::vector<std::uint32_t> newIndex(shape.places.size(), ~0u);
    for (unsigned place : triangles) {
        if (newIndex[place] == ~0u) {
            newIndex[place] = static_cast<std::uint32_t>(out->positions.size());
            out->positions.push_back(shape.places[place]);
            out->normals.push_back({0, 1, 0});
        }
        out->indices.push_back(newIndex[place]);
    }
    out->bounds = full.bounds;
    return out;
}

}  // namespace

const MeshLod& MeshLodChain::ViewFor(float errorScale, float allowed) const {
    for (std::size_t i = views.size(); i-- > 1;)
        if (views[i].error * errorScale <= allowed) return views[i];
    return views.front();
}

MeshLodChain BuildMeshLodChain(const std::shared_ptr<const MeshData>& full) {
    MeshLodChain chain;
    chain.views.push_back({full, 0});
    chain.shadow = {full, 0};
    const MeshData& m = *full;
    if (m.indices.size() < 3 || m.vertexCount() < 3 || m.normals.size() != m.vertexCount())
        return chain;
    const Shape look = ShapeOf(m, false), outline = ShapeOf(m, true);
    const std::size_t stride = sizeof(Vector3);
    const float scale = meshopt_simplifyScale(&outline.places[0].x, outline.places.size(), stride);
    if (!(scale > 0)) return chain;

    // The triangles of `shape` cut down towards `target` indices, and how far they stray.
    std::vector<unsigned> triangles;
    auto simplify = [&](const Shape& shape, std::size_t target, bool loose) {
        float reached = 0;
        triangles.resize(shape.indices.size());
        const float* places = &shape.places[0].x;
        const std::size_t n =
            loose
                ? meshopt_simplifySloppy(triangles.data(), shape.indices.data(),
                                         shape.indices.size(), places, shape.places.size(), stride,
                                         target, 1.0f, &reached)
                : meshopt_simplify(triangles.data(), shape.indices.data(), shape.indices.size(),
                                   places, shape.places.size(), stride, target, 1.0f, 0, &reached);
        triangles.resize(n);
        return n == 0 ? 0.0f
                      : std::max(reached * scale, Distance(shape, triangles, &shape == &look));
    };
    auto share = [&](float of) {
        return static_cast<std::size_t>(of * static_cast<float>(m.indices.size())) / 3 * 3;
    };

    std::size_t previous = m.indices.size();
    for (float of : kViewShares) {
        const float error = simplify(look, share(of), false);
        if (triangles.empty() ||
            static_cast<float>(triangles.size()) > kWorthwhile * static_cast<float>(previous))
            continue;
        chain.views.push_back({ViewForm(m, look, triangles), error});
        previous = triangles.size();
    }

    // The shadow form keeps the outline within a texel or so; made of the places alone,
    // it may also join separate parts (planks, rungs) that lie that close. A view form
    // does as well if it is as coarse.
    for (const MeshLod& form : chain.views)
        if (form.error <= kShadowError &&
            form.mesh->indices.size() < chain.shadow.mesh->indices.size())
            chain.shadow = form;
    for (float of : kViewShares)
        for (bool loose : {false, true}) {
            if (share(of) >= chain.shadow.mesh->indices.size()) continue;
            const float error = simplify(outline, share(of), loose);
            if (!triangles.empty() && triangles.size() < chain.shadow.mesh->indices.size() &&
                error <= kShadowError)
                chain.shadow = {ShadowForm(m, outline, triangles), error};
        }
    return chain;
}

}  // namespace drav
