/*
 * Ends the level when the player is in the volume and the helicopter is ready, whichever comes
 * second. The trigger callbacks keep `playerInside_` current, and both entering and `Update` ask
 * `HelicopterReady` before calling `PickUp`. `PickUp` runs to its end once, storing progress and
 * handing the statistics to `Final` before it switches the player's world off.
 */
#include "missions/mission_end.h"

#include "core/level_hub.h"
#include "missions/final.h"
#include "missions/hub_link.h"
#include "missions/mission.h"
#include "platform/anim/clip_player.h"
#include "platform/kit/scene_kit.h"
#include "platform/physics/collider.h"
#include "platform/store/prefs.h"

#include <string_view>

namespace drav {
namespace {

constexpr std::string_view kProgressKey = "Complite";
// The squad mates, switched off with the player's world.
constexpr std::string_view kSquad[] = {"John", "Mike", "Doni"};

}  // namespace

// One finish moves progress by one step at most: a first finish with `level_now` 1 stores 1, and a
// second one stores 2.
int CompliteAfterLevel(int stored, float level_now) {
    if (stored == 0) return 1;
    if (stored == 1 && level_now == 1) return 2;
    return stored;
}

bool Mission_end::HelicopterReady() const {
    const Mission* radio = kit::ComponentOf<Mission>(mission);
    if (!radio || !(radio->mission_complete && radio->dialog)) return false;
    // During the countdown the exchange is paused too, but the helicopter is not there yet;
    // on "Easy" it is still landing while its clip "scene" plays.
    if (radio->operation_sos) return false;
    const ClipPlayer* clips = kit::ComponentOf<ClipPlayer>(holicopter);
    // Without a clip player the helicopter counts as arrived. The clip "scene_2" does not hold the
    // pick-up back; there `dialog` does, staying clear until the second exchange ends.
    return !(clips && clips->IsPlaying("scene"));
}

void Mission_end::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    playerInside_ = true;
    if (HelicopterReady()) PickUp();
}

void Mission_end::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag("Player")) playerInside_ = false;
}

void Mission_end::Update() {
    if (playerInside_ && !done_ && HelicopterReady()) PickUp();
}

void Mission_end::PickUp() {
    LevelHub* hub = kit::ComponentOf<LevelHub>(player_ui);
    // With no hub nothing is marked done, so `Update` tries again while the player stays inside.
    if (!hub || done_) return;
    done_ = true;
    playerInside_ = false;

    int stored = Prefs::GetInt(kProgressKey);
    int reached = CompliteAfterLevel(stored, hub->level_now);
    if (reached != stored) Prefs::SetInt(kProgressKey, reached);

    kit::SetShown(End_Camera, true);
    // The totals are copied because `Final` shows its own fields and has no reference to the hub,
    // whose object is switched off below.
    if (Final* end = kit::ComponentOf<Final>(End_Camera)) {
        end->kill = hub->CountKill;
        end->time_end = hub->time_game;
    }

    kit::SetShown(End_UI, true);
    kit::SetShown(player, false);
    for (std::string_view name : kSquad)
        if (GameObject* mate = GameObject::Find(name)) mate->SetActive(false);
    kit::SetShown(player_ui, false);
    kit::SetShown(enemy, false);
    kit::PlayClip(holicopter, "scene_end");
}

}  // namespace drav
