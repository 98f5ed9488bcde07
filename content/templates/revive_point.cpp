/*
 * Turns the player's presence in a trigger into an offer on the level hub, which is looked up anew
 * at each event, so `take_now` is the state the two handlers share.
 */
#include "content/templates/revive_point.h"

#include "core/ui_control.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace drav::content {
namespace {

UIControl* Hub(Scene& scene) {
    GameObject* ui = scene.Find("UI");
    return ui ? ui->GetComponent<UIControl>() : nullptr;
}

void ShowTake(UIControl& hub, bool on) {
    if (GameObject* button = hub.btn_take.get()) button->SetActive(on);
}

}  // namespace

void RevivePoint::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    UIControl* hub = Hub(gameObject().scene());
    if (!hub) return;
    hub->take_now = code;
    ShowTake(*hub, true);
}

void RevivePoint::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    UIControl* hub = Hub(gameObject().scene());
    // If the player enters 98 while still inside 99, `take_now` is 98; leaving 99 must then keep
    // that newer offer.
    if (!hub || hub->take_now != code) return;
    hub->take_now = 0;
    ShowTake(*hub, false);
}

}  // namespace drav::content
