#include "monsters/enemu_create_online.h"

#include "combat/float_text.h"
#include "core/settings_game.h"
#include "monsters/monster_online.h"
#include "monsters/spawner_steps.h"
#include "platform/math/random_source.h"
#include "platform/net/network_service.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

#include <string>

namespace drav {
namespace {

constexpr float kWarmUp = 3;       // seconds before the spawner looks for the player
constexpr float kWarmUpDone = 11;  // the warm-up clock's value once it is over
constexpr float kLeastScale = 0.7f, kMostScale = 1;
constexpr float kLeastNumber = 1, kMostNumber = 9999999;

drav::SettingsGame* LevelSettings(const Ref<GameObject>& obj) {
    GameObject* o = obj.get();
    return o ? o->GetComponent<drav::SettingsGame>() : nullptr;
}

}  // namespace

void EnemuCreateOnline::Awake() {
    SettingsGame = gameObject().scene().Find("Settings");
    netView = gameObject().GetComponent<NetView>();
}

void EnemuCreateOnline::Update() {
    // Only the master client spawns, with its own spawner: every peer creates one, and the
    // copies of the others' spawners stand by here, so the room has one spawner at work.
    net::NetClient& client = Network::client();
    if (client.InRoom() && !client.IsMasterClient()) return;
    if (NetView* view = netView.get(); view && !view->isMine()) return;
    float dt = Time::deltaTime();
    if (!settled_) {
        // Created high above the camp, the spawner comes down onto the ground below it
        // (a fall through the air would pass through the ground between two steps).
        settled_ = true;
        RaycastHit below;
        if (Physics::Raycast(transform().position(), Vector3::down(), below))
            transform().SetPosition(below.point + Vector3{0, 0.5f, 0});
    }
    if (timer < 10) {
        timer += dt;
        if (timer <= kWarmUp) return;
        timer = kWarmUpDone;
        std::vector<GameObject*> players = gameObject().scene().FindGameObjectsWithTag("Player");
        Player = players.empty() ? nullptr : players.front();
        if (drav::SettingsGame* level = LevelSettings(SettingsGame)) {
            spawner::TakeWaveNumbers(*this, *level);
        } else {
            ReportNullRef("SettingsGame");
        }
        return;
    }
    if (!spawner::Armed(*this, dt)) return;
    GameObject* playerObj = Player.get();
    if (!playerObj) {
        ReportNullRef("EnemuCreateOnline.Player");
        return;
    }
    float d = Vector3::Distance(playerObj->transform().position(), transform().position());
    if (d > distance_create_min && d < distance_create_max) create += dt;
    if (create <= random) return;
    drav::SettingsGame* level = LevelSettings(SettingsGame);
    RandomSource& dice = Engine::Current().random();
    if (level && level->CountMonster < limit_monsters) {
        level->CountMonster += 1;
        Spawn();
    } else {
        random = static_cast<float>(dice.Range(min_time, max_time));
    }
    create = 0;
}

void EnemuCreateOnline::Spawn() {
    RandomSource& dice = Engine::Current().random();
    float size = dice.Range(kLeastScale, kMostScale);
    random = static_cast<float>(dice.Range(min_time, max_time));
    int roll = dice.Range(0, 100);
    float health = static_cast<float>(dice.Range(min_monster_hp, max_monster_hp));
    GameObject* copy =
        Network::Instantiate(MonsterOnline.name, transform().position(), Quaternion::identity());
    MonserCreated = copy;
    std::string name = "A_Monster_" + FloatText(dice.Range(kLeastNumber, kMostNumber));
    if (!copy) return;
    copy->name = name;
    if (auto* monster = copy->GetComponent<drav::MonsterOnline>())
        monster->nowstartm(roll, size, health, name);
    else
        ReportNullRef("MonsterOnline");
}

void EnemuCreateOnline::SerializeState(net::StateStream& stream) { stream.Serialize(Start_now); }

}  // namespace drav
