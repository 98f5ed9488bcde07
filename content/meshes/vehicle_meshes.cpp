/*
 * Builds the truck from boxes, rods and frustums as three meshes, each with its own origin: a body
 * without road wheels, a windscreen and a wheel. Each public function keeps its mesh in a
 * function-local static, so the building lambda runs on the first call and later calls hand out
 * the same pointer. Paint sets the colour of the shapes added after it, which makes the order of
 * statements matter. The recolouring passes start from a vertex count noted earlier, so they have
 * to run before parts that should keep their plain paint are added.
 */
#include "content/meshes/vehicle_meshes.h"

#include "content/meshes/building_parts.h"
#include "content/meshes/mesh_noise.h"
#include "platform/graphics/mesh_builder.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

#include <cmath>

namespace drav::content::meshes {

namespace {

constexpr Color kOliveDrab{0.3f, 0.35f, 0.22f};
constexpr Color kCanvas{0.36f, 0.38f, 0.27f};
constexpr Color kBlackSteel{0.12f, 0.12f, 0.13f};
constexpr Color kRubber{0.09f, 0.09f, 0.1f};
constexpr Color kGlass{0.18f, 0.24f, 0.3f};
constexpr Color kHeadlamp{1.0f, 0.9f, 0.7f};
constexpr Color kTailLamp{0.9f, 0.12f, 0.08f};
constexpr Color kPlank{0.4f, 0.3f, 0.2f};
constexpr Color kSnow{0.94f, 0.96f, 1.0f};

// A wheel's tyre and hub about the axle along X through `at`.
void Wheel(MeshBuilder& b, Vector3 at, float r, float width) {
    b.Paint(kRubber);
    Rod(b, at - Vector3{width / 2, 0, 0}, at + Vector3{width / 2, 0, 0}, r * 0.94f, 14);
    // The lugs of the tread, standing proud round the tyre.
    for (int i = 0; i < 14; ++i) {
        float a = (static_cast<float>(i) + 0.5f) / 14 * 2 * Mathf::PI;
        Vector3 at2 = at + Vector3{0, std::sin(a), std::cos(a)} * (r * 0.95f);
        // Turning by minus a about X points the lug's local Z outwards, so 0.16 r is its radial
        // depth: centred at 0.95 r it reaches 1.03 r, while the tyre under it stops at 0.94 r.
        b.Box(at2, {width * 0.9f, r * 0.1f, r * 0.16f},
              Quaternion::Euler(-a * Mathf::Rad2Deg, 0, 0));
    }
    // Hub, axle cap and nuts reach 0.02, 0.06 and 0.045 m beyond the tyre's side face, so the nuts
    // show above the hub. Their ring at 0.33 r fits between the cap at 0.18 r and the hub's rim at
    // 0.55 r.
    for (float side : {-1.0f, 1.0f}) {
        b.Paint(Scaled(kOliveDrab, 0.8f));
        Rod(b, at + Vector3{side * width / 2, 0, 0}, at + Vector3{side * (width / 2 + 0.02f), 0, 0},
            r * 0.55f, 10);
        b.Paint(kBlackSteel);
        Rod(b, at + Vector3{side * width / 2, 0, 0}, at + Vector3{side * (width / 2 + 0.06f), 0, 0},
            r * 0.18f, 8);
        for (int i = 0; i < 6; ++i) {
            float a = static_cast<float>(i) / 6 * 2 * Mathf::PI;
            b.Box(at + Vector3{side * (width / 2 + 0.03f), std::sin(a) * r * 0.33f,
                               std::cos(a) * r * 0.33f},
                  {0.03f, 0.04f, 0.04f});
        }
    }
}

}  // namespace

const MeshPtr& TruckBodyMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        // The ladder frame and the bumper.
        b.Paint(kBlackSteel);
        for (float x : {-0.5f, 0.5f}) b.Box({x, 0.72f, 0}, {0.16f, 0.26f, 6.1f});
        for (float z : {-2.6f, -1.0f, 1.0f, 2.6f}) b.Box({0, 0.72f, z}, {1.0f, 0.14f, 0.14f});
        b.Box({0, 0.82f, 3.1f}, {2.4f, 0.24f, 0.18f});
        b.Box({0, 0.7f, -3.05f}, {2.1f, 0.14f, 0.12f});
        // The cab: body, a narrower roof, the grille with its slots, lamps in their
        // housings, doors with handles, side windows, a step and mirrors on their arms.
        std::size_t cab = b.vertexCount();
        b.Paint(kOliveDrab).Box({0, 1.62f, 2.18f}, {2.2f, 1.34f, 1.76f});
        b.Box({0, 2.58f, 2.12f}, {2.1f, 0.58f, 1.62f});
        b.Paint(Scaled(kOliveDrab, 0.85f)).Box({0, 0.98f, 2.2f}, {2.24f, 0.1f, 1.8f});
        // Runs while the cab's body, roof and sill are the only shapes past the noted vertex
        // count, so the grille, lamps and windows below keep their plain colours.
        Weather(b, cab, 81, 2.9f);
        b.Paint(kBlackSteel).Box({0, 1.35f, 3.07f}, {1.1f, 0.6f, 0.04f});
        b.Paint(Scaled(kOliveDrab, 1.15f));
        // Five slats, at 1.12 to 1.52; the next step, 1.62, fails the test. They stand 25 mm proud
        // of the plate behind.
        for (float y = 1.12f; y < 1.6f; y += 0.1f) b.Box({0, y, 3.1f}, {1.0f, 0.04f, 0.03f});
        for (float x : {-0.82f, 0.82f}) {
            b.Paint(kBlackSteel)
                .Frustum({x, 1.3f, 3.06f}, 0.15f, 0.15f, 0.06f, 10, true,
                         Quaternion::Euler(90, 0, 0));
            b.Paint(kHeadlamp, 0.9f)
                .Frustum({x, 1.3f, 3.1f}, 0.11f, 0.11f, 0.04f, 10, true,
                         Quaternion::Euler(90, 0, 0));
        }
        for (float side : {-1.0f, 1.0f}) {
            b.Paint(Scaled(kOliveDrab, 0.75f));
            b.Box({side * 1.105f, 1.75f, 1.58f}, {0.02f, 1.4f, 0.03f});  // the door's seams
            b.Box({side * 1.105f, 1.75f, 2.86f}, {0.02f, 1.4f, 0.03f});
            b.Paint(kGlass).Box({side * 1.1f, 2.5f, 2.25f}, {0.04f, 0.45f, 1.05f});
            b.Paint(kBlackSteel).Box({side * 1.13f, 1.9f, 1.8f}, {0.04f, 0.05f, 0.2f});
            b.Box({side * 1.05f, 0.86f, 2.2f}, {0.25f, 0.06f, 0.5f});  // the step
            Beam(b, {side * 1.1f, 2.4f, 2.9f}, {side * 1.45f, 2.55f, 2.95f}, 0.03f);
            b.Box({side * 1.47f, 2.45f, 2.95f}, {0.06f, 0.32f, 0.2f});
        }
        // 2.87 is the roof's top, 2.58 plus half of 0.58, and 3.15 further down is the tilt's, 2.3
        // plus half of 1.7; if those boxes move, the snow has to follow.
        SnowCap(b, {0, 2.87f, 2.12f}, 2.0f, 1.5f, 0.1f, 82);
        // The bed: the deck and plank sides, then the canvas tilt on its hoops, a shade
        // lighter on the hoops and darker where it sags between, with its tie-downs.
        b.Paint(Scaled(kPlank, 0.8f)).Box({0, 1.02f, -1.0f}, {2.3f, 0.14f, 4.0f});
        int plank = 0;
        for (float y : {1.2f, 1.38f})
            for (float side : {-1.0f, 1.0f}) {
                // The running index gives each of the four planks its own hash input, so their
                // shades vary separately.
                b.Paint(Scaled(kPlank, 0.8f + 0.3f * Hash(plank++, 83)));
                b.Box({side * 1.13f, y, -1.0f}, {0.05f, 0.16f, 4.0f});
            }
        b.Paint(Scaled(kPlank, 0.9f)).Box({0, 1.29f, -2.98f}, {2.3f, 0.36f, 0.05f});
        std::size_t tilt = b.vertexCount();
        b.Paint(kCanvas).Box({0, 2.3f, -1.0f}, {2.26f, 1.7f, 3.96f});
        // Four hoops, from -2.9 to 0.01, each 0.02 m wider per side and 0.01 m higher than the
        // canvas, so that they show as ridges.
        for (float z = -2.9f; z < 0.95f; z += 0.97f) {
            b.Paint(Scaled(kCanvas, 1.12f)).Box({0, 2.3f, z}, {2.3f, 1.72f, 0.08f});
            b.Box({0, 3.16f, z}, {2.3f, 0.04f, 0.08f});
        }
        // This takes in the hoops as well, since they follow the noted count; the flap and the
        // tie-downs come later and stay even.
        b.Recolour(tilt, [](Vector3 p, Vector3, Color c) {
            return Scaled(c, 0.9f + 0.1f * Noise3(p * 1.6f, 84));
        });
        b.Paint(Scaled(kCanvas, 0.7f)).Box({0, 2.35f, -3.0f}, {2.0f, 1.5f, 0.04f});  // flap
        b.Paint(Color{0.6f, 0.56f, 0.45f});
        for (float z = -2.5f; z < 1.0f; z += 0.97f)
            for (float side : {-1.0f, 1.0f}) b.Box({side * 1.14f, 1.6f, z}, {0.02f, 0.3f, 0.03f});
        SnowCap(b, {0, 3.15f, -1.0f}, 2.2f, 3.9f, 0.12f, 85);
        // Mudguards over the wheels, the fuel tank, the spare wheel and the rear lamps.
        b.Paint(kBlackSteel);
        for (float z : {2.2f, -0.4f, -2.2f})
            for (float side : {-1.0f, 1.0f}) b.Box({side * 1.15f, 1.08f, z}, {0.55f, 0.05f, 1.2f});
        b.Paint(Scaled(kOliveDrab, 0.9f));
        Rod(b, {-1.05f, 0.82f, 0.85f}, {-1.05f, 0.82f, 0.1f}, 0.22f, 10);
        Wheel(b, {0, 1.35f, 1.18f}, 0.45f, 0.35f);
        for (float side : {-1.0f, 1.0f})
            b.Paint(kTailLamp, 0.8f).Box({side * 0.9f, 0.82f, -3.12f}, {0.18f, 0.1f, 0.04f});
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& TruckWindscreenMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.Paint(kBlackSteel).Box({}, {1.9f, 0.7f, 0.04f});
        b.Paint(kGlass);
        // Each pane runs from 0.03 to 0.91 m off the centre, leaving a 0.06 m bar in the middle
        // and 0.04 m of frame at the ends. It stands 0.01 m in front of the frame, so the two
        // faces do not coincide.
        for (float x : {-0.47f, 0.47f}) b.Box({x, 0, 0.02f}, {0.88f, 0.6f, 0.02f});
        b.Paint(kSnow).Box({0, -0.36f, 0.04f}, {1.9f, 0.05f, 0.06f});  // on the wipers' rail
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& TruckWheelMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        Wheel(b, {}, 0.5f, 0.42f);
        return Keep(b);
    }();
    return mesh;
}

}  // namespace drav::content::meshes
