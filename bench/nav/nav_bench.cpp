// Navigation benchmarks on a level-sized map (−300 to 4300 on X and Z), each beside Detour
// doing the same work in the same run:
//  (b) one crowd frame of 120 agents chasing a moving target;
//  (c) a level start loading the baked mesh from its cache file, against baking it.

#include "nav_level.h"

#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/nav_tile_builder.h"
#include "platform/scene/engine.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace drav {
namespace {

constexpr int kAgents = 120;
constexpr float kFrame = 1.0f / 30;
const Vector3 kCentre(2000, 0, 2000);

// Beside the benchmark binary, wherever it is run from.
std::filesystem::path CacheDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path() : exe.parent_path()) / "navmesh-cache";
}

// The chase: a target running round a 60 m circle at 2 m/s.
Vector3 TargetAt(int frame, const TerrainCollider& ground) {
    // Angle is arc length over radius: 2 m/s on a 60 m circle is 1/30 rad a second, so frame 30
    // gives a = 0.033 and the target has gone 2 m, about 0.067 m a frame.
    float a = frame * kFrame * 2.0f / 60.0f;
    Vector3 p = kCentre + Vector3(std::cos(a) * 60, 0, std::sin(a) * 60);
    p.y = ground.SampleHeight(p);
    return p;
}

// Draws points up to 150 m from the centre on X and on Z until kAgents of them snap to the mesh;
// misses are drawn again. The fixed seed gives both crowds the same starts in the same order. The
// area needs a mesh before the call, or the loop never ends.
std::vector<Vector3> Starts(NavMeshService& nav) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<Vector3> out;
    while (static_cast<int>(out.size()) < kAgents) {
        Vector3 p = kCentre + Vector3(u(rng) * 150, 20, u(rng) * 150), on;
        if (nav.SamplePosition(p, on, 25)) out.push_back(on);
    }
    return out;
}

// A Detour mesh over the same tile grid as the platform's.
void InitMesh(dtNavMesh& mesh, const NavTileGrid& grid) {
    dtNavMeshParams p{};
    std::memcpy(p.orig, &grid.origin.x, sizeof(p.orig));
    p.tileWidth = p.tileHeight = grid.tileWidth;
    p.maxTiles = grid.maxTiles;
    p.maxPolys = grid.maxPolys;
    mesh.init(&p);
}

/// Calls SetDestination on its agent every frame, as a monster chasing the player does.
class Chaser : public Component {
  public:
    // Points at PlatformCrowd::target, which Frame rewrites before each step, so one write moves
    // the goal of all chasers. The PlatformCrowd must not move in memory while they run.
    const Vector3* target = nullptr;
    NavMeshAgent* agent = nullptr;
    void Update() override { agent->SetDestination(*target); }
};

// The platform's side of the comparison: Frame moves the shared target and steps the whole engine,
// so its time holds the component updates as well as the crowd's.
struct PlatformCrowd {
    Engine engine;
    Vector3 target;
    TerrainCollider* ground = nullptr;
    int frame = 0;
    PlatformCrowd() {
        BuildBenchLevel(engine.scene());
        ground = engine.scene().FindObjectOfType<TerrainCollider>();
        NavMeshService& nav = engine.Service<NavMeshService>();
        nav.cacheDirectory = CacheDir();
        // Covers the 150 m start box with its 25 m snap distance and the 60 m chase circle, and
        // must come before Starts, which needs a mesh to snap to.
        nav.EnsureArea(kCentre - Vector3(250, 0, 250), kCentre + Vector3(250, 0, 250));
        target = TargetAt(0, *ground);
        for (Vector3 p : Starts(nav)) {
            GameObject& g = engine.scene().CreateObject("Monster");
            g.transform().SetPosition(p);
            auto& agent = g.AddComponent<NavMeshAgent>();
            auto& chaser = g.AddComponent<Chaser>();
            chaser.agent = &agent;
            chaser.target = &target;
        }
    }
    void Frame() {
        target = TargetAt(++frame, *ground);
        engine.Step(kFrame);
    }
};

// Detour alone: the same tiles, the same agent settings and the same per-frame calls.
struct BareCrowd {
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    dtQueryFilter filter;
    // Tile bytes handed to addTile with flags 0 stay the caller's and the mesh reads them in
    // place. As a member this buffer outlives the mesh, which the destructor body frees before the
    // members go.
    std::vector<unsigned char> file;
    std::vector<Vector3> planned, positions;
    std::vector<float> yaw;
    std::vector<bool> has;
    TerrainCollider* ground = nullptr;
    int frame = 0;
    // ground points into this engine's scene and Frame samples it for the target's height, so the
    // engine has to live as long as the crowd.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();  // only for the start positions

    BareCrowd() {
        BuildBenchLevel(engine->scene());
        ground = engine->scene().FindObjectOfType<TerrainCollider>();
        NavMeshService& nav = engine->Service<NavMeshService>();
        nav.cacheDirectory = CacheDir();
        nav.EnsureArea(kCentre - Vector3(250, 0, 250), kCentre + Vector3(250, 0, 250));
        std::vector<Vector3> starts = Starts(nav);
        NavGeometry geo;
        geo.Collect(engine->scene());
        NavMeshBuildSettings settings;
        const NavTileGrid grid = NavTileGrid::For(geo, settings);
        InitMesh(*mesh, grid);
        NavMeshCache::Load(nav.cacheFile(), geo.Hash(settings), file,
                           [&](int, int, unsigned char* data, int size) {
                               if (size > 0) mesh->addTile(data, size, 0, 0, nullptr);
                           });
        query->init(mesh, 4096);
        crowd->init(512, 2.0f, mesh);
        const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
        for (int i = 0; i < 4; ++i) {
            dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(i);
            oa.velBias = 0.5f;
            oa.adaptiveDivs = levels[i][0];
            oa.adaptiveRings = levels[i][1];
            oa.adaptiveDepth = levels[i][2];
            crowd->setObstacleAvoidanceParams(i, &oa);
        }
        // Only polygons with flag bit 0 set can be used. The lookup filter and the crowd's filter
        // 0 must agree, or a goal could land on a polygon the agents cannot path to.
        filter.setIncludeFlags(1);
        crowd->getEditableFilter(0)->setIncludeFlags(1);
        for (Vector3 s : starts) {
            dtCrowdAgentParams ap = Params();
            // A fresh crowd hands out slots from 0 upward, so agent i is starts[i]. Frame relies
            // on this when it uses one index for the crowd, planned, has, positions and yaw.
            crowd->addAgent(&s.x, &ap);
        }
        planned.resize(starts.size());
        positions = starts;
        yaw.assign(starts.size(), 0);
        has.assign(starts.size(), false);
    }
    ~BareCrowd() {
        // The crowd and the query hold pointers to the mesh, so the mesh goes last.
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    static dtCrowdAgentParams Params() {
        dtCrowdAgentParams ap{};
        ap.radius = 0.5f;
        ap.height = 2.0f;
        ap.maxAcceleration = 8;
        ap.maxSpeed = 3.5f;
        ap.collisionQueryRange = ap.radius * 12;
        ap.pathOptimizationRange = ap.radius * 30;
        ap.separationWeight = 2;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        ap.obstacleAvoidanceType = 2;
        return ap;
    }
    void Frame() {
        Vector3 target = TargetAt(++frame, *ground);
        const float ext[3] = {2, 4, 2};
        for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
            dtPolyRef ref;
            float nearest[3];
            // Each agent looks up the shared target for itself, so this search runs 120 times a
            // frame. The box reaches 2 m sideways and 4 m up and down; with no polygon inside, ref
            // is 0 and the agent keeps its old goal.
            query->findNearestPoly(&target.x, ext, &filter, &ref, nearest);
            if (!ref) continue;
            dtCrowdAgent* ag = crowd->getEditableAgent(i);
            Vector3 dest(nearest[0], nearest[1], nearest[2]);
            // A goal still within 2 m of the last planned one only drags the end of the existing
            // corridor, which is cheaper than a new path search. planned is left alone here, so
            // small moves add up: at 0.067 m a frame a full request comes about once a second.
            if (has[static_cast<std::size_t>(i)] && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                Vector3::Distance(dest, planned[static_cast<std::size_t>(i)]) < 2 &&
                ag->corridor.moveTargetPosition(nearest, query, crowd->getFilter(0))) {
                // Moving the corridor's end leaves the agent's own target fields as they were, so
                // they are brought in line by hand.
                dtVcopy(ag->targetPos, ag->corridor.getTarget());
                ag->targetRef = ag->corridor.getLastPoly();
                continue;
            }
            crowd->requestMoveTarget(i, ref, nearest);
            planned[static_cast<std::size_t>(i)] = dest;
            has[static_cast<std::size_t>(i)] = true;
        }
        for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
            dtCrowdAgentParams ap = Params();
            crowd->updateAgentParameters(i, &ap);
        }
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(i);
            positions[static_cast<std::size_t>(i)] = Vector3(ag->npos[0], ag->npos[1], ag->npos[2]);
            // Below 0.1 m/s (0.01 squared) the old heading stays, because the direction of a
            // near-zero velocity is noise. Yaw is 0 along +Z and a quarter turn along +X.
            if (ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2] > 0.01f)
                yaw[static_cast<std::size_t>(i)] = std::atan2(ag->vel[0], ag->vel[2]);
        }
    }
};

void BM_CrowdFrame_Bare(benchmark::State& state) {
    BareCrowd bare;
    for (int i = 0; i < 30; ++i) bare.Frame();  // past the first path requests
    for (auto _ : state) bare.Frame();
    state.counters["agents"] = kAgents;
}

void BM_CrowdFrame_Platform(benchmark::State& state) {
    PlatformCrowd crowd;
    for (int i = 0; i < 30; ++i) crowd.Frame();
    for (auto _ : state) crowd.Frame();
    state.counters["agents"] = kAgents;
}

// The whole level baked on six threads, into a fresh cache file that the loads read.
void BM_LevelBake(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // With an earlier cache file still in place, tiles could be loaded instead of baked.
        std::filesystem::remove_all(CacheDir());
        auto engine = std::make_unique<Engine>();
        BuildBenchLevel(engine->scene());
        NavMeshService& nav = engine->Service<NavMeshService>();
        nav.cacheDirectory = CacheDir();
        state.ResumeTiming();
        nav.BakeAll(6);
        state.PauseTiming();
        state.counters["tiles"] = nav.stats().tilesBaked;
        state.counters["MB"] =
            static_cast<double>(std::filesystem::file_size(nav.cacheFile())) / 1e6;
        engine.reset();
        state.ResumeTiming();
    }
}

// The level's geometry with the tile grid and hash its mesh is made with.
struct LevelGeometry {
    Engine engine;
    NavGeometry geometry;
    NavMeshBuildSettings settings;
    NavTileGrid grid;
    std::uint64_t hash = 0;
    LevelGeometry() {
        BuildBenchLevel(engine.scene());
        geometry.Collect(engine.scene());
        grid = NavTileGrid::For(geometry, settings);
        hash = geometry.Hash(settings);
    }
};

// One tile at a time on one thread (the lazy bake while playing), tiles round the middle.
void BM_TileBake(benchmark::State& state) {
    LevelGeometry level;
    const NavTileGrid& grid = level.grid;
    int k = 0;
    for (auto _ : state) {
        // Walks a 10 by 10 block that starts at the middle tile, then repeats it: k = 13 is 3
        // tiles along X and 1 along Z, k = 100 is the first tile again.
        int tx = grid.tilesX / 2 + k % 10, tz = grid.tilesZ / 2 + (k / 10) % 10;
        ++k;
        unsigned char* data = nullptr;
        int size = 0;
        if (BakeNavTile(level.geometry, level.settings, grid, tx, tz, data, size)) dtFree(data);
    }
    state.counters["level tiles"] = grid.count();
}

// A level start: the mesh set up from the scene (geometry collected and hashed, every
// tile read from the cache file and added).
void BM_LevelLoad_Platform(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        BuildBenchLevel(engine->scene());
        NavMeshService& nav = engine->Service<NavMeshService>();
        nav.cacheDirectory = CacheDir();
        state.ResumeTiming();
        nav.Prepare();
        state.PauseTiming();
        state.counters["tiles"] = nav.stats().tilesLoaded;
        engine.reset();
        state.ResumeTiming();
    }
}

// Detour alone: read the same file and add every tile.
void BM_LevelLoad_Bare(benchmark::State& state) {
    // Geometry, grid and hash are made once, outside the timed loop. The platform's load does that
    // work inside its timing, so the gap between the two figures includes it.
    LevelGeometry level;
    const NavTileGrid& grid = level.grid;
    std::uint64_t hash = level.hash;
    std::filesystem::path file = NavMeshCache::FileFor(CacheDir(), hash);
    int tiles = 0;
    for (auto _ : state) {
        // Declared before the mesh and alive until after dtFreeNavMesh, since the added tiles are
        // read in place. A new buffer each round keeps its allocation in the timing.
        std::vector<unsigned char> buffer;
        dtNavMesh* mesh = dtAllocNavMesh();
        InitMesh(*mesh, grid);
        tiles = 0;
        NavMeshCache::Load(file, hash, buffer, [&](int, int, unsigned char* data, int size) {
            if (size > 0 && dtStatusSucceed(mesh->addTile(data, size, 0, 0, nullptr))) ++tiles;
        });
        dtFreeNavMesh(mesh);
    }
    state.counters["tiles"] = tiles;
}

// Benchmarks run in registration order by default. The bake clears the cache and writes the whole
// level's file, so it must stay ahead of the loads; a filter that skips it leaves them whatever
// file is there.
BENCHMARK(BM_CrowdFrame_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdFrame_Platform)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileBake)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelBake)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_LevelLoad_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLoad_Platform)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drav

BENCHMARK_MAIN();
