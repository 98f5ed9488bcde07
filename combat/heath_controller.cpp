#include "combat/heath_controller.h"

#include "combat/float_text.h"
#include "combat/monster_behaviour.h"
#include "core/level_hub.h"
#include "core/settings_game.h"
#include "platform/anim/animation_player.h"
#include "platform/kit/scene_kit.h"
#include "platform/math/random_source.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/net/network_service.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"

namespace drav {
namespace {

constexpr float kCorpseLifetime = 15;  // seconds a corpse stays before it is removed
constexpr int kAmmoDropFrom = 60;      // drop rolls of 60..99 leave an ammunition box
constexpr int kCoinDropFrom = 80;      // rolls of 80..99 also leave a coin box

}  // namespace

void HeathController::Awake() {
    if (!netView) netView = gameObject().GetComponent<NetView>();
}

void HeathController::SerializeState(net::StateStream& stream) { stream.Serialize(Online); }

void HeathController::ApplyDamage(float damage) {
    if (Online) {
        if (NetView* view = netView.get()) view->RPC("ApplyDamageOnline", damage);
        return;
    }
    ApplyDamageOnline(damage);
}

void HeathController::ApplyDamageOnline(float damage) {
    health -= damage;
    if (health > 0) return;
    // A corpse stays hittable for its 15 s; it dies only once, so a hit on it neither
    // lowers the live count again nor rolls for more drops.
    if (dead_) return;
    dead_ = true;
    Die();
}

void HeathController::Die() {
    Scene& scene = gameObject().scene();
    if (GameObject* settings = kit::LinkedOrFind(scene, levelSettings, "Settings")) {
        if (auto* level = settings->GetComponent<SettingsGame>())
            level->CountMonster -= 1;
        else
            ReportNullRef("SettingsGame");
    } else {
        ReportNullRef("Settings");
    }

    // The level's kill count (shown at the end) and the lasting total the menu's kill
    // locks read; both count monsters that die by the player's and the squad's hands.
    if (GameObject* ui = kit::LinkedOrFind(scene, levelHub, "UI"))
        if (auto* hub = ui->GetComponent<LevelHub>()) hub->CountKill += 1;
    Prefs::SetInt("Kill", Prefs::GetInt("Kill") + 1);

    auto& body = gameObject().AddComponent<Rigidbody>();
    body.useGravity = true;
    body.AddForce(Vector3{0, 1, 0}, ForceMode::Impulse);

    if (GameObject* blip = RadarPoint.get()) scene.Destroy(*blip);
    if (auto* behaviour = gameObject().GetComponent<MonsterBehaviour>()) scene.Destroy(*behaviour);
    if (auto* agent = gameObject().GetComponent<NavMeshAgent>()) scene.Destroy(*agent);

    kit::PlayState(MonsterModel, "N_DIE");

    RandomSource& random = Engine::Current().random();
    int roll = random.Range(0, 100);
    if (roll >= kAmmoDropFrom) {
        Drop(AmmoBox, static_cast<float>(random.Range(1, 10)), "Ammo_");
        if (roll >= kCoinDropFrom)
            Drop(CoinsBox, -static_cast<float>(random.Range(1, 10)), "Coins_");
    }

    scene.Destroy(gameObject(), kCorpseLifetime);
}

void HeathController::Drop(const TemplateRef& box, float offsetX, const char* prefix) {
    Scene& scene = gameObject().scene();
    Engine& engine = Engine::Current();
    Vector3 at = transform().position() + Vector3{offsetX, 0, 0};
    GameObject* copy = nullptr;
    if (!Online) {
        copy = engine.templates().Instantiate(scene, box.name, at, Quaternion::identity());
    } else if (NetView* view = netView.get(); view && view->isMine()) {
        // One box for the room: the monster's owner makes it, every peer gets a copy.
        copy = Network::Instantiate(box.name, at, Quaternion::identity());
    }
    // The name is drawn even when the template is missing, so the draws stay in step.
    std::string name = prefix + FloatText(engine.random().Range(1.0f, 9999999.0f));
    if (copy) copy->name = std::move(name);
}

}  // namespace drav
