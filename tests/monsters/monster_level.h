#pragma once

// A hub level (the player with its movement and look controllers, the HUD buttons, the
// pain overlay "UI/Pain") in an engine set up as the game's, and helpers to put a
// monster at a distance from the player and step frames of 0.125 s.

#include "content/templates/monster.h"
#include "monsters/monster.h"
#include "monsters/monster_attack.h"
#include "monsters/shagi_monster.h"
#include "platform/anim/animation_player.h"
#include "platform/nav/nav_mesh_agent.h"
#include "tests/combat/actions_level.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace drav::test {

inline constexpr float kFrame = 0.125f;

struct MonsterLevel : ActionsLevel<UIControl> {
    MonsterLevel() {
        GameObject& ui = *engine.scene().Find("UI");
        GameObject& overlay = engine.scene().CreateObject("Pain", &ui);
        painAnim = &overlay.AddComponent<AnimationPlayer>();
        hub.Pain = overlay;
    }

    /// A monster `distance` metres from the player along +Z, created and through its
    /// first frame of no time: `walks` are its two walk draws (creation, first chase).
    Monster& AddMonster(float distance = 20, std::initializer_list<double> walks = {0, 0}) {
        engine.random().Script(walks);
        GameObject* g = engine.templates().Instantiate(engine.scene(), kMonsterTemplate,
                                                       {0, 0, distance}, Quaternion::identity());
        // Its footsteps draw a random clip every half second: they would take the
        // scripted values the behaviour's tests line up.
        g->GetComponent<shagi_monster>()->SetEnabled(false);
        engine.Step(0);
        engine.random().ClearScript();
        return *g->GetComponent<Monster>();
    }

    static AnimationPlayer& Model(const Monster& m) {
        return *m.MonsterM.get()->GetComponent<AnimationPlayer>();
    }
    static MonsterAttack& Attack(const Monster& m) {
        return *m.gameObject().GetComponent<MonsterAttack>();
    }
    static NavMeshAgent& Agent(const Monster& m) { return *m.agent.get(); }
    static void PlaceAt(Monster& m, float distance) { m.transform().SetPosition({0, 0, distance}); }

    void Frames(int n) { engine.Run(n, kFrame); }

    AnimationPlayer* painAnim = nullptr;
};

}  // namespace drav::test
