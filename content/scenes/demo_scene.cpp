/*
 * Assembles the showcase scene in one pass: fog and ambient light, a terrain made from noise,
 * houses, props, trees and rocks set on it, then the camera with its lamp and muzzle particles,
 * and last the HUD. The order matters, because ground heights come from the finished terrain and
 * the HUD reads the camera's far plane and looks for its muzzle child. The terrain noise is a pure
 * hash and the scatter has a fixed seed, so each build lays out the same valley.
 */
#include "content/scenes/demo_scene.h"

#include "content/scenes/demo_camera.h"
#include "content/scenes/demo_hud.h"
#include "content/sounds/sound_bank.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_system.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/render_settings.h"
#include "platform/math/mathf.h"
#include "platform/math/random_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/text_mesh.h"

#include <cmath>
#include <cstdint>

namespace drav::content {

namespace {

constexpr float kTerrainSize = 400;  // metres, centred on the origin
constexpr int kTerrainSamples = 129;
constexpr Vector3 kTerrainOrigin{-kTerrainSize / 2, 0, -kTerrainSize / 2};

// Deterministic value noise for the terrain's rolling hills.
float Lattice(int x, int z) {
    // Unsigned arithmetic makes negative coordinates and overflowing products wrap in a defined
    // way. Sixteen bits of the mixed hash divided by 65535 give a value from 0 to 1, both
    // included.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Blends the four lattice values around a point. floor rounds down for negative input too, where a
// cast would not: x = -0.25 falls in cell -1 with tx 0.75. The easing turns 0.75 into 0.84375 and
// levels the slope at cell borders, so no creases show there.
float Smooth(float x, float z) {
    int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
    float tx = x - static_cast<float>(x0), tz = z - static_cast<float>(z0);
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    float a = Lattice(x0, z0) + (Lattice(x0 + 1, z0) - Lattice(x0, z0)) * tx;
    float b = Lattice(x0, z0 + 1) + (Lattice(x0 + 1, z0 + 1) - Lattice(x0, z0 + 1)) * tx;
    return a + (b - a) * tz;
}

HeightField MakeValley() {
    HeightField f =
        HeightField::Flat(kTerrainSamples, kTerrainSamples, {kTerrainSize, 0, kTerrainSize});
    for (int z = 0; z < kTerrainSamples; ++z)
        for (int x = 0; x < kTerrainSamples; ++x) {
            float wx = static_cast<float>(x) * f.cellX() + kTerrainOrigin.x;
            float wz = static_cast<float>(z) * f.cellZ() + kTerrainOrigin.z;
            // Four octaves with amplitudes 1, 0.5, 0.25 and 0.125 over cells of 60, 30, 15 and 7.5
            // m, so n lies between 0 and 1.875.
            float n = 0, amp = 1, freq = 1.0f / 60.0f;
            for (int o = 0; o < 4; ++o, amp *= 0.5f, freq *= 2)
                n += amp * Smooth(wx * freq, wz * freq);
            // A flat village floor in the middle, hills rising towards the edges.
            float r = std::sqrt(wx * wx + wz * wz);
            // 0 up to 35 m from the centre and 1 from 155 m on. At 95 m it is 0.5, which gives
            // half the noise height plus 5.5 m. Where it is 0 the height is exactly 0.
            float rim = Mathf::Clamp01((r - 35) / 120);
            f.At(x, z) = (n * 14 - 6) * rim + rim * rim * 22;
        }
    return f;
}

// Places objects on the finished terrain. `ground` refers to the field held by the terrain's
// renderer, so SetHeightField has to come before a Builder is made, and not again while one is in
// use.
struct Builder {
    Scene& scene;
    const HeightField& ground;

    // The field counts from its corner, so world (0, 0) becomes field (200, 200). The terrain
    // object sits at y 0, which makes the sampled height a world height.
    float GroundAt(float x, float z) const {
        return ground.SampleHeight(x - kTerrainOrigin.x, z - kTerrainOrigin.z);
    }

    GameObject& Part(const char* name, GameObject* parent, MeshKind kind, Vector3 pos,
                     Vector3 scale, Color c, const char* texture = "", Vector3 euler = {}) {
        GameObject& o = scene.CreateObject(name, parent);
        o.transform().SetLocalPosition(pos);
        o.transform().SetLocalEulerAngles(euler);
        o.transform().SetLocalScale(scale);
        auto& r = o.AddComponent<MeshRenderer>(kind, c);
        r.texture = texture;
        return o;
    }

    // A house: walls, a gabled roof of two slabs, a door and two windows.
    void House(const char* name, Vector3 at, float yaw, Vector3 size, Color wall,
               const char* wallTexture) {
        GameObject& h = scene.CreateObject(name);
        // `at.y` is ignored. The ground is sampled once, under the middle of the house, and the
        // 0.2 m of sinking hides small gaps where it dips below a corner.
        h.transform().SetPosition({at.x, GroundAt(at.x, at.z) - 0.2f, at.z});
        h.transform().SetEulerAngles({0, yaw, 0});
        Part("Walls", &h, MeshKind::Box, {0, size.y / 2, 0}, size, wall, wallTexture);
        // Each slab is the slope of a triangle, half the width plus 0.4 m of eaves across and 2.2
        // m high. House_1, 8 m wide, gets half 4.4, slab 4.92 and tilt 26.6 degrees. Centred at
        // half / 2 and 1.1 m above the walls, with opposite tilts, the two slabs meet at the
        // ridge.
        float half = size.x / 2 + 0.4f;
        float slab = std::sqrt(half * half + 2.2f * 2.2f);
        float tilt = std::atan2(2.2f, half) * Mathf::Rad2Deg;
        Color roof{0.93f, 0.95f, 1.0f};
        Part("RoofL", &h, MeshKind::Box, {-half / 2, size.y + 1.1f, 0},
             {slab, 0.25f, size.z + 0.8f}, roof, "snow", {0, 0, tilt});
        Part("RoofR", &h, MeshKind::Box, {half / 2, size.y + 1.1f, 0}, {slab, 0.25f, size.z + 0.8f},
             roof, "snow", {0, 0, -tilt});
        // The centre is half the door's height up and 0.05 m outside the -z wall, so its face
        // stands out from the wall instead of flickering in the same plane.
        Part("Door", &h, MeshKind::Box, {0, 1.05f, -size.z / 2 - 0.05f}, {1.1f, 2.1f, 0.12f},
             {0.35f, 0.22f, 0.14f}, "wood");
        for (float side : {-1.0f, 1.0f})
            Part("Window", &h, MeshKind::Box,
                 {side * size.x * 0.3f, size.y * 0.6f, -size.z / 2 - 0.05f}, {1.0f, 0.9f, 0.1f},
                 {0.95f, 0.8f, 0.45f});
    }
};

}  // namespace

void BuildDemoScene(Scene& scene) {
    RenderSettings& env = RenderSettings::Current();
    env.fog = true;
    env.fogMode = FogMode::ExponentialSquared;
    env.fogColor = {0.74f, 0.79f, 0.86f, 1};
    // With squared exponential fog an object keeps about 57% of its colour at 100 m and 0.1% at
    // the camera's far plane of 350 m, so what that plane cuts off has already faded.
    env.fogDensity = 0.0075f;
    env.ambientLight = {0.42f, 0.46f, 0.55f, 1};

    GameObject& sun = scene.CreateObject("Directional Light");
    sun.transform().SetEulerAngles({35, -40, 0});
    auto& sunLight = sun.AddComponent<Light>(LightType::Directional);
    sunLight.color = {1.0f, 0.93f, 0.82f};
    sunLight.intensity = 0.95f;

    GameObject& terrainObj = scene.CreateObject("Terrain");
    terrainObj.transform().SetPosition(kTerrainOrigin);
    auto& terrain = terrainObj.AddComponent<MeshRenderer>();
    terrain.SetHeightField(MakeValley());
    terrain.color = {0.95f, 0.97f, 1.0f};
    terrain.texture = "snow";
    terrain.castShadows = false;
    Builder b{scene, *terrain.heightField()};

    b.House("House_1", {-14, 0, 12}, 10, {8, 3.2f, 6}, {0.75f, 0.45f, 0.35f}, "brick");
    b.House("House_2", {6, 0, 18}, -8, {7, 3.0f, 5.5f}, {0.78f, 0.62f, 0.45f}, "wood");
    b.House("House_3", {20, 0, 4}, -35, {6, 2.8f, 6}, {0.7f, 0.7f, 0.72f}, "concrete");
    b.House("House_4", {-24, 0, -6}, 60, {9, 3.4f, 6.5f}, {0.62f, 0.5f, 0.4f}, "wood");
    b.House("Radio_Point", {2, 0, 36}, 0, {5, 4.5f, 5}, {0.55f, 0.6f, 0.55f}, "metal");
    GameObject& sign = scene.CreateObject("Radio_Sign");
    // The house's front wall is at z 33.5 and its roof edge at 33.1, so the sign hangs 0.1 m clear
    // of both. Its height is taken at the house's centre to stay level with the house.
    sign.transform().SetPosition({2, b.GroundAt(2, 36) + 3.2f, 33});
    auto& signText = sign.AddComponent<TextMesh>();
    signText.text = "Radio point · Радиоточка";
    signText.fontSize = 32;
    signText.characterSize = 0.08f;
    signText.anchor = TextAnchor::LowerCenter;
    signText.color = Color::Bytes(255, 230, 150);
    b.Part("Radio_Mast", nullptr, MeshKind::Cylinder, {2, b.GroundAt(2, 36) + 12, 36},
           {0.3f, 6, 0.3f}, {0.6f, 0.6f, 0.62f}, "metal");
    for (int i = 0; i < 4; ++i) {
        float gx = -8.0f + static_cast<float>(i) * 5.0f, gz = 2.0f;
        GameObject& gen =
            b.Part("Generator", nullptr, MeshKind::Box, {gx, b.GroundAt(gx, gz) + 0.6f, gz},
                   {1.8f, 1.2f, 1.1f}, {0.85f, 0.7f, 0.15f}, "metal");
        // A child of the scaled box has its numbers multiplied by the box's scale: 0.55 becomes
        // 0.66 m above the centre, just over the top at 0.6.
        b.Part("Tank", &gen, MeshKind::Cylinder, {0, 0.55f, 0}, {0.4f, 0.1f, 0.4f},
               {0.3f, 0.3f, 0.3f});
        if (i == 0) {
            auto& hum = gen.AddComponent<AudioSource>();
            hum.clip = Engine::Current().Service<SoundBank>().Get("generator_hum");
            hum.loop = true;
            hum.volume = 0.25f;
        }
    }
    for (int i = 0; i < 12; ++i) {  // a fence of posts along the road
        float x = -30.0f + static_cast<float>(i) * 5.0f, z = -8;
        b.Part("FencePost", nullptr, MeshKind::Cylinder, {x, b.GroundAt(x, z) + 0.6f, z},
               {0.15f, 0.6f, 0.15f}, {0.4f, 0.3f, 0.2f}, "wood");
    }

    // The forest: trunks and snowy crowns outside the village, a few thousand objects.
    RandomSource rng;
    // Trees and rocks draw from this one stream, so an extra draw in the tree loop would move the
    // rocks as well.
    rng.Seed(617);
    int trees = 0;
    // The attempt limit ends the loop however many spots are rejected. The cleared circle takes
    // under 4% of the 380 m square, so the 1400 trees normally come first; with trunk and crown,
    // each is three objects.
    for (int attempt = 0; attempt < 4000 && trees < 1400; ++attempt) {
        float x = rng.Range(-190.0f, 190.0f), z = rng.Range(-190.0f, 190.0f);
        if (std::sqrt(x * x + z * z) < 42) continue;
        float y = b.GroundAt(x, z);
        float h = rng.Range(4.0f, 9.0f);
        GameObject& tree = scene.CreateObject("Tree");
        tree.transform().SetPosition({x, y, z});
        b.Part("Trunk", &tree, MeshKind::Cylinder, {0, h * 0.3f, 0}, {0.35f, h * 0.3f, 0.35f},
               {0.45f, 0.33f, 0.25f}, "bark");
        b.Part("Crown", &tree, MeshKind::Capsule, {0, h * 0.7f, 0},
               {h * 0.42f, h * 0.3f, h * 0.42f}, {0.2f, 0.36f, 0.27f});
        ++trees;
    }
    // Unlike the trees, rocks have no distance test and may lie in the village. Their centre is
    // only 0.2 * s above the ground, which leaves the underside buried.
    for (int i = 0; i < 160; ++i) {
        float x = rng.Range(-150.0f, 150.0f), z = rng.Range(-150.0f, 150.0f);
        float s = rng.Range(0.6f, 2.4f);
        b.Part("Rock", nullptr, MeshKind::Sphere, {x, b.GroundAt(x, z) + s * 0.2f, z},
               {s * 1.3f, s * 0.8f, s}, {0.55f, 0.56f, 0.6f}, "concrete");
    }

    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({-4, b.GroundAt(-4, -22) + 1.7f, -22});
    cam.transform().SetEulerAngles({6, 12, 0});
    auto& camera = cam.AddComponent<Camera>();
    camera.farClipPlane = 350;
    camera.fieldOfView = 60;
    auto& fly = cam.AddComponent<DemoCamera>();
    fly.terrain = &terrain;
    GameObject& torch = scene.CreateObject("Flashlight", &cam);
    torch.transform().SetLocalPosition({0.3f, -0.2f, 0});
    auto& flash = torch.AddComponent<Light>(LightType::Spot);
    flash.color = {1.0f, 0.92f, 0.75f};
    flash.intensity = 0.55f;
    flash.range = 30;
    flash.spotAngle = 34;

    // BuildDemoHud finds this child by its name. With a rate of 0 it emits nothing by itself; the
    // bursts come from the fire button.
    GameObject& muzzle = scene.CreateObject("MuzzleFlash", &cam);
    muzzle.transform().SetLocalPosition({0.35f, -0.3f, 1.2f});
    auto& flash2 = muzzle.AddComponent<ParticleSystem>();
    flash2.playOnAwake = false;
    flash2.rateOverTime = 0;
    flash2.startLifetime = 0.2f;
    flash2.startSpeed = 2.5f;
    flash2.startSize = 0.07f;
    flash2.startColor = {1.0f, 0.75f, 0.3f};

    BuildDemoHud(scene, camera);
}

void RegisterDemoScene(Engine& engine) {
    engine.scenes().Register(-1, std::string(kDemoSceneName), [](Scene& s) { BuildDemoScene(s); });
}

}  // namespace drav::content
