#pragma once

// A small level for the squad in an engine set up as the game's: a flat ground, the level
// settings, the hub with the three heartbeat indicators, and the target dummy as the
// monster.

#include "combat/heath_controller.h"
#include "combat/weapon.h"
#include "content/game/register_game.h"
#include "content/templates/squad_mate.h"
#include "content/templates/target_dummy.h"
#include "core/settings_game.h"
#include "core/ui_control.h"
#include "inventory/show_description.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "squad/ai_main.h"
#include "squad/ai_pos.h"
#include "tests/store/store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace drav::test {

inline constexpr float kFrame = 1.0f / 30;

/// True when `state` started on `anim` since its history was last cleared.
inline bool Played(const AnimationPlayer& anim, std::string_view state) {
    return std::any_of(anim.history().begin(), anim.history().end(),
                       [&](const PlayedState& p) { return p.state == state; });
}

class SquadScene : public ::testing::Test {
  protected:
    TempDir dir;
    Engine engine;
    Scene& scene = engine.scene();
    UIControl* hub = nullptr;

    SquadScene() {
        engine.Service<PrefsService>().Open(dir.Path());
        content::RegisterGame(engine);
        engine.Service<NavMeshService>().cacheDirectory = dir.Path() / "nav";
        GameObject& ground = scene.CreateObject("Terrain_Land");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {200, 1, 200};
        scene.CreateObject("Settings").AddComponent<SettingsGame>().CountMonster = 5;
        // The hub only lends its fields here: its own frame step stays off.
        hub = &scene.CreateObject("UI").AddComponent<UIControl>();
        hub->SetEnabled(false);
        hub->J_pulse = &Indicator("J_pulse");
        hub->M_pulse = &Indicator("M_pulse");
        hub->D_pulse = &Indicator("D_pulse");
    }

    GameObject& Indicator(const char* name) {
        GameObject& g = scene.CreateObject(name);
        g.AddComponent<AnimationPlayer>();
        return g;
    }
    /// A squad mate copied at `at`, facing +Z, following a node of its own placed there.
    /// Its bubble is switched off so that it draws no random numbers.
    AIMain& Mate(std::string_view name, Vector3 at) {
        GameObject* g = engine.templates().Instantiate(scene, name, at, Quaternion::identity());
        EXPECT_NE(g, nullptr);
        AIMain& mate = *g->GetComponent<AIMain>();
        mate.Dialog->GetComponent<ShowDescription>()->SetEnabled(false);
        Follow(mate, at);
        return mate;
    }
    /// Makes a node at `at` the one `mate` follows and all six of its formation points, so
    /// that the formation draws keep it.
    GameObject& Follow(AIMain& mate, Vector3 at) {
        GameObject& node = Node(mate.gameObject().name + "_node", at);
        for (Ref<GameObject>* point : {&mate.AIPos_0, &mate.AIPos_1, &mate.AIPos_2, &mate.AIPos_3,
                                       &mate.AIPos_4, &mate.AIPos_5})
            *point = &node;
        mate.player = &node;
        return node;
    }
    GameObject& Node(std::string name, Vector3 at) {
        GameObject& g = scene.CreateObject(std::move(name));
        g.transform().SetPosition(at);
        return g;
    }
    /// The target dummy standing at `at`, facing the origin's side (−Z).
    GameObject& Monster(Vector3 at) {
        return *engine.templates().Instantiate(scene, kTargetDummy, at,
                                               Quaternion::Euler(0, 180, 0));
    }
    static AnimationPlayer& Anim(AIMain& mate) {
        return *mate.gameObject().GetComponent<AnimationPlayer>();
    }
    static Weapon& Gun(AIMain& mate) { return *mate.weapon->GetComponent<Weapon>(); }
    static ClipPlayer& ScanClip(AIMain& mate) {
        return *mate.Search_box->GetComponent<ClipPlayer>();
    }
    void Frames(int n) { engine.Run(n, kFrame); }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
};

}  // namespace drav::test
