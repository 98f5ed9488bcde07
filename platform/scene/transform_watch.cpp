/*
 * Links a watch into an intrusive list headed at its transform, pairing AddWatched(1) on joining
 * with AddWatched(-1) on leaving.
 */
#include "platform/scene/transform_watch.h"

#include "platform/scene/transform.h"

namespace drav {

TransformWatch::~TransformWatch() { StopWatching(); }

void TransformWatch::Watch(Transform& t) {
    if (on_ == &t) return;
    // There is one next_ link, so the old list must be left first.
    StopWatching();
    on_ = &t;
    next_ = t.watches_;
    t.watches_ = this;
    t.AddWatched(1);  // also re-arms the way up: this watch has not been told yet
}

void TransformWatch::Rearm() {
    // A transform whose flag is already clear ends the climb.
    for (Transform* t = on_; t && t->told_; t = t->parent_) t->told_ = false;
}

void TransformWatch::StopWatching() {
    if (!on_) return;
    for (TransformWatch** p = &on_->watches_; *p; p = &(*p)->next_)
        if (*p == this) {
            *p = next_;
            break;
        }
    on_->AddWatched(-1);
    on_ = nullptr;
    next_ = nullptr;
}

}  // namespace drav
