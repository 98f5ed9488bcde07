/*
 * Hands out slot-and-generation ids and reuses freed slots, last freed first.
 */
#include "platform/scene/object.h"

namespace drav {

// Slot 0 is a placeholder, so index 0 can mean null.
ObjectRegistry::ObjectRegistry() { slots_.resize(1); }

ObjectId ObjectRegistry::Register(Object& obj) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.object = &obj;
    obj.id_ = {index, s.generation};
    ++live_;
    return obj.id_;
}

void ObjectRegistry::Unregister(Object& obj) {
    ObjectId id = obj.id_;
    if (Resolve(id) != &obj) return;
    Slot& s = slots_[id.index];
    s.object = nullptr;
    // Id {5, 1} stops resolving here; the next occupant of slot 5 gets {5, 2}.
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    free_.push_back(id.index);
    --live_;
}

}  // namespace drav
