#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace drav {

class GameObject;
class TransformWatch;

/// Position, rotation and scale of a game object relative to its parent, and the
/// parent/child links of the scene tree.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    /// Watches of this transform are left watching nothing.
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    /// All three local values at once (the rotation normalised as SetLocalRotation does);
    /// a pose equal to the current one, bit for bit, is no change: watches and caches of
    /// the object are not told.
    void SetLocalPose(Vector3 p, Quaternion q, Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    /// World-space values, composed through the parents.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    /// Turns so that forward points at `target`.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    /// Rotates by Euler angles in degrees, about the local axes (or the world axes).
    void Rotate(Vector3 euler, bool worldSpace = false);
    /// Moves by `delta` along the local axes (or the world axes).
    void Translate(Vector3 delta, bool worldSpace = false);

    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Moves this transform to the end of its parent's children (drawn last, on top).
    void SetAsLastSibling();
    Transform* GetChild(int i) const;
    /// The descendant at a slash-separated path of child names ("Hand/Gun"); inactive
    /// children are found too.
    Transform* Find(std::string_view path) const;
    /// Global counter bumped by every change of any transform: lets caches notice moves.
    static std::uint64_t changeStamp() { return changeStamp_; }
    /// The value of `changeStamp()` at this transform's own last change (its local pose or
    /// its parent); a world pose is unchanged since stamp S when no transform on its path
    /// to the root has `lastChange() > S`.
    std::uint64_t lastChange() const { return lastChange_; }
    /// Global counter bumped whenever any transform gains or loses its parent: caches of
    /// what lies above an object (the body a collider moves with) look again only then.
    static std::uint64_t parentChanges() { return parentChanges_; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class TransformWatch;
    void Touch() {
        lastChange_ = ++changeStamp_;
        if (watchedBelow_ > 0) NotifyWatches();
    }
    void NotifyWatches();
    // Counts a watch more (or fewer) on this transform and on every parent.
    void AddWatched(int delta);
    void DetachFromParent();

    GameObject& owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t lastChange_ = 1;
    TransformWatch* watches_ = nullptr;  // watches of this transform, linked through them
    int watchedBelow_ = 0;               // watches of this transform and its descendants
    bool told_ = false;  // every watch of this subtree was told and none re-armed since
    static inline std::uint64_t changeStamp_ = 1;
    static inline std::uint64_t parentChanges_ = 0;
};

}  // namespace drav
