/*
 * Bakes a scene's navigation mesh tile by tile as areas are needed, answers point and path
 * queries, and steers agents with Detour's crowd. Prepare collects the geometry once, sets up the
 * mesh and loads cached tiles. Queries, placements and destinations go through EnsureTiles, which
 * bakes what the answer needs at once and queues the rest for one background worker. The worker
 * shares a locked queue with the main thread and never touches the mesh; new tiles enter the mesh
 * and the cache file through Commit. Each frame Update commits finished tiles, places agents,
 * steps the crowd and writes the transforms.
 */
#include "platform/nav/nav_mesh.h"

#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/nav_tile_builder.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

namespace drav {

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot make a span negative or upset the
// bake budget.
double Since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// A variable set to an empty string counts as unset, because joining onto it would give a path
// relative to the working directory. Only when both variables are missing does the last line fall
// back to such a relative path.
std::filesystem::path DefaultCacheDirectory() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x)
        return std::filesystem::path(x) / "drav617" / "navmesh";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".cache" / "drav617" / "navmesh";
    return "navmesh-cache";
}

// A tile moves from kUnknown to kBuilt or kEmpty, either directly or by way of kQueued, and those
// two are final until Reset drops the mesh. kEmpty means that there is nothing to add, so the tile
// is not baked again. Only the main thread reads or writes these states; the worker knows tile
// numbers alone.
enum TileState : unsigned char { kUnknown = 0, kBuilt = 1, kEmpty = 2, kQueued = 3 };

// Seconds of tile baking a frame may spend on the main thread for the ways of its agents'
// trips and of long queries (the tiles under a trip's ends are always baked at once);
// tiles beyond it, and every trip's margins, are baked by the background worker, the
// ways' first.
constexpr double kFrameBakeBudget = 0.008;

// A destination counts as on the mesh within this many metres across.
constexpr float kDestinationReach = 2.0f;
// A destination that moved less than this from the last planned one only slides the path end.
constexpr float kReplanDistance = 2.0f;

}  // namespace

/// The mesh of one scene, its queries and the crowd.
struct NavMeshService::Impl {
    // The worker must be joined before anything is freed, since it reads the geometry and may
    // still push a result. The flag is set under the lock so that a worker about to sleep cannot
    // miss the wake-up. Joining waits for the tile in hand, and its data is then freed with the
    // other results not yet committed.
    ~Impl() {
        {
            std::lock_guard lock(mu);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        for (Baked& b : done) dtFree(b.data);
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);  // tiles read from the cache stay in `fileBuffer`, freed after
    }

    // Settings, geometry and grid are read by the worker without a lock, so they must not change
    // once the first tile is queued.
    NavMeshBuildSettings settings;
    NavGeometry geometry;
    NavTileGrid grid;
    std::uint64_t hash = 0;
    // Empty when caching is off; Commit then writes nothing.
    std::filesystem::path file;
    // Tiles loaded from the cache point into this memory, so it must not be resized or released
    // while the mesh holds them.
    std::vector<unsigned char> fileBuffer;
    std::vector<unsigned char> state;
    // Counts tiles not yet committed, both kUnknown and kQueued: queueing leaves it as it is and
    // Commit lowers it. The sums below count kUnknown tiles only, so the two can differ while the
    // worker has tiles to do.
    int unknown = 0;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    // The reverse of an agent's `slot_`: entry i is the agent in crowd slot i, or null. Both sides
    // must change together, because Reset finds the agents to detach through this table.
    std::vector<NavMeshAgent*> bySlot;
    // Running sums of unknown tiles, so that asking for an area already baked is O(1).
    std::vector<int> unknownSums;
    // Must be set whenever a tile enters or leaves kUnknown, or UnknownIn answers from old counts.
    bool sumsStale = true;

    // The background worker: bakes queued tiles from the read-only geometry; the main
    // thread adds the results to the mesh between queries.
    struct Baked {
        int tile = 0;
        bool ok = false;
        // Allocated by the baker and owned by this record until Commit hands it to the mesh or it
        // is freed.
        unsigned char* data = nullptr;
        int size = 0;
    };
    std::thread worker;
    std::mutex mu;
    std::condition_variable wake, finished;
    std::deque<int> todo;
    std::vector<Baked> done;
    int inProgress = -1;
    bool stopping = false;
    int committed = 0;  // tiles added so far: a path planned before a later one may be short
    // Main-thread baking time spent in the frame `budgetFrame`.
    int budgetFrame = -1;
    // Reset when the frame number changes. Tiles that are baked regardless of the budget add to it
    // too, so they leave less for the ways of later trips in that frame.
    double budgetSpent = 0;

    // The lock is dropped while a tile bakes, so the main thread can go on queueing and
    // collecting. A tile number t is column t % tilesX and row t / tilesX: with 10 columns, tile
    // 23 is column 3, row 2.
    void Work() {
        std::unique_lock lock(mu);
        while (true) {
            wake.wait(lock, [&] { return stopping || !todo.empty(); });
            if (stopping) return;
            Baked b;
            b.tile = todo.front();
            todo.pop_front();
            inProgress = b.tile;
            lock.unlock();
            b.ok = BakeNavTile(geometry, settings, grid, b.tile % grid.tilesX, b.tile / grid.tilesX,
                               b.data, b.size);
            lock.lock();
            inProgress = -1;
            done.push_back(b);
            // Unqueue may be waiting for this very tile; the result is already in `done` when it
            // wakes.
            finished.notify_all();
        }
    }
    // Hands `tile` to the worker; an urgent one (on a trip's way) before the margins.
    void Queue(int tile, bool urgent = false) {
        state[static_cast<std::size_t>(tile)] = kQueued;
        sumsStale = true;
        {
            std::lock_guard lock(mu);
            if (urgent)
                todo.push_front(tile);
            else
                todo.push_back(tile);
        }
        // The thread starts with the first queued tile, so a scene served wholly from the cache
        // never has one.
        if (!worker.joinable()) worker = std::thread([this] { Work(); });
        wake.notify_one();
    }
    // Takes a queued tile back to bake it now; false when the worker has it (then waits
    // until it is done, and it is among the finished ones).
    bool Unqueue(int tile) {
        std::unique_lock lock(mu);
        auto it = std::find(todo.begin(), todo.end(), tile);
        if (it != todo.end()) {
            todo.erase(it);
            return true;
        }
        // Returns at once when the tile is already in `done`, since it is then no longer in
        // progress.
        finished.wait(lock, [&] { return inProgress != tile; });
        return false;
    }
    // Swaps the list out so that the lock is held only briefly; the caller now owns the tile data.
    std::vector<Baked> TakeFinished() {
        std::lock_guard lock(mu);
        std::vector<Baked> out;
        out.swap(done);
        return out;
    }

    // False when the scene has no static colliders or Detour could not be set up. Query and crowd
    // must not be used then.
    bool usable() const { return mesh != nullptr; }
    // Counts the kUnknown tiles in an inclusive range with a summed-area table, which has one
    // extra row and column of zeros so that ranges starting at 0 need no special case. For the
    // single tile (2, 1) it takes at(3, 2) - at(2, 2) - at(3, 1) + at(2, 1), leaving 1 or 0.
    int UnknownIn(int x0, int z0, int x1, int z1) {
        const int w = grid.tilesX + 1;
        if (sumsStale) {
            unknownSums.assign(static_cast<std::size_t>(w) * (grid.tilesZ + 1), 0);
            for (int z = 0; z < grid.tilesZ; ++z)
                for (int x = 0; x < grid.tilesX; ++x)
                    unknownSums[static_cast<std::size_t>((z + 1) * w + x + 1)] =
                        (state[static_cast<std::size_t>(grid.index(x, z))] == kUnknown) +
                        unknownSums[static_cast<std::size_t>(z * w + x + 1)] +
                        unknownSums[static_cast<std::size_t>((z + 1) * w + x)] -
                        unknownSums[static_cast<std::size_t>(z * w + x)];
            sumsStale = false;
        }
        auto at = [&](int x, int z) { return unknownSums[static_cast<std::size_t>(z * w + x)]; };
        return at(x1 + 1, z1 + 1) - at(x0, z1 + 1) - at(x1 + 1, z0) + at(x0, z0);
    }
    // Gives the inclusive tile range under a box and clamps it to the grid, so a box wholly
    // outside yields the nearest border tiles, not an empty range. With origin 0, tiles 10 wide
    // and 5 columns, x from -3 to 27 gives columns 0 to 2.
    void TileRange(Vector3 lo, Vector3 hi, int& x0, int& z0, int& x1, int& z1) const {
        auto tx = [&](float x) {
            return static_cast<int>(std::floor((x - grid.origin.x) / grid.tileWidth));
        };
        auto tz = [&](float z) {
            return static_cast<int>(std::floor((z - grid.origin.z) / grid.tileWidth));
        };
        x0 = std::clamp(tx(lo.x), 0, grid.tilesX - 1);
        x1 = std::clamp(tx(hi.x), 0, grid.tilesX - 1);
        z0 = std::clamp(tz(lo.z), 0, grid.tilesZ - 1);
        z1 = std::clamp(tz(hi.z), 0, grid.tilesZ - 1);
    }
};

// ---------------------------------------------------------------------------------------
// Service

NavMeshService::NavMeshService(Engine& engine) : engine_(engine) {
    cacheDirectory = DefaultCacheDirectory();
    // The hook keeps `this`, so the destructor removes it before anything else is torn down.
    hook_ = engine_.AddHook(FramePhase::Navigation, [this] { Update(engine_.time().deltaTime); });
    // A new scene brings new geometry: the mesh is set up again when first needed.
    engine_.scenes().AddLoadedListener([this](Scene&) {
        Reset();
        // Tiles baked ahead are not lost with this: they are in the cache file, and Prepare finds
        // them when the awoken scene gives the same hash.
        ahead_.reset();
    });
}

NavMeshService::~NavMeshService() {
    engine_.RemoveHook(hook_);
    Reset();
    // Agents may outlive the service, so they must not keep a pointer to it.
    for (NavMeshAgent* a : agents_) a->service_ = nullptr;
}

// Agents are detached first because their slot numbers mean nothing in the next crowd. They stay
// registered and ask for placement, so the following Update puts them on the new mesh.
void NavMeshService::Reset() {
    if (impl_)
        for (NavMeshAgent* a : impl_->bySlot)
            if (a) {
                a->slot_ = -1;
                a->wantsPlacement_ = true;
            }
    impl_.reset();
}

std::filesystem::path NavMeshService::cacheFile() const {
    return impl_ ? impl_->file : std::filesystem::path{};
}

// Does its work once per scene: later calls return at once, so changes to `build` or `maxAgents`
// take effect only after Reset. Afterwards `impl_` is set in every case, even on failure, and
// callers need only check usable().
void NavMeshService::Prepare() {
    if (impl_) return;
    auto start = Clock::now();
    auto m = std::make_unique<Impl>();
    m->settings = build;
    m->geometry.Collect(engine_.scene());
    stats_ = {};
    if (m->geometry.empty()) {
        Log::Warn("navigation: the scene has no static colliders; agents stay where they are");
        // Kept without a mesh, so that the colliders are not collected and the warning is not
        // logged again at each call.
        impl_ = std::move(m);
        return;
    }
    m->grid = NavTileGrid::For(m->geometry, m->settings);
    m->hash = m->geometry.Hash(m->settings);
    stats_.geometryHash = m->hash;
    stats_.tilesX = m->grid.tilesX;
    stats_.tilesZ = m->grid.tilesZ;

    dtNavMeshParams params{};
    params.orig[0] = m->grid.origin.x;
    params.orig[1] = m->grid.origin.y;
    params.orig[2] = m->grid.origin.z;
    params.tileWidth = m->grid.tileWidth;
    params.tileHeight = m->grid.tileWidth;
    params.maxTiles = m->grid.maxTiles;
    params.maxPolys = m->grid.maxPolys;
    m->mesh = dtAllocNavMesh();
    m->query = dtAllocNavMeshQuery();
    m->crowd = dtAllocCrowd();
    if (!m->mesh || dtStatusFailed(m->mesh->init(&params)) || !m->query ||
        dtStatusFailed(m->query->init(m->mesh, 4096)) || !m->crowd ||
        !m->crowd->init(std::max(1, maxAgents), std::max(2.0f, m->settings.agentRadius * 4),
                        m->mesh)) {
        Log::Error("navigation: could not set up the navigation mesh");
        impl_ = std::move(m);
        // Clearing the mesh is what marks this state as unusable; the query and crowd, if
        // allocated, are freed by the destructor.
        dtFreeNavMesh(impl_->mesh);
        impl_->mesh = nullptr;
        return;
    }
    // Steering quality levels, as the crowd's agents pick them by index.
    const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams oa = *m->crowd->getObstacleAvoidanceParams(i);
        oa.velBias = 0.5f;
        oa.adaptiveDivs = levels[i][0];
        oa.adaptiveRings = levels[i][1];
        oa.adaptiveDepth = levels[i][2];
        m->crowd->setObstacleAvoidanceParams(i, &oa);
    }
    // The query's filter and the crowd's filter 0 take the same include flags, so that a polygon
    // found by a query is one the agents may walk on.
    m->filter.setIncludeFlags(1);
    m->filter.setExcludeFlags(0);
    m->crowd->getEditableFilter(0)->setIncludeFlags(1);
    // Same size as the crowd's capacity above, so a slot number from addAgent is a valid index
    // here.
    m->bySlot.assign(static_cast<std::size_t>(std::max(1, maxAgents)), nullptr);
    m->state.assign(static_cast<std::size_t>(m->grid.count()), kUnknown);
    m->unknown = m->grid.count();

    if (!cacheDirectory.empty()) {
        // The hash covers geometry and settings, so a change to either leads to another file
        // instead of stale tiles.
        m->file = NavMeshCache::FileFor(cacheDirectory, m->hash);
        Impl* raw = m.get();
        NavMeshCache::Load(
            m->file, m->hash, m->fileBuffer, [&](int tx, int tz, unsigned char* data, int size) {
                if (tx < 0 || tz < 0 || tx >= raw->grid.tilesX || tz >= raw->grid.tilesZ) return;
                unsigned char& s = raw->state[static_cast<std::size_t>(raw->grid.index(tx, tz))];
                // The first record of a tile wins. Later duplicates are skipped, or `unknown`
                // would be lowered twice for one tile.
                if (s != kUnknown) return;
                if (size == 0) {
                    s = kEmpty;
                } else if (ValidNavTile(data, size, tx, tz) &&
                           dtStatusSucceed(raw->mesh->addTile(data, size, 0, 0, nullptr))) {
                    s = kBuilt;
                    ++stats_.tilesLoaded;
                } else {
                    return;
                }
                --raw->unknown;
            });
    }
    stats_.loadSeconds = Since(start);
    impl_ = std::move(m);
}

// Must run on the thread that uses the mesh, at a point where no query is under way. Without a
// worker there can be no results, so the lock is not taken.
void NavMeshService::CommitFinished() {
    Impl* m = impl_.get();
    if (!m || !m->worker.joinable()) return;
    for (const Impl::Baked& b : m->TakeFinished()) {
        if (m->state[static_cast<std::size_t>(b.tile)] != kQueued) {
            dtFree(b.data);  // baked meanwhile on the main thread
            continue;
        }
        Commit(b.tile % m->grid.tilesX, b.tile / m->grid.tilesX, b.ok, b.data, b.size);
        ++stats_.tilesBakedBehind;
    }
}

void NavMeshService::EnsureArea(Vector3 a, Vector3 b) { EnsureTiles(a, b, false); }

// Makes the tiles for a point (a equal to b) or a trip ready. `agent` is true for placements and
// destinations, whose ways are held to the frame's budget; they can afford that because Update
// plans short paths again. A direct query has no second chance, so its short trips are baked in
// full.
void NavMeshService::EnsureTiles(Vector3 a, Vector3 b, bool agent) {
    Prepare();
    Impl* m = impl_.get();
    if (!m->usable() || m->unknown == 0) return;
    // No message here: the public calls above it that warn have already refused such points.
    if (!a.isFinite() || !b.isFinite()) return;
    CommitFinished();
    Vector3 lo(std::min(a.x, b.x), 0, std::min(a.z, b.z)),
        hi(std::max(a.x, b.x), 0, std::max(a.z, b.z));
    // A tile of margin, more for long trips whose path may swing wide of the straight line.
    const float tile = m->grid.tileWidth;
    // With tiles 10 wide, a trip of 100 gets a margin of 25, while one of 20 would get 5 and is
    // raised to a full tile, 10.
    float margin = std::max(tile, 0.25f * Vector3::Distance(lo, hi));
    int x0, z0, x1, z1;
    m->TileRange(lo - Vector3(margin, 0, margin), hi + Vector3(margin, 0, margin), x0, z0, x1, z1);
    // The tiles along the way (within a tile of the straight line) are wanted now; the
    // rest of the margin only in case the path swings wide, so the worker bakes those.
    Vector2 from(a.x, a.z), to(b.x, b.z);
    // Measures from the tile's centre to the nearest point of the segment. With tiles 10 wide the
    // limit is 15: for a line along z = 5, the row centred at z = 15 is 10 away and counts, the
    // one at z = 25 is 20 away and does not. When both ends coincide, t is 0 and the distance is
    // to that point.
    auto onTheWay = [&](int tx, int tz) {
        Vector2 c(m->grid.origin.x + (static_cast<float>(tx) + 0.5f) * tile,
                  m->grid.origin.z + (static_cast<float>(tz) + 0.5f) * tile);
        Vector2 d = to - from;
        float len2 = Vector2::Dot(d, d);
        float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(c - from, d) / len2) : 0;
        return Vector2::Distance(c, from + d * t) <= tile * 1.5f;
    };
    bool anyQueuedOnTheWay = false;
    // No kUnknown tile is left here, but some may still wait for the worker. Only those on the way
    // are worth going on for, as the loop below can take them back and bake them now; margins can
    // wait.
    if (m->UnknownIn(x0, z0, x1, z1) == 0) {
        for (int tz = z0; tz <= z1 && !anyQueuedOnTheWay; ++tz)
            for (int tx = x0; tx <= x1; ++tx)
                if (m->state[static_cast<std::size_t>(m->grid.index(tx, tz))] == kQueued &&
                    onTheWay(tx, tz)) {
                    anyQueuedOnTheWay = true;
                    break;
                }
        if (!anyQueuedOnTheWay) return;
    }
    const bool longTrip = Vector2::Distance(from, to) > 4 * tile;
    int ax, az, bx, bz;
    // Both corners are the same point, so the lower and upper results agree and may share one
    // variable.
    m->TileRange(a, a, ax, az, ax, az);
    m->TileRange(b, b, bx, bz, bx, bz);
    const int frame = engine_.time().frameCount;
    if (m->budgetFrame != frame) {
        m->budgetFrame = frame;
        m->budgetSpent = 0;
    }
    for (int tz = z0; tz <= z1; ++tz)
        for (int tx = x0; tx <= x1; ++tx) {
            const int index = m->grid.index(tx, tz);
            unsigned char st = m->state[static_cast<std::size_t>(index)];
            if (st != kUnknown && st != kQueued) continue;
            // The tiles under the two ends always: without them the query cannot answer.
            // A query's short trip gets its way too; the way of a long one, and of every
            // agent's trip, is baked up to the frame's budget (shared by every trip of the
            // frame, so that a group setting out at once is no hitch), and paths that end
            // short are planned again as the rest joins from the worker.
            bool end = (tx == ax && tz == az) || (tx == bx && tz == bz);
            bool way = !end && onTheWay(tx, tz);
            // The budget is tested before a tile is baked, so a frame can run over it by the
            // length of one bake.
            bool now = end || (way && ((!agent && !longTrip) || m->budgetSpent < kFrameBakeBudget));
            if (!now) {
                if (st == kUnknown) m->Queue(index, way);
                continue;
            }
            // Short of this, a tile the worker holds would be baked twice. Unqueue waits for it,
            // and committing at once lets the query that follows see it.
            if (st == kQueued && !m->Unqueue(index)) {
                CommitFinished();  // the worker just finished it
                continue;
            }
            auto start = Clock::now();
            unsigned char* data = nullptr;
            int size = 0;
            bool ok = BakeNavTile(m->geometry, m->settings, m->grid, tx, tz, data, size);
            Commit(tx, tz, ok, data, size);
            // Covers Commit as well, so the time to write the cache file also counts against the
            // budget.
            double spent = Since(start);
            m->budgetSpent += spent;
            stats_.bakeSeconds += spent;
        }
}

/// The baking ahead for one prepared scene: its geometry, and the tiles still to bake.
struct NavMeshService::Ahead {
    const Scene* scene = nullptr;
    NavMeshBuildSettings settings;
    NavGeometry geometry;
    NavTileGrid grid;
    std::uint64_t hash = 0;
    std::filesystem::path file;
    std::vector<int> todo;  // nearest the agents first
    std::size_t next = 0;
};

// Works in slices and returns true when nothing is left to do. It fills only the cache file and
// leaves the current mesh alone, so without a cache directory there is nothing it could pass on.
// The first call for a scene makes the list whatever the deadline; later calls check the time
// before each tile and may overrun by one bake.
bool NavMeshService::BakeAhead(Scene& scene, const std::vector<Vector3>& spots,
                               std::chrono::steady_clock::time_point deadline) {
    if (cacheDirectory.empty()) return true;
    if (!ahead_ || ahead_->scene != &scene) {
        // One step of its own: the geometry and the list of tiles, from the cache's file.
        auto a = std::make_unique<Ahead>();
        a->scene = &scene;
        a->settings = build;
        a->geometry.Collect(scene, true);
        if (a->geometry.empty()) return true;
        a->grid = NavTileGrid::For(a->geometry, a->settings);
        a->hash = a->geometry.Hash(a->settings);
        a->file = NavMeshCache::FileFor(cacheDirectory, a->hash);
        // Marks tiles that are in the file or already on the list, so overlapping neighbourhoods
        // add a tile once.
        std::vector<unsigned char> known(static_cast<std::size_t>(a->grid.count()), 0);
        std::vector<unsigned char> buffer;
        NavMeshCache::Load(a->file, a->hash, buffer, [&](int tx, int tz, unsigned char*, int) {
            if (tx >= 0 && tz >= 0 && tx < a->grid.tilesX && tz < a->grid.tilesZ)
                known[static_cast<std::size_t>(a->grid.index(tx, tz))] = 1;
        });
        // A placement bakes the tile under the agent and, within its frame's budget, the
        // ones around it; a trip's end the same. Those of every agent the scene will wake.
        std::vector<Vector3> around;
        for (NavMeshAgent* agent : scene.FindObjectsOfType<NavMeshAgent>())
            if (agent->enabled()) around.push_back(agent->transform().position());
        around.insert(around.end(), spots.begin(), spots.end());
        // Ring 0 takes the tile under each point, ring 1 the eight around it, so all the points
        // have their own tile before any neighbour is baked. Two agents far apart give 2 tiles and
        // then up to 16 more.
        for (int ring = 0; ring <= 1; ++ring)
            for (Vector3 p : around) {
                if (!p.isFinite()) continue;
                // Rounds down rather than towards zero: a point just outside, at -0.3 tiles, must
                // give column -1. Truncation would give 0 and treat it as inside.
                int cx = static_cast<int>(std::floor((p.x - a->grid.origin.x) / a->grid.tileWidth));
                int cz = static_cast<int>(std::floor((p.z - a->grid.origin.z) / a->grid.tileWidth));
                for (int tz = cz - ring; tz <= cz + ring; ++tz)
                    for (int tx = cx - ring; tx <= cx + ring; ++tx) {
                        if (tx < 0 || tz < 0 || tx >= a->grid.tilesX || tz >= a->grid.tilesZ)
                            continue;
                        unsigned char& k = known[static_cast<std::size_t>(a->grid.index(tx, tz))];
                        if (k) continue;
                        k = 1;
                        a->todo.push_back(a->grid.index(tx, tz));
                    }
            }
        ahead_ = std::move(a);
        return ahead_->todo.empty();
    }
    Ahead& a = *ahead_;
    while (a.next < a.todo.size() && std::chrono::steady_clock::now() < deadline) {
        int tile = a.todo[a.next++];
        int tx = tile % a.grid.tilesX, tz = tile / a.grid.tilesX;
        unsigned char* data = nullptr;
        int size = 0;
        bool ok = BakeNavTile(a.geometry, a.settings, a.grid, tx, tz, data, size);
        // A size of 0 records an empty tile, which Prepare reads back as kEmpty.
        NavMeshCache::Append(a.file, a.hash, tx, tz, ok ? data : nullptr, ok ? size : 0);
        if (data) dtFree(data);
    }
    return a.next >= a.todo.size();
}

// Takes over `data` whether or not it succeeds. It must be called once per tile, since it lowers
// `unknown`, and on the thread that owns the mesh.
void NavMeshService::Commit(int tx, int tz, bool baked, unsigned char* data, int size) {
    Impl* m = impl_.get();
    unsigned char& s = m->state[static_cast<std::size_t>(m->grid.index(tx, tz))];
    // With DT_TILE_FREE_DATA the mesh owns the memory once addTile succeeds; after a failure it is
    // still ours and is freed below.
    if (baked && dtStatusSucceed(m->mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        s = kBuilt;
        ++stats_.tilesBaked;
    } else {
        if (baked) dtFree(data);
        data = nullptr;
        size = 0;
        s = kEmpty;
        ++stats_.tilesEmpty;
    }
    --m->unknown;
    // Empty tiles count as well. Agents compare this number with the one stored at planning time
    // to learn that the mesh has changed since.
    ++m->committed;
    m->sumsStale = true;
    // Empty tiles are stored too, so that they are not baked again.
    if (!m->file.empty()) NavMeshCache::Append(m->file, m->hash, tx, tz, data, size);
}

// Blocks until the whole grid is done. The threads only bake, each into its own result, and the
// tiles are committed afterwards on the calling thread, because the mesh is not made for
// concurrent changes.
void NavMeshService::BakeAll(int threads) {
    Prepare();
    Impl* m = impl_.get();
    if (!m->usable() || m->unknown == 0) return;
    auto start = Clock::now();
    std::vector<int> todo;
    for (int i = 0; i < m->grid.count(); ++i) {
        unsigned char st = m->state[static_cast<std::size_t>(i)];
        // Tiles the worker has not begun are taken over; for one in its hands Unqueue waits and
        // returns false, and the commit below picks it up.
        if (st == kUnknown || (st == kQueued && m->Unqueue(i))) todo.push_back(i);
    }
    CommitFinished();  // those the worker had in hand
    struct Result {
        unsigned char* data = nullptr;
        int size = 0;
        bool ok = false;
    };
    std::vector<Result> results(todo.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // fetch_add gives each index to one thread only, so the results need no lock.
        for (std::size_t k; (k = next.fetch_add(1)) < todo.size();) {
            int tx = todo[k] % m->grid.tilesX, tz = todo[k] / m->grid.tilesX;
            Result& r = results[k];
            r.ok = BakeNavTile(m->geometry, m->settings, m->grid, tx, tz, r.data, r.size);
        }
    };
    int n = std::clamp(threads, 1, 64);
    std::vector<std::thread> pool;
    // Starts at 1 because the caller works too: 4 threads means 3 new ones, and 0 or less still
    // bakes on the caller.
    for (int i = 1; i < n; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    for (std::size_t k = 0; k < todo.size(); ++k) {
        int tx = todo[k] % m->grid.tilesX, tz = todo[k] / m->grid.tilesX;
        Commit(tx, tz, results[k].ok, results[k].data, results[k].size);
    }
    stats_.bakeSeconds += Since(start);
}

bool NavMeshService::SamplePosition(Vector3 position, Vector3& onMesh, float maxDistance) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too.
    if (!position.isFinite() || !(maxDistance > 0)) {
        Log::Warn("NavMesh.SamplePosition: refused a non-finite position or distance");
        return false;
    }
    maxDistance = std::min(maxDistance, 1000.0f);
    EnsureArea(position, position);
    Impl* m = impl_.get();
    if (!m->usable()) return false;
    float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    m->query->findNearestPoly(&position.x, ext, &m->filter, &ref, nearest);
    if (!ref) return false;
    Vector3 p(nearest[0], nearest[1], nearest[2]);
    // The search uses a box, whose corners lie farther out than the radius. With a distance of 2,
    // an offset of 1.5 on both X and Z is inside the box but 2.12 away, and is refused.
    if (Vector3::Distance(p, position) > maxDistance) return false;
    onMesh = p;
    return true;
}

// Returns true only if the path reaches the end's polygon. On false, `corners` may still hold a
// partial path towards the goal, or be empty when an end is off the mesh or the search fails.
bool NavMeshService::CalculatePath(Vector3 start, Vector3 end, std::vector<Vector3>& corners) {
    corners.clear();
    if (!start.isFinite() || !end.isFinite()) {
        Log::Warn("NavMesh.CalculatePath: refused a non-finite point");
        return false;
    }
    EnsureArea(start, end);
    Impl* m = impl_.get();
    if (!m->usable()) return false;
    float ext[3] = {kDestinationReach, m->settings.agentHeight * 2, kDestinationReach};
    dtPolyRef a = 0, b = 0;
    float pa[3], pb[3];
    m->query->findNearestPoly(&start.x, ext, &m->filter, &a, pa);
    m->query->findNearestPoly(&end.x, ext, &m->filter, &b, pb);
    if (!a || !b) return false;
    constexpr int kMax = 512;
    dtPolyRef path[kMax];
    int n = 0;
    if (dtStatusFailed(m->query->findPath(a, b, pa, pb, &m->filter, path, &n, kMax)) || n == 0)
        return false;
    float target[3] = {pb[0], pb[1], pb[2]};
    // The path then ends at the nearest polygon it could reach. The end point is pulled onto that
    // polygon, since the straight path must finish inside the corridor it is given.
    if (path[n - 1] != b)
        m->query->closestPointOnPoly(path[n - 1], pb, target, nullptr);  // partial path
    float straight[kMax * 3];
    int count = 0;
    m->query->findStraightPath(pa, target, path, n, straight, nullptr, nullptr, &count, kMax);
    for (int i = 0; i < count; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return path[n - 1] == b;
}

// ---------------------------------------------------------------------------------------
// Agents

void NavMeshService::AddAgent(NavMeshAgent& a) {
    // Adding an agent twice keeps one entry but asks for placement again.
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
    a.service_ = this;
    a.wantsPlacement_ = true;
}

void NavMeshService::RemoveAgent(NavMeshAgent& a) {
    std::erase(agents_, &a);
    if (impl_ && a.slot_ >= 0) {
        // The slot is given back to the crowd before the number is cleared; otherwise it would
        // stay taken and `bySlot` would point to an agent that may be gone.
        impl_->crowd->removeAgent(a.slot_);
        impl_->bySlot[static_cast<std::size_t>(a.slot_)] = nullptr;
    }
    a.slot_ = -1;
    a.wantsPlacement_ = false;
    a.hasDestination_ = false;
    a.service_ = nullptr;
}

// Speed is a separate argument so that Update can brake an agent by passing 0 without touching its
// own `speed`. The lower limit stands first in each std::max, which then also returns it when the
// agent's value is NaN.
static dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, float maxSpeed) {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.05f, a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, maxSpeed);
    // Both ranges grow with the agent: a radius of 0.5 gives 6 for neighbours and 15 for path
    // optimisation.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Index into the four quality levels set in Prepare, here the third row, {7, 2, 3}.
    p.obstacleAvoidanceType = 2;
    p.queryFilterType = 0;
    return p;
}

// Puts the agent into the crowd at the nearest mesh point, or moves it there by leaving and
// joining anew, which drops its current target. If no mesh is near, it returns before the old slot
// is touched, so an agent already placed stays where the crowd has it.
bool NavMeshService::Place(NavMeshAgent& a, Vector3 position) {
    if (!position.isFinite()) {
        Log::Warn("NavMeshAgent on \"" + a.gameObject().name + "\": refused a non-finite position");
        return false;
    }
    EnsureTiles(position, position, true);
    Impl* m = impl_.get();
    if (!m->usable()) return false;
    float ext[3] = {kDestinationReach, a.height * 2, kDestinationReach};
    dtPolyRef ref = 0;
    float nearest[3];
    m->query->findNearestPoly(&position.x, ext, &m->filter, &ref, nearest);
    if (!ref) {
        if (!a.warnedPlace_)
            Log::Warn("NavMeshAgent on \"" + a.gameObject().name +
                      "\": not near the navigation mesh; it stands still");
        a.warnedPlace_ = true;
        return false;
    }
    a.warnedPlace_ = false;
    if (a.slot_ >= 0) {
        // Leaving first frees a slot, so an agent can be moved even when the crowd is full.
        m->crowd->removeAgent(a.slot_);
        m->bySlot[static_cast<std::size_t>(a.slot_)] = nullptr;
        a.slot_ = -1;
    }
    dtCrowdAgentParams p = ParamsOf(a, a.speed);
    int idx = m->crowd->addAgent(nearest, &p);
    if (idx < 0) {
        Log::WarnOnce("nav-full",
                      "navigation: the crowd is full (" + std::to_string(maxAgents) + " agents)");
        return false;
    }
    a.slot_ = idx;
    m->bySlot[static_cast<std::size_t>(idx)] = &a;
    a.wantsPlacement_ = false;
    Vector3 at(nearest[0], nearest[1], nearest[2]);
    if (a.updatePosition) a.transform().SetPosition(at);
    a.lastWritten_ = a.transform().position();
    return true;
}

// Returns false and keeps the earlier destination when the target is refused. An accepted target
// may still be out of reach: the crowd then follows a partial path, and Update asks again as more
// tiles join.
bool NavMeshService::SetDestination(NavMeshAgent& a, Vector3 target) {
    if (!target.isFinite()) {
        Log::Warn("NavMeshAgent on \"" + a.gameObject().name +
                  "\": refused a non-finite destination");
        return false;
    }
    if (a.slot_ < 0 && !Place(a, a.transform().position())) {
        if (!a.warnedDestination_)
            Log::Warn("NavMeshAgent on \"" + a.gameObject().name +
                      "\": SetDestination refused, the agent is not on the navigation mesh");
        a.warnedDestination_ = true;
        return false;
    }
    Impl* m = impl_.get();
    dtCrowdAgent* ag = m->crowd->getEditableAgent(a.slot_);
    Vector3 from(ag->npos[0], ag->npos[1], ag->npos[2]);
    EnsureTiles(from, target, true);
    float ext[3] = {kDestinationReach, a.height * 2, kDestinationReach};
    dtPolyRef ref = 0;
    float nearest[3];
    m->query->findNearestPoly(&target.x, ext, &m->filter, &ref, nearest);
    if (!ref) {
        if (!a.warnedDestination_)
            Log::Warn("NavMeshAgent on \"" + a.gameObject().name +
                      "\": refused a destination off the navigation mesh");
        a.warnedDestination_ = true;
        return false;
    }
    a.warnedDestination_ = false;
    Vector3 dest(nearest[0], nearest[1], nearest[2]);
    // The distance is taken from the last planned goal, not the last slide, so small steps add up.
    // A target moving 0.5 per frame slides at 0.5, 1.0 and 1.5 and is planned anew at 2.0. New
    // tiles since planning also force a new plan, as a better way may exist now.
    if (a.hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        Vector3::Distance(dest, a.planned_) < kReplanDistance && a.plannedWith_ == m->committed) {
        // A destination that drifts (a target on the move): slide the path's end along
        // the mesh instead of planning anew every frame.
        if (ag->corridor.moveTargetPosition(nearest, m->query, m->crowd->getFilter(0))) {
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            // Keeping the target polygon equal to the corridor's last one tells Update that this
            // path is complete; a mismatch there means a partial path.
            ag->targetRef = ag->corridor.getLastPoly();
            a.destination_ = Vector3(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]);
            a.hasDestination_ = true;
            return true;
        }
    }
    if (!m->crowd->requestMoveTarget(a.slot_, ref, nearest)) return false;
    a.destination_ = dest;
    a.planned_ = dest;
    // Read after EnsureTiles, so tiles added by this very call do not cause another plan.
    a.plannedWith_ = m->committed;
    a.hasDestination_ = true;
    return true;
}

void NavMeshService::ResetPath(NavMeshAgent& a) {
    a.hasDestination_ = false;
    if (impl_ && a.slot_ >= 0) impl_->crowd->resetMoveTarget(a.slot_);
}

// Adds up the legs from the agent through the corners ahead: from (0, 0, 0) by (3, 0, 0) to an end
// at (3, 0, 4) gives 3 + 4 = 7. Without a slot or destination it is 0, so callers cannot tell that
// from having arrived.
float NavMeshService::RemainingDistance(const NavMeshAgent& a) const {
    if (!impl_ || a.slot_ < 0 || !a.hasDestination_) return 0;
    Impl* m = impl_.get();
    dtCrowdAgent* ag = m->crowd->getEditableAgent(a.slot_);
    Vector3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
    // No usable path yet, so the straight line stands in; the real way can be longer but not
    // shorter.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return Vector3::Distance(at, a.destination_);
    constexpr int kMax = 32;
    float verts[kMax * 3];
    unsigned char flags[kMax];
    dtPolyRef polys[kMax];
    int n = ag->corridor.findCorners(verts, flags, polys, kMax, m->query, m->crowd->getFilter(0));
    float total = 0;
    Vector3 prev = at;
    for (int i = 0; i < n; ++i) {
        Vector3 c(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
        total += Vector3::Distance(prev, c);
        prev = c;
    }
    // The corners ran out before the path's end, for instance past the limit of 32. The rest is
    // added as a straight line and may be an underestimate.
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) {
        const float* t = ag->corridor.getTarget();
        total += Vector3::Distance(prev, Vector3(t[0], t[1], t[2]));
    }
    return total;
}

Vector3 NavMeshService::AgentVelocity(const NavMeshAgent& a) const {
    if (!impl_ || a.slot_ < 0) return {};
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.slot_);
    return {ag->vel[0], ag->vel[1], ag->vel[2]};
}

// Before placement there is no crowd position, so the transform's is used.
Vector3 NavMeshService::AgentPosition(const NavMeshAgent& a) const {
    if (!impl_ || a.slot_ < 0) return a.transform().position();
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.slot_);
    return {ag->npos[0], ag->npos[1], ag->npos[2]};
}

// A failed request is neither a path nor pending, so this and AgentPathPending can both be false
// while a destination is set.
bool NavMeshService::AgentHasPath(const NavMeshAgent& a) const {
    if (!impl_ || a.slot_ < 0 || !a.hasDestination_) return false;
    return impl_->crowd->getAgent(a.slot_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshService::AgentPathPending(const NavMeshAgent& a) const {
    if (!impl_ || a.slot_ < 0 || !a.hasDestination_) return false;
    unsigned char s = impl_->crowd->getAgent(a.slot_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The order matters: tiles join first, then agents are placed, then short paths are planned again
// and speeds set, so that the crowd step works with this frame's state.
void NavMeshService::Update(float dt) {
    CommitFinished();
    // With no agents the mesh is not even prepared; a scene without them pays only once a query
    // comes.
    if (agents_.empty()) return;
    // Placement first: agents new this frame, and agents moved by hand since the last write.
    std::vector<NavMeshAgent*> list = agents_;
    for (NavMeshAgent* a : list) {
        if (a->slot_ < 0) {
            if (a->wantsPlacement_) Place(*a, a->transform().position());
            continue;
        }
        Vector3 now = a->transform().position();
        // A squared length of 1e-4 is 1 cm, so rounding in the transform does not count as a move
        // by hand. The destination is asked for again because Place drops the crowd's target.
        if ((now - a->lastWritten_).sqrMagnitude() > 1e-4f) {
            bool had = a->hasDestination_;
            Vector3 dest = a->destination_;
            if (Place(*a, now) && had) SetDestination(*a, dest);
        }
    }
    Impl* m = impl_.get();
    // A paused game, with dt at 0, still places agents but does not step the crowd.
    if (!m || !m->usable() || !(dt > 0)) return;
    // A path that ended short of its goal is planned again once more tiles have joined.
    for (NavMeshAgent* a : list) {
        if (a->slot_ < 0 || !a->hasDestination_ || a->plannedWith_ == m->committed) continue;
        const dtCrowdAgent* ag = m->crowd->getAgent(a->slot_);
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;  // still planning
        // The path's last polygon is not the goal's, so it is partial. A complete path is just
        // stamped with the current count and not checked again until more tiles join.
        if (ag->corridor.getLastPoly() != ag->targetRef)
            SetDestination(*a, a->planned_);
        else
            a->plannedWith_ = m->committed;
    }
    for (NavMeshAgent* a : list) {
        if (a->slot_ < 0) continue;
        bool stand = a->isStopped || !(a->speed > 0);
        float speed = stand ? 0.0f : a->speed;
        // Only the top speed goes to 0 here, so the agent slows down within its acceleration,
        // whereas one told to stand has its velocities cleared below and halts at once.
        if (!stand && a->hasDestination_ && a->stoppingDistance > 0 &&
            RemainingDistance(*a) <= a->stoppingDistance)
            speed = 0;  // close enough: brake
        dtCrowdAgentParams p = ParamsOf(*a, speed);
        m->crowd->updateAgentParameters(a->slot_, &p);
        if (stand) {
            dtCrowdAgent* ag = m->crowd->getEditableAgent(a->slot_);
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
        }
    }
    m->crowd->update(dt, nullptr);
    for (NavMeshAgent* a : list) {
        if (a->slot_ < 0) continue;
        const dtCrowdAgent* ag = m->crowd->getAgent(a->slot_);
        Transform& t = a->transform();
        if (a->updatePosition) t.SetPosition(Vector3(ag->npos[0], ag->npos[1], ag->npos[2]));
        if (a->updateRotation) {
            float vx = ag->vel[0], vz = ag->vel[2];
            // Below 0.1 units per second the direction is mostly noise, and turning to it would
            // make a resting agent twitch.
            if (vx * vx + vz * vz > 0.01f) {
                // The arguments are X then Z, so that yaw 0 faces +Z: a velocity along +X gives 90
                // degrees.
                float want = std::atan2(vx, vz) * Mathf::Rad2Deg;
                // Turns the shorter way round by at most angularSpeed * dt: 120 degrees per second
                // over 0.02 s is 2.4 degrees. Pitch and roll are set to 0.
                float yaw = Mathf::MoveTowardsAngle(t.eulerAngles().y, want,
                                                    std::max(0.0f, a->angularSpeed) * dt);
                t.SetRotation(Quaternion::Euler(0, yaw, 0));
            }
        }
        // Read back from the transform, even if nothing was written, so that next frame's
        // comparison sees only moves made elsewhere.
        a->lastWritten_ = t.position();
    }
}

namespace NavMesh {
// These free functions forward to the current engine's service, so an engine must be current when
// they are called.
bool SamplePosition(Vector3 position, Vector3& onMesh, float maxDistance) {
    return Engine::Current().Service<NavMeshService>().SamplePosition(position, onMesh,
                                                                      maxDistance);
}
bool CalculatePath(Vector3 start, Vector3 end, std::vector<Vector3>& corners) {
    return Engine::Current().Service<NavMeshService>().CalculatePath(start, end, corners);
}
}  // namespace NavMesh

}  // namespace drav
