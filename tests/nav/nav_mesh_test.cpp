#include "nav_fixture.h"

#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"

#include <fstream>

namespace drav::test {
namespace {

class NavMeshes : public NavFixture {
  protected:
    // Builds the walled yard as build index 1 of a fresh engine and loads it.
    void StartLevel(float wallX = 0) {
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->scenes().Register(1, "Yard", [wallX](Scene& s) { WalledYard(s, wallX); });
        engine->scenes().LoadSceneNow(1);
        nav();
    }
    std::vector<Vector3> Path() {
        std::vector<Vector3> corners;
        EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -8}, {0, 0, 8}, corners));
        return corners;
    }
};

TEST_F(NavMeshes, CacheIsReusedOnTheNextLevelStart) {
    StartLevel();
    nav().BakeAll(2);
    NavMeshStats first = nav().stats();
    EXPECT_GT(first.tilesBaked, 0);
    EXPECT_EQ(first.tilesLoaded, 0);
    std::filesystem::path file = nav().cacheFile();
    EXPECT_TRUE(std::filesystem::exists(file));
    std::vector<Vector3> path = Path();
    ASSERT_GE(path.size(), 3u);  // start, round the wall's end, goal

    StartLevel();
    std::vector<Vector3> again = Path();
    NavMeshStats second = nav().stats();
    EXPECT_EQ(second.geometryHash, first.geometryHash);
    EXPECT_EQ(second.tilesLoaded, first.tilesBaked);
    EXPECT_EQ(second.tilesBaked, 0);
    EXPECT_EQ(nav().cacheFile(), file);
    ASSERT_EQ(again.size(), path.size());
    for (std::size_t i = 0; i < path.size(); ++i)
        EXPECT_LT(Vector3::Distance(again[i], path[i]), 1e-4f);

    // Other geometry, other cache: the moved wall is baked, not taken from the old file.
    StartLevel(5);
    std::vector<Vector3> moved = Path();
    EXPECT_NE(nav().stats().geometryHash, first.geometryHash);
    EXPECT_EQ(nav().stats().tilesLoaded, 0);
    EXPECT_GT(nav().stats().tilesBaked, 0);
    EXPECT_NE(nav().cacheFile(), file);
}

TEST_F(NavMeshes, DamagedCacheIsRebuiltNotTrusted) {
    StartLevel();
    nav().BakeAll();
    std::filesystem::path file = nav().cacheFile();
    std::vector<Vector3> path = Path();
    auto size = std::filesystem::file_size(file);
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"flipped bytes",
         [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(size / 2));
             f.write("\xde\xad\xbe\xef\xde\xad\xbe\xef", 8);
         }},
        {"cut short", [&] { std::filesystem::resize_file(file, size - 100); }},
        {"garbage",
         [&] {
             std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
         }},
        {"empty", [&] { std::ofstream(file, std::ios::binary | std::ios::trunc); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        Log::Capture log;
        StartLevel();
        std::vector<Vector3> again = Path();
        ASSERT_EQ(again.size(), path.size());
        for (std::size_t i = 0; i < path.size(); ++i)
            EXPECT_LT(Vector3::Distance(again[i], path[i]), 1e-3f);
        EXPECT_GT(nav().stats().tilesBaked, 0);
        // Whatever was baked again is stored, and the next start loads all of it.
        nav().BakeAll();
        StartLevel();
        Path();
        EXPECT_EQ(nav().stats().tilesBaked, 0);
        size = std::filesystem::file_size(file);
    }
}

// A level prepared behind the title bakes the tiles its agents stand on into the cache
// before its load, so that their first placement finds them there and bakes nothing.
TEST_F(NavMeshes, APreparedLevelBakesItsAgentsTilesAheadOfItsLoad) {
    nav();
    engine->scenes().Register(0, "Title", [](Scene&) {});
    SceneManager::Preparing preparing;
    preparing.then = [this](Scene& s, SceneManager::Preparing::Deadline deadline) {
        return nav().BakeAhead(s, {Vector3(20, 0, 20)}, deadline);
    };
    engine->scenes().Register(
        1, "Yard",
        [](Scene& s) {
            WalledYard(s);
            GameObject& walker = s.CreateObject("Walker");
            walker.transform().SetPosition({0, 0, -8});
            walker.AddComponent<NavMeshAgent>();
        },
        preparing);
    engine->scenes().LoadSceneNow(0);
    ASSERT_TRUE(engine->scenes().Prepare(1));
    for (int frame = 0; frame < 100 && engine->scenes().preparing(); ++frame) Frame();
    EXPECT_FALSE(engine->scenes().preparing());
    EXPECT_EQ(engine->scene().name(), "Title");

    engine->scenes().LoadScene(1);
    Frame(3);
    ASSERT_EQ(engine->scene().name(), "Yard");
    NavMeshAgent* walker = engine->scene().Find("Walker")->GetComponent<NavMeshAgent>();
    walker->SetDestination({0, 0, 8});
    Frame();
    EXPECT_TRUE(walker->hasPath());
    EXPECT_GT(nav().stats().tilesLoaded, 0);
    EXPECT_EQ(nav().stats().tilesBaked, 0);
}

TEST_F(NavMeshes, QueriesAndSceneChanges) {
    StartLevel();
    Vector3 on;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 1.5f, 5}, on, 2));
    EXPECT_NEAR(on.y, 0, 0.3f);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 20, 5}, on, 2));
    EXPECT_FALSE(
        NavMesh::SamplePosition({0, 2.2f, 0}, on, 0.5f));  // on top of the wall: too narrow
    std::vector<Vector3> corners;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -8}, {200, 0, 200}, corners));

    // Loading another scene drops the mesh: the next query sees the new geometry.
    engine->scenes().Register(2, "Open", [](Scene& s) {
        StaticBox(s, "Floor", {0, -0.5f, 0}, {60, 1, 60});
    });
    engine->scenes().LoadSceneNow(2);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -8}, {0, 0, 8}, corners));
    EXPECT_EQ(corners.size(), 2u);  // straight across: no wall any more
}

}  // namespace
}  // namespace drav::test
