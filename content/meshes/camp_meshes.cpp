#include "content/meshes/camp_meshes.h"

#include "content/meshes/building_parts.h"
#include "content/meshes/mesh_noise.h"
#include "platform/graphics/mesh_builder.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

#include <algorithm>
#include <cmath>

namespace drav::content::meshes {

namespace {

constexpr Color kSnow{0.94f, 0.96f, 1.0f};
constexpr Color kBurlap{0.62f, 0.53f, 0.36f};
constexpr Color kOldWood{0.36f, 0.29f, 0.23f};
constexpr Color kPlank{0.47f, 0.35f, 0.23f};
constexpr Color kSteel{0.32f, 0.33f, 0.34f};
constexpr Color kDarkSteel{0.15f, 0.15f, 0.16f};
constexpr Color kOlive{0.3f, 0.35f, 0.22f};
constexpr Color kBakelite{0.09f, 0.09f, 0.08f};
constexpr Color kWebbing{0.26f, 0.27f, 0.2f};
constexpr Color kDrumRed{0.62f, 0.13f, 0.1f};
constexpr Color kStencil{0.84f, 0.82f, 0.74f};
constexpr Color kBrass{0.72f, 0.58f, 0.3f};
constexpr Color kRope{0.6f, 0.56f, 0.46f};
constexpr Color kTag{0.88f, 0.7f, 0.12f};

// One sandbag lying along X: a squashed pillow, flattened where it presses on the bag
// under it and where the next one presses on it, a little askew.
void Sandbag(MeshBuilder& b, Vector3 at, float length, float width, int n) {
    std::size_t from = b.vertexCount();
    constexpr float kHalfHeight = 0.12f;
    b.Paint(Scaled(kBurlap, 0.8f + 0.3f * Hash(n, 31)));
    b.Ellipsoid(at, {length / 2, kHalfHeight, width / 2}, 4, 8,
                Quaternion::Euler(0, (Hash(n, 32) - 0.5f) * 8, 0));
    b.Displace(from, [&](Vector3 p, Vector3) {
        p.y = std::clamp(p.y, at.y - kHalfHeight * 0.8f, at.y + kHalfHeight * 0.8f);
        return p;
    });
    // Damp darkens the burlap toward the ground.
    b.Recolour(from, [](Vector3 p, Vector3, Color c) {
        return Scaled(c, 0.8f + 0.2f * Mathf::Clamp01(p.y / 0.5f) + 0.05f * Noise3(p * 6, 33));
    });
}

}  // namespace

const MeshPtr& SandbagWallMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kLength = 1.8f, kBag = 0.6f, kCourse = 0.2f;
        int n = 0;
        // Two rows of bags in the lower courses, the upper one offset by half a bag with
        // short bags at its ends; one row on top, along the middle.
        for (float z : {-0.2f, 0.2f}) {
            for (float x = -kLength / 2 + kBag / 2; x < kLength / 2; x += kBag, ++n)
                Sandbag(b, {x, 0.1f, z}, kBag, 0.4f, n);
            for (float x = -kLength / 2; x < kLength / 2 + 0.01f; x += kBag, ++n) {
                float lo = std::max(x - kBag / 2, -kLength / 2);
                float hi = std::min(x + kBag / 2, kLength / 2);
                Sandbag(b, {(lo + hi) / 2, 0.1f + kCourse, z * 0.9f}, hi - lo + 0.04f, 0.38f, n);
            }
        }
        for (float x = -kLength / 2 + kBag / 2; x < kLength / 2; x += kBag, ++n) {
            Sandbag(b, {x, 0.1f + 2 * kCourse, 0}, kBag, 0.42f, n);
            // Snow lies on the top bags, thinner toward their ends.
            b.Paint(kSnow).Ellipsoid({x, 0.1f + 2 * kCourse + 0.09f, 0.02f},
                                     {kBag * 0.42f, 0.035f, 0.17f}, 2, 7);
        }
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& KeyPostMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kHeight = 1.8f, kSide = 0.15f;
        // The post, split and grey with age, its top cut to shed the rain.
        std::size_t wood = b.vertexCount();
        b.Paint(kOldWood).Box({0, kHeight / 2, 0}, {kSide, kHeight, kSide});
        b.Frustum({0, kHeight, 0}, kSide * 0.7f, 0.02f, 0.07f, 4, false,
                  Quaternion::Euler(0, 45, 0));
        b.Recolour(wood, [](Vector3 p, Vector3, Color c) {
            float grain = std::fabs(Noise3({p.x * 30, p.y * 1.2f, p.z * 30}, 34));
            float damp = p.y < 0.3f ? 0.75f : 1.0f;  // wet from the snow round its foot
            return Scaled(c, (0.7f + 0.35f * grain) * damp);
        });
        // The board: two planks nailed across the front face, the upper one a little askew.
        constexpr float kBoardY = 1.6f, kFace = -kSide / 2 - 0.025f;
        for (int i = 0; i < 2; ++i) {
            float y = kBoardY + (i == 0 ? 0.1f : -0.1f);
            b.Paint(Scaled(kPlank, 0.9f + 0.2f * Hash(i, 35)))
                .Box({0, y, kFace}, {0.6f, 0.19f, 0.045f}, Quaternion::Euler(0, 0, i == 0 ? 2 : 0));
            b.Paint(kDarkSteel);
            for (float x : {-0.05f, 0.05f}) b.Box({x, y, kFace - 0.024f}, {0.012f, 0.012f, 0.004f});
        }
        // The key's hook, and the tag painted beside it.
        b.Paint(kSteel);
        Rod(b, {0, kBoardY + 0.02f, kFace - 0.02f}, {0, kBoardY + 0.02f, kFace - 0.1f}, 0.006f, 4);
        Rod(b, {0, kBoardY + 0.02f, kFace - 0.1f}, {0, kBoardY + 0.06f, kFace - 0.11f}, 0.006f, 4);
        b.Paint(kStencil).Box({0.19f, kBoardY + 0.1f, kFace - 0.024f}, {0.16f, 0.09f, 0.004f});
        b.Paint(Color{0.7f, 0.15f, 0.1f})
            .Box({0.19f, kBoardY + 0.1f, kFace - 0.027f}, {0.1f, 0.025f, 0.004f});
        // Snow on the cut top and along the upper plank.
        b.Paint(kSnow).Ellipsoid({0, kHeight + 0.03f, 0}, {0.08f, 0.03f, 0.08f}, 2, 6);
        SnowCap(b, {0, kBoardY + 0.195f, kFace}, 0.58f, 0.04f, 0.02f, 36);
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& KeyMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        // The brass key hanging from its ring: the bow, the shank and the bit.
        const Quaternion facing = Quaternion::Euler(90, 0, 0);
        b.Paint(kBrass);
        b.Frustum({0, 0.05f, 0.004f}, 0.028f, 0.028f, 0.008f, 8, false, facing);
        b.Paint(kDarkSteel).Frustum({0, 0.05f, 0.0f}, 0.013f, 0.013f, 0.01f, 6, false, facing);
        b.Paint(kBrass);
        b.Box({0, -0.03f, 0}, {0.012f, 0.13f, 0.012f});
        b.Box({0.016f, -0.08f, 0}, {0.022f, 0.028f, 0.008f});
        b.Box({0.012f, -0.055f, 0}, {0.014f, 0.012f, 0.008f});
        // The wooden tag on a loop of cord, painted yellow so that it is seen from afar.
        b.Paint(kRope);
        Rod(b, {-0.02f, 0.07f, 0}, {-0.06f, 0.04f, 0}, 0.003f, 3);
        b.Paint(kTag, 0.2f)
            .Box({-0.07f, -0.01f, 0}, {0.07f, 0.11f, 0.012f}, Quaternion::Euler(0, 0, -8));
        b.Paint(kOldWood).Box({-0.07f, 0.03f, -0.007f}, {0.02f, 0.02f, 0.004f});
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& FieldTelephoneMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kW = 0.5f, kD = 0.35f, kCase = 0.5f;
        // The case: a pressed steel box with ribs round it and a lid seam, worn to the
        // metal at the edges.
        std::size_t painted = b.vertexCount();
        b.Paint(kOlive).Box({0, kCase / 2, 0}, {kW - 0.02f, kCase, kD - 0.02f});
        b.Paint(Scaled(kOlive, 0.8f));
        for (float y : {0.06f, kCase - 0.12f, kCase - 0.03f}) b.Box({0, y, 0}, {kW, 0.025f, kD});
        Weather(b, painted, 37, kCase);
        // Two latches and a plate on the front, the crank on the right side.
        b.Paint(kDarkSteel);
        for (float x : {-0.15f, 0.15f})
            b.Box({x, kCase - 0.12f, -kD / 2 - 0.01f}, {0.05f, 0.07f, 0.02f});
        b.Paint(kStencil).Box({0, 0.26f, -kD / 2}, {0.16f, 0.08f, 0.006f});
        b.Paint(kDarkSteel)
            .Frustum({kW / 2, 0.3f, 0}, 0.04f, 0.04f, 0.02f, 8, false,
                     Quaternion::Euler(0, 0, -90));
        Beam(b, {kW / 2 + 0.02f, 0.3f, 0}, {kW / 2 + 0.02f, 0.22f, -0.04f}, 0.015f);
        b.Paint(kBakelite).Frustum({kW / 2 + 0.02f, 0.22f, -0.04f}, 0.012f, 0.012f, 0.05f, 6, true,
                                   Quaternion::Euler(0, 0, -90));
        // The carrying strap over the top, front to back.
        b.Paint(kWebbing);
        for (float x : {-0.19f, 0.19f}) {
            b.Box({x, kCase - 0.12f, kD / 2 + 0.005f}, {0.04f, 0.22f, 0.008f});
            b.Box({x, kCase + 0.005f, 0}, {0.04f, 0.008f, kD + 0.01f});
        }
        // The handset across its cradle, its cord coiled down to the case's side.
        b.Paint(kBakelite);
        for (float x : {-0.11f, 0.11f}) b.Box({x, kCase + 0.025f, 0}, {0.03f, 0.05f, 0.07f});
        Rod(b, {-0.15f, kCase + 0.06f, 0}, {0.15f, kCase + 0.06f, 0}, 0.018f, 6);
        for (float x : {-0.17f, 0.17f})
            b.Ellipsoid({x, kCase + 0.055f, 0}, {0.035f, 0.03f, 0.04f}, 3, 7);
        Vector3 last{-0.17f, kCase + 0.03f, 0.03f};
        for (int i = 1; i <= 6; ++i) {
            float t = static_cast<float>(i) / 6;
            Vector3 next{-kW / 2 - 0.03f - 0.025f * (i % 2), kCase - 0.22f * t,
                         0.05f - 0.03f * (i % 2)};
            Rod(b, last, next, 0.006f, 3);
            last = next;
        }
        // The field wire out of the back, down to the snow and away toward the tents.
        b.Paint(kDarkSteel);
        Vector3 wire[] = {{0.1f, 0.08f, kD / 2},
                          {0.12f, 0.012f, kD / 2 + 0.12f},
                          {0.05f, 0.012f, 0.9f},
                          {0.14f, 0.012f, 1.6f}};
        for (std::size_t i = 0; i + 1 < std::size(wire); ++i)
            Rod(b, wire[i], wire[i + 1], 0.008f, 3);
        // Snow dusting the lid round the handset.
        for (float x : {-0.2f, 0.2f})
            b.Paint(kSnow).Ellipsoid({x, kCase + 0.005f, -0.08f}, {0.05f, 0.012f, 0.07f}, 2, 6);
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& FuelDrumMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kHeight = 0.9f, kRadius = 0.29f;
        std::size_t painted = b.vertexCount();
        // The shell in red with a pale band stencilled round its middle, then the chimes
        // and the rolling hoops pressed out of it.
        constexpr float kBand = 0.4f, kBandHeight = 0.1f;
        b.Paint(kDrumRed).Frustum({}, kRadius, kRadius, kBand, 12);
        b.Paint(Scaled(kStencil, 0.9f)).Frustum({0, kBand, 0}, kRadius, kRadius, kBandHeight, 12);
        b.Paint(kDrumRed).Frustum({0, kBand + kBandHeight, 0}, kRadius, kRadius,
                                  kHeight - kBand - kBandHeight, 12);
        b.Paint(Scaled(kDrumRed, 0.8f));
        for (float y : {0.0f, kHeight - 0.03f})
            b.Frustum({0, y, 0}, kRadius + 0.01f, kRadius + 0.01f, 0.03f, 12);
        for (float y : {0.29f, 0.59f})
            b.Frustum({0, y, 0}, kRadius + 0.008f, kRadius + 0.008f, 0.025f, 12);
        Weather(b, painted, 38, kHeight);
        // Scuffed to the metal round its foot, where it was rolled and stood.
        b.Recolour(painted, [](Vector3 p, Vector3, Color c) {
            float scuff = Mathf::Clamp01(0.6f - p.y * 3 + 0.4f * Noise3(p * 9, 39));
            return Color{Mathf::Lerp(c.r, kSteel.r, scuff), Mathf::Lerp(c.g, kSteel.g, scuff),
                         Mathf::Lerp(c.b, kSteel.b, scuff), c.a};
        });
        // The two bungs in the lid, and the snow lying round them.
        b.Paint(kDarkSteel);
        b.Frustum({0.17f, kHeight, 0.04f}, 0.03f, 0.03f, 0.015f, 6);
        b.Frustum({-0.18f, kHeight, -0.06f}, 0.02f, 0.02f, 0.015f, 6);
        std::size_t snow = b.vertexCount();
        b.Paint(kSnow).Ellipsoid({0, kHeight + 0.005f, 0}, {0.24f, 0.03f, 0.24f}, 2, 9);
        b.Displace(snow, [](Vector3 p, Vector3) {
            if (p.y > kHeight + 0.01f) p.y += 0.015f * Noise3(p * 12, 40);
            return Vector3{p.x, std::max(p.y, kHeight + 0.002f), p.z};
        });
        return Keep(b);
    }();
    return mesh;
}

}  // namespace drav::content::meshes
