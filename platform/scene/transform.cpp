/*
 * Stores each pose relative to the parent and composes world values on demand by recursing up to
 * the root. World setters convert into the parent's space and go through the local setters, whose
 * `Touch` stamps the change and tells the watches of the subtree. Watch counts on each node let
 * that walk skip branches without watches, so every change of a parent link must correct the
 * counts of the ancestors.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform_watch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace drav {

Transform::~Transform() {
    // Parents may be gone already (a tree freed at the end of a frame): unlink the
    // watches without walking up.
    while (TransformWatch* w = watches_) {
        // Step on before `next_` is cleared, or the rest of the list would be lost.
        watches_ = w->next_;
        w->on_ = nullptr;
        w->next_ = nullptr;
    }
}

void Transform::NotifyWatches() {
    if (told_) return;  // all of them wait already
    for (TransformWatch* w = watches_; w; w = w->next_) w->TransformChanged();
    for (Transform* c : children_)
        if (c->watchedBelow_ > 0) c->NotifyWatches();
    told_ = true;
}

void Transform::AddWatched(int delta) {
    for (Transform* t = this; t; t = t->parent_) {
        t->watchedBelow_ += delta;
        // Cleared up to the root, or an ancestor's next change would stop at its own flag and miss
        // this subtree.
        t->told_ = false;
    }
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}
void Transform::SetLocalPose(Vector3 p, Quaternion q, Vector3 s) {
    q = q.normalized();
    // Compares bytes, not values: 0.0 and -0.0 count as different, while an identical NaN counts
    // as the same.
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (same(p, localPosition_) && same(q, localRotation_) && same(s, localScale_)) return;
    localPosition_ = p;
    localRotation_ = q;
    localScale_ = s;
    Touch();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

static Vector3 SafeInverse(Vector3 s) {
    // A zero scale has no inverse; 0 keeps infinities out of the local values.
    auto inv = [](float v) { return v == 0 ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: under an unrotated transform at x = 10 with scale 2, local x
    // = 1 lands at 12.
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3::Scale(SafeInverse(lossyScale()),
                          Quaternion::Inverse(rotation()) * (world - position()));
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::Rotate(Vector3 euler, bool worldSpace) {
    Quaternion r = Quaternion::Euler(euler);
    // Multiplying on the left turns about the world axes, on the right about the local ones.
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    ++parentChanges_;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Must come before `parent_` is cleared: the old ancestors stop counting the watches this
    // subtree takes along.
    if (watchedBelow_ > 0) parent_->AddWatched(-watchedBelow_);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Starts at the new parent itself, so parenting a transform to itself is refused too.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;  // would make a cycle
    // Read before detaching, because these values are composed through the old parent.
    Vector3 p = position();
    Quaternion q = rotation();
    Vector3 s = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    ++parentChanges_;
    if (parent_) {
        parent_->children_.push_back(this);
        if (watchedBelow_ > 0) parent_->AddWatched(watchedBelow_);
    }
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(q);
        // World scale 6 under a parent of scale 2 gives local 3. Written directly, so the `Touch`
        // below has to report it.
        localScale_ = parent_ ? Vector3::Scale(s, SafeInverse(parent_->lossyScale())) : s;
    }
    Touch();
    owner_.RefreshActiveInHierarchy();
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    siblings.push_back(this);
    Touch();
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(i)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        // "Hand/Gun" gives "Hand" and leaves "Gun", which has no slash and ends the walk. An empty
        // path returns this transform.
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_.name == part && !c->owner_.destroyRequested()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

}  // namespace drav
