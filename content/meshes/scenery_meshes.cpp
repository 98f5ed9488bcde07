#include "content/meshes/scenery_meshes.h"

#include "content/meshes/mesh_noise.h"
#include "platform/graphics/mesh_builder.h"
#include "platform/math/mathf.h"

#include <cmath>

namespace drav::content::meshes {

namespace {

constexpr Color kNeedles{0.16f, 0.27f, 0.2f};
constexpr Color kNeedlesDark{0.11f, 0.2f, 0.16f};
constexpr Color kSnow{0.94f, 0.96f, 1.0f};
constexpr Color kBark{0.33f, 0.24f, 0.18f};
constexpr Color kStone{0.42f, 0.42f, 0.44f};
constexpr Color kPlanks{0.34f, 0.25f, 0.18f};
constexpr Color kFrame{0.86f, 0.84f, 0.78f};
constexpr Color kLamp{1.0f, 0.72f, 0.38f};
constexpr Color kIron{0.16f, 0.16f, 0.17f};

MeshPtr Keep(const MeshBuilder& b) { return std::make_shared<const MeshData>(b.Build()); }

// A colour for a recoloured vertex: alpha is glow, and these do not shine.
Color Matte(Color c) { return {c.r, c.g, c.b, 0}; }

// The five tiers of a pine one metre tall: foot height, height and radius of each.
struct Tier {
    float foot, height, radius;
};
constexpr Tier kTiers[] = {{0.16f, 0.3f, 0.36f},
                           {0.3f, 0.28f, 0.3f},
                           {0.45f, 0.25f, 0.23f},
                           {0.6f, 0.22f, 0.16f},
                           {0.74f, 0.26f, 0.1f}};

}  // namespace

const MeshPtr& PineMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.Paint(kBark).Frustum({0, 0, 0}, 0.035f, 0.012f, 0.8f, 6);
        int seed = 0;
        for (const Tier& t : kTiers) {
            ++seed;
            std::size_t from = b.vertexCount();
            b.Paint(kNeedles);
            // A drooping skirt: the rim hangs below where the branches leave the trunk.
            b.Loft({{{0, t.foot, 0}, t.radius, t.radius},
                    {{0, t.foot + t.height * 0.12f, 0}, t.radius * 0.82f, t.radius * 0.82f},
                    {{0, t.foot + t.height * 0.45f, 0}, t.radius * 0.45f, t.radius * 0.45f},
                    {{0, t.foot + t.height, 0}, 0.01f, 0.01f}},
                   8);
            // Ragged branch tips round the rim, each tier turned its own way.
            b.Displace(from, [&](Vector3 p, Vector3) {
                float r = std::sqrt(p.x * p.x + p.z * p.z);
                if (r < t.radius * 0.9f) return p;
                float a = std::atan2(p.z, p.x) * 4 + static_cast<float>(seed);
                float jag = 0.5f + 0.5f * std::sin(a * 2);
                return Vector3{p.x * (1 + 0.18f * jag), p.y - 0.05f * jag, p.z * (1 + 0.18f * jag)};
            });
            float top = t.foot + t.height;
            b.Recolour(from, [&](Vector3 p, Vector3 n, Color c) {
                float along = (p.y - t.foot) / t.height;  // 0 at the rim, 1 at the tip
                float patch = Noise3(p * 14, seed);
                if (n.y > 0.25f && along > 0.2f + 0.25f * patch && p.y < top - 0.01f)
                    return Matte(kSnow);
                return along < 0.1f ? Matte(kNeedlesDark) : c;
            });
        }
        // A cap of snow on the leader.
        b.Paint(kSnow).Ellipsoid({0, 0.98f, 0}, {0.025f, 0.04f, 0.025f}, 3, 5);
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& PineImpostorMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        // Two crossed cards, each a stack of the tiers' triangles, drawn from both sides and
        // shaded as if they were cones.
        for (float turn : {0.0f, 90.0f}) {
            Quaternion q = Quaternion::Euler(0, turn, 0);
            std::size_t from = b.vertexCount();
            b.Paint(kBark);
            b.Quad(q * Vector3{-0.03f, 0, 0}, q * Vector3{0.03f, 0, 0}, q * Vector3{0.02f, 0.3f, 0},
                   q * Vector3{-0.02f, 0.3f, 0}, true);
            for (const Tier& t : kTiers) {
                float rim = t.foot - 0.03f;
                b.Paint(kNeedles);
                b.Triangle(q * Vector3{-t.radius * 1.08f, rim, 0},
                           q * Vector3{t.radius * 1.08f, rim, 0},
                           q * Vector3{0, t.foot + t.height, 0}, true);
                // The snow on the tier's upper half.
                b.Paint(kSnow);
                float y0 = t.foot + t.height * 0.35f;
                b.Triangle(q * Vector3{-t.radius * 0.62f, y0, -0.002f},
                           q * Vector3{t.radius * 0.62f, y0, -0.002f},
                           q * Vector3{0, t.foot + t.height * 0.95f, -0.002f}, true);
                b.Triangle(q * Vector3{-t.radius * 0.62f, y0, 0.002f},
                           q * Vector3{t.radius * 0.62f, y0, 0.002f},
                           q * Vector3{0, t.foot + t.height * 0.95f, 0.002f}, true);
            }
            b.Reshade(from, [](Vector3 p, Vector3) { return Vector3{p.x, 0.45f, p.z} * 1.0f; });
        }
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& RockMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.Paint(kStone).Ellipsoid({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 7, 10);
        b.Displace(0, [](Vector3 p, Vector3) {
            float k = 1 + 0.22f * Noise3(p * 3.1f, 5) + 0.08f * Noise3(p * 9, 6);
            Vector3 q = p * k;
            if (q.y < -0.2f) q.y = -0.2f + (q.y + 0.2f) * 0.4f;  // a flatter underside
            return q;
        });
        b.Recolour(0, [](Vector3 p, Vector3 n, Color c) {
            if (n.y > 0.55f + 0.15f * Noise3(p * 6, 7)) return Matte(kSnow);
            float v = 0.85f + 0.25f * Noise3(p * 5, 8);
            return Color{c.r * v, c.g * v, c.b * v, 0};
        });
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& GableRoofMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kEave = 0.58f, kDeep = 0.56f, kThick = 0.06f;
        // The gable walls under the slopes, front and back, in dark planks.
        b.Paint(kPlanks);
        for (float z : {-0.5f, 0.5f}) b.Triangle({-0.5f, 0, z}, {0.5f, 0, z}, {0, 1, z}, true);
        for (float side : {-1.0f, 1.0f}) {
            // Each slope: a slab from the ridge out past the wall, snow on top.
            Vector3 ridge{0, 1 + kThick, 0}, eave{side * kEave, -0.08f, 0};
            b.Paint(kSnow);
            b.Quad(ridge + Vector3{0, 0, -kDeep}, eave + Vector3{0, 0, -kDeep},
                   eave + Vector3{0, 0, kDeep}, ridge + Vector3{0, 0, kDeep});
            b.Paint(kPlanks);
            Vector3 down{0, -kThick * 2, 0};
            b.Quad(ridge + down + Vector3{0, 0, kDeep}, eave + down + Vector3{0, 0, kDeep},
                   eave + down + Vector3{0, 0, -kDeep}, ridge + down + Vector3{0, 0, -kDeep});
            // The fascia board along the eave, and the barge boards on the gables.
            b.Quad(eave + Vector3{0, 0, -kDeep}, eave + down + Vector3{0, 0, -kDeep},
                   eave + down + Vector3{0, 0, kDeep}, eave + Vector3{0, 0, kDeep}, true);
            for (float z : {-kDeep, kDeep})
                b.Quad(ridge + Vector3{0, 0, z}, eave + Vector3{0, 0, z},
                       eave + down + Vector3{0, 0, z}, ridge + down + Vector3{0, 0, z}, true);
        }
        // A chimney through the snow.
        b.Paint(Color{0.45f, 0.3f, 0.25f}).Box({0.25f, 0.85f, 0.2f}, {0.09f, 0.6f, 0.09f});
        b.Paint(kSnow).Box({0.25f, 1.16f, 0.2f}, {0.11f, 0.03f, 0.11f});
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& HouseFrontMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        // The door: frame, planks, a handle, a step with snow on it.
        b.Paint(kFrame).Box({0, 1.1f, -0.04f}, {1.3f, 2.25f, 0.08f});
        b.Paint(kPlanks);
        for (int i = 0; i < 5; ++i)
            b.Box({-0.44f + 0.22f * static_cast<float>(i), 1.04f, -0.1f}, {0.2f, 2.05f, 0.05f});
        b.Box({0, 0.55f, -0.13f}, {1.0f, 0.1f, 0.03f});
        b.Box({0, 1.6f, -0.13f}, {1.0f, 0.1f, 0.03f});
        b.Paint(kIron).Box({0.36f, 1.05f, -0.15f}, {0.05f, 0.14f, 0.05f});
        b.Paint(kPlanks).Box({0, 0.08f, -0.35f}, {1.5f, 0.16f, 0.6f});
        b.Paint(kSnow).Box({0, 0.17f, -0.35f}, {1.5f, 0.03f, 0.6f});
        // The windows: a warm lit room with its curtains and a lamp, seen through the
        // panes (HouseWindowGlassMesh) that sit in a recess under four crossbars.
        for (float x : {-2.2f, 2.2f}) {
            b.Paint(kFrame).Box({x, 1.75f, -0.04f}, {1.1f, 1.0f, 0.08f});
            b.Paint(kLamp, 0.85f).Box({x, 1.75f, -0.06f}, {0.92f, 0.82f, 0.04f});
            b.Paint(Color{0.55f, 0.2f, 0.14f}, 0.35f);  // curtains, lit from inside
            for (float side : {-1.0f, 1.0f})
                b.Box({x + side * 0.36f, 1.75f, -0.083f}, {0.2f, 0.82f, 0.006f});
            b.Paint(Color{0.25f, 0.17f, 0.12f}, 0.2f);  // a table lamp's shade and stand
            b.Box({x + 0.12f, 1.5f, -0.083f}, {0.05f, 0.24f, 0.006f});
            b.Frustum({x + 0.12f, 1.62f, -0.085f}, 0.11f, 0.06f, 0.12f, 6);
            b.Paint(kFrame);  // the reveal round the recess
            for (float side : {-1.0f, 1.0f}) {
                b.Box({x + side * 0.49f, 1.75f, -0.105f}, {0.06f, 0.94f, 0.05f});
                b.Box({x, 1.75f + side * 0.44f, -0.105f}, {0.92f, 0.06f, 0.05f});
            }
            b.Box({x, 1.75f, -0.125f}, {0.05f, 0.82f, 0.03f});
            b.Box({x, 1.75f, -0.125f}, {0.92f, 0.05f, 0.03f});
            b.Box({x, 1.2f, -0.12f}, {1.25f, 0.07f, 0.2f});
            b.Paint(kSnow).Box({x, 1.25f, -0.12f}, {1.2f, 0.04f, 0.18f});
            // Shutters, one each side.
            b.Paint(Color{0.3f, 0.36f, 0.3f});
            for (float side : {-1.0f, 1.0f})
                b.Box({x + side * 0.72f, 1.75f, -0.07f}, {0.3f, 1.0f, 0.04f});
        }
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& HouseWindowGlassMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.Paint(Color::white(), 0.15f);
        for (float x : {-2.2f, 2.2f}) b.Box({x, 1.75f, -0.1f}, {0.92f, 0.82f, 0.01f});
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& CloudMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.Paint(Color{0.9f, 0.91f, 0.95f}, 0.6f).Ellipsoid({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 6, 12);
        b.Displace(0, [](Vector3 p, Vector3) {
            float k = 1 + 0.25f * Noise3(p * 4, 11);
            return Vector3{p.x * k, p.y * (p.y < 0 ? 0.35f : k), p.z * k};
        });
        b.Recolour(0, [](Vector3, Vector3 n, Color c) {
            float shade = 0.72f + 0.28f * (n.y * 0.5f + 0.5f);
            return Color{c.r * shade, c.g * shade, c.b * shade, c.a};
        });
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& LanternMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.Paint(kIron).Frustum({0, 0, 0}, 0.04f, 0.03f, 1.6f, 6);
        b.Box({0, 1.55f, 0}, {0.26f, 0.04f, 0.26f});
        b.Paint(kLamp, 1.0f).Box({0, 1.75f, 0}, {0.2f, 0.3f, 0.2f});
        b.Paint(kIron).Frustum({0, 1.9f, 0}, 0.17f, 0.02f, 0.14f, 4, false);
        return Keep(b);
    }();
    return mesh;
}

}  // namespace drav::content::meshes

namespace drav::content::meshes {

namespace {

constexpr Color kOliveDrab{0.3f, 0.34f, 0.25f};
constexpr Color kDarkOlive{0.2f, 0.23f, 0.17f};
constexpr Color kGlass{0.45f, 0.58f, 0.68f};
constexpr Color kRotor{0.12f, 0.12f, 0.13f};
constexpr Color kCross{0.75f, 0.12f, 0.1f};
constexpr Color kWhite{0.92f, 0.92f, 0.9f};

MeshPtr Share(const MeshBuilder& b) { return std::make_shared<const MeshData>(b.Build()); }

}  // namespace

const MeshPtr& HelicopterBodyMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        const Quaternion lying = Quaternion::Euler(90, 0, 0);  // lofts run along +Z
        // The cabin: a rounded hull from the tail cone to the nose.
        // The cabin: a rounded hull from the tail cone to the cockpit's bulkhead; the
        // cockpit in front of it is glazed (HelicopterGlassMesh) over a lower nose.
        b.Paint(kOliveDrab)
            .Loft({{{0, -2.6f, 0}, 0.5f, 0.6f},
                   {{0, -1.8f, 0}, 1.2f, 1.1f},
                   {{0, 0.0f, 0}, 1.35f, 1.25f},
                   {{0, 1.5f, 0}, 1.3f, 1.2f}},
                  12, lying, {0, 1.55f, 0});
        b.Ellipsoid({0, 0.9f, 1.5f}, {1.22f, 0.45f, 1.3f}, 6, 12);
        // Inside the cockpit, on the lower nose: two seats, the pilot in the right one,
        // the instrument panel with its lit dials.
        for (float x : {-0.45f, 0.45f}) {
            b.Paint(Color{0.18f, 0.18f, 0.2f}).Box({x, 1.45f, 1.75f}, {0.5f, 0.12f, 0.5f});
            b.Box({x, 1.8f, 1.5f}, {0.5f, 0.7f, 0.1f}, Quaternion::Euler(-10, 0, 0));
        }
        b.Paint(kOliveDrab).Box({0.45f, 1.88f, 1.72f}, {0.42f, 0.6f, 0.28f});
        b.Paint(Color{0.2f, 0.22f, 0.2f})
            .Ellipsoid({0.45f, 2.33f, 1.76f}, {0.14f, 0.16f, 0.16f}, 4, 8);
        b.Paint(Color{0.1f, 0.1f, 0.11f})
            .Box({0, 1.7f, 2.3f}, {1.1f, 0.32f, 0.08f}, Quaternion::Euler(-25, 0, 0));
        b.Paint(Color{0.5f, 0.95f, 0.6f}, 0.9f);
        for (float x : {-0.4f, -0.15f, 0.15f, 0.4f})
            b.Box({x, 1.72f, 2.25f}, {0.09f, 0.09f, 0.02f}, Quaternion::Euler(-25, 0, 0));
        // The side windows, a little glint of the sky in them.
        b.Paint(kGlass, 0.12f);
        for (float x : {-1.33f, 1.33f})
            for (float z : {-0.4f, 0.6f}) b.Box({x, 2.0f, z}, {0.06f, 0.55f, 0.8f});
        // The door and its red cross on either side.
        for (float x : {-1.34f, 1.34f}) {
            b.Paint(kDarkOlive).Box({x, 1.3f, -1.1f}, {0.05f, 1.5f, 1.2f});
            b.Paint(kWhite).Box({x * 1.01f, 1.4f, -1.1f}, {0.04f, 0.6f, 0.6f});
            b.Paint(kCross).Box({x * 1.02f, 1.4f, -1.1f}, {0.04f, 0.44f, 0.14f});
            b.Box({x * 1.02f, 1.4f, -1.1f}, {0.04f, 0.14f, 0.44f});
        }
        // The engine housing on the roof, its exhausts, the rotor mast.
        b.Paint(kDarkOlive).Box({0, 2.75f, -0.4f}, {1.3f, 0.5f, 2.6f});
        for (float x : {-0.45f, 0.45f})
            b.Paint(kRotor).Frustum({x, 2.8f, -1.7f}, 0.14f, 0.16f, 0.4f, 8, true,
                                    Quaternion::Euler(-100, 0, 0));
        b.Paint(kRotor).Frustum({0, 2.95f, 0}, 0.18f, 0.12f, 0.2f, 8);
        // The tail boom, the fin and the stabiliser.
        b.Paint(kOliveDrab)
            .Loft({{{0, -8.0f, 0}, 0.18f, 0.22f}, {{0, -2.4f, 0}, 0.45f, 0.55f}}, 8, lying,
                  {0, 2.0f, 0});
        b.Quad({0, 2.0f, -7.2f}, {0, 2.0f, -8.1f}, {0, 3.6f, -8.4f}, {0, 3.5f, -7.9f}, true);
        b.Box({0, 2.1f, -6.8f}, {2.0f, 0.06f, 0.5f});
        b.Paint(kWhite).Box({0.01f, 2.9f, -8.0f}, {0.03f, 0.4f, 0.3f});
        // Skids on their struts, with a crust of snow.
        for (float x : {-1.1f, 1.1f}) {
            b.Paint(kRotor).Frustum({x, 0.12f, -2.0f}, 0.07f, 0.07f, 4.2f, 6, true, lying);
            for (float z : {-1.1f, 1.1f}) b.Box({x * 0.85f, 0.5f, z}, {0.08f, 0.8f, 0.1f});
        }
        return Share(b);
    }();
    return mesh;
}

const MeshPtr& HelicopterGlassMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.Paint(Color::white(), 0.06f).Ellipsoid({0, 1.6f, 1.5f}, {1.27f, 1.17f, 1.45f}, 8, 16);
        return Share(b);
    }();
    return mesh;
}

const MeshPtr& MainRotorMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.Paint(kRotor).Frustum({0, 0, -0.2f}, 0.35f, 0.25f, 0.4f, 8, true,
                                Quaternion::Euler(90, 0, 0));
        for (int i = 0; i < 4; ++i) {
            Quaternion q = Quaternion::Euler(0, 0, static_cast<float>(i) * 90);
            b.Box(q * Vector3{2.9f, 0, 0}, {5.5f, 0.32f, 0.05f}, q * Quaternion::Euler(6, 0, 0));
            b.Paint(Color{0.85f, 0.7f, 0.15f})
                .Box(q * Vector3{5.55f, 0, 0}, {0.2f, 0.33f, 0.06f}, q);
            b.Paint(kRotor);
        }
        return Share(b);
    }();
    return mesh;
}

const MeshPtr& TailRotorMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.Paint(kRotor).Frustum({-0.1f, 0, 0}, 0.1f, 0.08f, 0.2f, 6, true,
                                Quaternion::Euler(0, 0, -90));
        for (float s : {-1.0f, 1.0f}) b.Box({0, s * 0.55f, 0}, {0.04f, 1.0f, 0.16f});
        return Share(b);
    }();
    return mesh;
}

const MeshPtr& GeneratorMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        // A skid frame, the engine block with its cooling fins, the tank, the panel.
        b.Paint(kRotor).Box({0, 0.05f, 0}, {1.7f, 0.1f, 1.1f});
        b.Paint(Color{0.62f, 0.5f, 0.15f}).Box({0, 0.55f, 0}, {1.5f, 0.9f, 0.9f});
        b.Paint(kRotor);
        for (int i = 0; i < 6; ++i)
            b.Box({-0.6f + 0.1f * static_cast<float>(i), 0.55f, 0.46f}, {0.04f, 0.7f, 0.04f});
        b.Paint(Color{0.35f, 0.36f, 0.35f}).Frustum({0.1f, 1.0f, 0}, 0.35f, 0.35f, 0.25f, 10);
        b.Paint(kRotor).Frustum({-0.55f, 1.0f, -0.2f}, 0.05f, 0.05f, 0.6f, 6);
        b.Paint(Color{0.2f, 0.2f, 0.21f}).Box({0.45f, 0.6f, 0.47f}, {0.45f, 0.4f, 0.04f});
        b.Paint(kSnow).Box({0.1f, 1.26f, 0}, {0.7f, 0.03f, 0.7f});
        return Share(b);
    }();
    return mesh;
}

}  // namespace drav::content::meshes
