#include "nav_fixture.h"

#include "platform/log/log.h"
#include "platform/math/mathf.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace drav::test {
namespace {

class Agents : public NavFixture {};

TEST_F(Agents, WalksRoundAnObstacleToItsDestination) {
    WalledYard(scene());
    NavMeshAgent& a = Agent("Monster", {0, 0, -8});
    const Vector3 goal(0, 0, 8);
    ASSERT_TRUE(a.SetDestination(goal));
    EXPECT_NEAR(a.destination().z, 8, 0.3f);
    float widest = 0;
    int frames = 0;
    for (; frames < 30 * 30 && Vector3::Distance(a.transform().position(), goal) > 0.3f; ++frames) {
        Frame();
        Vector3 p = a.transform().position();
        widest = std::max(widest, std::fabs(p.x));
        // Never through the wall (its footprint grown by the agent's radius).
        EXPECT_FALSE(std::fabs(p.x) < 10.4f && std::fabs(p.z) < 0.9f) << p.x << "," << p.z;
        EXPECT_NEAR(p.y, 0, 0.3f);
    }
    EXPECT_LT(Vector3::Distance(a.transform().position(), goal), 0.3f);
    EXPECT_GT(widest, 10.3f);  // went round an end of the wall
    EXPECT_TRUE(a.hasPath());
    EXPECT_LT(a.remainingDistance(), 0.3f);
    EXPECT_GT(frames, 30 * 7);  // 2 × 12.7 m round the wall's end at 3.5 m/s
    Frame(60);
    EXPECT_LT(a.velocity().magnitude(), 0.1f);
}

TEST_F(Agents, SpeedZeroStandsAtOnce) {
    WalledYard(scene());
    NavMeshAgent& a = Agent("Monster", {-20, 0, -20});
    ASSERT_TRUE(a.SetDestination({20, 0, -20}));
    Frame(30);
    Vector3 walking = a.transform().position();
    EXPECT_GT(walking.x, -18);
    EXPECT_GT(a.velocity().magnitude(), 1);
    EXPECT_NEAR(a.transform().forward().x, 1, 0.1f);  // turned to face the way it walks
    struct Case {
        const char* how;
        float speed;
        bool stopped;
    };
    for (const Case& c : {Case{"speed 0", 0, false}, Case{"isStopped", 3.5f, true}}) {
        SCOPED_TRACE(c.how);
        a.speed = c.speed;
        a.isStopped = c.stopped;
        Frame();
        Vector3 stood = a.transform().position();
        Frame(30);
        EXPECT_LT(Vector3::Distance(a.transform().position(), stood), 0.01f);
        EXPECT_LT(a.velocity().magnitude(), 0.01f);
        EXPECT_TRUE(a.hasPath());
        a.speed = 3.5f;
        a.isStopped = false;
        Frame(30);
        EXPECT_GT(a.transform().position().x, stood.x + 1);
    }
}

TEST_F(Agents, StoppingDistanceWarpAndMovesByHand) {
    WalledYard(scene());
    NavMeshAgent& a = Agent("Monster", {-20, 0, -20});
    a.stoppingDistance = 3;
    ASSERT_TRUE(a.SetDestination({0, 0, -20}));
    Frame(30 * 12);
    float gap = Vector3::Distance(a.transform().position(), {0, 0, -20});
    EXPECT_LT(gap, 3.6f);
    EXPECT_GT(gap, 2.0f);

    ASSERT_TRUE(a.Warp({20, 3, 20}));  // onto the floor below
    EXPECT_NEAR(a.transform().position().x, 20, 0.01f);
    EXPECT_NEAR(a.transform().position().y, 0, 0.3f);
    EXPECT_FALSE(a.hasPath());
    Frame(5);
    EXPECT_NEAR(a.transform().position().x, 20, 0.01f);

    // Put somewhere else by hand: it walks on from there.
    a.stoppingDistance = 0;
    ASSERT_TRUE(a.SetDestination({20, 0, 25}));
    Frame(2);
    a.transform().SetPosition({-20, 0, 25});
    Frame(30 * 15);
    EXPECT_LT(Vector3::Distance(a.transform().position(), {20, 0, 25}), 0.3f);
}

TEST_F(Agents, BadInputIsRefusedWithADiagnostic) {
    WalledYard(scene());
    NavMeshAgent& a = Agent("Monster", {-20, 0, -20});
    NavMeshAgent& lost = Agent("Lost", {500, 0, 500});
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        NavMeshAgent* agent;
        Vector3 target;
    };
    const Case cases[] = {
        {"non-finite destination", &a, {nan, 0, 0}},
        {"infinite destination", &a, {0, 0, Mathf::Infinity}},
        {"destination off the mesh", &a, {300, 0, 300}},
        {"destination above the mesh", &a, {0, 40, -20}},
        {"agent off the mesh", &lost, {0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Capture log;
        EXPECT_FALSE(c.agent->SetDestination(c.target));
        EXPECT_FALSE(log.lines().empty());
        ASSERT_TRUE(
            a.SetDestination({-20, 0, -15}));  // a good one between: the next refusal is told again
    }
    {
        Log::Capture log;
        EXPECT_FALSE(a.Warp({nan, 0, 0}));
        EXPECT_TRUE(log.Contains("refused"));
    }
    // A non-finite position written by hand is not taken up; the next frame puts it back.
    a.transform().SetPosition({nan, 0, 0});
    Frame();
    EXPECT_TRUE(a.transform().position().isFinite());
    // Nothing poisoned: the agent still walks.
    ASSERT_TRUE(a.SetDestination({-20, 0, -10}));
    Frame(30 * 6);
    EXPECT_LT(Vector3::Distance(a.transform().position(), {-20, 0, -10}), 0.3f);
    EXPECT_TRUE(a.transform().position().isFinite());
}

TEST_F(Agents, RemovedWithTheirComponent) {
    WalledYard(scene());
    nav().maxAgents = 4;
    NavMeshAgent& keeper = Agent("Keeper", {-20, 0, 20});
    ASSERT_TRUE(keeper.SetDestination({20, 0, 20}));
    // Far more agents over time than the crowd holds at once: each leaves room behind it.
    for (int i = 0; i < 12; ++i) {
        NavMeshAgent& a =
            Agent("Spawned" + std::to_string(i), {-20, 0, -20 + static_cast<float>(i)});
        ASSERT_TRUE(a.SetDestination({20, 0, -20})) << i;
        Frame(3);
        EXPECT_TRUE(a.isOnNavMesh());
        if (i % 2)
            scene().Destroy(a.gameObject());
        else
            a.SetEnabled(false);
        Frame();
    }
    Frame(30 * 13);
    EXPECT_LT(Vector3::Distance(keeper.transform().position(), {20, 0, 20}), 0.3f);
}

// A terrain over the level's extent, −300 to 4300 on X and Z, 20 m between samples.
TerrainCollider& KilometresWideTerrain(Scene& scene) {
    GameObject& t = scene.CreateObject("Terrain");
    t.transform().SetPosition({-300, 0, -300});
    const int n = 231;
    std::vector<float> h(static_cast<std::size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            h[static_cast<std::size_t>(j) * n + i] = 3 * std::sin(i * 0.3f) * std::cos(j * 0.2f);
    auto& terrain = t.AddComponent<TerrainCollider>();
    EXPECT_TRUE(terrain.SetHeights(n, n, 20, h));
    return terrain;
}

TEST_F(Agents, TiledMapSeveralKilometresWide) {
    TerrainCollider& terrain = KilometresWideTerrain(scene());
    StaticBox(scene(), "Hut", {4020, terrain.SampleHeight({4020, 0, 4010}), 4010}, {10, 6, 10});

    NavMeshAgent& a = Agent("Monster", {4000, 0, 4000});
    const Vector3 goal(4040, 0, 4020);
    ASSERT_TRUE(a.SetDestination(goal));
    auto away = [&] {
        Vector3 at = a.transform().position();
        return Vector3(at.x - goal.x, 0, at.z - goal.z).magnitude();
    };
    // The walk takes some 15 s of play. The tiles along its way come from the frames'
    // baking budget and the worker, which a loaded machine slows: past 25 s of play the
    // frames go on, leaving the worker time, until the agent is there (a minute at most).
    Frame(30 * 25);
    for (int frame = 0; frame < 30 * 60 && away() >= 0.5f; ++frame) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Vector3 p = a.transform().position();
    EXPECT_LT(away(), 0.5f);
    EXPECT_NEAR(p.y, terrain.SampleHeight(p), 0.4f);
    const NavMeshStats& s = nav().stats();
    EXPECT_GE(s.tilesX, 100);
    EXPECT_GE(s.tilesZ, 100);
    // Only the tiles around the walk were baked.
    EXPECT_GT(s.tilesBaked, 0);
    EXPECT_LT(s.tilesBaked, 100);

    // A long trip: the tiles under its ends are there at once, its wide margin is baked
    // behind the frames and joins the mesh a few frames later.
    Vector3 onMesh;
    const Vector3 far(3000, 0, 3200);
    std::vector<Vector3> corners;
    NavMesh::CalculatePath({4000, 0, 4000}, far, corners);
    EXPECT_TRUE(NavMesh::SamplePosition(far, onMesh, 5));
    for (int i = 0; i < 1000 && s.tilesBakedBehind == 0; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(s.tilesBakedBehind, 0);
    EXPECT_LE(s.tilesBakedBehind, s.tilesBaked + s.tilesEmpty);
}

TEST_F(Agents, AGroupSettingOutOverAColdCacheGetsThereWithoutAWord) {
    // Sixteen agents, each on ground no tile is baked for yet, all given a goal in the same
    // frame: the frame bakes their ends and what its budget allows of their ways; the rest
    // comes from the worker and the short paths are planned again as it joins.
    KilometresWideTerrain(scene());
    std::vector<NavMeshAgent*> group;
    std::vector<Vector3> goals;
    for (int i = 0; i < 16; ++i) {
        Vector3 at(400 + 200.0f * static_cast<float>(i % 4), 0,
                   400 + 200.0f * static_cast<float>(i / 4));
        group.push_back(&Agent("Monster" + std::to_string(i), at));
        goals.push_back(at + Vector3(30, 0, 12));
    }
    Log::Capture log;
    Frame();  // placed
    for (std::size_t i = 0; i < group.size(); ++i)
        EXPECT_TRUE(group[i]->SetDestination(goals[i])) << i;
    auto away = [&](std::size_t i) {
        Vector3 p = group[i]->transform().position();
        return Vector3(p.x - goals[i].x, 0, p.z - goals[i].z).magnitude();
    };
    // The frames run faster than play: they leave the worker time to bake the rest.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        Frame();
        bool all = true;
        for (std::size_t i = 0; i < group.size(); ++i) all = all && away(i) < 0.5f;
        if (all && frame > 30 * 10) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (std::size_t i = 0; i < group.size(); ++i) EXPECT_LT(away(i), 0.5f) << i;
    for (const std::string& line : log.lines()) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace drav::test
