#include "core/ui_control.h"

#include "core/hub_steps.h"
#include "platform/kit/scene_kit.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

#include <cstddef>

namespace drav {
namespace {

// The hub of the level and of the online scene: the heartbeat shows only on a visible
// indicator, and a grabbing monster drains 10 health per second.
constexpr hub::HubRules kRules{.heartbeatNeedsVisiblePulse = true, .attentionDrainPerSecond = 10};

constexpr float kAimReach = 50;    // a monster farther than this is not selected
constexpr float kAimHoldTime = 2;  // seconds a ray holds its monster after the last hit

}  // namespace

void UIControl::Awake() {
    Scene& scene = gameObject().scene();
    LANG = scene.Find("Language");
    SettingGame = scene.Find("Settings");
    if (!netView) netView = gameObject().GetComponentInParent<NetView>();
}

void UIControl::Update() {
    if (heath > 0) deadSent_ = false;  // up again: a new downing is told anew
    AutoAim();
    hub::FrameSteps(*this, kRules);
}

void UIControl::AutoAim() {
    struct Ray {
        const Ref<GameObject>& origin;
        RaycastHit& hitRecord;
        bool& seen;
        float& holdTime;
    };
    Ray rays[] = {
        {see_target, hit, see, AutoTargets},     {see_target2, hit2, see2, AutoTargets2},
        {see_target3, hit3, see3, AutoTargets3}, {see_target4, hit4, see4, AutoTargets4},
        {see_target5, hit5, see5, AutoTargets5},
    };
    constexpr std::size_t kRayCount = std::size(rays);

    // All five directions first, turned from each origin's local frame into the world.
    Vector3 directions[kRayCount];
    bool castable[kRayCount] = {};
    for (std::size_t n = 0; n < kRayCount; ++n) {
        GameObject* origin = rays[n].origin.get();
        if (!origin || n >= tester.size()) {
            kit::ReportMissing("GameObject");
            continue;
        }
        directions[n] = origin->transform().TransformDirection(tester[n]);
        castable[n] = true;
    }

    float dt = Time::deltaTime();
    for (std::size_t n = 0; n < kRayCount; ++n) {
        if (!castable[n]) continue;
        Ray& ray = rays[n];
        Vector3 from = ray.origin.get()->transform().position();
        // A ray into the open sky leaves its flag and hold time as they are.
        if (!Physics::Raycast(from, directions[n], ray.hitRecord)) continue;
        if (ray.hitRecord.distance <= kAimReach && ray.hitRecord.tag() == "monster") {
            ray.seen = true;
            ray.holdTime = kAimHoldTime;
            Monster_selected = ray.hitRecord.gameObject();
            if (n == 0) Log::Info("See true");
        } else if (ray.seen) {
            ray.holdTime -= dt;
            if (ray.holdTime < 0) {
                ray.holdTime = 0;
                ray.seen = false;
            }
        }
    }
    if (!see && !see2 && !see3 && !see4 && !see5) Monster_selected = nullptr;
}

void UIControl::LocalPlayerDeath() {
    hub::DeathBegins(*this);
    hub::DeathEndsControl(*this);
}

void UIControl::FlashPain() { kit::PlayState(Pain, "Pain_Now"); }

}  // namespace drav
