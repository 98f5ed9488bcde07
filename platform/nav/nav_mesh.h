#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/engine.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace drav {

class NavMeshAgent;
class Scene;

/// How the navigation mesh is baked: the walking agent it is made for and its resolution.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  ///< degrees
    float cellSize = 0.3f;        ///< horizontal voxel size, metres
    float cellHeight = 0.2f;
    int tileSize = 128;  ///< cells along each side of a tile
};

/// Outcome of the last bake or load, for diagnostics and tests.
struct NavMeshStats {
    std::uint64_t geometryHash = 0;
    int tilesX = 0, tilesZ = 0;
    int tilesLoaded = 0;       ///< taken from the cache file
    int tilesBaked = 0;        ///< built from the scene's geometry by this process
    int tilesEmpty = 0;        ///< baked and found to hold no walkable surface
    int tilesBakedBehind = 0;  ///< of the baked and empty ones, those the background worker made
    double loadSeconds = 0;    ///< setting up the mesh and reading the cache
    double bakeSeconds = 0;    ///< baking tiles so far
};

/// The scene's navigation mesh and the crowd of agents walking on it
/// (`Engine::Service<NavMeshService>()`).
///
/// The mesh is tiled and covers the static colliders of the active scene: enabled,
/// non-trigger colliders with `navMeshStatic` on objects that carry no rigid body,
/// character controller or navigation agent (nor does any parent). It is set up on first
/// need after a scene load: the geometry is hashed, and the cache file named by the hash
/// supplies every tile baked before. Missing tiles are baked when an agent needs them
/// (around its position and its destination) and appended to the cache file, so a level
/// is baked once and loaded on every later start. The tiles under a query's (or an
/// agent's) ends are baked at once, and along the way of a query's short trip; the way of
/// a long query and of every agent's trip up to a budget of main-thread time per frame,
/// which all the frame's trips share. The rest of the way, and the margins after it, are
/// baked by a background worker, joining the mesh in a later frame (agents whose path ended short
/// then plan again). `BakeAll` bakes every tile at once.
///
/// In the Navigation phase of each frame the crowd advances by the frame time and the
/// agents' positions are written to their objects.
class NavMeshService : public EngineService {
  public:
    explicit NavMeshService(Engine& engine);
    ~NavMeshService() override;
    NavMeshService(const NavMeshService&) = delete;
    NavMeshService& operator=(const NavMeshService&) = delete;

    /// Bake settings; changing them after setup takes effect at the next scene load.
    NavMeshBuildSettings build;
    /// Where cache files live. Default: $XDG_CACHE_HOME/drav617/navmesh, else
    /// ~/.cache/drav617/navmesh, else ./navmesh-cache. Empty disables the cache.
    std::filesystem::path cacheDirectory;
    /// How many agents the crowd can hold.
    int maxAgents = 512;

    /// Sets up the mesh for the active scene now if it is not yet (normally lazy).
    void Prepare();
    /// Forgets the mesh; the next need sets it up again from the active scene.
    void Reset();
    /// Bakes (or loads) every tile of the scene's bounds; `threads` > 1 bakes in parallel.
    void BakeAll(int threads = 1);
    /// Makes sure the tiles covering the box from `a` to `b` (plus a tile's margin) exist.
    void EnsureArea(Vector3 a, Vector3 b);
    /// For a scene built but not yet loaded (prepared behind another): bakes into the
    /// cache the tiles its first frames will ask for, so that its load finds them there.
    /// Those are the tiles under and around each of its navigation agents that will be
    /// active, and around `spots` (where its first trips go). Bakes a tile at a time until
    /// `deadline`; true once every such tile is in the cache. Nothing is baked without a
    /// cache, and a scene whose geometry changes as it awakens just bakes as usual.
    bool BakeAhead(Scene& scene, const std::vector<Vector3>& spots,
                   std::chrono::steady_clock::time_point deadline);
    /// The cache file of the current geometry (empty before setup or without a cache).
    std::filesystem::path cacheFile() const;
    const NavMeshStats& stats() const { return stats_; }

    /// Nearest point of the mesh within `maxDistance` of `position`.
    bool SamplePosition(Vector3 position, Vector3& onMesh, float maxDistance);
    /// The corners of a path from `start` to `end` over the mesh; false when none exists.
    bool CalculatePath(Vector3 start, Vector3 end, std::vector<Vector3>& corners);

    /// Advances the crowd (the engine hook calls it with the frame time).
    void Update(float dt);

    struct Impl;

  private:
    friend class NavMeshAgent;
    /// Adds a baked tile to the mesh (or marks it empty) and appends it to the cache.
    void Commit(int tx, int tz, bool baked, unsigned char* data, int size);
    /// EnsureArea for a query, or for an agent's placement or trip (`agent`: its way only
    /// within the frame's budget).
    void EnsureTiles(Vector3 a, Vector3 b, bool agent);
    /// Adds the tiles the background worker has finished.
    void CommitFinished();
    void AddAgent(NavMeshAgent& a);
    void RemoveAgent(NavMeshAgent& a);
    bool Place(NavMeshAgent& a, Vector3 position);
    bool SetDestination(NavMeshAgent& a, Vector3 target);
    void ResetPath(NavMeshAgent& a);
    float RemainingDistance(const NavMeshAgent& a) const;
    Vector3 AgentVelocity(const NavMeshAgent& a) const;
    Vector3 AgentPosition(const NavMeshAgent& a) const;
    bool AgentHasPath(const NavMeshAgent& a) const;
    bool AgentPathPending(const NavMeshAgent& a) const;

    struct Ahead;

    Engine& engine_;
    NavMeshStats stats_;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Ahead> ahead_;
    std::vector<NavMeshAgent*> agents_;  // enabled agents, placed or waiting to be
    Engine::HookId hook_ = 0;
};

/// Navigation queries of the running engine.
namespace NavMesh {
/// Nearest point of the mesh within `maxDistance` of `position`.
bool SamplePosition(Vector3 position, Vector3& onMesh, float maxDistance);
/// Path corners from `start` to `end`; false when there is no path.
bool CalculatePath(Vector3 start, Vector3 end, std::vector<Vector3>& corners);
}  // namespace NavMesh

}  // namespace drav
