#include "content/meshes/building_meshes.h"

#include "content/meshes/building_parts.h"
#include "content/meshes/mesh_cache.h"
#include "content/meshes/mesh_noise.h"
#include "platform/graphics/mesh_builder.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace drav::content::meshes {

namespace {

constexpr Color kSnow{0.94f, 0.96f, 1.0f};
constexpr Color kSteel{0.36f, 0.38f, 0.4f};
constexpr Color kDarkSteel{0.18f, 0.19f, 0.2f};
constexpr Color kConcrete{0.6f, 0.61f, 0.62f};
constexpr Color kJoint{0.4f, 0.41f, 0.42f};
constexpr Color kTimber{0.42f, 0.3f, 0.2f};
constexpr Color kOldTimber{0.33f, 0.27f, 0.21f};
constexpr Color kLitGlass{1.0f, 0.74f, 0.4f};
constexpr Color kDarkGlass{0.16f, 0.2f, 0.25f};
constexpr Color kFrame{0.82f, 0.82f, 0.78f};
constexpr Color kSignalRed{0.78f, 0.14f, 0.1f};
constexpr Color kSignalWhite{0.9f, 0.9f, 0.88f};

MeshPtr BuildContainer(Color paint) {
    MeshBuilder b;
    constexpr float kLength = 12, kHeight = 2.6f, kWidth = 2.5f;
    const Color body{paint.r, paint.g, paint.b, 0};
    b.Paint(Scaled(body, 0.9f))
        .Box({0, kHeight / 2, 0}, {kLength - 0.3f, kHeight - 0.3f, kWidth - 0.1f});
    // Corrugation: flat ribs pressed out of the long sides and the blind end.
    std::size_t painted = b.vertexCount();
    b.Paint(body);
    for (float x = -kLength / 2 + 0.45f; x < kLength / 2 - 0.3f; x += 0.42f)
        for (float side : {-1.0f, 1.0f})
            b.Box({x, kHeight / 2, side * (kWidth / 2 - 0.02f)}, {0.16f, kHeight - 0.36f, 0.06f});
    for (float z = -kWidth / 2 + 0.35f; z < kWidth / 2 - 0.2f; z += 0.42f)
        b.Box({-kLength / 2 + 0.13f, kHeight / 2, z}, {0.06f, kHeight - 0.36f, 0.16f});
    // The frame: rails along the top and the bottom, corner posts with their castings.
    b.Paint(Scaled(body, 0.7f));
    for (float y : {0.1f, kHeight - 0.1f})
        for (float side : {-1.0f, 1.0f}) {
            b.Box({0, y, side * (kWidth / 2 - 0.05f)}, {kLength, 0.2f, 0.12f});
            b.Box({side * (kLength / 2 - 0.08f), y, 0}, {0.16f, 0.2f, kWidth});
        }
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            b.Box({x * (kLength / 2 - 0.08f), kHeight / 2, z * (kWidth / 2 - 0.08f)},
                  {0.18f, kHeight, 0.18f});
            b.Paint(kDarkSteel);
            for (float y : {0.09f, kHeight - 0.09f})
                b.Box({x * (kLength / 2 - 0.06f), y, z * (kWidth / 2 - 0.06f)},
                      {0.2f, 0.18f, 0.2f});
            b.Paint(Scaled(body, 0.7f));
        }
    // The doors at +X: two leaves with a seam, four locking bars with their handles and
    // cams, and the maker's plate.
    constexpr float kEnd = kLength / 2 - 0.1f;
    b.Paint(Scaled(body, 0.95f))
        .Box({kEnd, kHeight / 2, 0}, {0.06f, kHeight - 0.36f, kWidth - 0.3f});
    b.Paint(kDarkSteel).Box({kEnd + 0.035f, kHeight / 2, 0}, {0.02f, kHeight - 0.36f, 0.03f});
    for (float z : {-0.85f, -0.4f, 0.4f, 0.85f}) {
        b.Paint(kSteel).Box({kEnd + 0.07f, kHeight / 2, z}, {0.04f, kHeight - 0.25f, 0.05f});
        b.Box({kEnd + 0.1f, 1.1f, z + (z < 0 ? 0.12f : -0.12f)}, {0.04f, 0.05f, 0.28f});
        b.Paint(kDarkSteel);
        for (float y : {0.3f, kHeight - 0.3f}) b.Box({kEnd + 0.07f, y, z}, {0.08f, 0.1f, 0.1f});
    }
    b.Paint(Scaled(kSignalWhite, 0.85f)).Box({kEnd + 0.04f, 1.9f, -0.65f}, {0.02f, 0.22f, 0.34f});
    Weather(b, painted, 3, kHeight);
    // The roof's snow, thicker in the middle than at the edges.
    SnowCap(b, {0, kHeight, 0}, kLength - 0.1f, kWidth - 0.05f, 0.12f, 4);
    return Keep(b);
}

}  // namespace

MeshPtr ContainerMesh(Color paint) {
    // Few paints, many copies: a mesh per paint, built once.
    static MeshCache<std::tuple<float, float, float>> made;
    return made.Get({paint.r, paint.g, paint.b}, [&] { return BuildContainer(paint); });
}

const MeshPtr& GeneratorShedMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kW = 7, kD = 5, kH = 3.4f;
        // The slab, with its edge a shade darker.
        b.Paint(Color{0.46f, 0.47f, 0.49f, 0}).Box({0, 0.05f, 0}, {kW + 2, 0.3f, kD + 2});
        b.Paint(Color{0.38f, 0.39f, 0.41f, 0})
            .Box({0, 0.05f, -kD / 2 - 1.02f}, {kW + 2, 0.26f, 0.06f});
        // Corrugated sheets on the back and both sides: a grey panel behind pale ribs.
        std::size_t sheets = b.vertexCount();
        b.Paint(Color{0.5f, 0.53f, 0.56f, 0});
        b.Box({0, kH / 2, kD / 2}, {kW, kH, 0.12f});
        for (float side : {-1.0f, 1.0f}) b.Box({side * kW / 2, kH / 2, 0}, {0.12f, kH, kD});
        b.Paint(Color{0.6f, 0.63f, 0.66f, 0});
        for (float x = -kW / 2 + 0.25f; x < kW / 2 - 0.1f; x += 0.3f)
            for (float face : {-1.0f, 1.0f})
                b.Box({x, kH / 2, kD / 2 + face * 0.07f}, {0.1f, kH - 0.05f, 0.04f});
        for (float z = -kD / 2 + 0.25f; z < kD / 2 - 0.1f; z += 0.3f)
            for (float side : {-1.0f, 1.0f})
                for (float face : {-1.0f, 1.0f})
                    b.Box({side * kW / 2 + face * 0.07f, kH / 2, z}, {0.04f, kH - 0.05f, 0.1f});
        Weather(b, sheets, 9, kH);
        // Steel posts at the corners and a lintel over the open front.
        b.Paint(Color{0.22f, 0.24f, 0.22f, 0});
        for (float x : {-1.0f, 1.0f}) {
            b.Box({x * kW / 2, kH / 2 + 0.15f, -kD / 2}, {0.22f, kH + 0.3f, 0.22f});
            b.Box({x * kW / 2, kH / 2, kD / 2}, {0.22f, kH, 0.22f});
        }
        b.Box({0, kH + 0.2f, -kD / 2}, {kW + 0.2f, 0.3f, 0.22f});
        b.Box({0, kH, kD / 2}, {kW + 0.2f, 0.2f, 0.22f});
        // The lean-to roof: falls from the front to the back, purlins under its sheets.
        const float frontY = kH + 0.42f, backY = kH + 0.12f;
        const float overhang = 0.6f;
        Vector3 slope{0, backY - frontY, kD + 2 * overhang};
        Quaternion tilt = Quaternion::Euler(std::atan2(-slope.y, slope.z) * Mathf::Rad2Deg, 0, 0);
        Vector3 mid{0, (frontY + backY) / 2, 0};
        float run = slope.magnitude();
        b.Paint(Color{0.42f, 0.44f, 0.46f, 0}).Box(mid, {kW + 1, 0.08f, run}, tilt);
        b.Paint(Color{0.25f, 0.26f, 0.25f, 0});
        for (float t : {-0.4f, -0.13f, 0.13f, 0.4f}) {
            Vector3 at = mid + tilt * Vector3{0, -0.12f, t * run};
            b.Box(at, {kW + 0.4f, 0.14f, 0.12f}, tilt);
        }
        // Snow on the roof, drifted deeper toward the low back edge.
        std::size_t snow = b.vertexCount();
        b.Paint(kSnow).Box(mid + tilt * Vector3{0, 0.1f, 0}, {kW + 1.05f, 0.14f, run + 0.04f},
                           tilt);
        b.Displace(
            snow,
            [&](Vector3 p, Vector3) {
                if (p.y < mid.y + 0.05f + (mid.z - p.z) * 0.06f) return p;
                float lump = 0.07f * Noise3(p * 1.1f, 12) + 0.05f * (p.z / kD + 0.5f);
                return Vector3{p.x, p.y + lump, p.z};
            },
            false);
        // A cable run from the roof down the side post to a junction box.
        b.Paint(kDarkSteel)
            .Box({kW / 2 - 0.25f, kH * 0.55f, -kD / 2 + 0.25f}, {0.05f, kH * 0.9f, 0.05f});
        b.Paint(Color{0.55f, 0.5f, 0.2f, 0})
            .Box({kW / 2 - 0.25f, 1.5f, -kD / 2 + 0.3f}, {0.3f, 0.4f, 0.15f});
        // A warning plate on the post by the opening.
        b.Paint(Color{0.88f, 0.7f, 0.12f, 0})
            .Box({-kW / 2 - 0.12f, 1.7f, -kD / 2}, {0.02f, 0.35f, 0.35f});
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& PostBlockMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kW = 14, kH = 7, kD = 9;
        constexpr float kFront = -kD / 2;
        // The concrete shell, a plinth at its foot, and a band where the upper floor is.
        std::size_t shell = b.vertexCount();
        b.Paint(Color{kConcrete.r, kConcrete.g, kConcrete.b, 0}).Box({0, kH / 2, 0}, {kW, kH, kD});
        b.Paint(Scaled(kConcrete, 0.82f)).Box({0, 0.3f, 0}, {kW + 0.2f, 0.6f, kD + 0.2f});
        b.Paint(Scaled(kConcrete, 0.9f)).Box({0, 3.75f, 0}, {kW + 0.12f, 0.25f, kD + 0.12f});
        // The joints between the cast panels, on every face.
        b.Paint(Color{kJoint.r, kJoint.g, kJoint.b, 0});
        for (float x = -kW / 2 + 3.5f; x < kW / 2 - 0.5f; x += 3.5f)
            for (float z : {kFront, -kFront})
                b.Box({x, kH / 2, z}, {0.05f, kH - 0.1f, 0.04f + 0.02f});
        for (float z = -kD / 2 + 3; z < kD / 2 - 0.5f; z += 3)
            for (float x : {-kW / 2, kW / 2}) b.Box({x, kH / 2, z}, {0.06f, kH - 0.1f, 0.05f});
        // The parapet round the flat roof, its coping a shade lighter.
        b.Paint(Scaled(kConcrete, 0.95f));
        for (float z : {kFront, -kFront}) b.Box({0, kH + 0.3f, z * 0.985f}, {kW, 0.6f, 0.2f});
        for (float x : {-kW / 2, kW / 2}) b.Box({x * 0.99f, kH + 0.3f, 0}, {0.2f, 0.6f, kD});
        b.Recolour(shell, [](Vector3 p, Vector3, Color c) {
            float stain = 0.88f + 0.1f * Noise3(p * 0.7f, 21) + 0.05f * Mathf::Clamp01(p.y / kH);
            float damp = p.y < 1.2f ? 0.9f : 1.0f;
            return Scaled(c, stain * damp);
        });
        SnowCap(b, {0, kH, 0}, kW - 0.4f, kD - 0.4f, 0.22f, 22);
        for (float z : {kFront, -kFront})
            SnowCap(b, {0, kH + 0.6f, z * 0.985f}, kW, 0.24f, 0.06f, 23);
        // The steel door in its frame, on a step, under a canopy; its lamp glows.
        b.Paint(kFrame).Box({0, 1.3f, kFront - 0.03f}, {1.9f, 2.6f, 0.06f});
        b.Paint(Color{0.3f, 0.34f, 0.3f, 0}).Box({0, 1.25f, kFront - 0.07f}, {1.6f, 2.4f, 0.06f});
        b.Paint(Color{0.24f, 0.28f, 0.24f, 0});
        for (float y : {0.7f, 1.9f}) b.Box({0, y, kFront - 0.11f}, {1.4f, 0.05f, 0.02f});
        b.Paint(kDarkSteel).Box({0.6f, 1.2f, kFront - 0.13f}, {0.16f, 0.05f, 0.05f});
        b.Paint(Scaled(kConcrete, 0.85f)).Box({0, 0.1f, kFront - 0.7f}, {2.6f, 0.2f, 1.4f});
        SnowCap(b, {0, 0.2f, kFront - 0.75f}, 2.5f, 1.2f, 0.04f, 24);
        b.Paint(Scaled(kConcrete, 0.9f)).Box({0, 2.95f, kFront - 0.6f}, {2.8f, 0.15f, 1.2f});
        SnowCap(b, {0, 3.02f, kFront - 0.62f}, 2.7f, 1.1f, 0.1f, 25);
        b.Paint(kLitGlass, 0.9f).Box({0, 2.75f, kFront - 0.5f}, {0.35f, 0.12f, 0.2f});
        // Windows: a frame, the panes lit from within on the front and dark at the sides,
        // a crossbar and a sill with snow on it.
        auto window = [&](Vector3 at, Vector3 out, float w, float h, bool lit) {
            Vector3 across = Vector3::Cross(Vector3::up(), out) * -1.0f;
            auto size = [&](float a, float y, float d) {
                Vector3 s = across * a + Vector3::up() * y + out * d;
                return Vector3{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
            };
            b.Paint(kFrame).Box(at + out * 0.04f, size(w + 0.16f, h + 0.16f, 0.08f));
            if (lit)
                b.Paint(kLitGlass, 0.8f);
            else
                b.Paint(kDarkGlass);
            b.Box(at + out * 0.07f, size(w, h, 0.04f));
            b.Paint(kFrame).Box(at + out * 0.1f, size(0.06f, h, 0.03f));
            b.Box(at + out * 0.1f, size(w, 0.06f, 0.03f));
            b.Paint(Scaled(kConcrete, 0.8f))
                .Box(at + out * 0.12f - Vector3{0, h / 2 + 0.08f, 0}, size(w + 0.3f, 0.08f, 0.24f));
            b.Paint(kSnow).Box(at + out * 0.12f - Vector3{0, h / 2 + 0.02f, 0},
                               size(w + 0.24f, 0.04f, 0.2f));
        };
        const Vector3 front{0, 0, -1}, right{1, 0, 0}, left{-1, 0, 0};
        for (float x : {-4.5f, 4.5f})
            for (float y : {2.2f, 5.3f}) window({x, y, kFront}, front, 2, 1.2f, true);
        window({-1.5f, 5.3f, kFront}, front, 1.2f, 1.0f, false);
        for (float z : {-2.0f, 2.0f})
            for (float y : {2.2f, 5.3f}) {
                window({kW / 2, y, z}, right, 1.6f, 1.0f, false);
                window({-kW / 2, y, z}, left, 1.6f, 1.0f, false);
            }
        // A vent box and a cable run up the east side to the roof, toward the mast.
        b.Paint(Color{0.5f, 0.52f, 0.52f, 0}).Box({kW / 2 + 0.3f, 1.6f, 3.3f}, {0.6f, 0.9f, 1.1f});
        b.Paint(kDarkSteel);
        for (float y : {1.3f, 1.5f, 1.7f, 1.9f})
            b.Box({kW / 2 + 0.61f, y, 3.3f}, {0.02f, 0.06f, 0.9f});
        b.Box({kW / 2 + 0.08f, kH / 2 + 0.3f, 1.2f}, {0.12f, kH + 0.6f, 0.12f});
        b.Box({kW / 2 + 0.08f, kH / 2 + 0.3f, 1.45f}, {0.08f, kH + 0.6f, 0.08f});
        // Roof kit: a hatch, a vent stack.
        b.Paint(Color{0.45f, 0.46f, 0.47f, 0}).Box({-3.5f, kH + 0.3f, 1.8f}, {1.2f, 0.4f, 1.2f});
        b.Paint(kDarkSteel).Frustum({3.0f, kH, -1.2f}, 0.18f, 0.18f, 1.1f, 8);
        return Keep(b);
    }();
    return mesh;
}

MeshPtr LatticeMastMesh(float height) {
    MeshBuilder b;
    constexpr float kHalf = 0.9f, kLeg = 0.14f, kBay = 2.0f;
    const float bands = height - 8;  // red and white from here up, 2 m a band
    // Footings.
    b.Paint(Color{kConcrete.r, kConcrete.g, kConcrete.b, 0});
    for (float x : {-kHalf, kHalf})
        for (float z : {-kHalf, kHalf}) b.Box({x, 0.15f, z}, {0.7f, 0.5f, 0.7f});
    const Vector3 corners[4] = {
        {-kHalf, 0, -kHalf}, {kHalf, 0, -kHalf}, {kHalf, 0, kHalf}, {-kHalf, 0, kHalf}};
    int bay = 0;
    for (float y = 0; y < height - 0.01f; y += kBay, ++bay) {
        float top = std::min(y + kBay, height);
        bool banded = y >= bands;
        Color steel = banded ? (bay % 2 ? kSignalRed : kSignalWhite) : Color{0.5f, 0.52f, 0.55f, 0};
        b.Paint(steel);
        for (const Vector3& c : corners) b.Box({c.x, (y + top) / 2, c.z}, {kLeg, top - y, kLeg});
        b.Paint(banded ? steel : Color{0.44f, 0.46f, 0.49f, 0});
        for (int i = 0; i < 4; ++i) {
            Vector3 a = corners[i], c = corners[(i + 1) % 4];
            Beam(b, a + Vector3{0, top, 0}, c + Vector3{0, top, 0}, 0.07f);
            // The braces zig-zag: each face's diagonal leans the other way a bay up.
            if ((bay + i) % 2)
                Beam(b, a + Vector3{0, y, 0}, c + Vector3{0, top, 0}, 0.05f);
            else
                Beam(b, c + Vector3{0, y, 0}, a + Vector3{0, top, 0}, 0.05f);
        }
    }
    // The ladder up the south face.
    b.Paint(kDarkSteel);
    for (float x : {-0.22f, 0.22f}) b.Box({x, height / 2, -kHalf - 0.25f}, {0.05f, height, 0.05f});
    for (float y = 0.4f; y < height; y += 0.8f)
        b.Box({0, y, -kHalf - 0.25f}, {0.44f, 0.04f, 0.04f});
    // The rest platform: grating, toe boards and a railing round it.
    const float deck = height - 6;
    b.Paint(Color{0.3f, 0.31f, 0.33f, 0}).Box({0, deck, 0}, {3.0f, 0.08f, 3.0f});
    SnowCap(b, {0, deck + 0.04f, 0}, 2.9f, 2.9f, 0.05f, 31);
    b.Paint(Color{0.85f, 0.7f, 0.12f, 0});
    for (int i = 0; i < 4; ++i) {
        Quaternion q = Quaternion::Euler(0, static_cast<float>(i) * 90, 0);
        b.Box(q * Vector3{0, deck + 1.0f, 1.5f}, {3.0f, 0.05f, 0.05f}, q);
        b.Box(q * Vector3{1.5f, deck + 0.5f, 1.5f}, {0.05f, 1.0f, 0.05f});
    }
    // Antenna panels on the top bays and a whip above the beacon.
    b.Paint(Color{0.85f, 0.86f, 0.88f, 0});
    for (int i = 0; i < 4; ++i) {
        Quaternion q = Quaternion::Euler(0, static_cast<float>(i) * 90, 0);
        b.Box(q * Vector3{0, height - 2.5f, kHalf + 0.15f}, {0.35f, 1.6f, 0.1f}, q);
    }
    b.Paint(kDarkSteel).Frustum({0, height, 0}, 0.03f, 0.01f, 3.5f, 4);
    return Keep(b);
}

MeshPtr BridgeMesh(float span, float firstPile, float pileTo) {
    MeshBuilder b;
    constexpr float kWidth = 5, kRail = 2.4f;
    // Three stringers under the deck.
    b.Paint(Color{kOldTimber.r * 0.8f, kOldTimber.g * 0.8f, kOldTimber.b * 0.8f, 0});
    for (float z : {-2.0f, 0.0f, 2.0f}) b.Box({0, -0.3f, z}, {span, 0.36f, 0.3f});
    // The planks across, each of its own shade, with a finger's gap between.
    int plank = 0;
    for (float x = -span / 2 + 0.45f; x < span / 2; x += 0.95f, ++plank) {
        float shade = 0.8f + 0.35f * Hash(plank, 1);
        float sag = 0.02f * Hash(plank, 2);
        b.Paint(Scaled(kTimber, shade)).Box({x, -0.06f - sag, 0}, {0.9f, 0.12f, kWidth});
    }
    // A sill beam across each end, where the deck rests on the banks.
    b.Paint(Scaled(kOldTimber, 0.7f));
    for (float end : {-1.0f, 1.0f})
        b.Box({end * (span / 2 - 0.15f), -0.25f, 0}, {0.3f, 0.3f, 5.2f});
    // Kerbs, and the snow drifted against them and on the top rail.
    b.Paint(Scaled(kOldTimber, 0.95f));
    for (float side : {-1.0f, 1.0f}) b.Box({0, 0.08f, side * kRail}, {span, 0.16f, 0.22f});
    for (float side : {-1.0f, 1.0f})
        SnowCap(b, {0, 0, side * (kRail - 0.35f)}, span, 0.55f, 0.07f, 41);
    // Posts every two metres, a top and a middle rail, and a brace in every bay.
    for (float side : {-1.0f, 1.0f}) {
        const float z = side * kRail;
        int post = 0;
        for (float x = -span / 2; x <= span / 2 + 0.01f; x += 2, ++post) {
            b.Paint(Scaled(kOldTimber, 0.85f + 0.25f * Hash(post, 3)));
            b.Box({x, 0.55f, z}, {0.16f, 1.1f, 0.16f});
            if (x + 2 <= span / 2 + 0.01f) {
                b.Paint(Scaled(kOldTimber, 0.9f));
                if (post % 2)
                    Beam(b, {x, 0.15f, z}, {x + 2, 0.95f, z}, 0.08f);
                else
                    Beam(b, {x + 2, 0.15f, z}, {x, 0.95f, z}, 0.08f);
            }
        }
        b.Paint(kOldTimber);
        b.Box({0, 1.1f, z}, {span, 0.12f, 0.2f});
        b.Box({0, 0.55f, z}, {span, 0.1f, 0.1f});
        SnowCap(b, {0, 1.16f, z}, span, 0.18f, 0.04f, 42);
    }
    // Over each pair of piles a cap beam across, and an X of braces between them.
    b.Paint(Scaled(kOldTimber, 0.75f));
    for (float x = firstPile; x < pileTo; x += 12) {
        b.Box({x, -0.6f, 0}, {0.4f, 0.3f, kWidth});
        Beam(b, {x, -0.8f, -2}, {x, -3.8f, 2}, 0.16f);
        Beam(b, {x, -0.8f, 2}, {x, -3.8f, -2}, 0.16f);
    }
    return Keep(b);
}

const MeshPtr& FenceMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kLength = 10, kHeight = 2.2f;
        // Two posts at the ends and one in the middle, a little higher than the boards.
        b.Paint(Scaled(kOldTimber, 0.8f));
        for (float x : {-kLength / 2 + 0.1f, 0.0f, kLength / 2 - 0.1f}) {
            b.Box({x, (kHeight + 0.2f) / 2, 0.06f}, {0.18f, kHeight + 0.2f, 0.18f});
            SnowCap(b, {x, kHeight + 0.2f, 0.06f}, 0.2f, 0.2f, 0.05f, 51);
            b.Paint(Scaled(kOldTimber, 0.8f));
        }
        b.Paint(kOldTimber);
        for (float y : {0.5f, kHeight - 0.4f}) {
            b.Box({0, y, 0.01f}, {kLength, 0.12f, 0.08f});
            SnowCap(b, {0, y + 0.06f, 0.01f}, kLength, 0.09f, 0.03f, 52);
            b.Paint(kOldTimber);
        }
        // The palisade: boards of their own shade and height, a gap here and there.
        int board = 0;
        for (float x = -kLength / 2 + 0.12f; x < kLength / 2 - 0.1f; x += 0.26f, ++board) {
            if (Hash(board, 5) < 0.06f) continue;  // a board lost to the weather
            float h = kHeight - 0.15f + 0.15f * Hash(board, 6);
            b.Paint(Scaled(kOldTimber, 0.8f + 0.4f * Hash(board, 7)));
            b.Box({x, h / 2, -0.05f}, {0.22f, h, 0.05f});
        }
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& SupplyContainerMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kHalfW = 1.25f, kHalfL = 3.0f, kTop = 2.675f;
        const Color paint{0.3f, 0.4f, 0.32f, 0};
        // The base and the plank floor inside.
        b.Paint(kDarkSteel).Box({0, 0.1f, 0}, {2 * kHalfW, 0.2f, 2 * kHalfL});
        int plank = 0;
        for (float x = -1.05f; x < 1.1f; x += 0.3f)
            b.Paint(Scaled(kTimber, 0.75f + 0.3f * Hash(plank++, 91)))
                .Box({x, 0.215f, 0}, {0.28f, 0.03f, 2 * kHalfL - 0.2f});
        // The sheets: sides, back and roof, ribs pressed out of the sides and the back.
        std::size_t sheets = b.vertexCount();
        b.Paint(paint);
        for (float side : {-1.0f, 1.0f})
            b.Box({side * (kHalfW - 0.05f), 1.35f, 0}, {0.06f, 2.3f, 2 * kHalfL - 0.1f});
        b.Box({0, 1.35f, kHalfL - 0.05f}, {2 * kHalfW - 0.1f, 2.3f, 0.06f});
        b.Box({0, 2.6f, 0}, {2 * kHalfW, 0.15f, 2 * kHalfL});
        b.Paint(Scaled(paint, 1.08f));
        for (float z = -kHalfL + 0.4f; z < kHalfL - 0.2f; z += 0.36f)
            for (float side : {-1.0f, 1.0f})
                b.Box({side * (kHalfW - 0.02f), 1.35f, z}, {0.05f, 2.2f, 0.14f});
        for (float x = -kHalfW + 0.35f; x < kHalfW - 0.2f; x += 0.36f)
            b.Box({x, 1.35f, kHalfL - 0.02f}, {0.14f, 2.2f, 0.05f});
        // The frame: corner posts, rails along the top and the foot, the header over the
        // opening, the castings at the corners.
        b.Paint(Scaled(paint, 0.75f));
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                b.Box({x * (kHalfW - 0.08f), 1.35f, z * (kHalfL - 0.08f)}, {0.16f, 2.5f, 0.16f});
        for (float y : {0.3f, 2.5f})
            for (float side : {-1.0f, 1.0f})
                b.Box({side * (kHalfW - 0.04f), y, 0}, {0.1f, 0.14f, 2 * kHalfL});
        b.Box({0, 2.45f, -kHalfL + 0.06f}, {2 * kHalfW, 0.22f, 0.12f});
        b.Box({0, 0.3f, -kHalfL + 0.06f}, {2 * kHalfW, 0.14f, 0.12f});
        Weather(b, sheets, 92, kTop);
        b.Paint(kDarkSteel);
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                for (float y : {0.12f, 2.58f})
                    b.Box({x * (kHalfW - 0.06f), y, z * (kHalfL - 0.06f)}, {0.2f, 0.18f, 0.2f});
        // A stencilled plate on the side the camp sees.
        b.Paint(Scaled(kSignalWhite, 0.85f))
            .Box({kHalfW + 0.01f, 1.9f, -1.5f}, {0.02f, 0.3f, 0.8f});
        SnowCap(b, {0, 2.675f, 0}, 2 * kHalfW - 0.05f, 2 * kHalfL - 0.05f, 0.12f, 93);
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& SupplyContainerDoorMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kW = 2.4f, kH = 2.4f;
        const Color paint{0.34f, 0.44f, 0.35f, 0};
        std::size_t painted = b.vertexCount();
        b.Paint(paint).Box({}, {kW, kH, 0.06f});
        b.Paint(Scaled(paint, 1.08f));
        for (float x = -kW / 2 + 0.25f; x < kW / 2 - 0.1f; x += 0.3f)
            for (float face : {-1.0f, 1.0f})
                b.Box({x, 0, face * 0.04f}, {0.13f, kH - 0.25f, 0.03f});
        b.Paint(Scaled(paint, 0.75f));
        for (float y : {-kH / 2 + 0.06f, kH / 2 - 0.06f}) b.Box({0, y, 0}, {kW, 0.12f, 0.1f});
        Weather(b, painted, 94, kH / 2);
        b.Paint(kSteel);
        for (float x : {0.5f, 0.9f}) {
            for (float face : {-1.0f, 1.0f}) b.Box({x, 0, face * 0.08f}, {0.04f, kH - 0.1f, 0.04f});
            b.Box({x - 0.12f, -0.1f, -0.12f}, {0.28f, 0.05f, 0.04f});
        }
        b.Paint(kDarkSteel);
        for (float y : {-0.8f, 0.0f, 0.8f})
            b.Frustum({-kW / 2, y - 0.1f, 0}, 0.04f, 0.04f, 0.2f, 8);
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& CampCrateMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kHalf = 0.6f;
        b.Paint(Scaled(kTimber, 0.6f)).Box({}, Vector3::one() * (2 * kHalf - 0.04f));
        // Planks on every side, each of its own shade.
        int plank = 0;
        for (int face = 0; face < 4; ++face) {
            Quaternion q = Quaternion::Euler(0, static_cast<float>(face) * 90, 0);
            for (float y = -kHalf + 0.12f; y < kHalf; y += 0.24f) {
                b.Paint(Scaled(kTimber, 0.8f + 0.35f * Hash(plank++, 95)));
                b.Box(q * Vector3{0, y, kHalf - 0.02f}, {2 * kHalf - 0.1f, 0.22f, 0.04f}, q);
            }
            // The battens round the edges and across the middle.
            b.Paint(Scaled(kOldTimber, 0.9f));
            for (float x : {-kHalf + 0.05f, kHalf - 0.05f})
                b.Box(q * Vector3{x, 0, kHalf}, {0.1f, 2 * kHalf, 0.06f}, q);
            for (float y : {-kHalf + 0.05f, kHalf - 0.05f})
                b.Box(q * Vector3{0, y, kHalf}, {2 * kHalf, 0.1f, 0.06f}, q);
            Beam(b, q * Vector3{-kHalf + 0.1f, -kHalf + 0.1f, kHalf + 0.01f},
                 q * Vector3{kHalf - 0.1f, kHalf - 0.1f, kHalf + 0.01f}, 0.07f);
        }
        b.Paint(Scaled(kTimber, 0.85f)).Box({0, kHalf - 0.02f, 0}, {2 * kHalf, 0.04f, 2 * kHalf});
        b.Paint(Color{0.86f, 0.84f, 0.74f, 0})
            .Box({0.25f, 0.15f, -kHalf - 0.04f}, {0.4f, 0.2f, 0.01f});
        b.Paint(Color{0.6f, 0.55f, 0.42f, 0});
        for (float x : {-kHalf - 0.04f, kHalf + 0.04f}) b.Box({x, 0.25f, 0}, {0.03f, 0.05f, 0.3f});
        SnowCap(b, {0, kHalf, 0}, 2 * kHalf - 0.08f, 2 * kHalf - 0.08f, 0.08f, 96);
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& WatchtowerFrameMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kHalf = 1.6f, kTop = 7.0f;
        b.Paint(Color{kConcrete.r * 0.85f, kConcrete.g * 0.85f, kConcrete.b * 0.85f, 0});
        for (float x : {-kHalf, kHalf})
            for (float z : {-kHalf, kHalf}) b.Box({x, 0.15f, z}, {0.6f, 0.5f, 0.6f});
        // The legs, each its own shade, darker where the snow wets them.
        std::size_t wood = b.vertexCount();
        int leg = 0;
        for (float x : {-kHalf, kHalf})
            for (float z : {-kHalf, kHalf}) {
                b.Paint(Scaled(kOldTimber, 0.85f + 0.25f * Hash(leg++, 61)));
                b.Box({x, kTop / 2, z}, {0.3f, kTop, 0.3f});
            }
        // Girts round the middle and under the deck, and braces across every face: an X
        // in the lower bay, one diagonal in the upper.
        const Vector3 corners[4] = {
            {-kHalf, 0, -kHalf}, {kHalf, 0, -kHalf}, {kHalf, 0, kHalf}, {-kHalf, 0, kHalf}};
        b.Paint(kOldTimber);
        for (int i = 0; i < 4; ++i) {
            Vector3 a = corners[i], c = corners[(i + 1) % 4];
            Vector3 in = (a + c) * -0.02f;  // just inside the legs' faces
            for (float y : {3.5f, 6.8f})
                Beam(b, a + Vector3{0, y, 0} + in, c + Vector3{0, y, 0} + in, 0.14f);
            Beam(b, a + Vector3{0, 0.4f, 0} + in, c + Vector3{0, 3.4f, 0} + in, 0.1f);
            Beam(b, c + Vector3{0, 0.4f, 0} + in, a + Vector3{0, 3.4f, 0} + in, 0.1f);
            if (i % 2)
                Beam(b, a + Vector3{0, 3.6f, 0} + in, c + Vector3{0, 6.7f, 0} + in, 0.1f);
            else
                Beam(b, c + Vector3{0, 3.6f, 0} + in, a + Vector3{0, 6.7f, 0} + in, 0.1f);
        }
        b.Recolour(wood, [](Vector3 p, Vector3, Color c) {
            float wet = p.y < 0.8f ? 0.75f + 0.3f * p.y : 1.0f;
            return Scaled(c, wet * (0.92f + 0.1f * Noise3(p * 3.1f, 62)));
        });
        // The deck: joists, then planks across them with a finger's gap, snow at the edges.
        b.Paint(Scaled(kOldTimber, 0.7f));
        for (float z = -1.8f; z <= 1.81f; z += 0.6f) b.Box({0, 7.0f, z}, {4.2f, 0.1f, 0.12f});
        int plank = 0;
        for (float x = -2.0f; x < 2.05f; x += 0.25f, ++plank) {
            if (x > 1.3f && x < 1.8f) continue;  // the hatch over the ladder
            b.Paint(Scaled(kTimber, 0.8f + 0.35f * Hash(plank, 63)));
            b.Box({x, 7.17f, 0}, {0.23f, 0.08f, 4.2f});
        }
        b.Paint(Scaled(kTimber, 0.9f)).Box({1.55f, 7.17f, -1.1f}, {0.5f, 0.08f, 2.0f});
        b.Box({1.55f, 7.17f, 1.4f}, {0.5f, 0.08f, 1.4f});
        for (float z : {-2.0f, 2.0f}) SnowCap(b, {0, 7.21f, z}, 4.2f, 0.22f, 0.05f, 64);
        // The ladder up the east side, through the hatch.
        b.Paint(kDarkSteel);
        for (float z : {0.1f, 0.6f}) b.Box({kHalf + 0.2f, 3.8f, z}, {0.07f, 7.6f, 0.07f});
        b.Paint(Scaled(kOldTimber, 1.1f));
        for (float y = 0.35f; y < 7.3f; y += 0.32f)
            b.Box({kHalf + 0.2f, y, 0.35f}, {0.05f, 0.05f, 0.5f});
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& WatchtowerPostMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.Paint(Scaled(kOldTimber, 0.9f)).Box({}, {0.16f, 2.3f, 0.16f});
        b.Paint(kDarkSteel).Box({0, -0.8f, 0}, {0.18f, 0.12f, 0.18f});  // its bracket
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& WatchtowerRailMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kEdge = 2.05f;
        int board = 0;
        for (int i = 0; i < 4; ++i) {
            Quaternion q = Quaternion::Euler(0, static_cast<float>(i) * 90, 0);
            bool ladder = i == 1;  // the side facing +X
            for (float y : {-0.35f, -0.08f, 0.19f}) {
                b.Paint(Scaled(kTimber, 0.75f + 0.3f * Hash(board++, 65)));
                if (ladder) {
                    for (float along : {-1.25f, 1.35f})
                        b.Box(q * Vector3{along, y, kEdge}, {along < 0 ? 1.7f : 1.5f, 0.2f, 0.04f},
                              q);
                } else {
                    b.Box(q * Vector3{0, y, kEdge}, {4.2f, 0.2f, 0.04f}, q);
                }
            }
            b.Paint(kOldTimber).Box(q * Vector3{0, 0.42f, kEdge}, {4.3f, 0.08f, 0.14f}, q);
            SnowCap(b, q * Vector3{0, 0.46f, kEdge}, i % 2 ? 0.14f : 4.3f, i % 2 ? 4.3f : 0.14f,
                    0.05f, 66 + i);
        }
        // A searchlight on the south-west corner, its lens lit.
        b.Paint(kDarkSteel).Frustum({-1.9f, 0.46f, -1.9f}, 0.04f, 0.04f, 0.25f, 6);
        b.Paint(Color{0.25f, 0.27f, 0.25f, 0})
            .Frustum({-1.9f, 0.8f, -1.9f}, 0.17f, 0.2f, 0.3f, 10, true,
                     Quaternion::Euler(75, 40, 0));
        b.Paint(kLitGlass, 0.95f)
            .Frustum({-1.9f, 0.8f, -1.9f}, 0.15f, 0.15f, 0.32f, 10, true,
                     Quaternion::Euler(75, 40, 0));
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& WatchtowerRoofMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kEave = 2.4f, kRise = 0.95f;
        // The ring beam over the posts.
        b.Paint(kOldTimber);
        for (int i = 0; i < 4; ++i) {
            Quaternion q = Quaternion::Euler(0, static_cast<float>(i) * 90, 0);
            b.Box(q * Vector3{0, -0.05f, 1.9f}, {4.0f, 0.16f, 0.16f}, q);
        }
        // Four slopes up to the peak: planks under, snow over, a fascia along each eave.
        const Vector3 peak{0, kRise, 0};
        for (int i = 0; i < 4; ++i) {
            Quaternion q = Quaternion::Euler(0, static_cast<float>(i) * 90, 0);
            Vector3 l = q * Vector3{-kEave, 0, kEave}, r = q * Vector3{kEave, 0, kEave};
            b.Paint(Scaled(kTimber, 0.7f)).Triangle(l, r, peak, true);
            std::size_t snow = b.vertexCount();
            b.Paint(kSnow).Triangle(l + Vector3{0, 0.07f, 0}, r + Vector3{0, 0.07f, 0},
                                    peak + Vector3{0, 0.07f, 0});
            b.Recolour(snow, [](Vector3 p, Vector3, Color c) {
                return Scaled(c, 0.95f + 0.05f * Noise3(p * 2, 67));
            });
            b.Paint(Scaled(kOldTimber, 0.9f))
                .Box(q * Vector3{0, -0.02f, kEave}, {2 * kEave + 0.05f, 0.14f, 0.05f}, q);
        }
        return Keep(b);
    }();
    return mesh;
}

namespace {

MeshPtr BuildGatePillar(float inward) {
    MeshBuilder b;
    constexpr float kHalf = 0.4f, kHeight = 4;
    const float in = inward > 0 ? 1.0f : -1.0f;
    // The shaft in its cast lifts, a wider base and a capping, stained by the weather.
    std::size_t cast = b.vertexCount();
    b.Paint(Color{kConcrete.r, kConcrete.g, kConcrete.b, 0})
        .Box({0, kHeight / 2, 0}, {2 * kHalf, kHeight, 2 * kHalf});
    b.Paint(Scaled(kConcrete, 0.85f)).Box({0, 0.35f, 0}, {1.0f, 0.7f, 1.0f});
    b.Paint(Scaled(kConcrete, 1.05f)).Box({0, kHeight - 0.1f, 0}, {0.98f, 0.2f, 0.98f});
    b.Paint(Scaled(kConcrete, 0.95f))
        .Frustum({0, kHeight, 0}, 0.68f, 0.2f, 0.22f, 4, false, Quaternion::Euler(0, 45, 0));
    b.Paint(Color{kJoint.r, kJoint.g, kJoint.b, 0});
    for (float y : {1.4f, 2.6f}) b.Box({0, y, 0}, {2 * kHalf + 0.02f, 0.04f, 2 * kHalf + 0.02f});
    b.Recolour(cast, [](Vector3 p, Vector3, Color c) {
        float streak = std::fabs(Noise3({p.x * 3, p.y * 0.3f, p.z * 3}, 71));
        return Scaled(c, (0.86f + 0.1f * Noise3(p * 1.7f, 72)) * (1 - 0.2f * streak));
    });
    SnowCap(b, {0, kHeight + 0.15f, 0}, 0.5f, 0.5f, 0.12f, 73);
    // The hinge plates with their pins, rust running down under them.
    for (float y : {0.6f, 2.6f}) {
        b.Paint(Color{0.4f, 0.26f, 0.17f, 0})
            .Box({in * (kHalf + 0.005f), y - 0.3f, 0}, {0.01f, 0.5f, 0.14f});
        b.Paint(kDarkSteel).Box({in * (kHalf + 0.03f), y, 0}, {0.06f, 0.3f, 0.22f});
        b.Frustum({in * (kHalf + 0.08f), y - 0.2f, 0}, 0.035f, 0.035f, 0.4f, 8);
    }
    return Keep(b);
}

}  // namespace

MeshPtr GatePillarMesh(float inward) {
    static MeshCache<bool> made;
    return made.Get(inward > 0, [&] { return BuildGatePillar(inward); });
}

const MeshPtr& GateLintelMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kLength = 9.6f;
        std::size_t cast = b.vertexCount();
        b.Paint(Color{kConcrete.r, kConcrete.g, kConcrete.b, 0}).Box({}, {kLength, 0.5f, 0.9f});
        b.Paint(Scaled(kConcrete, 0.8f)).Box({0, -0.2f, 0}, {kLength - 0.2f, 0.12f, 0.95f});
        b.Recolour(cast, [](Vector3 p, Vector3, Color c) {
            return Scaled(c, 0.86f + 0.12f * Noise3(p * 1.3f, 74));
        });
        SnowCap(b, {0, 0.25f, 0}, kLength - 0.1f, 0.85f, 0.14f, 75);
        // Icicles of uneven length along both long edges.
        int n = 0;
        for (float x = -kLength / 2 + 0.2f; x < kLength / 2 - 0.1f; x += 0.23f, ++n)
            for (float z : {-0.44f, 0.44f}) {
                float length = 0.06f + 0.3f * Hash(n * 2 + (z > 0), 76) * Hash(n, 77);
                b.Paint(Color{0.82f, 0.9f, 0.98f, 0.05f})
                    .Frustum({x, -0.25f, z}, 0.025f, 0.0f, length, 4, false,
                             Quaternion::Euler(180, 0, 0));
            }
        return Keep(b);
    }();
    return mesh;
}

namespace {

constexpr float kSignW = 3, kSignH = 0.4f;
constexpr Color kSignYellow{0.88f, 0.7f, 0.12f};
constexpr Color kSignBlack{0.08f, 0.08f, 0.09f};
// Bold chevrons, few and wide, so that each stays several pixels wide as far off as the
// sign is drawn in full; beyond that the board's stand-in takes over.
constexpr float kChevronPitch = 0.6f, kChevronWidth = 0.28f, kChevronLean = 0.2f;

// The board: a dark steel frame round its face, bolts, and snow along the top.
void SignBoard(MeshBuilder& b, Color face) {
    b.Paint(kDarkSteel).Box({}, {kSignW, kSignH, 0.05f});
    b.Paint(face).Box({0, 0, -0.005f}, {kSignW - 0.08f, kSignH - 0.08f, 0.05f});
    b.Paint(kSteel);
    for (float x : {-1.3f, 1.3f}) b.Box({x, 0, -0.04f}, {0.05f, 0.05f, 0.02f});
    SnowCap(b, {0, kSignH / 2, 0}, kSignW, 0.06f, 0.03f, 78);
}

}  // namespace

const MeshPtr& GateSignMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        SignBoard(b, kSignYellow);
        // Black chevrons leaning the same way, cut off at the board's ends, clear of the
        // board's face so that they do not flicker into it from afar.
        constexpr float kFace = -0.045f;
        b.Paint(kSignBlack);
        constexpr float kEdge = kSignW / 2 - 0.04f, kHalf = kSignH / 2 - 0.04f;
        for (float x = -kEdge - kChevronLean - kChevronWidth; x < kEdge; x += kChevronPitch) {
            auto clip = [&](float v) { return std::clamp(v, -kEdge, kEdge); };
            float x0 = clip(x), x1 = clip(x + kChevronWidth);
            float x3 = clip(x + kChevronLean), x2 = clip(x + kChevronLean + kChevronWidth);
            if (x1 - x0 < 0.01f || x2 - x3 < 0.01f) continue;
            // Wound so that it faces −Z.
            b.Quad({x3, kHalf, kFace}, {x2, kHalf, kFace}, {x1, -kHalf, kFace},
                   {x0, -kHalf, kFace});
        }
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& GateSignFarMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        // Far off the stripes blend into one tone: the share of the face they cover.
        constexpr float kBlack = kChevronWidth / kChevronPitch;
        SignBoard(b, Color{kSignYellow.r + (kSignBlack.r - kSignYellow.r) * kBlack,
                           kSignYellow.g + (kSignBlack.g - kSignYellow.g) * kBlack,
                           kSignYellow.b + (kSignBlack.b - kSignYellow.b) * kBlack});
        return Keep(b);
    }();
    return mesh;
}

namespace {

MeshPtr BuildGateLeaf(float hinge) {
    MeshBuilder b;
    constexpr float kW = 3.9f, kH = 3.2f, kTube = 0.1f;
    const float side = hinge > 0 ? 1.0f : -1.0f;
    const Color paint{0.3f, 0.36f, 0.32f, 0};
    std::size_t painted = b.vertexCount();
    // The frame, its middle rail and the sheet below it with pressed ribs.
    b.Paint(paint);
    for (float y : {-kH / 2 + kTube / 2, 0.0f, kH / 2 - kTube / 2})
        b.Box({0, y, 0}, {kW, kTube, kTube});
    for (float x : {-kW / 2 + kTube / 2, kW / 2 - kTube / 2}) b.Box({x, 0, 0}, {kTube, kH, kTube});
    b.Paint(Scaled(paint, 0.9f)).Box({0, -kH / 4, 0}, {kW - 0.1f, kH / 2 - 0.1f, 0.02f});
    b.Paint(Scaled(paint, 1.1f));
    for (float x = -kW / 2 + 0.35f; x < kW / 2 - 0.2f; x += 0.3f)
        b.Box({x, -kH / 4, 0}, {0.08f, kH / 2 - 0.16f, 0.05f});
    // Bars above, each through the top rail to a spike.
    b.Paint(paint);
    for (float x = -kW / 2 + 0.22f; x < kW / 2 - 0.1f; x += 0.18f) {
        b.Frustum({x, 0, 0}, 0.018f, 0.018f, kH / 2 + 0.1f, 6);
        b.Frustum({x, kH / 2 + 0.1f, 0}, 0.03f, 0.0f, 0.12f, 4, false);
    }
    // A brace from the foot of the hinge end up to the middle rail at the far end.
    Beam(b, {side * (kW / 2 - 0.1f), -kH / 2 + 0.1f, 0.02f}, {-side * (kW / 2 - 0.1f), 0, 0.02f},
         0.07f);
    Weather(b, painted, 79, kH / 2);
    // Hinge knuckles on the hinge end, a drop bolt at the other.
    b.Paint(kDarkSteel);
    for (float y : {-kH / 2 + 0.5f, kH / 2 - 0.7f})
        b.Frustum({side * (kW / 2 + 0.02f), y - 0.12f, 0}, 0.045f, 0.045f, 0.24f, 8);
    b.Box({-side * (kW / 2 - 0.2f), -kH / 2 + 0.45f, -0.07f}, {0.04f, 0.7f, 0.04f});
    b.Box({-side * (kW / 2 - 0.2f), -kH / 2 + 0.75f, -0.1f}, {0.05f, 0.05f, 0.08f});
    SnowCap(b, {0, kH / 2, 0}, kW, 0.1f, 0.04f, 80);
    return Keep(b);
}

}  // namespace

MeshPtr GateLeafMesh(float hinge) {
    static MeshCache<bool> made;
    return made.Get(hinge > 0, [&] { return BuildGateLeaf(hinge); });
}

}  // namespace drav::content::meshes
