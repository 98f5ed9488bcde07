/*
 * Sorts entering colliders into two cases: a monster's head only passes `Metal` to that monster's
 * footsteps, while the player runs through checkpoint, groups, footsteps, lighting and dialog in
 * that order. The first player entry sets `active` and starts `timer`, which `Update` counts up to
 * `timer_end`. The saving notice and the zone's own lines both reach the hub through `Dialog`.
 */
#include "monsters/enemy_trigger.h"

#include "combat/shot_aim.h"
#include "core/level_hub.h"
#include "monsters/shagi.h"
#include "monsters/shagi_monster.h"
#include "platform/kit/scene_kit.h"
#include "platform/physics/collider.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"

namespace drav {
namespace {

constexpr int kSavingLine = 89;  // "Saving..."

}  // namespace

void EnemyTrigger::OnTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (entering.CompareTag("monster") && entering.name == "Bone.063_end") {
        // A monster's head: the ground of that monster's own footsteps.
        ShotAim* zone = entering.GetComponent<ShotAim>();
        GameObject* root = zone ? zone->Monster.get() : nullptr;
        if (auto* steps = root ? root->GetComponent<shagi_monster>() : nullptr)
            steps->metal = Metal;
        else
            ReportNullRef("shagi_monster");
        return;
    }
    if (!entering.CompareTag("Player")) return;

    // The stored `SaveGame` value is the guard: once it is 1, later entries skip both the write
    // and the notice.
    if (SavePlayer && Checkpoint == 1 && Prefs::GetInt("SaveGame") == 0) {
        Prefs::SetInt("SaveGame", 1);
        Dialog(kSavingLine, kSavingLine);
    }

    kit::SetShown(EnemyOff, false);
    kit::SetShown(EnemyOn, true);

    if (auto* steps = entering.GetComponentInParent<shagi>()) {
        steps->metal = Metal;
        steps->snow = !Metal;
    } else {
        ReportNullRef("shagi");
    }

    if (Light) {
        kit::SetShown(flashlight, true);
        kit::SetShown(sun, false);
        kit::SetShown(snow, false);
    } else {
        kit::SetShown(flashlight, false);
        kit::SetShown(sun, true);
        if (Prefs::GetInt("ShowSnow") == 1) kit::SetShown(snow, true);
    }

    if (!active) {
        active = true;
        // Starts the clock at 1, the least value `Update` runs on; with a `timer_end` of 4 the
        // doors open about 3 seconds later.
        timer = 1;
        Dialog(text_n, text_end);
    }
}

void EnemyTrigger::Update() {
    if (!(timer >= 1)) return;
    timer += Time::deltaTime();
    if (!(timer >= timer_end)) return;
    // Below 1 the clock stands still, and `active` keeps later entries from starting it again.
    timer = 0;
    if (door) {
        kit::PlayClip(DOOR_L, "DOOR_L");
        kit::PlayClip(DOOR_R, "DOOR_R");
    }
}

void EnemyTrigger::Dialog(int first, int last) {
    LevelHub* level = kit::ComponentOf<LevelHub>(UI);
    if (!level) return;
    level->dialog = true;
    kit::SetShown(level->Dialog_window, true);
    level->text_n = first;
    level->text_end = last;
}

}  // namespace drav
