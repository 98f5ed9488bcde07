/*
 * Binds clip tracks to scene nodes and writes poses as offsets from the transform each node had
 * when first bound. SlotsOf must come first, since it creates the slots; BeginPose then clears
 * both offset sets, the caller fills them, and Apply writes every bound node, which returns
 * unkeyed ones to rest.
 */
#include "platform/anim/pose_binding.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace drav {

int PoseBinding::SlotOf(GameObject& owner, const std::string& path) {
    // Clips naming the same path share a slot, so a later clip reuses the first rest pose instead
    // of capturing a node in mid-animation.
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i] == path) return static_cast<int>(i);
    Transform* t = path.empty() ? &owner.transform() : owner.transform().Find(path);
    if (!t) return -1;
    nodes_.push_back({&t->gameObject(), t->localPosition(), t->localRotation(), t->localScale()});
    paths_.push_back(path);
    from_.emplace_back();
    to_.emplace_back();
    return static_cast<int>(nodes_.size() - 1);
}

// The returned reference holds only until another clip is bound, which may reallocate the list.
const std::vector<int>& PoseBinding::SlotsOf(GameObject& owner, const ClipPtr& clip) {
    for (const auto& [c, slots] : clips_)
        if (c == clip.get()) return slots;
    std::vector<int> slots;
    slots.reserve(clip->tracks.size());
    for (const NodeTrack& track : clip->tracks) slots.push_back(SlotOf(owner, track.node));
    clips_.emplace_back(clip.get(), std::move(slots));
    return clips_.back().second;
}

void PoseBinding::BeginPose() {
    for (NodeOffset& o : from_) o = NodeOffset{};
    for (NodeOffset& o : to_) o = NodeOffset{};
}

void PoseBinding::Apply(float weight) {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        GameObject* g = nodes_[i].object.get();
        if (!g) continue;
        const Node& rest = nodes_[i];
        NodeOffset o = weight >= 1 ? to_[i] : NodeOffset::Blend(from_[i], to_[i], weight);
        Transform& t = g->transform();
        // In NodeFrame the offset turns with the node, so a forward offset moves it the way it
        // faced when bound.
        Vector3 move = base_ == Base::NodeFrame ? rest.rotation * o.position : o.position;
        t.SetLocalPose(
            rest.position + move, rest.rotation * o.rotation,
            {rest.scale.x * o.scale.x, rest.scale.y * o.scale.y, rest.scale.z * o.scale.z});
    }
}

}  // namespace drav
