#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drav {

class GameObject;

/// One key of a channel: a value at a time in seconds.
template <class V>
struct Keyframe {
    float time = 0;
    V value{};
};

/// The motion of one named node under the object that plays the clip.
///
/// Keys are offsets from the node's rest pose (the local transform it had when a player
/// first moved it): the posed position is rest + offset, the rotation rest × offset and
/// the scale rest × offset per axis. So a clip made for one body fits any body whose
/// nodes carry the same names, whatever their sizes and places, and a channel without
/// keys leaves that part of the node at rest.
struct NodeTrack {
    /// Slash-separated path of child names below the playing object ("Bone.031",
    /// "Hands/berreta_top"); empty for the playing object itself.
    std::string node;
    std::vector<Keyframe<Vector3>> position;     ///< offset in metres, in the parent's space
    std::vector<Keyframe<Quaternion>> rotation;  ///< applied after the rest rotation
    std::vector<Keyframe<Vector3>> scale;        ///< factor per axis
};

/// A named moment of a clip, handed to the player's listeners as its clock passes it.
struct ClipEvent {
    float time = 0;
    std::string name;
};

/// A node's offset from rest at one moment of a clip (or a blend of two clips).
struct NodeOffset {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    /// Blends from `a` (t = 0) to `b` (t = 1): straight lines for position and scale,
    /// the shortest arc for the rotation.
    static NodeOffset Blend(const NodeOffset& a, const NodeOffset& b, float t);
};

/// Keyframed motion of rigid parts: a track per node, a length, whether it loops, and
/// events at times. Built in code (see ClipBuilder), shared by every player that plays
/// it, never changed once built.
struct AnimationClip {
    float length = 1;  ///< seconds at speed 1
    bool loop = true;  ///< loops: the clock wraps; once: it holds the last pose at the end
    /// The keys are offsets from the pose the nodes have when the clip starts, as seen
    /// from each node at that moment: a position key of (0, 0, 10) carries the node 10 m
    /// along its own forward axis, whatever way it faced. A flight away from wherever a
    /// craft happens to be is written this way (clip players honour it; animation players
    /// always pose from the rest pose).
    bool fromStartPose = false;
    std::vector<NodeTrack> tracks;
    std::vector<ClipEvent> events;
    /// Per track, the arcs between neighbouring rotation keys, worked out once by
    /// Prepare (ClipBuilder calls it): a crowd samples the same keys every frame, and a
    /// prepared arc spares each sample its inverse cosine. Empty: sampled key by key.
    std::vector<std::vector<QuaternionArc>> rotationArcs;

    /// Works out the rotation arcs of the keys as they are now; sampling gives the same
    /// poses as before, faster. Call it again after changing keys.
    void Prepare();

    /// The clip's own time at `seconds` of play: wrapped into [0, length) when it loops,
    /// held at the length once it has ended otherwise.
    float LocalTime(float seconds) const;
    /// The offset of track `index` at clip time `t` (already local): keys are joined by
    /// straight lines for position and scale and by slerp for rotation; before the first
    /// key the first value holds, after the last the last one.
    NodeOffset Sample(std::size_t index, float t) const;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

/// Whether a clock that moved from `from` to `to` seconds of play (from < to) passed an
/// event at `eventTime` of a clip of `length` seconds: once per pass, however long the
/// step, so a long frame fires it once and not again in the next one. A looping clip
/// passes it once per loop but a step over several loops still fires it once; an event
/// at 0 fires when the clock first moves.
bool PassesEvent(float eventTime, float from, float to, float length, bool loop);

/// The nodes of `clip` that have no object under `owner` (a misspelt path, a part the
/// model lacks); a player skips them.
std::vector<std::string> UnboundNodes(const GameObject& owner, const AnimationClip& clip);

/// Writes a clip in a few readable lines:
///     ClipBuilder(0.9f, false).Rotate("ruka_02", {{0, {}}, {0.5f, {-110, 0, 0}}}).Build();
/// Rotations are given as Euler angles in degrees (Z, X, Y order, as everywhere).
class ClipBuilder {
  public:
    ClipBuilder(float length, bool loop);
    ClipBuilder& Move(std::string_view node, std::vector<Keyframe<Vector3>> keys);
    ClipBuilder& Rotate(std::string_view node, std::vector<Keyframe<Vector3>> eulerKeys);
    ClipBuilder& Scale(std::string_view node, std::vector<Keyframe<Vector3>> keys);
    ClipBuilder& Event(float time, std::string name);
    /// Makes the keys offsets from the pose at the clip's start (see fromStartPose).
    ClipBuilder& FromStartPose();
    ClipPtr Build();

  private:
    NodeTrack& Track(std::string_view node);
    AnimationClip clip_;
};

}  // namespace drav
