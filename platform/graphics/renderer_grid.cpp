/*
 * Sorts renderers into square ground cells by the centre of their world sphere, so culling can
 * accept or reject a cell at once. Each renderer stores its own cell index and slot, which must
 * match the cell's list for removal to work without a search. Cells are created on first use and
 * stay when emptied, so stored indices remain valid.
 */
#include "platform/graphics/renderer_grid.h"

#include "platform/graphics/mesh_renderer.h"

#include <algorithm>
#include <cmath>

namespace drav {

namespace {
Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
}  // namespace

RendererGrid::RendererGrid(float cellSize) : cellSize_(cellSize) {}

void RendererGrid::Place(MeshRenderer& r) {
    Vector3 c;
    float radius = 0;
    r.WorldBoundingSphere(c, radius);
    if (!c.isFinite() || !std::isfinite(radius)) {
        Remove(r);
        return;
    }
    auto cx = static_cast<std::int64_t>(std::floor(c.x / cellSize_));
    auto cz = static_cast<std::int64_t>(std::floor(c.z / cellSize_));
    // Packs x into the high half and z into the low half. The mask keeps a negative z's sign bits
    // out of the x half: cell (1, -1) gives 0x1FFFFFFFF.
    std::int64_t key = (cx << 32) ^ (cz & 0xFFFFFFFF);
    auto [it, added] = byKey_.try_emplace(key, static_cast<int>(cells_.size()));
    if (added) cells_.emplace_back();
    const int index = it->second;
    if (r.gridCell_ != index) {
        Remove(r);
        Cell& cell = cells_[static_cast<std::size_t>(index)];
        // Bounds left from earlier occupants are dropped here, as the cell starts afresh.
        if (cell.items.empty()) cell.lo = cell.hi = c;
        r.gridCell_ = index;
        r.gridSlot_ = static_cast<int>(cell.items.size());
        cell.items.push_back(&r);
    }
    Cell& cell = cells_[static_cast<std::size_t>(index)];
    Vector3 e(radius, radius, radius);
    cell.lo = Min(cell.lo, c - e);
    cell.hi = Max(cell.hi, c + e);
}

void RendererGrid::Remove(MeshRenderer& r) {
    if (r.gridCell_ < 0) return;
    auto& items = cells_[static_cast<std::size_t>(r.gridCell_)].items;
    auto slot = static_cast<std::size_t>(r.gridSlot_);
    // The last item fills the gap, so order isn't kept. It may be `r` itself, hence its indices
    // are cleared only afterwards.
    items[slot] = items.back();
    items[slot]->gridSlot_ = static_cast<int>(slot);
    items.pop_back();
    r.gridCell_ = r.gridSlot_ = -1;
}

void RendererGrid::Gather(const std::function<bool(Vector3, float)>& accepts,
                          std::vector<const MeshRenderer*>& out) const {
    for (const Cell& cell : cells_) {
        if (cell.items.empty()) continue;
        Vector3 centre = (cell.lo + cell.hi) * 0.5f;
        // Half the box's diagonal reaches its corners, so the sphere encloses the whole cell's
        // contents.
        float radius = (cell.hi - cell.lo).magnitude() * 0.5f;
        if (accepts(centre, radius)) out.insert(out.end(), cell.items.begin(), cell.items.end());
    }
}

int RendererGrid::occupiedCells() const {
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(),
                                          [](const Cell& c) { return !c.items.empty(); }));
}

}  // namespace drav
