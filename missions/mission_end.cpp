#include "missions/mission_end.h"

#include "core/hub_steps.h"
#include "core/ui_control.h"
#include "missions/final.h"
#include "missions/hub_link.h"
#include "missions/mission.h"
#include "platform/anim/clip_player.h"
#include "platform/physics/collider.h"
#include "platform/store/prefs.h"

#include <string_view>

namespace drav {
namespace {

constexpr std::string_view kProgressKey = "Complite";
// The squad mates, switched off with the player's world.
constexpr std::string_view kSquad[] = {"John", "Mike", "Doni"};

}  // namespace

int CompliteAfterLevel(int stored, float level_now) {
    if (stored == 0) return 1;
    if (stored == 1 && level_now == 1) return 2;
    return stored;
}

bool Mission_end::HelicopterReady() const {
    const Mission* radio = hub::ComponentOn<Mission>(mission);
    if (!radio || !(radio->mission_complete && radio->dialog)) return false;
    // During the countdown the exchange is paused too, but the helicopter is not there yet;
    // on "Easy" it is still landing while its clip "scene" plays.
    if (radio->operation_sos) return false;
    const ClipPlayer* clips = hub::ComponentOn<ClipPlayer>(holicopter);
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
    drav::UIControl* hub = missions::HubOf(player_ui);
    if (!hub || done_) return;
    done_ = true;
    playerInside_ = false;

    int stored = Prefs::GetInt(kProgressKey);
    int reached = CompliteAfterLevel(stored, hub->level_now);
    if (reached != stored) Prefs::SetInt(kProgressKey, reached);

    hub::SetShown(End_Camera, true);
    if (Final* end = hub::ComponentOn<Final>(End_Camera)) {
        end->kill = hub->CountKill;
        end->time_end = hub->time_game;
    }

    hub::SetShown(End_UI, true);
    hub::SetShown(player, false);
    for (std::string_view name : kSquad)
        if (GameObject* mate = GameObject::Find(name)) mate->SetActive(false);
    hub::SetShown(player_ui, false);
    hub::SetShown(enemy, false);
    hub::PlayClip(holicopter, "scene_end");
}

}  // namespace drav
