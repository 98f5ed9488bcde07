#include "content/level/level_map.h"

#include "content/level/scenery.h"
#include "content/level/story_props.h"
#include "content/meshes/building_meshes.h"
#include "content/meshes/camp_meshes.h"
#include "content/motions/world_motions.h"
#include "platform/anim/clip_player.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/render_settings.h"
#include "platform/math/mathf.h"
#include "platform/math/random_source.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene.h"
#include "player/water_scroll.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace drav::content::level {

using namespace palette;

namespace {

// Distance from a point to the segment a-b.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = Vector2::Dot(ab, ab);
    float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0;
    return Vector2::Distance(p, a + ab * t);
}

float DistanceToRoute(Vector2 p) {
    const auto& route = RouteThroughLevel();
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < route.size(); ++i)
        best = std::min(best, DistanceToSegment(p, route[i], route[i + 1]));
    return best;
}

void BuildEnvironment(Scene& scene, LevelMap& map) {
    // A cold, overcast valley: blue-grey haze that swallows the far hills, a cool sky
    // light, and a low sun that the evening turns orange.
    RenderSettings& env = RenderSettings::Current();
    env.fog = true;
    env.fogMode = FogMode::ExponentialSquared;
    env.fogColor = {0.6f, 0.64f, 0.74f, 1};
    env.fogDensity = 0.0024f;
    env.ambientLight = {0.44f, 0.5f, 0.64f, 1};
    env.exposure = 1.0f;

    // Two lightings: the overcast afternoon of "Easy" and "Normal", and the low evening
    // sun of "Survivor" that the level shows until a difficulty picks the afternoon.
    GameObject& sun = scene.CreateObject("Sun_01");
    sun.transform().SetEulerAngles({24, -35, 0});
    auto& day = sun.AddComponent<Light>(LightType::Directional);
    day.color = {1.0f, 0.88f, 0.74f};
    day.intensity = 0.8f;
    sun.SetActive(false);
    map.sun = &sun;
    GameObject& dusk = scene.CreateObject("Sun_02");
    dusk.transform().SetEulerAngles({8, 60, 0});
    auto& evening = dusk.AddComponent<Light>(LightType::Directional);
    evening.color = {1.0f, 0.56f, 0.34f};
    evening.intensity = 0.85f;
    map.dusk = &dusk;
}

// The camp where the squad is set down: tents, containers, crates, a watchtower and the
// landing spot east of the player.
void BuildCamp(const Scenery& s, LevelMap& map) {
    Vector2 c{kPlayerStart.x, kPlayerStart.z};
    Look olive{MeshKind::Box, kOlive, "canvas"};
    for (int i = 0; i < 3; ++i) {
        Vector2 at = c + Vector2{-6.0f + 12.0f * static_cast<float>(i), 22};
        s.House("Tent", at, 180, {6, 2.2f, 8}, olive);
    }
    const Color containers[] = {{0.25f, 0.36f, 0.5f}, kRust, {0.3f, 0.42f, 0.3f}};
    for (int i = 0; i < 3; ++i) {
        GameObject& box =
            s.Site("Container", c + Vector2{-14, -16.0f - 6.5f * static_cast<float>(i)}, 90);
        s.Block("Body", box, {0, 1.3f, 0}, {12, 2.6f, 2.5f});
        s.Model("Shell", box, meshes::ContainerMesh(containers[i]));
    }
    for (int i = 0; i < 6; ++i) {
        GameObject& crate = s.Site("Crate",
                                   c + Vector2{8.0f + 1.3f * static_cast<float>(i % 3),
                                               -12.0f - 1.3f * static_cast<float>(i / 3)},
                                   static_cast<float>(i) * 7);
        s.Block("Box", crate, {0, 0.6f, 0}, {1.2f, 1.2f, 1.2f});
        s.Model("Planks", crate, meshes::CampCrateMesh(), {0, 0.6f, 0});
    }
    // The watchtower: its legs and deck stop the player and shots, the lookout's posts,
    // railing and roof are only drawn.
    GameObject& tower = s.Site("Watchtower", c + Vector2{-30, 18});
    for (float x : {-1.6f, 1.6f})
        for (float z : {-1.6f, 1.6f}) s.Block("Leg", tower, {x, 3.5f, z}, {0.3f, 7, 0.3f});
    s.Block("Platform", tower, {0, 7.1f, 0}, {4.2f, 0.3f, 4.2f});
    s.Model("Frame", tower, meshes::WatchtowerFrameMesh());
    for (float x : {-1.9f, 1.9f})
        for (float z : {-1.9f, 1.9f})
            s.Model("Post", tower, meshes::WatchtowerPostMesh(), {x, 8.25f, z});
    s.Model("Rail", tower, meshes::WatchtowerRailMesh(), {0, 7.8f, 0});
    s.Model("Roof", tower, meshes::WatchtowerRoofMesh(), {0, 9.4f, 0});
    for (int i = 0; i < 8; ++i) {  // a low wall of sandbags around the west side
        float a = (150.0f + 8.5f * static_cast<float>(i)) * Mathf::Deg2Rad;
        Vector2 at = c + Vector2{std::cos(a), std::sin(a)} * 26;
        GameObject& bags = s.Site("Sandbags", at, YawTowards(at, c) + 90);
        s.Block("Bags", bags, {0, 0.35f, 0}, {0.5f, 1.8f, 0.8f}, {0, 0, 90});
        s.Model("Stack", bags, meshes::SandbagWallMesh());
    }
    GameObject& landing = s.Site("Camp_Pad", c + Vector2{40, 0});
    s.Solid("Slab", landing, {MeshKind::Box, kDarkConcrete, "concrete"}, {0, 0.1f, 0},
            {18, 0.3f, 18});
    map.campPad = &landing;
    s.Signpost(c + Vector2{-12, 3}, 90);
    // Warm lamps between the tents and by the containers: the camp glows in the dusk.
    GameObject& lamps = s.Site("Camp_Lamps", c);
    const Vector2 lampSpots[] = {{-12, 17}, {0, 17}, {12, 17}, {-9, -10}, {6, -7}};
    for (Vector2 p : lampSpots)
        s.Lamp("Lamp", lamps,
               {p.x, s.ground.At(c.x + p.x, c.y + p.y) - lamps.transform().position().y, p.y}, 14);
}

// A corrugated shed at each generator, open toward the way in.
void BuildGeneratorSheds(const Scenery& s) {
    const auto& route = RouteThroughLevel();
    for (std::size_t i = 0; i < kGenerators.size(); ++i) {
        Vector2 at = kGenerators[i];
        float yaw = YawTowards(route[i], at);  // the back wall faces away from the way in
        s.Shed("Generator_Shed", at, yaw, {7, 3.4f, 5});
        for (int k = 0; k < 3; ++k) {
            GameObject& drum =
                s.Site("Fuel_Drum", at + Vector2{5.5f, -2.0f + 1.0f * static_cast<float>(k)});
            // The drum's box stops the player and shots over its whole height.
            s.Block("Drum", drum, {0, 0.45f, 0}, {0.6f, 0.9f, 0.6f});
            s.Model("Steel", drum, meshes::FuelDrumMesh(), {},
                    {0, 47.0f * static_cast<float>(i * 3 + k), 0});
        }
    }
}

// A fence across the valley with a gate in its middle; the gate faces along `yaw`.
Gate BuildGate(const Scenery& s, const char* name, Vector2 at, float yaw) {
    GameObject& gate = s.Site(name, at, yaw);
    for (float side : {-1.0f, 1.0f}) {
        s.Block("Pillar", gate, {side * 4.4f, 2, 0}, {0.8f, 4, 0.8f});
        s.Model("Cast", gate, meshes::GatePillarMesh(-side), {side * 4.4f, 0, 0});
        // Fence sections follow the ground out to 70 m on each side.
        for (int k = 0; k < 7; ++k) {
            float along = side * (9.8f + 10.0f * static_cast<float>(k));
            Vector3 local{along, 0, 0};
            Vector3 world = gate.transform().TransformPoint(local);
            float lift = s.ground.At(world.x, world.z) - gate.transform().position().y;
            s.Block("Fence", gate, {along, lift + 1.1f, 0}, {10, 2.2f, 0.2f});
            s.Model("Palisade", gate, meshes::FenceMesh(), {along, lift, 0});
        }
    }
    s.Model("Lintel", gate, meshes::GateLintelMesh(), {0, 4.2f, 0});
    s.Model("Sign", gate, meshes::GateSignMesh(), {0, 4.2f, -0.5f})
        .GetComponent<MeshRenderer>()
        ->SetMesh(meshes::GateSignMesh(), meshes::GateSignFarMesh());
    Gate g;
    const char* leafNames[] = {"DOOR_L", "DOOR_R"};
    for (int i = 0; i < 2; ++i) {
        float side = i == 0 ? -1.0f : 1.0f;
        GameObject& hinge = s.scene.CreateObject(leafNames[i], &gate);
        hinge.transform().SetLocalPosition({side * 4, 0, 0});
        // A solid leaf that moves: it stays out of the navigation mesh.
        GameObject& leaf = s.Block("Leaf", hinge, {-side * 1.95f, 1.6f, 0}, {3.9f, 3.2f, 0.12f});
        leaf.GetComponent<BoxCollider>()->navMeshStatic = false;
        s.Model("Panel", hinge, meshes::GateLeafMesh(side), {-side * 1.95f, 1.6f, 0});
        AddDoorMotion(hinge.AddComponent<ClipPlayer>(), leafNames[i], side * 100);
        (i == 0 ? g.left : g.right) = &hinge;
    }
    return g;
}

// The river's water and the wooden bridge.
void BuildRiver(const Scenery& s) {
    constexpr float kStep = 80;
    for (float z0 = kMapMin; z0 < kMapMax; z0 += kStep) {
        float z1 = std::min(z0 + kStep, kMapMax);
        Vector2 a{RiverX(z0), z0}, b{RiverX(z1), z1};
        Vector2 mid = (a + b) * 0.5f;
        float length = Vector2::Distance(a, b) + 4;
        GameObject& water = s.scene.CreateObject("Water");
        water.transform().SetPosition({mid.x, kWaterLevel, mid.y});
        water.transform().SetEulerAngles({0, YawTowards(a, b), 0});
        water.transform().SetLocalScale({(2 * kRiverHalfWidth + 8) / 10, 1, length / 10});
        auto& surface = water.AddComponent<MeshRenderer>(MeshKind::Plane, kWater);
        surface.texture = "concrete";
        surface.color.a = 0.8f;  // see-through: the river bed shows under it
        surface.castShadows = false;
        auto& scroll = water.AddComponent<WaterScroll>();
        scroll.scrollSpeed1 = 0.03f;
        scroll.scrollSpeed2 = 0.012f;
        scroll.name1 = "_MainTex";
        scroll.name2 = "_DetailTex";
    }

    float cx = RiverX(kBridgeZ);
    GameObject& bridge = s.scene.CreateObject("Bridge");
    bridge.transform().SetPosition({cx, kBridgeDeckHeight, kBridgeZ});
    float span = 2 * kBridgeHalfLength + 8;
    s.Block("Deck", bridge, {0, -0.2f, 0}, {span, 0.4f, 5});
    for (float side : {-1.0f, 1.0f})
        s.Block("Rail", bridge, {0, 0.9f, side * 2.4f}, {span, 0.15f, 0.15f});
    constexpr float kFirstPile = -kBridgeHalfLength + 8;
    s.Model("Timbers", bridge, meshes::BridgeMesh(span, kFirstPile, kBridgeHalfLength));
    for (float x = kFirstPile; x < kBridgeHalfLength; x += 12)
        for (float side : {-1.0f, 1.0f})
            s.Piece("Pile", bridge, {MeshKind::Cylinder, kOldWood, "bark"}, {x, -4.5f, side * 2},
                    {0.5f, 4.2f, 0.5f});
}

// An abandoned village on the long way from door 354 to the observation post.
void BuildVillage(const Scenery& s) {
    struct HouseSpot {
        Vector2 at;
        float yaw;
        Vector3 size;
        Color wall;
        const char* texture;
    };
    const HouseSpot houses[] = {
        {{690, 1290}, 10, {8, 3.2f, 6}, {0.75f, 0.45f, 0.35f}, "brick"},
        {{730, 1330}, -80, {7, 3, 5.5f}, {0.78f, 0.62f, 0.45f}, "wood"},
        {{660, 1345}, 95, {6, 2.8f, 6}, {0.7f, 0.7f, 0.72f}, "concrete"},
        {{745, 1255}, 40, {9, 3.4f, 6.5f}, {0.62f, 0.5f, 0.4f}, "wood"},
        {{640, 1250}, -20, {7, 3, 6}, {0.72f, 0.5f, 0.42f}, "brick"},
        {{705, 1395}, 170, {8, 3.1f, 6}, {0.66f, 0.56f, 0.44f}, "wood"},
    };
    for (const HouseSpot& h : houses)
        s.House("House", h.at, h.yaw, h.size, {MeshKind::Box, h.wall, h.texture});
    s.Signpost({700, 1225}, 200);
}

// DRAV-617's observation post: a concrete block with its radio mast, a fence, and the
// helicopter pad south-east of it.
void BuildObservationPost(const Scenery& s, LevelMap& map) {
    GameObject& post =
        s.Site("Observation_Post", kRadioPoint, YawTowards(kRadioPoint, kHelicopterPad), 0.2f);
    s.Block("Block", post, {0, 3.5f, 0}, {14, 7, 9});
    s.Model("Shell", post, meshes::PostBlockMesh());
    for (float x : {-2.2f, 2.2f}) s.Lamp("Lamp", post, {x, 0, -6}, 16);
    GameObject& entry = s.scene.CreateObject("Post_Entry", &post);
    entry.transform().SetLocalPosition({0, 0, -8});
    map.postEntry = &entry;

    GameObject& mast = s.scene.CreateObject("Radio_Mast", &post);
    mast.transform().SetLocalPosition({10, 0, 2});
    // The legs stop the player and shots; the lattice between them is only drawn.
    for (float x : {-0.9f, 0.9f})
        for (float z : {-0.9f, 0.9f})
            s.Block("Leg", mast, {x, kMastHeight / 2, z}, {0.18f, kMastHeight, 0.18f});
    s.Model("Lattice", mast, meshes::LatticeMastMesh(kMastHeight));
    GameObject& top = s.Piece("Mast_Top", mast, {MeshKind::Sphere, kRed},
                              {0, kMastHeight + 0.5f, 0}, {0.8f, 0.8f, 0.8f});
    map.mastTop = &top;
    for (int i = 0; i < 4; ++i) {
        float a = static_cast<float>(i) * 90;
        GameObject& dish = s.Piece("Dish", mast, {MeshKind::Cylinder, {0.85f, 0.86f, 0.88f}},
                                   {0, kMastHeight - 6, 0}, {1.6f, 0.06f, 1.6f}, {90, a, 0});
        dish.transform().Translate({0, 0.9f, 0});
    }

    GameObject& pad = s.Site("Helicopter_Pad", kHelicopterPad);
    s.Solid("Slab", pad, {MeshKind::Box, kDarkConcrete, "concrete"}, {0, 0.1f, 0}, {26, 0.3f, 26});
    Look paint{MeshKind::Box, kWarning};
    for (float x : {-3.0f, 3.0f}) s.Piece("H_Bar", pad, paint, {x, 0.27f, 0}, {1, 0.04f, 9});
    s.Piece("H_Cross", pad, paint, {0, 0.27f, 0}, {5, 0.04f, 1});
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 45 * Mathf::Deg2Rad;
        s.Piece("Pad_Light", pad, {MeshKind::Sphere, {1.0f, 0.5f, 0.2f}},
                {std::cos(a) * 12, 0.4f, std::sin(a) * 12}, {0.35f, 0.35f, 0.35f});
    }
    map.pad = &pad;
}

// Trees closer than this to the way through the level stand in the navigation mesh.
constexpr float kTreeObstacleReach = 90;

// Fir forests in patches, kept off the places, the river and the way through the level.
void BuildForests(const Scenery& s) {
    RandomSource rng(617);
    int trees = 0;
    for (int attempt = 0; attempt < 80000 && trees < 9000; ++attempt) {
        Vector2 p{rng.Range(kMapMin + 40, kMapMax - 40), rng.Range(kMapMin + 40, kMapMax - 40)};
        float forest =
            std::sin(p.x / 310.0f) * std::cos(p.y / 270.0f) + 0.6f * std::sin((p.x + p.y) / 150.0f);
        if (forest < -0.05f) continue;
        if (std::fabs(p.x - RiverX(p.y)) < kRiverHalfWidth + 25) continue;
        float fromRoute = DistanceToRoute(p);
        if (fromRoute < 14) continue;
        bool onPlace = false;
        for (const FlatGround& f : FlatPlaces())
            onPlace |= Vector2::Distance(p, f.centre) < f.radius + 10;
        if (onPlace) continue;
        s.Fir(p, rng.Range(6.0f, 13.0f), fromRoute < kTreeObstacleReach);
        ++trees;
    }
    for (int i = 0; i < 500; ++i) {
        Vector2 p{rng.Range(kMapMin + 40, kMapMax - 40), rng.Range(kMapMin + 40, kMapMax - 40)};
        if (DistanceToRoute(p) < 8 || std::fabs(p.x - RiverX(p.y)) < kRiverHalfWidth) continue;
        s.Boulder(p, rng.Range(0.8f, 3.2f), rng.Range(0.0f, 360.0f));
    }
}

// Snow poles with red tops every 40 m on both sides of the way.
void BuildMarkers(const Scenery& s) {
    const auto& route = RouteThroughLevel();
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        Vector2 a = route[i], b = route[i + 1];
        float length = Vector2::Distance(a, b);
        if (length < 1) continue;
        Vector2 along = (b - a) / length, across{along.y, -along.x};
        for (float d = 20; d < length - 10; d += 40)
            for (float side : {-1.0f, 1.0f}) {
                Vector2 at = a + along * d + across * (side * 6);
                if (std::fabs(at.x - RiverX(at.y)) < kRiverHalfWidth + 4) continue;
                GameObject& pole = s.Site("Snow_Pole", at);
                s.Piece("Pole", pole, {MeshKind::Cylinder, kOldWood}, {0, 0.9f, 0},
                        {0.08f, 0.9f, 0.08f});
                s.Piece("Tip", pole, {MeshKind::Cylinder, kRed}, {0, 1.95f, 0},
                        {0.09f, 0.15f, 0.09f});
            }
    }
}

}  // namespace

const std::vector<Vector2>& RouteThroughLevel() {
    static const std::vector<Vector2> route = [] {
        float bridgeX = RiverX(kBridgeZ);
        return std::vector<Vector2>{
            {kPlayerStart.x, kPlayerStart.z},
            kGenerators[0],
            kGenerators[1],
            kGenerators[2],
            kGenerators[3],
            kGate352,
            {bridgeX + kBridgeHalfLength + 10, kBridgeZ},
            {bridgeX - kBridgeHalfLength - 10, kBridgeZ},
            {kCheckpoint.x, kCheckpoint.z},
            {1700, 2700},
            kGate354,
            {700, 1300},
            {350, 650},
            kRadioPoint,
            kHelicopterPad,
        };
    }();
    return route;
}

LevelMap BuildMap(Scene& scene, const LevelGround& ground) {
    LevelMap map;
    BuildEnvironment(scene, map);
    map.terrain = &BuildTerrain(scene, ground);
    Scenery s{scene, ground};
    BuildCamp(s, map);
    BuildGeneratorSheds(s);
    map.gates[0] = BuildGate(s, "Gate_352", kGate352, YawTowards(kGate352, kGenerators[3]));
    map.gates[1] = BuildGate(s, "Gate_354", kGate354, YawTowards(kGate354, {1700, 2700}));
    BuildRiver(s);
    BuildVillage(s);
    BuildObservationPost(s, map);
    BuildForests(s);
    BuildMarkers(s);
    PlaceStoryProps(s);
    return map;
}

}  // namespace drav::content::level
