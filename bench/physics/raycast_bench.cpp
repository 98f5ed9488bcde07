// 1,000 rays per frame against 150 monster-like objects of 10 body-part colliders each,
// standing on a height-field terrain: through the platform's Physics API, and through
// Bullet directly with the same shapes, poses and rays, in the same run.

#include "platform/math/random_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace drav {
namespace {

// One fixed Layout supplies the terrain heights, monster poses and rays to both variants.
// PlatformScene turns it into engine objects with colliders, BareScene into Bullet shapes and
// collision objects, and each benchmark pair sends the same rays through one or the other. Three
// pairs cover closest hits with still monsters, closest hits with moving monsters, and all hits
// along a ray. Each benchmark function keeps its own static scene, built on its first call, so
// shifting the monsters in one leaves the others' poses alone. A change to a shape or pose has to
// be made for both scenes, or the times stop being comparable.
constexpr int kMonsters = 150;
constexpr int kRays = 1000;
constexpr int kSamples = 461;  // 4.6 km at 10 m
constexpr float kSpacing = 10;

// Takes sample indices, not metres. The amplitudes 8 and 3 keep the result between -11 and 11.
float Height(int i, int j) {
    return 8 * std::sin(i * 0.05f) * std::cos(j * 0.07f) + 3 * std::sin(i * 0.31f + j * 0.17f);
}

// One body part: shape and local pose under the monster's model object.
struct Part {
    int kind;  // 0 box, 1 sphere, 2 capsule
    // The meaning of `size` depends on the kind: full edge lengths for a box, radius in x for a
    // sphere, radius in x and total height, caps included, in y for a capsule.
    Vector3 at, size;
};
// BareScene's loops and index arithmetic count on exactly ten entries.
const Part kParts[10] = {
    {0, {0, 1.3f, 0}, {0.6f, 0.7f, 0.35f}},    // torso
    {1, {0, 1.85f, 0}, {0.18f, 0, 0}},         // head
    {2, {-0.4f, 1.4f, 0}, {0.08f, 0.35f, 0}},  // upper arms
    {2, {0.4f, 1.4f, 0}, {0.08f, 0.35f, 0}},
    {2, {-0.45f, 1.05f, 0}, {0.07f, 0.35f, 0}},  // forearms
    {2, {0.45f, 1.05f, 0}, {0.07f, 0.35f, 0}},
    {2, {-0.15f, 0.7f, 0}, {0.1f, 0.45f, 0}},  // thighs
    {2, {0.15f, 0.7f, 0}, {0.1f, 0.45f, 0}},
    {2, {-0.15f, 0.25f, 0}, {0.08f, 0.45f, 0}},  // shins
    {2, {0.15f, 0.25f, 0}, {0.08f, 0.45f, 0}},
};

struct Layout {
    std::vector<float> heights;
    std::vector<Vector3> monsters;  // root positions
    std::vector<float> yaw;
    std::vector<Vector3> origins, directions;
    // The heights must be filled first, because placing the monsters and the player's eye reads
    // them through Ground.
    Layout() {
        heights.resize(static_cast<std::size_t>(kSamples) * kSamples);
        // Rows run along x: sample (i, j) lies at j * 461 + i, so (3, 2) is element 925. Bullet
        // reads the same array in this order.
        for (int j = 0; j < kSamples; ++j)
            for (int i = 0; i < kSamples; ++i)
                heights[static_cast<std::size_t>(j) * kSamples + i] = Height(i, j);
        // The fixed seed makes every run of a build draw the same monsters and rays.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-1, 1);
        // Monsters around the player within 100 m, as a wave surrounds the player.
        const Vector3 player(2000, 0, 2000);
        for (int m = 0; m < kMonsters; ++m) {
            Vector3 p = player + Vector3(u(rng) * 100, 0, u(rng) * 100);
            p.y = Ground(p.x, p.z);
            monsters.push_back(p);
            yaw.push_back(u(rng) * 180);
        }
        // Rays: from the player's eye and from monsters' eyes towards monsters (aiming,
        // line of sight), and some straight down to the ground (footsteps, placement).
        for (int r = 0; r < kRays; ++r) {
            // Odd rays start at a monster, even ones at the player. The 0.5 m along world Z puts
            // the origin outside the monster's own head sphere of radius 0.18, whatever its yaw.
            Vector3 from =
                r % 2 ? monsters[static_cast<std::size_t>(r) % kMonsters] + Vector3(0, 1.8f, 0.5f)
                      : player + Vector3(0, Ground(player.x, player.z) + 1.6f, 0);
            // Rays 9, 19, 29 and so on point almost straight down. The others aim 1.2 m above the
            // root of monster r * 7 mod 150, off by up to 0.5 m per axis: ray 4 goes from the
            // player towards monster 28.
            Vector3 dir;
            if (r % 10 == 9)
                dir = {u(rng) * 0.1f, -1, u(rng) * 0.1f};
            else
                dir = monsters[static_cast<std::size_t>(r * 7) % kMonsters] + Vector3(0, 1.2f, 0) -
                      from + Vector3(u(rng), u(rng), u(rng)) * 0.5f;
            origins.push_back(from);
            // Unit length makes kRayLength a distance in metres for both variants.
            directions.push_back(dir.normalized());
        }
    }
    float Ground(float x, float z) const {
        // The terrain's corner stands at -300 on x and z, so adding 300 turns world into terrain
        // coordinates: x = 2000 becomes 2300, which is sample 230.
        return TerrainHeightAt(heights, kSamples, kSamples, kSpacing, x + 300, z + 300);
    }
};

const Layout& TheLayout() {
    // Built once on first use and kept until exit; BareScene's terrain shape goes on reading
    // `heights` from it.
    static Layout layout;
    return layout;
}

// The platform: a scene with the terrain and the monsters as objects and components.
struct PlatformScene {
    Engine engine;
    std::vector<GameObject*> roots;
    PlatformScene() {
        const Layout& l = TheLayout();
        Scene& s = engine.scene();
        GameObject& t = s.CreateObject("Terrain");
        // Has to match the offset in Ground, or the monsters would float above the terrain or sink
        // into it.
        t.transform().SetPosition({-300, 0, -300});
        t.AddComponent<TerrainCollider>().SetHeights(kSamples, kSamples, kSpacing, l.heights);
        for (int m = 0; m < kMonsters; ++m) {
            GameObject& root = s.CreateObject("Monster");
            root.transform().SetPosition(l.monsters[static_cast<std::size_t>(m)]);
            root.transform().SetEulerAngles({0, l.yaw[static_cast<std::size_t>(m)], 0});
            // Left at its default local pose, so the parts' local positions are in effect relative
            // to the root, as BareScene assumes.
            GameObject& model = s.CreateObject("monster_v3", &root);
            for (const Part& p : kParts) {
                GameObject& part = s.CreateObject("part", &model);
                part.tag = "monster";
                part.transform().SetLocalPosition(p.at);
                if (p.kind == 0)
                    part.AddComponent<BoxCollider>().size = p.size;
                else if (p.kind == 1)
                    part.AddComponent<SphereCollider>().radius = p.size.x;
                else {
                    auto& c = part.AddComponent<CapsuleCollider>();
                    c.radius = p.size.x;
                    c.height = p.size.y;
                }
            }
            roots.push_back(&root);
        }
        engine.Step(1.0f / 30);  // the first physics step takes the fields over
    }
};

// Bullet alone: the same shapes at the same world poses in a collision world.
struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    // Takes the addresses of the members above, so it has to be declared after them.
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    // Element 0 is the terrain; part k of monster m is element 1 + m * 10 + k.
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btTransform> partLocal;  // per part, relative to its monster root
    btCollisionObject* terrainObject = nullptr;
    BareScene() {
        const Layout& l = TheLayout();
        auto [lo, hi] = std::minmax_element(l.heights.begin(), l.heights.end());
        // Bullet keeps the pointer to the heights and does not copy them. The 1 selects Y as the
        // up axis, and the lowest and highest values bound the shape.
        auto terrain = std::make_unique<btHeightfieldTerrainShape>(
            kSamples, kSamples, l.heights.data(), *lo, *hi, 1, false);
        // The shape's samples are one unit apart; this stretches x and z to 10 m and leaves the
        // heights as they are.
        terrain->setLocalScaling(btVector3(kSpacing, 1, kSpacing));
        auto* to = new btCollisionObject();
        to->setCollisionShape(terrain.get());
        // Bullet centres a height field on its origin, both sideways and between its lowest and
        // highest value. Half the width is 460 * 10 / 2 = 2300, so the centre goes to x = 2000 and
        // the corner lands at -300, as in PlatformScene.
        float half = (kSamples - 1) * kSpacing * 0.5f;
        to->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                          btVector3(-300 + half, (*lo + *hi) * 0.5f, -300 + half)));
        terrainObject = to;
        objects.emplace_back(to);
        shapes.push_back(std::move(terrain));
        for (const Part& p : kParts) {
            std::unique_ptr<btCollisionShape> s;
            if (p.kind == 0) {
                // Bullet wants half extents, hence the factor 0.5.
                auto box =
                    std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f);
                // The margin shrinks with the thinnest side and is capped at 0.04: the torso's
                // 0.35 gives 0.0175.
                box->setMargin(
                    std::min(0.04f, 0.1f * std::min({p.size.x, p.size.y, p.size.z}) * 0.5f));
                s = std::move(box);
            } else if (p.kind == 1) {
                s = std::make_unique<btSphereShape>(p.size.x);
            } else {
                // Bullet's capsule height runs between the centres of the caps, so both radii come
                // off the total: 0.35 - 2 * 0.08 = 0.19. The maximum stops it going negative when
                // the height is less than the diameter.
                s = std::make_unique<btCapsuleShape>(p.size.x,
                                                     std::max(0.0f, p.size.y - 2 * p.size.x));
            }
            shapes.push_back(std::move(s));
            partLocal.emplace_back(btQuaternion::getIdentity(), btVector3(p.at.x, p.at.y, p.at.z));
        }
        for (int m = 0; m < kMonsters; ++m)
            for (int k = 0; k < 10; ++k) {
                auto* o = new btCollisionObject();
                // All monsters share one shape per body part; the + 1 skips the terrain's shape.
                o->setCollisionShape(shapes[static_cast<std::size_t>(k) + 1].get());
                objects.emplace_back(o);
            }
        // The poses are set before the objects are added, so that they enter the broadphase with
        // correct bounds. `inWorld` is false because there are no broadphase entries to update
        // yet.
        Place(0, false);
        world.addCollisionObject(terrainObject);
        for (std::size_t i = 1; i < objects.size(); ++i) world.addCollisionObject(objects[i].get());
    }
    // Puts every part at its monster's pose, shifted by `dx` along X.
    void Place(float dx, bool inWorld = true) {
        const Layout& l = TheLayout();
        for (int m = 0; m < kMonsters; ++m) {
            // Starts from the layout's position and not the current one, so repeated calls do not
            // add up their shifts.
            Vector3 p = l.monsters[static_cast<std::size_t>(m)];
            // The layout keeps yaw in degrees and Bullet takes radians: 90 becomes about 1.571.
            btTransform root(btQuaternion(btVector3(0, 1, 0),
                                          l.yaw[static_cast<std::size_t>(m)] * 3.14159265f / 180),
                             btVector3(p.x + dx, p.y, p.z));
            for (int k = 0; k < 10; ++k) {
                btCollisionObject* o = objects[1 + static_cast<std::size_t>(m) * 10 + k].get();
                o->setWorldTransform(root * partLocal[static_cast<std::size_t>(k)]);
                // Without fresh bounds the broadphase would go on looking for the part at its old
                // place, and rays could miss it.
                if (inWorld) world.updateSingleAabb(o);
            }
        }
    }
};

// Longer than any line of sight among the monsters; rays end there in both variants.
constexpr float kRayLength = 200;

// The frame's rays through Bullet directly; returns the number of hits.
int BareRays(BareScene& bare) {
    const Layout& l = TheLayout();
    int hits = 0;
    for (int r = 0; r < kRays; ++r) {
        btVector3 from(l.origins[r].x, l.origins[r].y, l.origins[r].z);
        btVector3 to =
            from + btVector3(l.directions[r].x, l.directions[r].y, l.directions[r].z) * kRayLength;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        bare.world.rayTest(from, to, cb);
        // Adds 0 or 1 per ray, so a frame yields at most 1,000 and compares directly with
        // PlatformRays.
        hits += cb.hasHit();
    }
    return hits;
}

// The same rays through the platform.
int PlatformRays() {
    const Layout& l = TheLayout();
    int hits = 0;
    for (int r = 0; r < kRays; ++r) {
        RaycastHit hit;
        hits += Physics::Raycast(l.origins[r], l.directions[r], hit, kRayLength);
    }
    return hits;
}

void BM_Rays_Bare(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count; a
    // static scene is built once and outside the timed loop.
    static BareScene bare;
    int hits = 0;
    for (auto _ : state) hits += BareRays(bare);
    // Keeps the compiler from dropping ray casts whose result is otherwise unused.
    benchmark::DoNotOptimize(hits);
    state.counters["hits/frame"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_Rays_Platform(benchmark::State& state) {
    static PlatformScene scene;
    int hits = 0;
    for (auto _ : state) hits += PlatformRays();
    benchmark::DoNotOptimize(hits);
    state.counters["hits/frame"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// The same with every monster moving before the frame's rays, as they do in play.
void BM_MovingRays_Bare(benchmark::State& state) {
    static BareScene bare;
    int hits = 0, frame = 0;
    for (auto _ : state) {
        // The shift runs from 0.01 to 0.99 m, returns to 0 on every hundredth frame and starts
        // over, so the poses change each frame but never drift away from the rays.
        bare.Place(0.01f * (++frame % 100));
        hits += BareRays(bare);
    }
    benchmark::DoNotOptimize(hits);
}

void BM_MovingRays_Platform(benchmark::State& state) {
    static PlatformScene scene;
    const Layout& l = TheLayout();
    int hits = 0, frame = 0;
    for (auto _ : state) {
        // The same shifts as in the bare variant. Only the roots are moved here; the parts follow
        // as their descendants.
        float dx = 0.01f * (++frame % 100);
        for (int m = 0; m < kMonsters; ++m)
            scene.roots[static_cast<std::size_t>(m)]->transform().SetPosition(
                l.monsters[static_cast<std::size_t>(m)] + Vector3(dx, 0, 0));
        hits += PlatformRays();
    }
    benchmark::DoNotOptimize(hits);
}

// Every hit along each ray.
void BM_AllHits_Bare(benchmark::State& state) {
    static BareScene bare;
    const Layout& l = TheLayout();
    std::size_t hits = 0;
    for (auto _ : state) {
        for (int r = 0; r < kRays; ++r) {
            btVector3 from(l.origins[r].x, l.origins[r].y, l.origins[r].z);
            btVector3 to =
                from +
                btVector3(l.directions[r].x, l.directions[r].y, l.directions[r].z) * kRayLength;
            btCollisionWorld::AllHitsRayResultCallback cb(from, to);
            bare.world.rayTest(from, to, cb);
            // One entry per reported hit, so a single ray can add several.
            hits += static_cast<std::size_t>(cb.m_collisionObjects.size());
        }
    }
    benchmark::DoNotOptimize(hits);
}

void BM_AllHits_Platform(benchmark::State& state) {
    static PlatformScene scene;
    const Layout& l = TheLayout();
    std::size_t hits = 0;
    for (auto _ : state) {
        for (int r = 0; r < kRays; ++r)
            hits += Physics::RaycastAll(l.origins[r], l.directions[r], kRayLength).size();
    }
    benchmark::DoNotOptimize(hits);
}

// An iteration is one frame of 1,000 rays, so a time of 500 µs means 500 ns per ray.
BENCHMARK(BM_Rays_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rays_Platform)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MovingRays_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MovingRays_Platform)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllHits_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllHits_Platform)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace drav

BENCHMARK_MAIN();
