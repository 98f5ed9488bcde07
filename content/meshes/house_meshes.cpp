#include "content/meshes/house_meshes.h"

#include "content/meshes/building_parts.h"
#include "content/meshes/mesh_cache.h"
#include "content/meshes/mesh_noise.h"
#include "platform/graphics/mesh_builder.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

#include <cmath>
#include <tuple>
#include <vector>

namespace drav::content::meshes {

namespace {

constexpr Color kMortar{0.6f, 0.58f, 0.54f};
constexpr Color kStone{0.62f, 0.61f, 0.58f};
constexpr Color kPaleStone{0.74f, 0.72f, 0.66f};
constexpr Color kChinking{0.52f, 0.48f, 0.4f};
constexpr Color kGreyWood{0.45f, 0.42f, 0.38f};
constexpr Color kBoards{0.4f, 0.31f, 0.22f};
constexpr Color kOldPaint{0.72f, 0.7f, 0.64f};
constexpr Color kHole{0.07f, 0.07f, 0.08f};
constexpr Color kSnow{0.94f, 0.96f, 1.0f};
constexpr Color kPole{0.3f, 0.24f, 0.18f};
constexpr Color kRope{0.7f, 0.66f, 0.56f};
constexpr Color kBrickRed{0.62f, 0.34f, 0.26f};

Color Mix(Color a, Color b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), a.a};
}

// One outer face of the walls: its middle at the foot, the way along it and the way out.
struct Wall {
    Vector3 foot;
    Vector3 along;
    Vector3 out;
    float length;
    bool front;
    int seed;

    Vector3 At(float x, float y, float off = 0) const {
        return foot + along * x + Vector3::up() * y + out * off;
    }
    // Turns a box sized {along, up, out} onto the face, tilted by `tilt` degrees in it.
    Quaternion Turn(float tilt = 0) const {
        return Quaternion::LookRotation(out) * Quaternion::Euler(0, 0, tilt);
    }
    // A flat rectangle on the face `off` metres out, its normal outward.
    void Patch(MeshBuilder& b, float x, float y, float w, float h, float off) const {
        Vector3 c = At(x, y, off), a = along * (w / 2), u = Vector3::up() * (h / 2);
        if (Vector3::Dot(Vector3::Cross(along, Vector3::up()), out) < 0) a = a * -1.0f;
        b.Quad(c - a - u, c + a - u, c + a + u, c - a + u);
    }
};

std::vector<Wall> WallsOf(Vector3 size) {
    return {{{0, 0, -size.z / 2}, {1, 0, 0}, {0, 0, -1}, size.x, true, 1},
            {{0, 0, size.z / 2}, {1, 0, 0}, {0, 0, 1}, size.x, false, 2},
            {{size.x / 2, 0, 0}, {0, 0, 1}, {1, 0, 0}, size.z, false, 3},
            {{-size.x / 2, 0, 0}, {0, 0, 1}, {-1, 0, 0}, size.z, false, 4}};
}

// Where the boarded windows of a wall are: none on the front, one in the middle of a
// short wall, two on a long one.
struct Opening {
    float x, y, w, h;
};
std::vector<Opening> OpeningsOf(const Wall& w) {
    if (w.front || w.length < 3.5f) return {};
    if (w.length < 6.5f) return {{0, 1.7f, 1.0f, 0.95f}};
    return {{-w.length / 4, 1.7f, 1.0f, 0.95f}, {w.length / 4, 1.7f, 1.0f, 0.95f}};
}

bool InOpening(const Wall& w, float x, float y, float margin) {
    for (const Opening& o : OpeningsOf(w))
        if (std::fabs(x - o.x) < o.w / 2 + margin && std::fabs(y - o.y) < o.h / 2 + margin)
            return true;
    return false;
}

// An abandoned house's window: its frame, the dark room behind, planks nailed across
// askew and a sill with snow on it.
void BoardedWindow(MeshBuilder& b, const Wall& w, const Opening& o, Color frame) {
    b.Paint(frame).Box(w.At(o.x, o.y, 0.03f), {o.w + 0.16f, o.h + 0.16f, 0.06f}, w.Turn());
    b.Paint(kHole).Box(w.At(o.x, o.y, 0.065f), {o.w, o.h, 0.02f}, w.Turn());
    for (int i = 0; i < 3; ++i) {
        float tilt = (Hash(w.seed * 7 + i, 11) - 0.5f) * 22;
        float y = o.y + (static_cast<float>(i) - 1) * o.h * 0.32f;
        b.Paint(Scaled(kBoards, 0.8f + 0.4f * Hash(w.seed * 7 + i, 12)));
        b.Box(w.At(o.x, y, 0.09f), {o.w + 0.14f, 0.15f, 0.03f}, w.Turn(tilt));
    }
    b.Paint(Scaled(kStone, 0.85f))
        .Box(w.At(o.x, o.y - o.h / 2 - 0.12f, 0.09f), {o.w + 0.3f, 0.07f, 0.18f}, w.Turn());
    b.Paint(kSnow).Box(w.At(o.x, o.y - o.h / 2 - 0.07f, 0.09f), {o.w + 0.24f, 0.04f, 0.16f},
                       w.Turn());
}

// Snow blown against the foot of a wall, lumpy along its length.
void Drift(MeshBuilder& b, const Wall& w) {
    Vector3 c = w.At(0, 0.22f, 0.28f);
    Vector3 span = w.along * (w.length + 0.6f) + w.out * 0.56f;
    SnowCap(b, c, std::fabs(span.x), std::fabs(span.z), 0.26f, 60 + w.seed);
}

constexpr float kPlinth = 0.55f;  // the stone plinth under a brick wall

// Lays the bricks of one face in courses from the plinth up to `top`, in bond, of uneven
// shades with a brick lost here and there, leaving out `openings` (windows, a door);
// `n` counts the bricks laid over the whole building, so that no two faces repeat.
void LayBricks(MeshBuilder& b, const Wall& w, Color paint, float top,
               const std::vector<Opening>& openings, int& n) {
    constexpr float kCourse = 0.25f, kBrick = 0.5f;
    auto open = [&](float x, float y) {
        for (const Opening& o : openings)
            if (std::fabs(x - o.x) < o.w / 2 + 0.05f && std::fabs(y - o.y) < o.h / 2 + 0.05f)
                return true;
        return false;
    };
    int row = 0;
    for (float y = kPlinth; y + kCourse < top; y += kCourse, ++row) {
        float start = -w.length / 2 - (row % 2 ? kBrick / 2 : 0);
        for (float x0 = start; x0 < w.length / 2; x0 += kBrick, ++n) {
            float a = std::max(x0, -w.length / 2), z = std::min(x0 + kBrick, w.length / 2);
            float mid = (a + z) / 2, yMid = y + kCourse / 2;
            if (z - a < 0.1f || Hash(n, 21) < 0.03f) continue;  // a brick lost
            if (open(mid, yMid)) continue;
            float shade = 0.78f + 0.34f * Hash(n, 22);
            b.Paint(Mix(Scaled(paint, shade), kMortar, 0.12f * Hash(n, 23)));
            w.Patch(b, mid, yMid, z - a - 0.03f, kCourse - 0.03f, 0);
        }
    }
}

void BrickWalls(MeshBuilder& b, Vector3 size, Color paint) {
    b.Paint(kMortar).Box({0, size.y / 2, 0}, {size.x - 0.04f, size.y, size.z - 0.04f});
    int n = 0;
    for (const Wall& w : WallsOf(size)) LayBricks(b, w, paint, size.y - 0.15f, OpeningsOf(w), n);
    // The stone plinth, a pale cornice under the eaves and quoins up every corner.
    std::size_t stone = b.vertexCount();
    b.Paint(kStone).Box({0, kPlinth / 2, 0}, {size.x + 0.1f, kPlinth, size.z + 0.1f});
    b.Paint(kPaleStone).Box({0, size.y - 0.08f, 0}, {size.x + 0.12f, 0.16f, size.z + 0.12f});
    int k = 0;
    for (float y = kPlinth + 0.13f; y < size.y - 0.2f; y += 0.27f, ++k) {
        Vector3 block = k % 2 ? Vector3{0.56f, 0.24f, 0.32f} : Vector3{0.32f, 0.24f, 0.56f};
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                b.Box({sx * (size.x / 2 - block.x / 2 + 0.03f), y,
                       sz * (size.z / 2 - block.z / 2 + 0.03f)},
                      block);
    }
    b.Recolour(stone, [](Vector3 p, Vector3, Color c) {
        return Scaled(c, 0.9f + 0.12f * Noise3(p * 2.1f, 24));
    });
    for (const Wall& w : WallsOf(size))
        for (const Opening& o : OpeningsOf(w)) {
            b.Paint(kPaleStone)
                .Box(w.At(o.x, o.y + o.h / 2 + 0.14f, 0.03f), {o.w + 0.4f, 0.16f, 0.06f},
                     w.Turn());  // the lintel
            BoardedWindow(b, w, o, kOldPaint);
        }
}

void TimberWalls(MeshBuilder& b, Vector3 size, Color paint) {
    constexpr float kR = 0.13f, kOver = 0.25f;
    const Color timber = Mix(paint, kGreyWood, 0.4f);
    b.Paint(kChinking).Box({0, size.y / 2, 0}, {size.x - 0.2f, size.y, size.z - 0.2f});
    // The logs: the front and back courses and the side courses take turns, each lying
    // half a log higher, and cross over at the corners where they are notched together.
    int n = 0;
    for (int k = 0;; ++k, ++n) {
        float y = kR + static_cast<float>(k) * kR;
        if (y > size.y - kR * 0.6f) break;
        bool across = k % 2 == 0;  // along X: the front and the back
        float half = (across ? size.x : size.z) / 2 + kOver;
        for (float side : {-1.0f, 1.0f}) {
            Vector3 dir = across ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
            Vector3 centre = across ? Vector3{0, y, side * (size.z / 2 - kR)}
                                    : Vector3{side * (size.x / 2 - kR), y, 0};
            float shade = 0.72f + 0.32f * Hash(n * 2 + (side > 0), 31);
            float low = y < 0.6f ? 0.85f : 1.0f;  // damp near the snow
            b.Paint(Scaled(timber, shade * low));
            std::size_t log = b.vertexCount();
            Rod(b, centre - dir * half, centre + dir * half, kR, 6);
            // The sawn ends, paler than the weathered bark.
            const Color sawn = Scaled(Mix(paint, kPaleStone, 0.3f), 0.9f + 0.15f * Hash(n, 32));
            b.Recolour(log, [&](Vector3, Vector3 normal, Color c) {
                return std::fabs(Vector3::Dot(normal, dir)) > 0.9f ? sawn : c;
            });
        }
    }
    for (const Wall& w : WallsOf(size))
        for (const Opening& o : OpeningsOf(w)) BoardedWindow(b, w, o, Scaled(kBoards, 0.8f));
}

void RenderWalls(MeshBuilder& b, Vector3 size, Color paint) {
    std::size_t plaster = b.vertexCount();
    b.Paint(paint).Box({0, size.y / 2, 0}, size);
    b.Paint(Scaled(paint, 0.7f)).Box({0, 0.3f, 0}, {size.x + 0.08f, 0.6f, size.z + 0.08f});
    b.Paint(Scaled(paint, 1.05f))
        .Box({0, size.y - 0.3f, 0}, {size.x + 0.08f, 0.18f, size.z + 0.08f});
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            b.Box({sx * (size.x / 2 - 0.14f), size.y / 2, sz * (size.z / 2 - 0.14f)},
                  {0.36f, size.y, 0.36f});
    // Damp rising from the snow, streaks running down from the eaves, blotches.
    const float top = size.y;
    b.Recolour(plaster, [top](Vector3 p, Vector3, Color c) {
        float blotch = 0.9f + 0.1f * Noise3(p * 0.9f, 41);
        float streak =
            Mathf::Clamp01(std::fabs(Noise3({p.x * 2.2f, p.y * 0.2f, p.z * 2.2f}, 42)) * 2.0f -
                           1.2f + 0.5f * (p.y / top));
        float damp = p.y < 1.0f ? 0.8f + 0.2f * p.y : 1.0f;
        return Scaled(c, blotch * damp * (1 - 0.25f * streak));
    });
    // Where the plaster has fallen away: the brick under it, in a ragged patch on each
    // wall, and a crack running down from it.
    for (const Wall& w : WallsOf(size)) {
        float px = (Hash(w.seed, 43) - 0.5f) * (w.length - 2.5f);
        float py = 1.0f + 1.2f * Hash(w.seed, 44);
        if (InOpening(w, px, py, 0.9f)) px = -px;
        b.Paint(Scaled(paint, 0.6f));
        w.Patch(b, px, py, 1.5f, 0.95f, 0.004f);
        int n = w.seed * 100;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col, ++n) {
                float reach = 0.75f - 0.12f * std::fabs(static_cast<float>(row) - 1.5f);
                float x = px + (static_cast<float>(col) - 2 + (row % 2 ? 0.5f : 0)) * 0.28f;
                if (std::fabs(x - px) > reach || Hash(n, 45) < 0.15f) continue;
                b.Paint(Scaled(kBrickRed, 0.8f + 0.3f * Hash(n, 46)));
                w.Patch(b, x, py - 0.36f + 0.24f * static_cast<float>(row), 0.25f, 0.2f, 0.008f);
            }
        b.Paint(Scaled(paint, 0.45f));
        Vector3 from = w.At(px + 0.4f, py - 0.45f, 0.006f);
        for (int i = 0; i < 3; ++i) {
            Vector3 to =
                from + Vector3::up() * -0.18f + w.along * ((Hash(n + i, 47) - 0.5f) * 0.2f);
            Beam(b, from, to, 0.012f);
            from = to;
        }
        for (const Opening& o : OpeningsOf(w)) BoardedWindow(b, w, o, kOldPaint);
    }
}

void CanvasWalls(MeshBuilder& b, Vector3 size, Color paint) {
    constexpr float kSkirt = 0.45f, kHem = 0.12f, kPoleSpan = 2.1f;
    b.Paint(Scaled(paint, 0.5f)).Box({0, size.y / 2, 0}, {size.x - 0.1f, size.y, size.z - 0.1f});
    for (const Wall& w : WallsOf(size)) {
        int bays = std::max(1, static_cast<int>(std::ceil(w.length / kPoleSpan)));
        float bay = w.length / static_cast<float>(bays);
        // Each bay's canvas bellies out between its poles, in strips that catch the light
        // as the cloth curves, with a wrinkle here and there.
        constexpr int kStrips = 6;
        for (int i = 0; i < bays; ++i)
            for (int s = 0; s < kStrips; ++s) {
                float t = (static_cast<float>(s) + 0.5f) / kStrips;
                float x = -w.length / 2 + bay * (static_cast<float>(i) + t);
                float belly = 0.05f * std::sin(t * Mathf::PI);
                float light = 0.86f + 0.2f * std::cos(t * Mathf::PI) * (s % 2 ? 1.0f : 0.8f);
                float wrinkle = 0.94f + 0.08f * Hash(i * 17 + s + w.seed * 101, 51);
                b.Paint(Scaled(paint, light * wrinkle));
                float h = size.y - kSkirt - kHem;
                b.Box(w.At(x, kSkirt + h / 2, belly - 0.02f), {bay / kStrips + 0.01f, h, 0.04f},
                      w.Turn());
            }
        // A muddy skirt at the foot, a hem at the top, the poles and the guy ropes out to
        // their pegs (none on the front, where the door is).
        std::size_t skirt = b.vertexCount();
        b.Paint(Scaled(paint, 0.7f))
            .Box(w.At(0, kSkirt / 2, 0.01f), {w.length + 0.04f, kSkirt, 0.05f}, w.Turn());
        b.Recolour(skirt, [](Vector3 p, Vector3, Color c) {
            return Scaled(Mix(c, Color{0.3f, 0.25f, 0.2f}, 0.35f), 0.9f + 0.1f * p.y);
        });
        b.Paint(Scaled(paint, 0.75f))
            .Box(w.At(0, size.y - kHem / 2, 0.02f), {w.length + 0.04f, kHem, 0.05f}, w.Turn());
        for (int i = 0; i <= bays; ++i) {
            float x = -w.length / 2 + bay * static_cast<float>(i);
            b.Paint(kPole);
            Rod(b, w.At(x, 0, 0.05f), w.At(x, size.y + 0.08f, 0.05f), 0.05f, 6);
            if (w.front || i == 0 || i == bays) continue;
            Vector3 peg = w.At(x, 0.28f, 1.5f);
            b.Paint(kRope);
            Rod(b, w.At(x, size.y - 0.05f, 0.08f), peg + Vector3{0, 0.12f, 0}, 0.012f, 3);
            b.Paint(kPole).Box(peg, {0.05f, 0.32f, 0.05f});
        }
    }
}

MeshPtr BuildHouseWalls(Vector3 size, Color paint, WallStyle style) {
    MeshBuilder b;
    const Color matte{paint.r, paint.g, paint.b, 0};
    switch (style) {
        case WallStyle::Brick:
            BrickWalls(b, size, matte);
            break;
        case WallStyle::Timber:
            TimberWalls(b, size, matte);
            break;
        case WallStyle::Render:
            RenderWalls(b, size, matte);
            break;
        case WallStyle::Canvas:
            CanvasWalls(b, size, matte);
            break;
    }
    for (const Wall& w : WallsOf(size)) Drift(b, w);
    return Keep(b);
}

}  // namespace

MeshPtr HouseWallsMesh(Vector3 size, Color paint, WallStyle style) {
    // A few houses of each size and paint: a mesh for each, built once.
    static MeshCache<std::tuple<float, float, float, float, float, float, int>> made;
    return made.Get({size.x, size.y, size.z, paint.r, paint.g, paint.b, static_cast<int>(style)},
                    [&] { return BuildHouseWalls(size, paint, style); });
}

const MeshPtr& TentRoofMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr float kEave = 0.56f, kDeep = 0.53f, kThick = 0.03f;
        constexpr Color kCanvas{0.3f, 0.35f, 0.23f};
        b.Paint(kCanvas);
        for (float z : {-0.5f, 0.5f}) b.Triangle({-0.5f, 0, z}, {0.5f, 0, z}, {0, 1, z}, true);
        b.Paint(Scaled(kCanvas, 0.7f));  // the seam down the middle of each gable
        for (float z : {-0.505f, 0.505f}) b.Box({0, 0.45f, z}, {0.015f, 0.9f, 0.004f});
        for (float side : {-1.0f, 1.0f}) {
            Vector3 ridge{0, 1 + kThick, 0}, eave{side * kEave, -0.06f, 0};
            b.Paint(kSnow);
            b.Quad(ridge + Vector3{0, 0, -kDeep}, eave + Vector3{0, 0, -kDeep},
                   eave + Vector3{0, 0, kDeep}, ridge + Vector3{0, 0, kDeep});
            b.Paint(Scaled(kCanvas, 0.85f));
            Vector3 down{0, -kThick * 2, 0};
            b.Quad(ridge + down + Vector3{0, 0, kDeep}, eave + down + Vector3{0, 0, kDeep},
                   eave + down + Vector3{0, 0, -kDeep}, ridge + down + Vector3{0, 0, -kDeep});
            // The canvas hanging over the eave, a shade darker where it is wet.
            b.Paint(Scaled(kCanvas, 0.7f));
            b.Quad(eave + Vector3{0, 0, -kDeep}, eave + down + Vector3{0, 0, -kDeep},
                   eave + down + Vector3{0, 0, kDeep}, eave + Vector3{0, 0, kDeep}, true);
        }
        // The ridge pole's ends, and the stove's pipe with its rain cap.
        b.Paint(kPole);
        for (float z : {-1.0f, 1.0f}) b.Box({0, 1.0f, z * 0.52f}, {0.02f, 0.03f, 0.05f});
        b.Paint(Color{0.2f, 0.2f, 0.21f}).Frustum({0.28f, 0.3f, 0.25f}, 0.012f, 0.012f, 0.9f, 8);
        b.Frustum({0.28f, 1.2f, 0.25f}, 0.03f, 0.0f, 0.05f, 8);
        return Keep(b);
    }();
    return mesh;
}

const MeshPtr& SchoolMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        constexpr Vector3 kSize{10.3f, 3.6f, 8.3f};
        constexpr float kThick = 0.3f, kDoorHalf = 1.5f, kDoorTop = 2.8f;
        constexpr Color kBrick{0.66f, 0.4f, 0.3f};
        constexpr Color kWhitewash{0.78f, 0.77f, 0.72f};
        const float inX = kSize.x / 2 - kThick, inZ = kSize.z / 2 - kThick;
        // The wall slabs, whitewashed where they show: inside, in the doorway and between
        // the bricks. Their outer faces sit just behind the bricks laid on them.
        std::size_t wash = b.vertexCount();
        b.Paint(kWhitewash);
        const float slab = kThick - 0.02f, mid = kSize.z / 2 - 0.02f - slab / 2;
        b.Box({0, kSize.y / 2, mid}, {kSize.x - 0.04f, kSize.y, slab});
        for (float side : {-1.0f, 1.0f})
            b.Box({side * (kSize.x / 2 - 0.02f - slab / 2), kSize.y / 2, 0},
                  {slab, kSize.y, kSize.z - 0.04f});
        const float jamb = kSize.x / 2 - 0.02f - kDoorHalf;
        for (float side : {-1.0f, 1.0f})
            b.Box({side * (kDoorHalf + jamb / 2), kSize.y / 2, -mid}, {jamb, kSize.y, slab});
        b.Box({0, (kDoorTop + kSize.y) / 2, -mid}, {2 * kDoorHalf, kSize.y - kDoorTop, slab});
        b.Recolour(wash, [](Vector3 p, Vector3, Color c) {
            float damp = p.y < 0.8f ? 0.12f : 0.0f;  // rising from the snow
            return Scaled(c, 0.86f + 0.1f * Noise3(p * 0.8f, 91) - damp);
        });

        // Bricks on every outer face round the windows and the door.
        const std::vector<Wall> walls = WallsOf(kSize);
        auto openings = [&](const Wall& w) {
            std::vector<Opening> o;
            if (w.front) {
                o = {{-3.3f, 1.75f, 1.1f, 1.3f}, {3.3f, 1.75f, 1.1f, 1.3f}};
                o.push_back({0, kDoorTop / 2, 2 * kDoorHalf, kDoorTop});
            } else {
                for (float x : {-w.length / 4, w.length / 4}) o.push_back({x, 1.75f, 1.1f, 1.3f});
            }
            return o;
        };
        int n = 0;
        for (const Wall& w : walls) LayBricks(b, w, kBrick, kSize.y - 0.2f, openings(w), n);

        // The stone plinth, broken by the door, the cornice and quoins up the corners.
        std::size_t stone = b.vertexCount();
        b.Paint(kStone);
        for (const Wall& w : walls) {
            if (!w.front) {
                b.Box(w.At(0, kPlinth / 2, 0.0f), {w.length + 0.1f, kPlinth, 0.12f}, w.Turn());
                continue;
            }
            const float part = w.length / 2 - kDoorHalf - 0.2f;
            for (float side : {-1.0f, 1.0f})
                b.Box(w.At(side * (w.length / 2 - part / 2 + 0.05f), kPlinth / 2, 0.0f),
                      {part + 0.1f, kPlinth, 0.12f}, w.Turn());
        }
        b.Paint(kPaleStone);
        for (const Wall& w : walls)
            b.Box(w.At(0, kSize.y - 0.1f, 0.02f), {w.length + 0.14f, 0.2f, 0.1f}, w.Turn());
        int k = 0;
        for (float y = kPlinth + 0.13f; y < kSize.y - 0.25f; y += 0.27f, ++k) {
            Vector3 block = k % 2 ? Vector3{0.56f, 0.24f, 0.32f} : Vector3{0.32f, 0.24f, 0.56f};
            for (float sx : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f})
                    b.Box({sx * (kSize.x / 2 - block.x / 2 + 0.03f), y,
                           sz * (kSize.z / 2 - block.z / 2 + 0.03f)},
                          block);
        }
        // The doorway's surround and the name board over it.
        const Wall& front = walls[0];
        for (float side : {-1.0f, 1.0f})
            b.Box(front.At(side * (kDoorHalf + 0.11f), kDoorTop / 2, 0.03f),
                  {0.22f, kDoorTop, 0.06f}, front.Turn());
        b.Box(front.At(0, kDoorTop + 0.12f, 0.03f), {2 * kDoorHalf + 0.44f, 0.24f, 0.06f},
              front.Turn());
        b.Recolour(stone, [](Vector3 p, Vector3, Color c) {
            return Scaled(c, 0.9f + 0.12f * Noise3(p * 2.1f, 92));
        });
        b.Paint(Color{0.2f, 0.28f, 0.24f})
            .Box(front.At(0, kDoorTop + 0.42f, 0.035f), {1.6f, 0.3f, 0.05f}, front.Turn());
        b.Paint(kPaleStone)
            .Box(front.At(0, kDoorTop + 0.42f, 0.04f), {1.2f, 0.06f, 0.05f}, front.Turn());
        for (const Wall& w : walls)
            for (const Opening& o : openings(w)) {
                if (o.h > 2) continue;  // the doorway
                b.Paint(kPaleStone)
                    .Box(w.At(o.x, o.y + o.h / 2 + 0.14f, 0.03f), {o.w + 0.4f, 0.16f, 0.06f},
                         w.Turn());
                BoardedWindow(b, w, o, kOldPaint);
            }

        // Inside: the blackboard over the shelf at the back, and the lost team's chalk
        // arrows running along the walls, turning and crossing.
        b.Paint(Color{0.12f, 0.18f, 0.15f}).Box({0, 2.15f, inZ - 0.02f}, {2.6f, 1.0f, 0.04f});
        b.Paint(kGreyWood).Box({0, 2.15f, inZ - 0.01f}, {2.7f, 1.1f, 0.02f});
        b.Paint(Color{0.9f, 0.9f, 0.86f});
        for (int i = 0; i < 8; ++i) {
            float side = i % 2 ? 1.0f : -1.0f;
            float z = -2.8f + 0.75f * static_cast<float>(i);
            float y = 1.2f + 0.5f * Hash(i, 93);
            float dir = Hash(i, 94) < 0.6f ? 1.0f : -1.0f;  // most of them point deeper in
            float x = side * (inX - 0.005f);
            Quaternion along = Quaternion::Euler(0, 90, 0);
            b.Box({x, y, z}, {0.5f, 0.025f, 0.004f}, along);
            for (float turn : {-35.0f, 35.0f})
                b.Box({x, y + (turn > 0 ? 0.05f : -0.05f), z + dir * 0.2f}, {0.16f, 0.022f, 0.004f},
                      along * Quaternion::Euler(0, 0, dir * turn));
        }

        // Snow drifted along the foot, not across the doorway.
        for (const Wall& w : walls) {
            if (!w.front) {
                Drift(b, w);
                continue;
            }
            for (float side : {-1.0f, 1.0f}) {
                Vector3 c = w.At(side * (w.length / 4 + kDoorHalf / 2 + 0.2f), 0.22f, 0.28f);
                SnowCap(b, c, w.length / 2 - kDoorHalf - 0.3f, 0.56f, 0.26f, 95 + (side > 0));
            }
        }
        return Keep(b);
    }();
    return mesh;
}

}  // namespace drav::content::meshes
