#pragma once

#include "platform/math/vector3.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace drav {

class MeshRenderer;

/// Mesh renderers binned by where they stand: square cells on the ground, each with the
/// bounds of what it holds, so that culling tests the cells in view instead of every
/// renderer of the scene. A renderer that moves is placed again by its world.
class RendererGrid {
  public:
    explicit RendererGrid(float cellSize = 32);

    /// Puts `r` into the cell of its world bounding sphere, leaving its old cell.
    /// A renderer without a finite place goes into no cell (nothing could draw it).
    void Place(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    /// Appends the renderers of every cell whose bounding sphere `accepts`.
    void Gather(const std::function<bool(Vector3 centre, float radius)>& accepts,
                std::vector<const MeshRenderer*>& out) const;
    /// Cells holding at least one renderer.
    int occupiedCells() const;

  private:
    struct Cell {
        std::vector<MeshRenderer*> items;
        Vector3 lo, hi;  // bounds of the items' spheres; they only grow while it is occupied
    };
    float cellSize_;
    std::vector<Cell> cells_;
    std::unordered_map<std::int64_t, int> byKey_;
};

}  // namespace drav
