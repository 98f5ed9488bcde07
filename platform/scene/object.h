#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drav {

/// Identity of a scene object or component: a registry slot and the generation of its
/// occupant. Once the occupant is destroyed the slot's generation moves on, so an old id
/// no longer resolves; the same number serves as a networked object's local id.
struct ObjectId {
    std::uint32_t index = 0;       ///< Slot in the registry; 0 is never used.
    std::uint32_t generation = 0;  ///< Generation of the slot's occupant.

    bool isNull() const { return index == 0; }
    bool operator==(const ObjectId&) const = default;
};

/// Base of everything a handle can point at: game objects and components.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// The id handed out when the object was registered; null before that.
    ObjectId id() const { return id_; }
    /// True once Destroy was asked for; the object lives on until the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

  protected:
    bool dead_ = false;  // destroyed this frame, memory freed at compaction

  private:
    friend class ObjectRegistry;
    friend class Scene;
    ObjectId id_;
    bool destroyRequested_ = false;
};

/// Maps ids to live objects. Owned by the engine; objects register at creation and
/// unregister when they are really destroyed.
class ObjectRegistry {
  public:
    ObjectRegistry();
    /// Gives `obj` a fresh id.
    ObjectId Register(Object& obj);
    /// Frees the slot; every id of the object reads as null from now on.
    void Unregister(Object& obj);
    /// The live object with this id, or null.
    Object* Resolve(ObjectId id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    std::size_t liveCount() const { return live_; }

  private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

/// The registry of the running engine; ids resolve against it.
ObjectRegistry& CurrentRegistry();

}  // namespace drav
