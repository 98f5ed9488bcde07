/*
 * Builds the meshes for a creature's and a soldier's body parts, which are looked up by name, and
 * for a horn. Each builder function paints and adds primitives to a MeshBuilder, may displace or
 * recolour what is there so far, and freezes the result through Keep. Order matters: an effect
 * started at vertex 0 covers what has already been added, so skin effects run before teeth, claws
 * or gear are appended. The finished meshes sit in function-local statics, built on the first
 * lookup and shared by later ones, so returned pointers stay valid until static destruction.
 */
#include "content/meshes/character_meshes.h"

#include "content/meshes/mesh_noise.h"
#include "platform/graphics/mesh_builder.h"
#include "platform/math/mathf.h"

#include <cmath>
#include <vector>

namespace drav::content::meshes {

namespace {

constexpr Color kSkin{1.0f, 1.0f, 1.0f};  // the part's own colour shows through
constexpr Color kBone{0.86f, 0.82f, 0.7f};
constexpr Color kGum{0.45f, 0.16f, 0.16f};
constexpr Color kSocket{0.16f, 0.14f, 0.14f};
constexpr Color kClawHorn{0.16f, 0.14f, 0.12f};
constexpr Color kEye{1.0f, 0.35f, 0.12f};

MeshPtr Keep(const MeshBuilder& b) { return std::make_shared<const MeshData>(b.Build()); }

// Frost-bitten skin: darker in patches and in the hollows, paler on the ridges.
void Mottle(MeshBuilder& b, std::size_t from, int seed) {
    b.Recolour(from, [seed](Vector3 p, Vector3 n, Color c) {
        // Brightness follows how far a point faces upward: with zero noise, a normal straight up
        // gives 0.88 and straight down 0.76. Green gets 2% extra for the sickly cast, and alpha
        // passes through unchanged.
        float v = 0.82f + 0.18f * Noise3(p * 7, seed) + 0.06f * n.y;
        return Color{c.r * v, c.g * v * 1.02f, c.b * v, c.a};
    });
}

MeshPtr Skull() {
    MeshBuilder b;
    b.Paint(kSkin).Ellipsoid({0, 0.02f, -0.04f}, {0.5f, 0.52f, 0.6f}, 8, 12);
    // A long cranium drawn back, a heavy brow, hollow cheeks.
    b.Displace(0, [](Vector3 p, Vector3) {
        Vector3 q = p;
        // Only the back half is stretched, so the face stays put: the rearmost point goes from
        // -0.64 to -0.736.
        if (q.z < 0) q.z *= 1.15f;
        if (q.y > 0.05f && q.z > 0.2f) q.y += 0.04f;  // the brow
        if (q.y < -0.1f) {
            q.x *= 0.78f;  // narrow under the cheekbones
            q.z += 0.05f;
        }
        return q;
    });
    // Runs after the reshaping, so the noise follows the final surface, and before the sockets,
    // gums and teeth, which keep their flat colours.
    Mottle(b, 0, 3);
    // Dark sockets round the eyes, nostril slits, the upper teeth.
    b.Paint(kSocket);
    for (float x : {-0.28f, 0.28f}) b.Ellipsoid({x, 0.12f, 0.38f}, {0.13f, 0.1f, 0.08f}, 4, 6);
    for (float x : {-0.05f, 0.05f}) b.Box({x, -0.05f, 0.5f}, {0.04f, 0.1f, 0.04f});
    b.Paint(kGum).Box({0, -0.3f, 0.36f}, {0.4f, 0.08f, 0.12f});
    b.Paint(kBone);
    // Seven teeth from x -0.18 to 0.18. The half turn about X points each cone down, from -0.28 to
    // -0.40.
    for (int i = 0; i < 7; ++i) {
        float x = -0.18f + 0.06f * static_cast<float>(i);
        b.Frustum({x, -0.28f, 0.42f}, 0.022f, 0.0f, 0.12f, 4, false, Quaternion::Euler(180, 0, 0));
    }
    return Keep(b);
}

MeshPtr Jaw() {
    MeshBuilder b;
    b.Paint(kSkin).Box({0, -0.1f, 0}, {0.9f, 0.6f, 1.0f});
    Mottle(b, 0, 4);
    b.Paint(kGum).Box({0, 0.25f, 0.05f}, {0.8f, 0.15f, 0.85f});
    // The teeth stand upright and need no turn. Their roots at y 0.3 are sunk just below the gum's
    // top at 0.325, so no gap shows.
    b.Paint(kBone);
    for (int i = 0; i < 6; ++i)
        b.Frustum({-0.3f + 0.12f * static_cast<float>(i), 0.3f, 0.35f}, 0.05f, 0, 0.4f, 4, false);
    return Keep(b);
}

MeshPtr Eye() {
    MeshBuilder b;
    b.Paint(kEye, 1.0f).Ellipsoid({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 4, 6);
    // The pale pupil reaches z 0.3 + 0.22 = 0.52, just past the eyeball's 0.5. Any smaller or
    // further back and it would vanish inside.
    b.Paint(Color{1.0f, 0.9f, 0.6f}, 1.0f).Ellipsoid({0, 0, 0.3f}, {0.22f, 0.22f, 0.22f}, 3, 5);
    return Keep(b);
}

MeshPtr Chest() {
    MeshBuilder b;
    // A starved torso: broad bony shoulders over a pinched waist, leaning forward.
    b.Paint(kSkin).Loft({{{0, -0.5f, 0.02f}, 0.36f, 0.4f},
                         {{0, -0.2f, 0}, 0.44f, 0.46f},
                         {{0, 0.15f, -0.04f}, 0.56f, 0.55f},
                         {{0, 0.42f, 0.0f}, 0.64f, 0.52f},
                         {{0, 0.58f, 0.08f}, 0.32f, 0.32f}},
                        12);
    // The rib pass below multiplies the mottled colours, so the two effects combine. Both start at
    // vertex 0 and must stay ahead of the spine, which would otherwise be darkened too.
    Mottle(b, 0, 5);
    // Ribs showing through the skin on the front and sides.
    b.Recolour(0, [](Vector3 p, Vector3, Color c) {
        // A band 0.035 high repeats every 0.13. Adding 1 keeps the fmod operand positive over the
        // tested heights: y 0.05 leaves 0.01 and is rib, y 0.1 leaves 0.06 and is plain skin.
        bool rib =
            p.z > -0.1f && p.y > -0.25f && p.y < 0.35f && std::fmod(p.y + 1.0f, 0.13f) < 0.035f;
        return rib ? Color{c.r * 0.72f, c.g * 0.72f, c.b * 0.74f, c.a} : c;
    });
    // The knuckles of the spine down the back.
    for (int i = 0; i < 6; ++i)
        b.Paint(Color{0.85f, 0.85f, 0.8f})
            .Ellipsoid({0, -0.35f + 0.15f * static_cast<float>(i), -0.48f}, {0.08f, 0.06f, 0.1f}, 3,
                       5);
    return Keep(b);
}

MeshPtr Hump() {
    MeshBuilder b;
    b.Paint(kSkin).Ellipsoid({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 6, 10);
    // Scaling p moves each point along its ray from the origin, which gives even lumps only
    // because the hump is centred there.
    b.Displace(0, [](Vector3 p, Vector3) { return p * (1 + 0.15f * Noise3(p * 5, 9)); });
    Mottle(b, 0, 6);
    // Bony spurs along the ridge of the hump.
    b.Paint(kBone);
    for (int i = 0; i < 4; ++i) {
        float z = -0.3f + 0.2f * static_cast<float>(i);
        // The roots sink slightly toward both ends to follow the curve: 0.39 at z 0.1 and 0.37 at
        // z 0.3, both inside the undisplaced sphere. The -25 degree turn leans the spurs backward.
        b.Frustum({0, 0.4f - 0.1f * std::fabs(z), z}, 0.06f, 0, 0.22f, 4, false,
                  Quaternion::Euler(-25, 0, 0));
    }
    return Keep(b);
}

MeshPtr Wound() {
    MeshBuilder b;
    b.Paint(Color{0.55f, 0.12f, 0.1f}, 0.08f).Ellipsoid({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 4, 6);
    return Keep(b);
}

MeshPtr Rags() {
    MeshBuilder b;
    b.Paint(Color{0.9f, 0.9f, 0.9f}).Box({0, 0.15f, 0}, {1.05f, 0.6f, 1.05f});
    // Torn strips hanging from the waist, front and back.
    for (int i = 0; i < 7; ++i) {
        float x = -0.45f + 0.15f * static_cast<float>(i);
        // The sine gives uneven but repeatable lengths between 0.5 and 0.95: strip 0 is 0.725 long
        // and strip 1 about 0.89.
        float len = 0.5f + 0.45f * (0.5f + 0.5f * std::sin(static_cast<float>(i) * 2.3f));
        for (float z : {-0.53f, 0.53f})
            b.Quad({x - 0.06f, -0.15f, z}, {x + 0.06f, -0.15f, z},
                   {x + 0.04f, -0.15f - len, z * 1.05f}, {x - 0.05f, -0.15f - len, z * 1.05f},
                   true);
    }
    return Keep(b);
}

// A sinewy limb in the capsule frame: a heavy upper part, a knot of a joint, a long thin
// lower part reaching past the frame's end (the creature's arms hang to its knees).
MeshPtr Limb(bool arm) {
    MeshBuilder b;
    // An arm has its joint lower and its end further down than a leg. The loft's rings must keep
    // rising in y, so knot has to stay between -0.4 and 0.45, and reach below -0.6.
    float knot = arm ? -0.1f : 0.1f, reach = arm ? -1.3f : -1.05f;
    b.Paint(kSkin).Loft({{{0, reach, 0.05f}, 0.34f, 0.36f},
                         {{0, -0.6f, arm ? 0.02f : -0.08f}, 0.5f, 0.5f},
                         {{0, -0.2f + knot, 0.05f}, 0.58f, 0.6f},
                         {{0, knot, 0.08f}, 0.7f, 0.7f},
                         {{0, 0.45f, 0}, 0.78f, 0.8f},
                         {{0, 0.95f, 0}, 0.66f, 0.66f}},
                        10);
    b.Displace(0, [](Vector3 p, Vector3) {
        // Two seeds make the x and z wobble independent. y is left alone, so the limb keeps its
        // length and its rings stay in order.
        return p + Vector3{0.05f * Noise3(p * 6, 12), 0, 0.05f * Noise3(p * 6, 13)};
    });
    Mottle(b, 0, arm ? 7 : 8);
    return Keep(b);
}

// Three hooked claws in the box frame, reaching forward and down.
MeshPtr Claws() {
    MeshBuilder b;
    b.Paint(kSkin).Ellipsoid({0, 0.2f, 0}, {0.5f, 0.35f, 0.5f}, 4, 8);
    Mottle(b, 0, 10);
    b.Paint(kClawHorn);
    for (int i = 0; i < 3; ++i) {
        float x = -0.3f + 0.3f * static_cast<float>(i);
        // Turning 150 degrees about X sends the tip down and forward: a length of 1.2 ends near y
        // -1.04, z 0.8.
        b.Frustum({x, 0.0f, 0.2f}, 0.12f, 0.01f, 1.2f, 5, true, Quaternion::Euler(150, 0, 0));
    }
    // A shorter fourth claw sits on one side only, like a thumb, so the mesh is not symmetrical.
    b.Frustum({-0.45f, 0.1f, -0.1f}, 0.1f, 0.01f, 0.8f, 5, true, Quaternion::Euler(160, 0, 30));
    return Keep(b);
}

MeshPtr Foot() {
    MeshBuilder b;
    b.Paint(Color{0.8f, 0.82f, 0.78f}).Ellipsoid({0, 0.1f, -0.05f}, {0.45f, 0.5f, 0.5f}, 4, 8);
    b.Paint(kClawHorn);
    for (int i = 0; i < 3; ++i)
        b.Frustum({-0.3f + 0.3f * static_cast<float>(i), -0.2f, 0.35f}, 0.12f, 0.01f, 0.45f, 4,
                  true, Quaternion::Euler(100, 0, 0));
    return Keep(b);
}

}  // namespace

const MeshPtr& HornMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        std::vector<MeshBuilder::Ring> rings;
        // The inclusive bound gives seven rings, so t reaches exactly 1 at the tip.
        for (int i = 0; i <= 6; ++i) {
            float t = static_cast<float>(i) / 6;
            // The radius tapers from 0.038 to 0.003, so the last ring never collapses to a point.
            float r = 0.035f * (1 - t) + 0.003f;
            // Height grows evenly while the forward offset grows with the square of t, which makes
            // the bend: halfway up it is 0.02, at the tip 0.08.
            rings.push_back({{0, 0.3f * t, 0.08f * t * t}, r, r});
        }
        b.Paint(kBone).Loft(rings, 6);
        b.Recolour(0, [](Vector3 p, Vector3, Color c) {
            // Falls from 1 at the root to 0.35 at the tip. The 0.3 is the horn's length from the
            // rings above and must change with it.
            float dark = 0.35f + 0.65f * (1 - p.y / 0.3f);  // darker toward the point
            return Color{c.r * dark, c.g * dark, c.b * dark, c.a};
        });
        return Keep(b);
    }();
    return mesh;
}

// The first call builds all eleven meshes, whichever name is asked for. Names must match exactly,
// and left and right parts point to the same mesh, so neither side can differ in shape.
const MeshPtr* CreaturePart(std::string_view name) {
    static const MeshPtr skull = Skull(), jaw = Jaw(), eye = Eye(), chest = Chest(), hump = Hump(),
                         wound = Wound(), rags = Rags(), leg = Limb(false), arm = Limb(true),
                         claws = Claws(), foot = Foot();
    struct Entry {
        std::string_view name;
        const MeshPtr* mesh;
    };
    const Entry parts[] = {{"Skull", &skull}, {"Jaw", &jaw},     {"EyeR", &eye},   {"EyeL", &eye},
                           {"Chest", &chest}, {"Wound", &wound}, {"Hump", &hump},  {"Rags", &rags},
                           {"LegR", &leg},    {"LegL", &leg},    {"FootR", &foot}, {"FootL", &foot},
                           {"Arm", &arm},     {"Claws", &claws}};
    for (const Entry& e : parts)
        if (e.name == name) return e.mesh;
    return nullptr;
}

namespace {

constexpr Color kPale{0.92f, 0.92f, 0.9f};  // takes the jacket's colour
constexpr Color kWebbing{0.55f, 0.55f, 0.5f};
constexpr Color kFace{0.86f, 0.68f, 0.56f};
constexpr Color kHelmet{0.36f, 0.4f, 0.3f};
constexpr Color kGoggle{0.2f, 0.3f, 0.38f};
constexpr Color kBalaclava{0.2f, 0.2f, 0.21f};
constexpr Color kTrousers{0.3f, 0.32f, 0.27f};
constexpr Color kBoot{0.14f, 0.12f, 0.11f};
constexpr Color kSnowCrust{0.9f, 0.92f, 0.96f};

// Quilted padding: darker seams across the part every `pitch`.
void Quilt(MeshBuilder& b, std::size_t from, float pitch) {
    b.Recolour(from, [pitch](Vector3 p, Vector3, Color c) {
        // The offset of 4 keeps the fmod operand positive for y above -4; a negative remainder
        // would count as seam everywhere. With a pitch of 0.22, y 0.2 leaves 0.02, under the 0.048
        // limit, and is darkened, while y 0.3 leaves 0.12 and is not.
        bool seam = std::fmod(p.y + 4.0f, pitch) < pitch * 0.22f;
        return seam ? Color{c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a} : c;
    });
}

MeshPtr Parka() {
    MeshBuilder b;
    b.Paint(kPale).Loft({{{0, -0.5f, 0}, 0.44f, 0.46f},
                         {{0, -0.1f, 0.02f}, 0.5f, 0.52f},
                         {{0, 0.3f, 0}, 0.52f, 0.5f},
                         {{0, 0.48f, 0}, 0.4f, 0.42f},
                         {{0, 0.56f, 0}, 0.22f, 0.3f}},
                        12);
    // Done while the jacket is the only geometry, so the hood, rig and backpack get no seams.
    Quilt(b, 0, 0.22f);
    // The fur-lined hood folded behind the collar.
    b.Paint(Color{0.8f, 0.76f, 0.66f}).Ellipsoid({0, 0.5f, -0.18f}, {0.3f, 0.12f, 0.3f}, 4, 8);
    // Chest rig: magazine pouches over the belly, straps over the shoulders, a belt.
    b.Paint(kWebbing);
    for (int i = 0; i < 3; ++i)
        b.Box({-0.24f + 0.24f * static_cast<float>(i), -0.05f, 0.5f}, {0.2f, 0.28f, 0.14f});
    for (float x : {-0.25f, 0.25f}) b.Box({x, 0.25f, 0.44f}, {0.1f, 0.5f, 0.08f});
    b.Box({0, -0.45f, 0}, {1.02f, 0.1f, 1.04f});
    // The backpack with its bedroll.
    b.Paint(Color{0.7f, 0.7f, 0.66f}).Box({0, 0.05f, -0.85f}, {0.76f, 0.8f, 0.7f});
    b.Box({0, -0.15f, -1.22f}, {0.6f, 0.36f, 0.1f});
    // Turned to lie along X, the roll spans -0.42 to 0.42. Its centre is one radius above the
    // pack's top (0.45 + 0.13 = 0.58), so it rests on it.
    b.Paint(Color{0.5f, 0.46f, 0.36f})
        .Frustum({-0.42f, 0.58f, -0.8f}, 0.13f, 0.13f, 0.84f, 8, true,
                 Quaternion::Euler(0, 0, -90));
    b.Paint(kSnowCrust).Box({0, 0.47f, -0.85f}, {0.74f, 0.04f, 0.66f});
    return Keep(b);
}

MeshPtr HeadInHelmet() {
    MeshBuilder b;
    // Balaclava and face, goggles pushed onto the helmet's brow, the helmet with its cover.
    b.Paint(kBalaclava).Ellipsoid({0, -0.05f, 0}, {0.42f, 0.48f, 0.44f}, 6, 10);
    b.Paint(kFace).Ellipsoid({0, 0.02f, 0.25f}, {0.26f, 0.2f, 0.2f}, 4, 8);
    b.Paint(kHelmet).Ellipsoid({0, 0.14f, -0.02f}, {0.52f, 0.4f, 0.55f}, 6, 12);
    // Reshapes only the helmet, whose 6 by 12 ellipsoid has (6 + 1) * (12 + 1) vertices. The count
    // must follow those two numbers, and nothing may be added in between, or the wrong vertices
    // are moved. Without the clamp the shell would reach down to y -0.26, over the face.
    b.Displace(
        b.vertexCount() - 7 * 13,
        [](Vector3 p, Vector3) {
            return p.y < 0.06f ? Vector3{p.x, 0.06f, p.z} : p;  // the rim of the helmet
        },
        false);
    b.Paint(kBalaclava).Box({0, 0.18f, 0.44f}, {0.62f, 0.1f, 0.12f});
    b.Paint(kGoggle, 0.15f);
    for (float x : {-0.14f, 0.14f}) b.Ellipsoid({x, 0.2f, 0.5f}, {0.12f, 0.08f, 0.05f}, 3, 6);
    b.Paint(kSnowCrust).Ellipsoid({0, 0.5f, -0.05f}, {0.3f, 0.06f, 0.3f}, 3, 8);
    return Keep(b);
}

MeshPtr Sleeve() {
    MeshBuilder b;
    b.Paint(kPale).Loft({{{0, -0.5f, 0}, 0.42f, 0.42f},
                         {{0, -0.2f, 0.02f}, 0.5f, 0.5f},
                         {{0, 0.2f, 0}, 0.52f, 0.52f},
                         {{0, 0.5f, 0}, 0.48f, 0.48f}},
                        8);
    Quilt(b, 0, 0.3f);
    // The glove's top at y -0.44 overlaps the cuff at -0.5, which hides the join.
    b.Paint(Color{0.35f, 0.33f, 0.3f}).Ellipsoid({0, -0.6f, 0.05f}, {0.4f, 0.16f, 0.45f}, 4, 6);
    return Keep(b);
}

// Trousers and a boot for one leg, or both legs side by side.
void Leg(MeshBuilder& b, float x, float width) {
    // width scales only the x sizes; depth and height are fixed, so a narrow leg keeps its full
    // profile from the side.
    b.Paint(kTrousers).Loft({{{x, -0.38f, 0}, width * 0.4f, 0.4f},
                             {{x, 0.0f, 0.03f}, width * 0.44f, 0.44f},
                             {{x, 0.45f, 0}, width * 0.5f, 0.5f}},
                            8);
    b.Paint(kBoot).Box({x, -0.44f, 0.12f}, {width * 0.95f, 0.12f, 1.3f});
    b.Box({x, -0.36f, 0.02f}, {width * 0.85f, 0.14f, 0.95f});
    b.Paint(kSnowCrust).Box({x, -0.5f, 0.12f}, {width, 0.02f, 1.32f});
}

MeshPtr OneLeg() {
    MeshBuilder b;
    Leg(b, 0, 1);
    return Keep(b);
}

MeshPtr BothLegs() {
    MeshBuilder b;
    // At width 0.48 each leg is at most 0.24 to either side of its centre, which leaves a gap of
    // 0.02 between the two.
    Leg(b, -0.25f, 0.48f);
    Leg(b, 0.25f, 0.48f);
    return Keep(b);
}

}  // namespace

// An unknown name gives a null mesh and no tint, so callers must check mesh before using it. As
// with the creature, the first call builds every piece.
SoldierPiece SoldierPart(std::string_view name) {
    static const MeshPtr parka = Parka(), head = HeadInHelmet(), sleeve = Sleeve(), leg = OneLeg(),
                         legs = BothLegs();
    if (name == "Jacket") return {&parka, true};
    if (name == "HeadModel") return {&head, false};
    if (name == "ArmR" || name == "ArmL") return {&sleeve, true};
    if (name == "LegR" || name == "LegL") return {&leg, false};
    if (name == "Legs") return {&legs, false};
    return {};
}

}  // namespace drav::content::meshes
