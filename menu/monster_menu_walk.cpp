#include "menu/monster_menu_walk.h"

#include "platform/kit/scene_kit.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/scene.h"

namespace drav {
namespace {
// The monster's footsteps component, matched by class name so the scenery needs nothing
// of the monsters' own code.
constexpr std::string_view kFootsteps = "shagi_monster";
constexpr float kWalkSpeed = 3;
}  // namespace

void Monster_menu_walk::Start() {
    Position_old = &gameObject();
    kit::PlayState(MonsterM, "N_walk_01");
    if (NavMeshAgent* a = agent.get()) {
        a->speed = kWalkSpeed;
        if (GameObject* target = player.get()) a->SetDestination(target->transform().position());
    } else {
        ReportNullRef("NavMeshAgent");
    }
}

void Monster_menu_walk::kill() {
    kit::PlayState(MonsterM, "N_DIE");
    if (NavMeshAgent* a = agent.get()) a->speed = 0;
    Scene& scene = gameObject().scene();
    for (const auto& c : gameObject().components())
        if (!c->destroyRequested() && c->className() == kFootsteps) scene.Destroy(*c);
    if (GameObject* steps = DelStep.get()) scene.Destroy(*steps);
}

}  // namespace drav
