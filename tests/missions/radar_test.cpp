#include "missions/radar.h"
#include "content/missions/radar_pings.h"
#include "missions/ai_pos_radar.h"
#include "missions/radar_ping.h"
#include "missions/radar_rotate.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "tests/support/game_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace drav::test {
namespace {

constexpr float kTick = 0.125f;  // frame time: exact sums, four frames a half second

/// A radar sweep standing still (speed 0) at `origin`, its ray along world +X, with the
/// game's four marker templates; boxes are put on its ray with `Thing`.
struct RadarRange : GameEngine {
    Scene& scene = engine.scene();
    Radar* radar = nullptr;
    GameObject* sweep = nullptr;

    void Build(Vector3 origin = {10, 1, 0}) {
        scene.CreateObject("Player").transform().SetPosition(origin + Vector3{0, 0, -5});
        GameObject& node = scene.CreateObject("Sweep");
        node.transform().SetPosition(origin);
        radar = &node.AddComponent<Radar>();
        radar->pfRadarPing = {std::string(content::kRadarPingMonster)};
        radar->RadarTarget = {std::string(content::kRadarPingTarget)};
        radar->RadarAmmo = {std::string(content::kRadarPingAmmo)};
        radar->RadarCoins = {std::string(content::kRadarPingCoins)};
        radar->radarLayerMask = ~0;
        radar->sweepTransform = &node;
        sweep = &node;
        engine.Step(0);
        radar->rotationSpeed = 0;
    }
    GameObject& Thing(const std::string& name, std::string tag, Vector3 at) {
        GameObject& g = scene.CreateObject(name);
        g.tag = std::move(tag);
        g.transform().SetPosition(at);
        g.AddComponent<BoxCollider>().size = {1, 2, 1};
        return g;
    }
    std::vector<RadarPing*> Markers() { return scene.FindObjectsOfType<RadarPing>(); }
    void Frames(int n, float dt = kTick) { engine.Run(n, dt); }
};

TEST(Radar, MarkerByTag) {
    RadarRange range;
    range.Build();
    struct Case {
        const char* tag;
        const char* marker;  // "" for none
    };
    const Case cases[] = {{"monster", "RadarPing"},   {"TargetMission", "RadarTarget"},
                          {"RadarAmmo", "RadarAmmo"}, {"RadarCoins", "RadarCoins"},
                          {"Untagged", ""},           {"Player", ""}};
    float x = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject& thing = range.Thing("Thing", c.tag, {x, 1, 0});
        range.Frames(1);
        std::vector<RadarPing*> made = range.Markers();
        ASSERT_EQ(made.size(), std::string(c.marker).empty() ? 0u : 1u);
        // Every collider crossed is recorded, marked or not.
        ASSERT_EQ(range.radar->colliderList.size(), 1u);
        EXPECT_EQ(range.radar->colliderList[0].get(), thing.GetComponent<Collider>());
        if (!made.empty()) {
            GameObject& m = made[0]->gameObject();
            EXPECT_EQ(m.name, c.marker);
            EXPECT_EQ(m.transform().position(), thing.transform().position());
            if (!made[0]->active_R) {
                EXPECT_LT(Quaternion::Angle(m.transform().rotation(), Quaternion::Euler(90, 0, 0)),
                          0.01f);
            }
            range.scene.Destroy(m);
        }
        range.scene.Destroy(thing);
        range.Frames(4);  // the list is emptied
        x += 10;
    }
}

TEST(Radar, MarksAnObjectOncePerHalfSecond) {
    RadarRange range;
    range.Build();
    range.Thing("Monster", "monster", {40, 1, 0});
    std::set<std::pair<std::uint32_t, std::uint32_t>> made;  // ids of the markers seen
    for (int i = 0; i < 40; ++i) {                           // 5 s with the ray resting on it
        range.Frames(1);
        for (RadarPing* p : range.Markers()) made.insert({p->id().index, p->id().generation});
    }
    // The first frame, then once after each of the ten emptyings of the list.
    EXPECT_EQ(made.size(), 11u);
}

TEST(Radar, RayRunsAlongTheSweepForItsLength) {
    // The ray follows the sweep's X axis wherever the radar stands, west of the map's
    // origin too, and reaches 150 m.
    for (Vector3 origin : {Vector3{10, 1, 0}, Vector3{0, 1, 0}, Vector3{-200, 1, 0}}) {
        SCOPED_TRACE(origin.x);
        RadarRange range;  // each case in a world of its own
        range.Build(origin);
        range.Thing("Ahead", "monster", origin + Vector3{100, 0, 0});
        range.Thing("Behind", "RadarAmmo", origin + Vector3{-30, 0, 0});
        range.Thing("Beyond", "RadarCoins", origin + Vector3{160, 0, 0});
        range.Frames(1);
        std::vector<RadarPing*> made = range.Markers();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->gameObject().name, "RadarPing");
    }
}

TEST(Radar, SweepTurnsAndFindsWhatItPointsAt) {
    RadarRange range;
    range.Build();
    range.radar->rotationSpeed = 180;
    // A quarter turn takes 0.5 s: from +X clockwise seen from +Z, the ray points down −Y.
    range.Frames(4);
    EXPECT_NEAR(range.sweep->transform().localEulerAngles().z, 270, 1e-3f);
    Vector3 along = range.sweep->transform().TransformDirection(Vector3::right());
    EXPECT_NEAR(along.y, -1, 1e-4f);
    range.Thing("Below", "monster", {10, -20, 0});
    range.Frames(1, 0);
    ASSERT_EQ(range.Markers().size(), 1u);
}

TEST(Radar, KeysChangeTheSweepSpeed) {
    RadarRange range;
    range.Build();
    ScriptedInput keys;
    range.engine.SetInputBackend(&keys);
    Log::Capture log;
    range.radar->rotationSpeed = 180;
    struct Press {
        Key key;
        float speed;
    };
    for (Press p : {Press{Key::T, 200}, Press{Key::T, 220}, Press{Key::R, 200}}) {
        keys.HoldKey(p.key, true);
        range.Frames(1);
        keys.HoldKey(p.key, false);
        range.Frames(1);
        EXPECT_EQ(range.radar->rotationSpeed, p.speed);
        EXPECT_TRUE(log.Contains("rotationSpeed: " + std::to_string(static_cast<int>(p.speed))));
    }
    range.engine.SetInputBackend(nullptr);
}

TEST(Radar, MarkerFadesAndGoesAfterItsLife) {
    RadarRange range;
    range.Build();
    GameObject* player = range.scene.Find("Player");
    GameObject& marker = *range.engine.templates().Instantiate(
        range.scene, content::kRadarPingMonster, {20, 0, 0}, Quaternion::Euler(90, 0, 0));
    RadarPing& ping = *marker.GetComponent<RadarPing>();
    MeshRenderer& picture = *marker.GetComponent<MeshRenderer>();
    Ref<GameObject> alive = &marker;
    struct Step {
        float at;
        float alpha;
    };
    // Alpha = life × (1 − share gone): above 1 (opaque) for the first second.
    for (Step s : {Step{0.5f, 1.5f}, Step{1, 1}, Step{1.5f, 0.5f}, Step{1.875f, 0.125f}}) {
        while (ping.disappearTimer < s.at) range.Frames(1, 0.125f);
        EXPECT_FLOAT_EQ(picture.color.a, s.alpha) << s.at;
        EXPECT_EQ(picture.color.r, ping.color.r);
    }
    // Flat as it was made: it does not face the player.
    EXPECT_LT(Quaternion::Angle(marker.transform().rotation(), Quaternion::Euler(90, 0, 0)), 0.01f);
    range.Frames(1, 0.125f);  // 2 s
    EXPECT_EQ(alive.get(), nullptr);
    (void)player;
}

TEST(Radar, TargetMarkerFacesThePlayer) {
    RadarRange range;
    range.Build();
    GameObject& marker = *range.engine.templates().Instantiate(
        range.scene, content::kRadarPingTarget, {20, 1, -5}, Quaternion::Euler(90, 0, 0));
    RadarPing& ping = *marker.GetComponent<RadarPing>();
    ASSERT_TRUE(ping.active_R);
    range.Frames(1);
    // The player stands 10 m west at the same height: the look turns to −X, then tips over.
    Quaternion expected = Quaternion::LookRotation({-10, 0, 0}) * Quaternion::Euler(90, 0, 0);
    EXPECT_LT(Quaternion::Angle(marker.transform().rotation(), expected), 0.01f);
    EXPECT_EQ(ping.relativePos, (Vector3{-10, 0, 0}));
}

TEST(Radar, NewLifeRestartsTheFade) {
    RadarRange range;
    range.Build();
    GameObject& marker = *range.engine.templates().Instantiate(range.scene, content::kRadarPingAmmo,
                                                               Vector3{}, Quaternion::identity());
    RadarPing& ping = *marker.GetComponent<RadarPing>();
    Ref<GameObject> alive = &marker;
    range.Frames(12);  // 1.5 s
    ping.SetDisappearTimer(4);
    ping.SetColor(Color(0, 0, 1, 1));
    range.Frames(24);  // 3 s into the new life
    ASSERT_NE(alive.get(), nullptr);
    EXPECT_FLOAT_EQ(marker.GetComponent<MeshRenderer>()->color.a, 1);
    EXPECT_EQ(marker.GetComponent<MeshRenderer>()->color.b, 1);
    range.Frames(8);
    EXPECT_EQ(alive.get(), nullptr);
}

TEST(RadarDisplay, TurnsWithTheSweep) {
    Engine engine;
    GameObject& dial = engine.scene().CreateObject("Display");
    dial.AddComponent<RadarRotate>();
    engine.Step(0);
    engine.Run(4, 0.125f);
    EXPECT_NEAR(dial.transform().localEulerAngles().z, 270, 1e-3f);
}

/// A 400 m strip of ground, a player at its west end and the guide beside the player.
struct GuideWalk : ::testing::Test {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject* player = nullptr;
    GameObject* goal = nullptr;
    AIPosRadar* guide = nullptr;
    NavMeshAgent* agent = nullptr;

    void SetUp() override {
        engine.Service<NavMeshService>().cacheDirectory.clear();
        GameObject& ground = scene.CreateObject("Ground");
        ground.transform().SetPosition({200, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {420, 1, 12};
        player = &scene.CreateObject("Player");
        player->transform().SetPosition({0, 0, 0});
        goal = &scene.CreateObject("Goal");
        goal->transform().SetPosition({190, 0, 0});
        GameObject& g = scene.CreateObject("Radar_Guide");
        g.transform().SetPosition({3, 0, 0});
        agent = &g.AddComponent<NavMeshAgent>();
        agent->acceleration = 40;
        guide = &g.AddComponent<AIPosRadar>();
        guide->agent = agent;
        guide->player = player;
        guide->Target = goal;
        engine.Step(0);
    }
    float Lead() const {
        return guide->transform().position().x - player->transform().position().x;
    }
};

TEST_F(GuideWalk, TurnsBackAtTheEdgeOfItsLeadAndSetsOutAgain) {
    // The guide runs for the goal, 190 m away; beyond 150 m ahead it walks back to the
    // player, and within 150 m again it sets out for the goal.
    bool turnedBack = false, setOutAgain = false;
    float farthest = 0;
    for (int i = 0; i < 30 * 40 && !setOutAgain; ++i) {
        engine.Step(1.0f / 30);
        farthest = std::max(farthest, Lead());
        Vector3 heading = agent->destination();
        if (!turnedBack && Mathf::Abs(heading.x) < 1) {
            turnedBack = true;
            EXPECT_GE(Lead(), 150);
            EXPECT_LT(Lead(), 155);
        } else if (turnedBack && heading.x > 180) {
            setOutAgain = true;
            EXPECT_LT(Lead(), 150);
        }
    }
    EXPECT_TRUE(turnedBack);
    EXPECT_TRUE(setOutAgain);
    EXPECT_LT(farthest, 165);  // it overshoots no more than its braking distance
    EXPECT_EQ(agent->speed, 10);
}

TEST_F(GuideWalk, InactiveGuideStands) {
    guide->active = false;
    engine.Run(30, 1.0f / 30);
    EXPECT_EQ(agent->speed, 0);
    Vector3 at = guide->transform().position();
    EXPECT_LT(Vector3::Distance({at.x, 0, at.z}, {3, 0, 0}), 0.05f);
}

}  // namespace
}  // namespace drav::test
