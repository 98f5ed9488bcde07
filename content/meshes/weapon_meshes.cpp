/*
 * Builds handguns, long guns, a gloved hand and a muzzle flash from simple solids, with barrels
 * pointing along +Z and Y up. A ShapeOf table turns a gun's kind into sizes, colours and switches,
 * and the mesh functions lay out the parts from those values. Gun meshes sit in static arrays
 * indexed by kind and are built when their slot is still empty; the hand and the flash have one
 * static each. A pistol's frame and slide are separate meshes with origins of their own.
 * LongGunMuzzle repeats the barrel arithmetic of LongGunMesh, so the two have to change together.
 */
#include "content/meshes/weapon_meshes.h"

#include "platform/graphics/mesh_builder.h"
#include "platform/math/mathf.h"

#include <array>
#include <cmath>

namespace drav::content::meshes {

namespace {

constexpr Color kBlack{0.16f, 0.16f, 0.17f};
constexpr Color kParkerized{0.27f, 0.28f, 0.28f};
constexpr Color kSteel{0.6f, 0.61f, 0.63f};
constexpr Color kWood{0.46f, 0.27f, 0.14f};
constexpr Color kDarkWood{0.3f, 0.18f, 0.1f};
constexpr Color kPolymerOd{0.3f, 0.32f, 0.25f};
constexpr Color kPolymerGrey{0.34f, 0.35f, 0.36f};
constexpr Color kTan{0.58f, 0.5f, 0.36f};
constexpr Color kGlove{0.25f, 0.23f, 0.2f};
constexpr Color kSleeve{0.34f, 0.37f, 0.3f};

MeshPtr Keep(const MeshBuilder& b) { return std::make_shared<const MeshData>(b.Build()); }

Quaternion Pitch(float degrees) { return Quaternion::Euler(degrees, 0, 0); }
// Turns +Y onto +Z, so a frustum's base stays at the given point and its height runs forward.
const Quaternion kAlongZ = Quaternion::Euler(90, 0, 0);  // frustums stand on Y; barrels lie on Z

// A round barrel from z0 forward, `length` long.
void Barrel(MeshBuilder& b, Vector3 from, float radius, float length, int sides = 10) {
    b.Frustum(from, radius, radius, length, sides, true, kAlongZ);
}

// A magazine hanging from `at`, `curve` degrees of banana over its length.
void Magazine(MeshBuilder& b, Vector3 at, Vector3 size, float curve, float rake = 0) {
    constexpr int kSegments = 4;
    Vector3 p = at;
    for (int i = 0; i < kSegments; ++i) {
        // Each piece is turned by the angle at its middle and the next one starts where it ends,
        // so the chain bends without steps. The AK47, with a rake of 4 and a curve of 32, gets 8,
        // 16, 24 and 32 degrees.
        float angle = rake + curve * (static_cast<float>(i) + 0.5f) / kSegments;
        Quaternion q = Pitch(angle);
        Vector3 step = q * Vector3{0, -size.y / kSegments, 0};
        // The extra 8 percent of height makes neighbouring pieces overlap and fills the wedge that
        // opens at each bend.
        b.Box(p + step * 0.5f, {size.x, size.y / kSegments * 1.08f, size.z}, q);
        p = p + step;
    }
}

void PistolGrip(MeshBuilder& b, Vector3 at, float height, Color panels, float rake = -18) {
    Quaternion q = Pitch(rake);
    b.Paint(kBlack).Box(at, {0.03f, height, 0.044f}, q);
    b.Paint(panels).Box(at + q * Vector3{0, -0.005f, 0}, {0.034f, height * 0.8f, 0.036f}, q);
}

// A pistol's frame and slide by family: how long, how tall, what finish and grips.
struct PistolShape {
    // ShapeOf fills these fields by position, so a new or moved field means changing every row
    // there.
    float length, height, gripHeight;
    Color frame, slide, grips;
    bool openSlide, rail, hammer;
};
PistolShape ShapeOf(PistolKind kind) {
    switch (kind) {
        case PistolKind::Beretta:
            return {0.2f, 0.03f, 0.1f, kBlack, kBlack, kDarkWood, true, false, true};
        case PistolKind::MK23:
            return {0.235f, 0.034f, 0.11f, kPolymerGrey, kBlack, kBlack, false, true, true};
        case PistolKind::M1911:
            return {0.21f, 0.028f, 0.1f, kSteel, kSteel, kWood, false, false, true};
        case PistolKind::Deagle:
            return {0.26f, 0.04f, 0.115f, kParkerized, kSteel, kBlack, false, true, false};
    }
    return {};
}

}  // namespace

const MeshPtr& PistolFrameMesh(PistolKind kind) {
    static std::array<MeshPtr, 4> cache;
    // A reference to the slot, so the assignment at the end fills the cache. The kind's numeric
    // value is the index and has to stay below four, the array's size; a further kind needs a
    // longer array as well as a row in ShapeOf.
    MeshPtr& mesh = cache[static_cast<std::size_t>(kind)];
    if (mesh) return mesh;
    const PistolShape s = ShapeOf(kind);
    MeshBuilder b;
    float front = s.length * 0.42f;
    // Dust cover under the slide, with an accessory rail on the service pistols.
    b.Paint(s.frame).Box({0, 0.0f, 0.03f}, {0.03f, 0.022f, s.length * 0.72f});
    if (s.rail)
        for (int i = 0; i < 4; ++i)
            b.Box({0, -0.014f, front - 0.012f - 0.014f * static_cast<float>(i)},
                  {0.026f, 0.006f, 0.008f});
    // Trigger guard and trigger.
    b.Paint(s.frame).Box({0, -0.03f, 0.03f}, {0.012f, 0.006f, 0.05f});
    b.Box({0, -0.018f, 0.055f}, {0.012f, 0.028f, 0.007f}, Pitch(-20));
    b.Paint(kBlack).Box({0, -0.018f, 0.02f}, {0.006f, 0.022f, 0.007f}, Pitch(15));
    // The raked grip, its panels, the magazine's base.
    PistolGrip(b, {0, -0.058f, -0.03f}, s.gripHeight, s.grips);
    // The base plate's offset runs down the grip's own axis: half the grip's height plus 4 mm,
    // turned by the same -18 degrees that PistolGrip uses by default, then moved to the grip's
    // centre. For a 0.1 m grip that is 54 mm from the centre. A different rake has to be changed
    // here too.
    b.Paint(kBlack).Box(
        Pitch(-18) * Vector3{0, -s.gripHeight * 0.5f - 0.004f, 0} + Vector3{0, -0.058f, -0.03f},
        {0.032f, 0.01f, 0.05f}, Pitch(-18));
    // Beavertail and hammer at the back.
    b.Paint(s.frame).Box({0, 0.006f, -0.058f}, {0.026f, 0.01f, 0.03f}, Pitch(12));
    if (s.hammer) b.Paint(kBlack).Box({0, 0.03f, -0.062f}, {0.01f, 0.02f, 0.012f}, Pitch(-25));
    // The slide stop and the safety on the left side.
    b.Paint(kBlack).Box({-0.017f, 0.006f, 0.0f}, {0.004f, 0.006f, 0.03f});
    mesh = Keep(b);
    return mesh;
}

const MeshPtr& PistolSlideMesh(PistolKind kind) {
    static std::array<MeshPtr, 4> cache;
    MeshPtr& mesh = cache[static_cast<std::size_t>(kind)];
    if (mesh) return mesh;
    const PistolShape s = ShapeOf(kind);
    MeshBuilder b;
    float half = s.length / 2, w = kind == PistolKind::Deagle ? 0.034f : 0.028f;
    b.Paint(s.slide);
    if (s.openSlide) {
        // The open-topped slide: two cheeks, the barrel showing between them at the front.
        b.Box({0, 0, -half * 0.35f}, {w, s.height, s.length * 0.65f});
        // On the Beretta, 0.2 m long, the solid rear part runs from -0.1 to 0.03 and the cheeks
        // from 0.024 to 0.1, a 6 mm overlap that leaves no seam. The barrel's top at 0.0125 clears
        // the cheeks' at 0.0109, so it shows from above.
        for (float x : {-1.0f, 1.0f})
            b.Box({x * w * 0.36f, -0.002f, half * 0.62f},
                  {w * 0.28f, s.height * 0.86f, s.length * 0.38f});
        b.Paint(kSteel);
        Barrel(b, {0, 0.004f, -half * 0.1f}, 0.0085f, half * 1.12f);
    } else {
        b.Box({0, 0, 0}, {w, s.height, s.length});
        // The bevelled top.
        b.Box({0, s.height * 0.5f, 0}, {w * 0.7f, 0.004f, s.length * 0.98f});
    }
    if (kind == PistolKind::Deagle) {
        // The big gun's triangular barrel face and its rail.
        b.Paint(kParkerized)
            .Box({0, 0.004f, half * 0.5f}, {w * 1.05f, s.height * 1.1f, s.length * 0.5f});
        b.Paint(kBlack);
        // Six teeth, 22 mm apart, run back from 0.1105 to 0.0005, which keeps them on the block
        // above, as that covers the slide's front half.
        for (int i = 0; i < 6; ++i)
            b.Box({0, s.height * 0.68f, half * 0.85f - 0.022f * static_cast<float>(i)},
                  {0.02f, 0.006f, 0.01f});
    }
    // The muzzle: the barrel's dark mouth, longer and threaded on the MK23.
    b.Paint(kBlack);
    float mouth = kind == PistolKind::MK23 ? 0.03f : 0.004f;
    Barrel(b, {0, 0.002f, half - 0.002f}, kind == PistolKind::Deagle ? 0.01f : 0.0075f, mouth);
    // Sights and rear serrations.
    b.Box({0, s.height * 0.5f + 0.004f, half - 0.012f}, {0.005f, 0.008f, 0.01f});
    b.Box({0, s.height * 0.5f + 0.004f, -half + 0.012f}, {w * 0.8f, 0.008f, 0.008f});
    for (int i = 0; i < 6; ++i)
        for (float x : {-1.0f, 1.0f})
            b.Box({x * w * 0.5f, 0, -half + 0.012f + 0.007f * static_cast<float>(i)},
                  {0.002f, s.height * 0.75f, 0.003f});
    // The ejection port on the right.
    b.Box({w * 0.5f, s.height * 0.2f, 0.0f}, {0.002f, s.height * 0.45f, 0.035f});
    mesh = Keep(b);
    return mesh;
}

namespace {

// What differs between the long guns.
struct LongShape {
    float receiver;  // receiver length
    float barrel;    // barrel length ahead of the handguard's start
    // The furniture is more than a colour: LongGunMesh compares it with kWood to choose the
    // handguard, the magazine's colour and the sights, so another brown on the AK47 would bring
    // cooling slots and a toothed rail.
    Color metal, furniture;
    enum Stock { None, Fixed, Tube, Skeleton } stock;
    // Unscoped enumerators share the struct's scope, and Stock already has Tube, hence the
    // underscore.
    enum Mag { Straight, Curved, Top, Tube_ } mag;
    // Length and bend in degrees of a hanging magazine; for Tube_ the length is that of the tube
    // under the barrel, and the bullpup branch reads neither.
    float magLength, magCurve;
    bool carryHandle, foreGrip, pump, bullpup;
};

LongShape ShapeOf(LongGunKind kind) {
    using S = LongShape;
    switch (kind) {
        case LongGunKind::MP5K:
            return {0.22f, 0.06f, kBlack, kBlack, S::None, S::Curved,
                    0.14f, 14,    false,  true,   false,   false};
        case LongGunKind::M4A1:
            return {0.3f,  0.3f, kBlack, kBlack, S::Tube, S::Straight,
                    0.16f, 8,    false,  false,  false,   false};
        case LongGunKind::P90:
            return {0.46f, 0.05f, kBlack, kBlack, S::None, S::Top,
                    0.3f,  0,     false,  false,  false,   true};
        case LongGunKind::ACWR:
            return {0.32f, 0.26f, kTan,  kBlack, S::Skeleton, S::Straight,
                    0.16f, 10,    false, false,  false,       false};
        case LongGunKind::MP44:
            return {0.34f, 0.3f, kParkerized, kWood, S::Fixed, S::Straight,
                    0.26f, 0,    false,       false, false,    false};
        case LongGunKind::AK47:
            return {0.32f, 0.3f, kBlack, kWood, S::Fixed, S::Curved,
                    0.2f,  32,   false,  false, false,    false};
        case LongGunKind::G36C:
            return {0.3f,  0.16f, kPolymerOd, kPolymerOd, S::Skeleton, S::Curved,
                    0.17f, 10,    true,       false,      false,       false};
        case LongGunKind::Remington:
            return {0.26f, 0.5f, kBlack, kWood, S::Fixed, S::Tube_,
                    0.4f,  0,    false,  false, true,     false};
        case LongGunKind::M1014:
            return {0.28f, 0.44f, kBlack, kBlack, S::Tube, S::Tube_,
                    0.36f, 0,     false,  false,  false,   false};
    }
    return {};
}

}  // namespace

Vector3 LongGunMuzzle(LongGunKind kind) {
    LongShape s = ShapeOf(kind);
    // The receiver is centred at z = 0.05, so its front is half its length beyond that; the barrel
    // adds its own length and 0.17. The M4A1 gives 0.15 + 0.05 + 0.3 + 0.17 = 0.67. The bullpup's
    // barrel starts further forward and is shorter by as much, so it ends at the same sum, 0.5 for
    // the P90.
    return {0, 0.012f, s.receiver * 0.5f + 0.05f + s.barrel + 0.17f};
}

const MeshPtr& LongGunMesh(LongGunKind kind) {
    static std::array<MeshPtr, 9> cache;
    MeshPtr& mesh = cache[static_cast<std::size_t>(kind)];
    if (mesh) return mesh;
    const LongShape s = ShapeOf(kind);
    MeshBuilder b;
    float back = -s.receiver * 0.5f + 0.05f, front = s.receiver * 0.5f + 0.05f;
    if (s.bullpup) {
        // The bullpup: a rounded shell over everything, a thumb-hole grip and the
        // magazine lying on top.
        b.Paint(s.metal).Ellipsoid({0, 0, 0.02f}, {0.035f, 0.05f, 0.24f}, 6, 10);
        b.Box({0, -0.02f, -0.12f}, {0.05f, 0.07f, 0.18f});
        b.Paint(kPolymerGrey).Box({0, 0.05f, 0.02f}, {0.05f, 0.02f, 0.3f});
        b.Paint(s.furniture).Box({0, -0.07f, 0.09f}, {0.03f, 0.05f, 0.05f}, Pitch(-10));
        b.Box({0, -0.075f, -0.01f}, {0.034f, 0.07f, 0.04f}, Pitch(-12));
        b.Paint(kBlack);
        Barrel(b, {0, 0.012f, front + 0.1f}, 0.011f, s.barrel + 0.07f);
        // This branch leaves early, so it has to store its own result; without that the caller
        // would get a null pointer. None of the parts below, such as the stock and the hanging
        // magazine, are added to a bullpup.
        mesh = Keep(b);
        return mesh;
    }
    // Receiver: upper and lower halves, the magazine well, the ejection port.
    b.Paint(s.metal).Box({0, 0.015f, 0.05f}, {0.05f, 0.05f, s.receiver});
    b.Box({0, -0.025f, 0.05f - s.receiver * 0.1f}, {0.046f, 0.035f, s.receiver * 0.8f});
    b.Paint(kBlack).Box({0.026f, 0.02f, 0.08f}, {0.004f, 0.02f, 0.06f});
    // Barrel, front sight, muzzle device.
    float barrelR = s.mag == LongShape::Tube_ ? 0.012f : 0.009f;
    Barrel(b, {0, 0.012f, front}, barrelR, s.barrel + 0.17f);
    // Ends exactly where the barrel does, because 0.12 plus its length of 0.05 makes 0.17; its
    // larger radius is what makes it visible.
    Barrel(b, {0, 0.012f, front + s.barrel + 0.12f}, barrelR * 1.5f, 0.05f, 6);
    b.Box({0, 0.045f, front + s.barrel + 0.08f}, {0.006f, 0.035f, 0.01f});
    // Handguard round the barrel's root, or the pump and its tube on a shotgun.
    if (s.mag == LongShape::Tube_) {
        b.Paint(kBlack);
        Barrel(b, {0, -0.015f, front - 0.02f}, 0.011f, s.magLength);
        b.Paint(s.pump ? s.furniture : kBlack)
            .Box({0, -0.012f, front + 0.1f}, {0.046f, 0.042f, 0.17f});
        // The pump test sits in the loop's condition, so the M1014, which has a tube but no pump,
        // gets a smooth black handguard.
        for (int i = 0; i < 5 && s.pump; ++i)
            b.Paint(kDarkWood).Box({0, -0.034f, front + 0.035f + 0.03f * static_cast<float>(i)},
                                   {0.048f, 0.004f, 0.008f});
    } else {
        b.Paint(s.furniture == kWood ? kWood : s.metal);
        b.Frustum({0, 0.008f, front}, 0.03f, 0.026f, 0.17f, 8, false, kAlongZ);
        if (s.furniture != kWood)
            for (int i = 0; i < 5; ++i)  // cooling slots
                b.Paint(kBlack).Box(
                    {0.028f, 0.008f, front + 0.025f + 0.03f * static_cast<float>(i)},
                    {0.004f, 0.008f, 0.014f});
    }
    if (s.foreGrip)
        b.Paint(kBlack).Box({0, -0.045f, front + 0.05f}, {0.025f, 0.07f, 0.025f}, Pitch(8));
    // The magazine.
    b.Paint(s.mag == LongShape::Curved && s.furniture == kWood ? Color{0.5f, 0.32f, 0.18f}
                                                               : kBlack);
    // Straight and Curved differ here in the starting rake; the bend comes from magCurve in both,
    // so the M4A1's Straight magazine still turns from 7 to 13 degrees. Tube_ adds nothing, its
    // tube being in place already, and Top has left with the bullpup.
    if (s.mag == LongShape::Straight)
        Magazine(b, {0, -0.04f, 0.1f}, {0.025f, s.magLength, 0.055f}, s.magCurve, 6);
    else if (s.mag == LongShape::Curved)
        Magazine(b, {0, -0.04f, 0.1f}, {0.025f, s.magLength, 0.055f}, s.magCurve, 4);
    // Pistol grip and trigger.
    PistolGrip(b, {0, -0.07f, -0.02f}, 0.1f,
               s.furniture == kWood && s.stock != LongShape::Fixed ? kWood : kBlack, -20);
    b.Paint(kBlack).Box({0, -0.055f, 0.025f}, {0.01f, 0.006f, 0.05f});
    // The stock.
    switch (s.stock) {
        case LongShape::None:
            b.Paint(kBlack).Box({0, 0.0f, back - 0.02f}, {0.03f, 0.04f, 0.04f});
            break;
        case LongShape::Fixed: {
            Quaternion drop = Pitch(8);
            b.Paint(s.furniture)
                .Box(Vector3{0, -0.02f, back - 0.14f}, {0.042f, 0.075f, 0.28f}, drop);
            b.Box(Vector3{0, -0.05f, back - 0.22f}, {0.042f, 0.06f, 0.14f}, Pitch(-4));
            b.Paint(kBlack).Box(Vector3{0, -0.035f, back - 0.29f}, {0.044f, 0.11f, 0.012f}, drop);
            break;
        }
        case LongShape::Tube:
            b.Paint(kBlack);
            // Barrel grows towards +Z, so the tube has to start at its rear end to meet the
            // receiver at back.
            Barrel(b, {0, 0.01f, back - 0.24f}, 0.013f, 0.24f, 8);
            b.Paint(s.furniture).Box({0, -0.01f, back - 0.2f}, {0.04f, 0.07f, 0.12f});
            b.Box({0, -0.025f, back - 0.27f}, {0.042f, 0.11f, 0.02f});
            break;
        case LongShape::Skeleton:
            b.Paint(s.furniture);
            b.Box({0, 0.015f, back - 0.12f}, {0.03f, 0.016f, 0.24f});
            b.Box({0, -0.04f, back - 0.12f}, {0.03f, 0.014f, 0.22f}, Pitch(-8));
            b.Box({0, -0.01f, back - 0.235f}, {0.036f, 0.1f, 0.02f});
            break;
    }
    // Sights: a carrying handle with its optic, a rail with flip-up sights, or iron.
    b.Paint(kBlack);
    if (s.carryHandle) {
        b.Paint(s.metal).Box({0, 0.07f, 0.05f}, {0.024f, 0.012f, s.receiver * 0.85f});
        for (float z : {-0.08f, 0.16f}) b.Box({0, 0.05f, z}, {0.02f, 0.03f, 0.02f});
        b.Paint(kBlack);
        Barrel(b, {0, 0.082f, -0.02f}, 0.014f, 0.1f, 8);
    } else if (s.furniture != kWood && s.mag != LongShape::Tube_) {
        // Ten teeth 30 mm apart whatever the receiver's length: on the M4A1 from -0.085 to 0.185,
        // between receiver ends at -0.1 and 0.2. Another receiver length moves the first tooth but
        // not the count.
        for (int i = 0; i < 10; ++i)  // the top rail's teeth
            b.Box({0, 0.043f, 0.05f - s.receiver * 0.45f + 0.03f * static_cast<float>(i)},
                  {0.022f, 0.006f, 0.012f});
        b.Box({0, 0.06f, back + 0.02f}, {0.022f, 0.03f, 0.016f});
        if (kind == LongGunKind::ACWR) {
            // A red-dot sight on the rail.
            b.Paint(kBlack);
            Barrel(b, {0, 0.075f, 0.02f}, 0.017f, 0.08f, 10);
            b.Paint(Color{1.0f, 0.25f, 0.2f}, 1.0f)
                .Box({0, 0.075f, 0.099f}, {0.008f, 0.008f, 0.003f});
        }
    } else {
        b.Box({0, 0.05f, back + 0.04f}, {0.02f, 0.015f, 0.02f});
    }
    mesh = Keep(b);
    return mesh;
}

const MeshPtr& GloveMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        // The fist round a grip: the back of the hand, four curled fingers, the thumb.
        b.Paint(kGlove);
        b.Ellipsoid({0, 0, 0}, {0.04f, 0.045f, 0.05f}, 5, 8);
        for (int i = 0; i < 4; ++i)
            b.Ellipsoid({0.028f, 0.03f - 0.02f * static_cast<float>(i), 0.02f},
                        {0.018f, 0.011f, 0.03f}, 4, 6);
        b.Ellipsoid({-0.025f, 0.04f, 0.025f}, {0.014f, 0.014f, 0.032f}, 4, 6, Pitch(-30));
        // The cuff and the quilted winter sleeve running back to the elbow.
        b.Paint(Color{0.2f, 0.2f, 0.19f});
        b.Frustum({0, -0.02f, -0.04f}, 0.045f, 0.045f, 0.04f, 10, true,
                  Quaternion::Euler(-125, 0, 0));
        b.Paint(kSleeve);
        // The same turn of -125 degrees sends the cuff and the sleeve backwards and down. The
        // cuff, 0.04 long, ends near (0, -0.043, -0.073), just past the sleeve's start, and the
        // sleeve is 3 mm larger in radius, so it hides the joint. The sleeve's far end lies near
        // (0, -0.21, -0.32).
        b.Loft({{{0, 0, 0}, 0.048f, 0.048f},
                {{0, 0.1f, 0}, 0.056f, 0.054f},
                {{0, 0.2f, 0}, 0.06f, 0.058f},
                {{0, 0.3f, 0}, 0.058f, 0.056f}},
               10, Quaternion::Euler(-125, 0, 0), {0, -0.04f, -0.07f});
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& MuzzleFlashMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        // Petals of fire out of the muzzle and a bright cone along the shot.
        b.Paint(Color{1.0f, 0.78f, 0.4f}, 1.0f);
        // Each strip crosses the axis at its base, so four turns of 45 degrees, half a circle,
        // spread them evenly all round. They start at z = 0, so the mesh's origin belongs on the
        // muzzle.
        for (int i = 0; i < 4; ++i) {
            Quaternion q = Quaternion::Euler(0, 0, static_cast<float>(i) * 45);
            b.Quad(q * Vector3{-0.012f, 0, 0}, q * Vector3{0.012f, 0, 0},
                   q * Vector3{0.004f, 0.01f, 0.16f}, q * Vector3{-0.004f, 0.01f, 0.16f}, true);
        }
        // Six spikes at 60 degrees reach 0.07 m out but only 0.02 m forwards, so they carry the
        // flash when it is seen along the barrel, where the strips are nearly edge-on.
        for (int i = 0; i < 6; ++i) {
            Quaternion q = Quaternion::Euler(0, 0, static_cast<float>(i) * 60);
            b.Paint(Color{1.0f, 0.9f, 0.6f}, 1.0f)
                .Triangle(q * Vector3{-0.015f, 0, 0.01f}, q * Vector3{0.015f, 0, 0.01f},
                          q * Vector3{0, 0.07f, 0.03f}, true);
        }
        return Keep(b);
    }();
    return mesh;
}

}  // namespace drav::content::meshes
