/*
 * Runs the menu soldier's pistol from one timer: the gun is shown first, and later the blood, the
 * shot and the monster's death happen together in a single frame.
 */
#include "menu/drav_main_menu_fire.h"

#include "combat/weapon.h"
#include "menu/monster_menu_walk.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace drav {
namespace {
constexpr float kDrawFrom = 12;
constexpr float kDrawUntil = 13;
constexpr float kShotAfter = 16;
}  // namespace

void drav_main_menu_fire::Update() {
    timer += Time::deltaTime();
    if (timer > kDrawFrom && timer < kDrawUntil) {
        kit::SetShown(Berreta, true);
        kit::SetShown(top, true);
    }
    if (timer > kShotAfter && active) {
        // Cleared before the rest, so the shot stays single even if Update runs again before the
        // component is gone.
        active = false;
        kit::SetShown(blood, true);
        if (auto* weapon = gameObject().GetComponent<Weapon>())
            weapon->Fire(false);
        else
            ReportNullRef("Weapon");
        if (auto* walk = kit::ComponentOf<Monster_menu_walk>(monster)) walk->kill();
        gameObject().scene().Destroy(*this);
    }
}

}  // namespace drav
