/*
 * Counts time toward the next monster only while the player is inside the distance band, and tries
 * to create one when that time passes the drawn delay. `Start` copies the wave numbers once;
 * `Update` then does nothing until `spawner::Armed` lets it through. `CountMonster` on the level
 * settings is raised before each `Spawn`, which hands the new monster the same settings object.
 */
#include "monsters/enemu_create.h"

#include "combat/float_text.h"
#include "combat/heath_controller.h"
#include "core/settings_game.h"
#include "monsters/spawner_steps.h"
#include "platform/kit/scene_kit.h"
#include "platform/math/random_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

#include <string>

namespace drav {
namespace {

constexpr float kLeastScale = 0.7f, kMostScale = 1;
constexpr float kLeastNumber = 1, kMostNumber = 9999999;

// Null, after a report, when the object or its component is missing, so callers test the result
// before use.
drav::SettingsGame* LevelSettings(const Ref<GameObject>& obj) {
    GameObject* o = obj.get();
    auto* settings = o ? o->GetComponent<drav::SettingsGame>() : nullptr;
    if (!settings) ReportNullRef("SettingsGame");
    return settings;
}

}  // namespace

void EnemuCreate::Start() {
    drav::SettingsGame* level = LevelSettings(SettingsGame);
    if (!level) return;
    spawner::TakeWaveNumbers(*this, *level);
}

void EnemuCreate::Update() {
    float dt = Time::deltaTime();
    if (!spawner::Armed(*this, dt)) return;

    GameObject* playerObj = Player.get();
    if (!playerObj) {
        ReportNullRef("EnemuCreate.Player");
        return;
    }
    float d = Vector3::Distance(playerObj->transform().position(), transform().position());
    // Leaving the band pauses `create` without clearing it, so the wait resumes where it stopped.
    if (d > distance_create_min && d < distance_create_max) create += dt;

    if (create > random) {
        drav::SettingsGame* level = LevelSettings(SettingsGame);
        if (level && level->CountMonster < limit_monsters) {
            level->CountMonster += 1;
            Spawn();
        }
        // Whole seconds: bounds 0 and 40 give 0 to 39, and a 0 lets the next in-band frame with
        // elapsed time try again.
        random = static_cast<float>(Engine::Current().random().Range(min_time, max_time));
        create = 0;
    }
}

void EnemuCreate::Spawn() {
    Engine& engine = Engine::Current();
    GameObject* copy = engine.templates().Instantiate(
        gameObject().scene(), Monster.name, transform().position(), Quaternion::identity());
    track = copy;
    // The draws are made even when the template is missing, so they stay in step.
    RandomSource& dice = engine.random();
    // Scale, name number and health share one random source, so changing their order changes what
    // each receives.
    float scale = dice.Range(kLeastScale, kMostScale);
    std::string name = "Monster_" + FloatText(dice.Range(kLeastNumber, kMostNumber));
    float health = static_cast<float>(dice.Range(min_monster_hp, max_monster_hp));
    if (!copy) return;
    copy->transform().SetLocalScale(Vector3::one() * scale);
    copy->name = std::move(name);
    if (auto* h = copy->GetComponent<HeathController>()) {
        h->health = health;
        h->levelSettings = SettingsGame;
        hub_ = kit::LinkedOrFind(copy->scene(), hub_, "UI");
        h->levelHub = hub_;
    } else {
        ReportNullRef("HeathController");
    }
}

}  // namespace drav
