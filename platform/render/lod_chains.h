#pragma once

#include "platform/graphics/mesh_lod.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace drav::render {

/// The simpler forms of the generated meshes a renderer draws, made the first time each
/// mesh is met: at once, or on a worker of their own while the mesh is drawn in full
/// meanwhile (a window's game, where the first frames of a level must not wait for them).
class LodChains {
  public:
    explicit LodChains(bool background = false) : background_(background) {}
    ~LodChains();
    LodChains(const LodChains&) = delete;
    LodChains& operator=(const LodChains&) = delete;

    /// Makes the chains on a worker from now on (or at once again).
    void SetBackground(bool background) { background_ = background; }
    /// The chain of `mesh`, or null while the worker is still making it. `frame` marks it
    /// used; chains left unused for a few seconds are forgotten by `Forget`.
    const MeshLodChain* Find(const std::shared_ptr<const MeshData>& mesh, int frame);
    /// Drops the chains not used since `before`.
    void Forget(int before);

  private:
    struct Entry {
        std::shared_ptr<const MeshData> mesh;
        std::unique_ptr<MeshLodChain> chain;  // null while it is being made
        int lastUsed = 0;
    };
    void Work();

    bool background_;
    std::map<const MeshData*, Entry> entries_;  // touched by this thread only
    std::mutex mutex_;                          // guards what follows
    std::condition_variable wake_;
    std::deque<std::shared_ptr<const MeshData>> queue_;
    std::map<const MeshData*, std::unique_ptr<MeshLodChain>> done_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace drav::render
