#pragma once

#include "platform/scene/object.h"
#include "platform/scene/ref.h"

#include <cstdint>
#include <string>

namespace drav {

class Collider;
class GameObject;
class Routine;
class Transform;

/// Behaviour attached to a game object. The engine calls the handlers below; every one
/// of them runs on the main thread, between or inside frames as stated.
///
/// Frame order: input → network events → finished web requests → physics step with
/// trigger enter/exit → Start of new components → Update → resumed routines →
/// LateUpdate → navigation → end-of-frame destruction and scene loads → render → send.
class Component : public Object {
  public:
    ~Component() override = default;

    /// Called once, when the object is first active: right after the component is added,
    /// or after its whole template or scene is built. Other components of the template
    /// exist and hold their configured values; other objects may not be awake yet.
    virtual void Awake() {}
    /// Called each time the component becomes enabled on an active object (after Awake).
    virtual void OnEnable() {}
    /// Called once, before the component's first Update, in the Start phase of the frame
    /// after it became enabled. Every object of a freshly loaded scene is awake by now.
    virtual void Start() {}
    /// Called once per frame while enabled on an active object, after Start.
    virtual void Update() {}
    /// Called once per frame after every Update and the resumed routines.
    virtual void LateUpdate() {}
    /// Called when the component stops being enabled and active, and before OnDestroy.
    virtual void OnDisable() {}
    /// Called once when the component or its object is really destroyed (end of frame).
    virtual void OnDestroy() {}
    /// Called after the physics step when a collider starts overlapping this object's
    /// trigger, or this object's collider enters another's trigger.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// The matching leave; also sent when either side is hidden or destroyed.
    virtual void OnTriggerExit(Collider& /*other*/) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    /// The enabled switch of this component alone.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and on an object active in the hierarchy, i.e. receiving Update.
    bool isActiveAndEnabled() const { return live_; }
    bool started() const { return started_; }

    /// Starts a timed routine owned by this component: it runs at once up to its first
    /// wait and ends when the component is destroyed or its object is hidden.
    void StartCoroutine(Routine routine);
    /// Ends every routine this component started.
    void StopAllCoroutines();

    /// Class name used by remote-call tables; demangled from the dynamic type.
    std::string className() const;

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool updating_ = false;     // live, started and not destroyed: the frame passes test this alone
    bool ticks_ = true;         // has an Update or LateUpdate of its own: in the frame passes' list
    std::uint64_t serial_ = 0;  // order of attachment within the scene
    void SyncUpdating() { updating_ = live_ && started_ && !dead_; }
};

}  // namespace drav
