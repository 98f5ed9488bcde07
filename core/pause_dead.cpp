#include "core/pause_dead.h"

#include "core/ui_control.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"
#include "player/move_controller.h"
#include "player/view_controller.h"

#include <cmath>
#include <string>

namespace drav {
namespace {

constexpr float kDownFor = 20;

}  // namespace

void PauseDead::Start() {
    // The other player's hub: taken by who it is, not by its place in the list, where this
    // panel's own player may stand second (one player down is not both down).
    for (GameObject* p : gameObject().scene().FindGameObjectsWithTag("Player")) {
        if (p == Player.get()) continue;
        if (auto* move = p->GetComponent<MoveController>()) UIControl2 = move->UIControl;
        return;
    }
}

void PauseDead::Update() {
    NetView* view = netView.get();
    if (view && !view->isMine()) return;
    drav::UIControl* mine = kit::ComponentIfAny<drav::UIControl>(UIControl);
    drav::UIControl* second = kit::ComponentIfAny<drav::UIControl>(UIControl2);
    if (mine && second && mine->heath <= 0 && second->heath <= 0) {
        second->ReloadGame();  // both players down: the game is over for this peer
        return;
    }
    if (timer < 0) return;
    timer -= Time::deltaTime();
    if (Text* label = text.get()) label->text = std::to_string(static_cast<int>(std::trunc(timer)));
    if (timer <= 1 && view) view->RPC("rescue");
}

void PauseDead::rescue() {
    timer = kDownFor;
    drav::UIControl* hub = kit::ComponentIfAny<drav::UIControl>(UIControl);
    GameObject* body = Player.get();
    if (hub) {
        hub->heath = 100;
        hub->ready_ok = true;
        hub->PainSound();
        kit::PlayState(Player, hub->type_weapon == 2 || hub->type_weapon == 3 ? "Avtomat_pain"
                                                                              : "Pistol_pain");
        kit::SetShown(hub->Pulse, true);
        kit::SetShown(hub->Aim, true);
    }
    if (auto* move = body ? body->GetComponent<MoveController>() : nullptr) {
        move->addforce = true;
        move->active_walk = true;
    }
    if (auto* look = body ? body->GetComponent<ViewController>() : nullptr) {
        look->mouser_Y = true;
        look->ready_num = true;
        look->SetEnabled(true);
    }
    gameObject().SetActive(false);
}

void PauseDead::SerializeState(net::StateStream& stream) { stream.Serialize(test); }

}  // namespace drav
