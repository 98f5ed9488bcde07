/*
 * Keeps the lists of enabled renderers, cameras and lights, and the named sprites. Each renderer
 * stores its own index in the list, so it leaves without a search, and new or moved ones wait in a
 * queue until GatherNear places them in the grid. The lists hold plain pointers, so a component
 * must be removed before it is destroyed.
 */
#include "platform/graphics/graphics_world.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/frustum.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"

#include <algorithm>

namespace drav {

GraphicsWorld::GraphicsWorld(Engine& /*engine*/) {}

GraphicsWorld::~GraphicsWorld() {
    // Detaches renderers that are still registered; with an index of -1, a later Remove returns at
    // once.
    for (MeshRenderer* r : renderers_) {
        r->StopWatching();
        r->world_ = nullptr;
        r->worldIndex_ = r->gridCell_ = r->gridSlot_ = -1;
    }
}

void GraphicsWorld::GatherNear(const Frustum& view, const Frustum* shadow,
                               std::vector<const MeshRenderer*>& out) {
    // Placed before the search, so the grid matches the current positions.
    for (MeshRenderer* r : moved_) {
        r->queued_ = false;
        grid_.Place(*r);
    }
    moved_.clear();
    grid_.Gather(
        [&](Vector3 c, float radius) {
            return view.Intersects(c, radius) || (shadow && shadow->Intersects(c, radius));
        },
        out);
}

GraphicsWorld& GraphicsWorld::Current() { return Engine::Current().Service<GraphicsWorld>(); }

void GraphicsWorld::RegisterSprite(std::string name, SpriteImage image) {
    // Whoever holds the replaced image keeps it alive through their own shared pointer.
    sprites_[std::move(name)] = std::make_shared<const SpriteImage>(std::move(image));
}

std::shared_ptr<const SpriteImage> GraphicsWorld::FindSprite(std::string_view name) const {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    return BuiltinSprite(name);
}

void GraphicsWorld::Add(MeshRenderer& r) {
    if (r.worldIndex_ >= 0) return;
    r.worldIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&r);
    // Placed in the grid at the next gathering, once its builder has set its shape.
    r.world_ = this;
    r.Watch(r.transform());
    r.matrixStale_ = true;
    r.queued_ = true;
    moved_.push_back(&r);
}

void GraphicsWorld::Remove(MeshRenderer& r) {
    if (r.worldIndex_ < 0) return;
    // Swap-remove: draw order among renderers carries no meaning, batching regroups them.
    auto i = static_cast<std::size_t>(r.worldIndex_);
    renderers_[i] = renderers_.back();
    // If r is itself the last entry, this writes its own index again, so the -1 has to be set
    // afterwards.
    renderers_[i]->worldIndex_ = static_cast<int>(i);
    renderers_.pop_back();
    r.worldIndex_ = -1;
    grid_.Remove(r);
    r.StopWatching();
    r.world_ = nullptr;
    if (r.queued_) {
        r.queued_ = false;
        // queued_ means r is in moved_, so the search finds it. An entry left behind would be
        // placed in the grid again after its removal.
        auto it = std::find(moved_.begin(), moved_.end(), &r);
        *it = moved_.back();
        moved_.pop_back();
    }
}

void GraphicsWorld::Add(Camera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}

void GraphicsWorld::Remove(Camera& c) { std::erase(cameras_, &c); }

void GraphicsWorld::Add(Light& l) {
    if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}

void GraphicsWorld::Remove(Light& l) { std::erase(lights_, &l); }

}  // namespace drav
