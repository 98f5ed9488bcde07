/*
 * Sorts the queued meshes farthest first, uploads their instance data in that order and issues one
 * blended draw per item. Draw leaves the queue filled until Clear, and the mesh pointers given to
 * Add are kept uncopied, so the meshes must outlive their stay in the queue.
 */
#include "platform/render/transparent_queue.h"

#include <algorithm>

namespace drav::render {

TransparentQueue::~TransparentQueue() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void TransparentQueue::Add(const GpuMesh* mesh, const InstanceData& instance, float distance) {
    if (!mesh || mesh->empty()) return;
    items_.push_back({mesh, instance, distance});
}

long TransparentQueue::triangles() const {
    long n = 0;
    for (const Item& it : items_) n += it.mesh->indexCount() / 3;
    return n;
}

int TransparentQueue::Draw() {
    if (items_.empty()) return 0;
    // Stability keeps equally distant items in the order they were added, so their blending does
    // not change between frames.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    sorted_.clear();
    for (const Item& it : items_) sorted_.push_back(it.instance);
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    std::size_t bytes = sorted_.size() * sizeof(InstanceData);
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // Respecifying the storage lets the driver supply fresh memory instead of waiting for draws
    // still reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sorted_.data());

    glEnable(GL_BLEND);
    // Alpha accumulates coverage: 0.5 over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    int calls = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i].mesh->BindWithInstances(buffer_, i * sizeof(InstanceData));
        glDrawElementsInstanced(GL_TRIANGLES, items_[i].mesh->indexCount(), GL_UNSIGNED_INT,
                                nullptr, 1);
        ++calls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace drav::render
