#pragma once

#include "platform/anim/animation_clip.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/ref.h"

#include <string>
#include <utility>
#include <vector>

namespace drav {

class GameObject;

/// The nodes a player moves, found once by name under its object, with the rest pose
/// each had when first found. Poses are written as offsets from that rest pose; a node
/// that a later clip does not key goes back to rest. A node that was removed from the
/// scene is skipped.
class PoseBinding {
  public:
    /// Where a node's offsets are measured from.
    enum class Base {
        Rest,       ///< the rest pose, position offsets in the parent's space
        NodeFrame,  ///< the pose when found, position offsets along the node's own axes
    };
    explicit PoseBinding(Base base = Base::Rest) : base_(base) {}

    /// The slots of `clip`'s tracks under `owner`, in track order; -1 for a track whose
    /// node does not exist. Looked up once per clip.
    const std::vector<int>& SlotsOf(GameObject& owner, const ClipPtr& clip);

    /// Starts a pose: every bound node at rest in both the pose faded from and the pose
    /// faded to.
    void BeginPose();
    /// Sets the offset of `slot` (from SlotsOf) in the pose faded from.
    void SetFrom(int slot, const NodeOffset& offset) {
        from_[static_cast<std::size_t>(slot)] = offset;
    }
    /// Sets the offset of `slot` in the pose faded to.
    void SetTo(int slot, const NodeOffset& offset) { to_[static_cast<std::size_t>(slot)] = offset; }
    /// Writes the blend of the two poses, `weight` of the way to the second, into the
    /// nodes' local transforms.
    void Apply(float weight);

    std::size_t nodeCount() const { return nodes_.size(); }

  private:
    struct Node {
        Ref<GameObject> object;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    int SlotOf(GameObject& owner, const std::string& path);

    Base base_;
    std::vector<Node> nodes_;
    std::vector<std::string> paths_;
    std::vector<NodeOffset> from_, to_;
    std::vector<std::pair<const AnimationClip*, std::vector<int>>> clips_;
};

}  // namespace drav
