/*
 * Samples keyframed motion: LocalTime wraps or clamps a time of play, then Sample reads the three
 * channels of one track at that time and returns an offset from rest. Neighbouring keys are found
 * by binary search, so a channel must be sorted by time; ClipBuilder sorts after each addition and
 * works out the rotation arcs last, in Build. PassesEvent works apart from this, on play times
 * that are not wrapped.
 */
#include "platform/anim/animation_clip.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

Vector3 LerpVector(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// The value of a channel at `t`, joining neighbouring keys with `mix`.
template <class V, class Mix>
V SampleChannel(const std::vector<Keyframe<V>>& keys, float t, V rest, Mix mix) {
    if (keys.empty()) return rest;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The returns above leave t between the first and last key times, so next has a key before it
    // and is not the end. With keys at 0, 1 and 2 s, t = 1 gives b at 2 s, a at 1 s and a fraction
    // of 0.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float at, const Keyframe<V>& k) { return at < k.time; });
    const Keyframe<V>& b = *next;
    const Keyframe<V>& a = *(next - 1);
    float span = b.time - a.time;
    return mix(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
}

// A rotation channel as SampleChannel samples it with Slerp, the same keys and fraction,
// through the arcs between neighbouring keys worked out beforehand.
Quaternion SampleArcs(const std::vector<Keyframe<Quaternion>>& keys,
                      const std::vector<QuaternionArc>& arcs, float t) {
    // Needs at least one key; Sample comes here only with two or more.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t,
                         [](float at, const Keyframe<Quaternion>& k) { return at < k.time; });
    const Keyframe<Quaternion>& b = *next;
    const Keyframe<Quaternion>& a = *(next - 1);
    float span = b.time - a.time;
    // Arc i joins keys i and i + 1, so the index is that of the earlier key.
    const QuaternionArc& arc = arcs[static_cast<std::size_t>(next - keys.begin()) - 1];
    return arc.At(span > 0 ? (t - a.time) / span : 1.0f);
}

template <class V>
void SortKeys(std::vector<Keyframe<V>>& keys) {
    // Stable, so keys at the same time keep the order in which they were added. Two such keys
    // between others make a jump: the first ends one stretch and the second begins the next.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<V>& a, const Keyframe<V>& b) { return a.time < b.time; });
}

}  // namespace

NodeOffset NodeOffset::Blend(const NodeOffset& a, const NodeOffset& b, float t) {
    // Returning the ends unchanged also keeps a t outside 0 to 1 from overshooting.
    if (t <= 0) return a;
    if (t >= 1) return b;
    return {LerpVector(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
            LerpVector(a.scale, b.scale, t)};
}

float AnimationClip::LocalTime(float seconds) const {
    // Also keeps fmod below from dividing by zero.
    if (length <= 0) return 0;
    if (!loop) return std::clamp(seconds, 0.0f, length);
    // fmod keeps the sign of its first argument: in a clip of 2 s, 5 gives 1, while -0.5 stays
    // -0.5 and becomes 1.5 below.
    float t = std::fmod(seconds, length);
    return t < 0 ? t + length : t;
}

void AnimationClip::Prepare() {
    // Drops the arcs of an earlier call, so it can be repeated. A track of n keys gets n - 1 arcs,
    // and one with fewer than two keys gets none.
    rotationArcs.assign(tracks.size(), {});
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const auto& keys = tracks[i].rotation;
        for (std::size_t k = 1; k < keys.size(); ++k)
            rotationArcs[i].push_back(QuaternionArc::Between(keys[k - 1].value, keys[k].value));
    }
}

NodeOffset AnimationClip::Sample(std::size_t index, float t) const {
    const NodeTrack& track = tracks[index];
    NodeOffset out;
    out.position = SampleChannel(track.position, t, Vector3{}, LerpVector);
    const auto& keys = track.rotation;
    // Arcs are used only when their number fits the keys, otherwise the keys are joined with
    // Slerp. Changed key values under the same count go unnoticed here, which is why Prepare must
    // follow such a change.
    if (index < rotationArcs.size() && keys.size() > 1 &&
        rotationArcs[index].size() + 1 == keys.size()) {
        out.rotation = SampleArcs(keys, rotationArcs[index], t);
    } else {
        out.rotation = SampleChannel(keys, t, Quaternion::identity(), Quaternion::Slerp);
    }
    out.scale = SampleChannel(track.scale, t, Vector3::one(), LerpVector);
    return out;
}

bool PassesEvent(float eventTime, float from, float to, float length, bool loop) {
    // The tests below leave out an event exactly at `from`, so an event at 0 needs this case when
    // the clock starts there.
    if (from == 0 && eventTime == 0 && to > 0) return true;
    if (loop && length > 0) {
        // With a length of 2, an event at 0.5 and a step from 1.9 to 2.6, k is floor(0.7) + 1 = 1;
        // that pass is at 2.5, so the event fires.
        float k = std::floor((from - eventTime) / length) + 1;  // the first pass after `from`
        return eventTime + k * length <= to;
    }
    return eventTime > from && eventTime <= to;
}

std::vector<std::string> UnboundNodes(const GameObject& owner, const AnimationClip& clip) {
    std::vector<std::string> out;
    for (const NodeTrack& t : clip.tracks)
        if (!t.node.empty() && !owner.transform().Find(t.node)) out.push_back(t.node);
    return out;
}

ClipBuilder::ClipBuilder(float length, bool loop) {
    clip_.length = length;
    clip_.loop = loop;
}

// Finds or adds the node's track, so Move and Rotate on one node share it. The reference holds
// only until another track is added, as the vector may then move its elements.
NodeTrack& ClipBuilder::Track(std::string_view node) {
    for (NodeTrack& t : clip_.tracks)
        if (t.node == node) return t;
    clip_.tracks.push_back({std::string(node), {}, {}, {}});
    return clip_.tracks.back();
}

ClipBuilder& ClipBuilder::Move(std::string_view node, std::vector<Keyframe<Vector3>> keys) {
    auto& channel = Track(node).position;
    channel.insert(channel.end(), keys.begin(), keys.end());
    SortKeys(channel);
    return *this;
}

ClipBuilder& ClipBuilder::Rotate(std::string_view node, std::vector<Keyframe<Vector3>> eulerKeys) {
    auto& channel = Track(node).rotation;
    // Only the orientation is kept, and the turn between keys takes the shortest arc: 0 to 270
    // degrees about one axis turns 90 degrees back. A longer turn needs keys in between.
    for (const Keyframe<Vector3>& k : eulerKeys)
        channel.push_back({k.time, Quaternion::Euler(k.value)});
    SortKeys(channel);
    return *this;
}

ClipBuilder& ClipBuilder::Scale(std::string_view node, std::vector<Keyframe<Vector3>> keys) {
    auto& channel = Track(node).scale;
    channel.insert(channel.end(), keys.begin(), keys.end());
    SortKeys(channel);
    return *this;
}

ClipBuilder& ClipBuilder::Event(float time, std::string name) {
    clip_.events.push_back({time, std::move(name)});
    return *this;
}

ClipBuilder& ClipBuilder::FromStartPose() {
    clip_.fromStartPose = true;
    return *this;
}

ClipPtr ClipBuilder::Build() {
    // Preparing a copy leaves the builder as it was, so later calls on it do not touch the clip
    // handed out here.
    AnimationClip clip = clip_;
    clip.Prepare();
    return std::make_shared<const AnimationClip>(std::move(clip));
}

}  // namespace drav
