#pragma once

namespace drav {

class Transform;

/// Takes note when one transform or any of its parents changes, at the moment it changes,
/// so that a cache of world poses (colliders, drawn meshes) only revisits what moved
/// instead of asking every transform each frame. A watch is told once; after it has
/// brought its cache up to date it calls `Rearm` to be told of the next change (until
/// then, changes of a tree whose watches all wait cost nothing).
class TransformWatch {
  public:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;
    /// Stops watching.
    virtual ~TransformWatch();

    /// Watches `t` (and through it every parent), leaving the transform watched before.
    void Watch(Transform& t);
    void StopWatching();
    Transform* watched() const { return on_; }
    /// Asks to be told of the next change again (after the cache caught up).
    void Rearm();

  protected:
    /// Called inside the change of the watched transform or a parent: take note only,
    /// without touching the scene.
    virtual void TransformChanged() = 0;

  private:
    friend class Transform;
    Transform* on_ = nullptr;
    TransformWatch* next_ = nullptr;
};

}  // namespace drav
