/*
 * Builds small props out of boxes, ovals and tapered cylinders, each prop in a function-local
 * static that the first call fills and later calls share; C++ makes other threads wait while that
 * first build runs. Inside a build, the paint set last colours the shapes that follow, so the
 * order of calls matters. Where a shape needs reworking, the vertex count is saved before it is
 * added, and the later reshading, displacing or recolouring starts from that index and leaves
 * earlier shapes alone. Variation comes from fixed indices and seeds, so a prop comes out the same
 * on every run.
 */
#include "content/meshes/prop_meshes.h"

#include "content/meshes/mesh_noise.h"
#include "platform/graphics/mesh_builder.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

#include <cmath>

namespace drav::content::meshes {

namespace {

constexpr Color kSnow{0.94f, 0.96f, 1.0f};
constexpr Color kTrodden{0.66f, 0.72f, 0.84f};  // the blue shade in a print
constexpr Color kDeepPrint{0.55f, 0.61f, 0.75f};
constexpr Color kOlive{0.3f, 0.34f, 0.22f};
constexpr Color kDarkOlive{0.2f, 0.23f, 0.16f};
constexpr Color kGunMetal{0.13f, 0.13f, 0.14f};
constexpr Color kStock{0.36f, 0.22f, 0.13f};
constexpr Color kStain{0.24f, 0.05f, 0.05f};
constexpr Color kCrate{0.5f, 0.38f, 0.24f};
constexpr Color kStrap{0.22f, 0.22f, 0.23f};
constexpr Color kStencil{0.86f, 0.84f, 0.74f};
constexpr Color kStone{0.4f, 0.4f, 0.42f};
constexpr Color kCharred{0.09f, 0.08f, 0.08f};
constexpr Color kAsh{0.36f, 0.35f, 0.35f};
constexpr Color kLog{0.38f, 0.28f, 0.2f};

MeshPtr Keep(const MeshBuilder& b) { return std::make_shared<const MeshData>(b.Build()); }

// Gives a repeatable value from 0 to 1, both ends included. A different salt draws a separate
// value for the same index, so a print's offset, shade and turn do not move together. The
// arithmetic is unsigned because it is meant to wrap.
float Hash(int i, int salt) {
    unsigned h = static_cast<unsigned>(i) * 2246822519u + static_cast<unsigned>(salt) * 3266489917u;
    h = (h ^ (h >> 15)) * 668265263u;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

// A print pressed into the snow: a flat oval a little above the ground, of `length` and
// `width`, turned by `yaw` degrees.
void Print(MeshBuilder& b, Vector3 at, float length, float width, float yaw) {
    // Saved before the oval is added, so that only this print's normals are replaced below.
    std::size_t from = b.vertexCount();
    // The ellipsoid takes half-sizes: a print 0.3 long gets a radius of 0.15, and its top stands
    // 0.008 above `at`.
    b.Ellipsoid(at, {width / 2, 0.008f, length / 2}, 2, 7, Quaternion::Euler(0, yaw, 0));
    // Lit like the snow round it, so only its shade tells it apart.
    b.Reshade(from, [](Vector3, Vector3) { return Vector3::up(); });
}

}  // namespace

const MeshPtr& BootTracksMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        // Runs on across both lanes rather than restarting, so the second walker's prints draw
        // different hash values from the first's.
        int n = 0;
        for (float lane : {-0.45f, 0.45f})
            for (float z = 0.2f; z < 4.0f; z += 0.38f, ++n) {
                // Each stride puts the other foot down, toes out a little; some prints
                // are deeper where the crust gave way.
                float side = (n % 2) ? 1.0f : -1.0f;
                // Jitter is at most 0.025 either way, so the left and right prints of a lane, 0.26
                // apart, never swap sides.
                float x = lane + side * 0.13f + 0.05f * (Hash(n, 1) - 0.5f);
                b.Paint(Hash(n, 2) < 0.3f ? kDeepPrint : kTrodden);
                // The lane term shifts the walkers by -0.135 and +0.135, putting them 0.27 out of
                // step. The turn is 8 degrees to the foot's own side, give or take 5, so it stays
                // between 3 and 13.
                Print(b, {x, 0.0f, z + lane * 0.3f}, 0.3f, 0.12f,
                      side * 8 + 10 * (Hash(n, 3) - 0.5f));
            }
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& ClawTracksMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        int n = 0;
        // Gives three prints, at 0.3, 1.55 and 2.8; the next would fall at 4.05, past the end of
        // the strip.
        for (float z = 0.3f; z < 4.0f; z += 1.25f, ++n) {
            float side = (n % 2) ? 1.0f : -1.0f;
            Vector3 heel{side * 0.32f, 0, z};
            b.Paint(kDeepPrint);
            Print(b, heel, 0.24f, 0.2f, 0);
            // Three long claws splayed forward from the pad.
            for (int k = -1; k <= 1; ++k) {
                // For side 1 the claws point at -16, 6 and 28 degrees. The same angle turns both
                // the offset and the oval, so each claw lies along its own line from the heel.
                float a = static_cast<float>(k) * 22 + side * 6;
                Quaternion q = Quaternion::Euler(0, a, 0);
                Print(b, heel + q * Vector3{0, 0, 0.28f}, 0.3f, 0.06f, a);
            }
            // A knuckle furrow dragged between the steps.
            b.Paint(kTrodden);
            // The negated side puts the furrow across from the print just made.
            Print(b, {-side * 0.55f, 0, z + 0.55f}, 0.9f, 0.09f, side * 12);
        }
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& AbandonedGearMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        // The stain first, so everything else lies over it.
        b.Paint(kStain);
        Print(b, {0.3f, 0, 0.2f}, 1.0f, 1.2f, 20);
        Print(b, {1.1f, 0, 0.9f}, 0.7f, 0.5f, 40);
        Print(b, {1.6f, 0, 1.6f}, 0.4f, 0.3f, 50);
        // The backpack on its side: body, lid, side pockets, straps, a bedroll.
        const Quaternion onSide = Quaternion::Euler(0, 25, 80);
        // The pack's parts are offset in its own frame, turned by `onSide` and added to this
        // point, so changing either one moves them together. The snow drift further down has its
        // own fixed position and must be moved separately.
        const Vector3 pack{-0.6f, 0.22f, -0.3f};
        b.Paint(kOlive).Box(pack, {0.5f, 0.62f, 0.3f}, onSide);
        b.Paint(kDarkOlive)
            .Box(pack + onSide * Vector3{0, 0.3f, 0.02f}, {0.52f, 0.14f, 0.34f}, onSide);
        // Pockets span 0.24 to 0.34 from the middle while the body ends at 0.25, so they sink in
        // slightly and leave no gap.
        for (float s : {-1.0f, 1.0f})
            b.Box(pack + onSide * Vector3{s * 0.29f, -0.05f, 0}, {0.1f, 0.3f, 0.22f}, onSide);
        b.Paint(kGunMetal);
        for (float s : {-0.14f, 0.14f})
            b.Box(pack + onSide * Vector3{s, 0, -0.16f}, {0.05f, 0.55f, 0.03f}, onSide);
        b.Paint(Color{0.25f, 0.3f, 0.36f})
            .Frustum(pack + onSide * Vector3{-0.3f, 0.36f, 0}, 0.1f, 0.1f, 0.6f, 8, true,
                     onSide * Quaternion::Euler(0, 0, 90));
        // The helmet, upside down, snow in its bowl.
        const Vector3 helmet{0.5f, 0.06f, -0.7f};
        b.Paint(kDarkOlive)
            .Ellipsoid(helmet + Vector3{0, 0.06f, 0}, {0.15f, 0.11f, 0.17f}, 4, 9,
                       Quaternion::Euler(180, 0, 0));
        b.Paint(kSnow).Ellipsoid(helmet + Vector3{0, 0.12f, 0}, {0.12f, 0.02f, 0.14f}, 2, 8);
        // The rifle lying in the snow, its muzzle buried.
        const Vector3 gun{0.9f, 0.05f, 0.1f};
        // Shared by all the rifle's boxes, whose offsets run along its own Z. They overlap a
        // little: the receiver ends at 0.225 and the barrel starts at 0.2, so shortening one part
        // can open a gap.
        const Quaternion along = Quaternion::Euler(-4, -35, 0);
        b.Paint(kGunMetal).Box(gun, {0.07f, 0.05f, 0.45f}, along);
        b.Box(gun + along * Vector3{0, 0, 0.45f}, {0.03f, 0.03f, 0.5f}, along);
        b.Box(gun + along * Vector3{0, -0.1f, 0.08f}, {0.04f, 0.18f, 0.07f}, along);
        b.Paint(kStock).Box(gun + along * Vector3{0, -0.02f, -0.42f}, {0.05f, 0.1f, 0.4f}, along);
        b.Box(gun + along * Vector3{0, -0.01f, 0.26f}, {0.06f, 0.05f, 0.22f}, along);
        // Magazines spilled from a pouch.
        b.Paint(kGunMetal);
        // Fixed steps stand in for scatter: turns of 15, 55 and 95 degrees, with the middle
        // magazine 0.1 further along Z.
        for (int i = 0; i < 3; ++i) {
            float a = 40.0f * static_cast<float>(i) + 15;
            b.Box({-0.1f + 0.22f * static_cast<float>(i), 0.02f,
                   0.55f + 0.1f * static_cast<float>(i % 2)},
                  {0.05f, 0.03f, 0.2f}, Quaternion::Euler(0, a, 0));
        }
        // The drift the wind has laid over the pack's lower side.
        std::size_t drift = b.vertexCount();
        b.Paint(kSnow).Ellipsoid({-0.75f, 0, -0.15f}, {0.55f, 0.16f, 0.4f}, 4, 10);
        // Scaling the height by 0.7 to 1.3 roughens the top but leaves points at ground level
        // where they are; adding noise instead would lift the drift's edge.
        b.Displace(drift, [](Vector3 p, Vector3) {
            return Vector3{p.x, p.y * (1 + 0.3f * Noise3(p * 5, 61)), p.z};
        });
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& SupplyCratesMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        // `at` is the crate's centre, so one standing on the ground needs half its height as Y.
        // The seed picks both the wood's shade and the shape of its snow.
        auto crate = [&](Vector3 at, Vector3 size, float yaw, int seed) {
            Quaternion q = Quaternion::Euler(0, yaw, 0);
            // Ranges from 0.85 to 1.1, which keeps the brightest channel at 0.55 at most.
            float shade = 0.85f + 0.25f * Hash(seed, 1);
            b.Paint(Color{kCrate.r * shade, kCrate.g * shade, kCrate.b * shade});
            b.Box(at, size, q);
            // The planks' edges and the battens round each face.
            b.Paint(Color{kCrate.r * shade * 0.75f, kCrate.g * shade * 0.75f,
                          kCrate.b * shade * 0.75f});
            // Each band stands 0.02 proud of the sides, so its faces do not coincide with the
            // crate's and flicker.
            for (float y : {-0.42f, 0.42f})
                b.Box(at + q * Vector3{0, size.y * y, 0}, {size.x + 0.04f, 0.08f, size.z + 0.04f},
                      q);
            for (float x : {-0.45f, 0.45f})
                for (float z : {-0.45f, 0.45f})
                    b.Box(at + q * Vector3{size.x * x, 0, size.z * z}, {0.08f, size.y, 0.08f}, q);
            b.Paint(kStrap);
            b.Box(at + q * Vector3{0, 0, 0}, {0.05f, size.y + 0.02f, size.z + 0.02f}, q);
            b.Paint(kStencil);
            // Half the plate's 0.01 thickness out from the front, so its back touches the wood and
            // its face stands clear.
            b.Box(at + q * Vector3{size.x * 0.22f, size.y * 0.05f, -size.z / 2 - 0.005f},
                  {size.x * 0.3f, size.y * 0.25f, 0.01f}, q);
            std::size_t snow = b.vertexCount();
            b.Paint(kSnow).Box(at + q * Vector3{0, size.y / 2 + 0.03f, 0},
                               {size.x - 0.04f, 0.06f, size.z - 0.04f}, q);
            b.Displace(
                snow,
                [&](Vector3 p, Vector3) {
                    // Only the slab's upper vertices move. For the first crate its underside is at
                    // 1.0, its top at 1.06 and the limit at 1.04; noise of at most 0.04 then
                    // leaves the top above the underside. The test compares plain heights, so it
                    // relies on crates being turned by yaw alone.
                    if (p.y < at.y + size.y / 2 + 0.04f) return p;
                    return Vector3{p.x, p.y + 0.04f * Noise3(p * 4, seed), p.z};
                },
                false);
        };
        crate({0, 0.5f, 0}, {1.2f, 1.0f, 1.0f}, 0, 1);
        crate({1.3f, 0.45f, 0.1f}, {1.1f, 0.9f, 0.9f}, 8, 2);
        // Its underside is at 1.4 - 0.4 = 1.0, the top of the first crate, so a change to that
        // crate's height must be carried over here.
        crate({0.6f, 1.4f, 0.05f}, {1.0f, 0.8f, 0.8f}, -12, 3);
        // Ammunition cans and a jerrycan by the stack.
        for (int i = 0; i < 2; ++i) {
            Vector3 at{-1.0f, 0.16f, -0.2f + 0.45f * static_cast<float>(i)};
            b.Paint(kOlive).Box(at, {0.3f, 0.32f, 0.18f}, Quaternion::Euler(0, 5.0f * i, 0));
            b.Paint(kGunMetal).Box(at + Vector3{0, 0.17f, 0}, {0.2f, 0.03f, 0.04f});
            b.Paint(kSnow).Box(at + Vector3{0, 0.175f, 0}, {0.26f, 0.02f, 0.14f});
        }
        b.Paint(Color{0.6f, 0.14f, 0.1f}).Box({2.1f, 0.24f, -0.5f}, {0.17f, 0.47f, 0.34f});
        b.Paint(kGunMetal).Box({2.1f, 0.5f, -0.6f}, {0.06f, 0.06f, 0.06f});
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& CampfireMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.Paint(kAsh).Ellipsoid({0, 0, 0}, {0.55f, 0.03f, 0.55f}, 2, 10);
        // The stones round it, each of its own size.
        for (int i = 0; i < 9; ++i) {
            // Dividing by the stone count spaces them 40 degrees apart, with none doubled where
            // the ring closes.
            float a = static_cast<float>(i) / 9 * 2 * Mathf::PI;
            float r = 0.1f + 0.05f * Hash(i, 4);
            std::size_t from = b.vertexCount();
            // The centre sits lower than the vertical radius, which beds a quarter of the height
            // in the ground: with r at 0.1 the stone runs from -0.04 to 0.12.
            b.Paint(kStone).Ellipsoid({std::cos(a) * 0.62f, r * 0.4f, std::sin(a) * 0.62f},
                                      {r * 1.2f, r * 0.8f, r}, 3, 6);
            // Snow settles only where the surface faces within about 23 degrees of straight up.
            b.Recolour(from, [](Vector3, Vector3 n, Color c) { return n.y > 0.92f ? kSnow : c; });
        }
        // Charred logs leaning together, burnt to stubs.
        for (int i = 0; i < 4; ++i) {
            // A quarter turn separates the logs, and the 70 degree tilt leaves each one 20 degrees
            // off the ground.
            Quaternion q = Quaternion::Euler(70, static_cast<float>(i) * 90 + 20, 0);
            b.Paint(kCharred).Frustum(q * Vector3{0, 0, -0.05f} + Vector3{0, 0.05f, 0}, 0.06f,
                                      0.04f, 0.45f, 6, true, q);
        }
        // A log to sit on, with snow along its top.
        Quaternion log = Quaternion::Euler(0, 20, 90);
        b.Paint(kLog).Frustum({1.3f, 0.18f, 0.3f}, 0.18f, 0.16f, 1.6f, 8, true, log);
        // The offset is half the log's length of 1.6, turned with it. The strip is already long in
        // X, so it takes the log's yaw without the 90 degree roll.
        b.Paint(kSnow).Box(Vector3{1.3f, 0.34f, 0.3f} + log * Vector3{0, 0.8f, 0},
                           {1.4f, 0.04f, 0.12f}, Quaternion::Euler(0, 20, 0));
        return Keep(b);
    }();
    return mesh;
}

}  // namespace drav::content::meshes
