#pragma once

#include "platform/render/gpu_mesh.h"

#include <epoxy/gl.h>

#include <vector>

namespace drav::render {

/// The see-through objects of one camera's view (a colour alpha below 1: fading radar
/// marks, glass, water), drawn after everything opaque, farthest first, each blended over
/// what lies behind it. They are depth-tested against the opaque scene but do not write
/// depth, so one does not hide another that is drawn later behind it.
class TransparentQueue {
  public:
    TransparentQueue() = default;
    ~TransparentQueue();
    TransparentQueue(const TransparentQueue&) = delete;
    TransparentQueue& operator=(const TransparentQueue&) = delete;

    void Clear() { items_.clear(); }
    /// Queues one object: its mesh, its instance data and its distance from the eye.
    void Add(const GpuMesh* mesh, const InstanceData& instance, float distance);
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    /// The triangles of everything queued.
    long triangles() const;

    /// Draws the queue back to front with the program and uniforms the caller has set,
    /// and puts the blend and depth-write state back. Returns the draw calls made.
    int Draw();

  private:
    struct Item {
        const GpuMesh* mesh;
        InstanceData instance;
        float distance;
    };
    std::vector<Item> items_;
    std::vector<InstanceData> sorted_;
    GLuint buffer_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace drav::render
