#include "combat/add_ammo.h"

#include "core/level_hub.h"
#include "platform/kit/scene_kit.h"
#include "platform/math/vector3.h"
#include "platform/scene/scene.h"

namespace drav {
namespace {

constexpr float kReach = 5;      // closer than this the pickup is taken
constexpr float kLetGo = 5.5f;   // between kReach and this the pending code is cleared
constexpr float kLifetime = 30;  // seconds an expiring pickup stays

}  // namespace

void AddAmmo::Start() {
    Scene& scene = gameObject().scene();
    // A box the level placed keeps the references the level gave it: the hub object is
    // still hidden behind the menu when the level's objects start, and is not found then.
    if (!UIControl) UIControl = scene.Find("UI");
    if (!Player) Player = scene.Find("Player");
    if (!NoDestroy) scene.Destroy(gameObject(), kLifetime);
}

void AddAmmo::Update() {
    GameObject* player = Player.get();
    GameObject* ui = UIControl.get();
    if (!player || !ui) {
        ReportNullRef("GameObject");
        return;
    }
    float distance = Vector3::Distance(player->transform().position(), transform().position());
    OfferTo(*ui, type_ammo, gameObject(), distance);
}

void AddAmmo::OfferTo(GameObject& ui, int code, GameObject& pickup, float distance) {
    // The hub object carries either hub class.
    if (auto* hub = ui.GetComponent<LevelHub>())
        Offer(*hub, code, pickup, distance);
    else
        kit::ReportMissing(TypeName<LevelHub>());
}

void AddAmmo::Offer(LevelHub& hub, int code, GameObject& pickup, float distance) {
    // Exactly at the reach neither rule applies; a jump from inside it to beyond the
    // let-go ring between two frames leaves the code pending.
    if (distance < kReach) {
        hub.take_now = code;
        hub.Ammo_name = pickup.name;
        hub.HandOverPickup(pickup);
        hub.take();
    } else if (distance > kReach && distance < kLetGo) {
        hub.take_now = 0;
        kit::SetShown(hub.btn_take, false);
    }
}

}  // namespace drav
