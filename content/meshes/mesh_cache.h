#pragma once

#include "platform/graphics/mesh_data.h"

#include <map>
#include <memory>
#include <mutex>

namespace drav::content::meshes {

/// The models a builder has made, one for each `Key` it was asked for: a model of a few
/// variants (a paint, a size, a side) is built the first time and shared after, so that
/// every copy on the map draws the same mesh. Safe to ask from the loading threads.
template <class Key>
class MeshCache {
  public:
    /// The model for `key`, built by `build()` the first time it is asked for.
    template <class Build>
    std::shared_ptr<const MeshData> Get(const Key& key, Build&& build) {
        std::lock_guard<std::mutex> hold(lock_);
        std::shared_ptr<const MeshData>& mesh = made_[key];
        if (!mesh) mesh = build();
        return mesh;
    }

  private:
    std::mutex lock_;
    std::map<Key, std::shared_ptr<const MeshData>> made_;
};

}  // namespace drav::content::meshes
