// The menu's companions: difficulty and kill-count locks, the kill label, and the title
// scenery of a soldier shooting a walking monster beside dead soldiers.
#include "tests/menu/menu_fixture.h"

#include "combat/weapon.h"
#include "i18n/language.h"
#include "i18n/language_table.h"
#include "menu/delete_lock.h"
#include "menu/drav_main_menu_fire.h"
#include "menu/drav_soilder_menu.h"
#include "menu/lock_menu.h"
#include "menu/menu_all_kill.h"
#include "menu/monster_menu_walk.h"
#include "monsters/shagi_monster.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace drav::test {
namespace {

/// An engine with its own store and an empty scene.
struct Bare {
    // Declared before the engine, so it is destroyed after it: the store's directory outlives the
    // engine that opened it.
    TempDir dataDir;
    Engine engine;
    // The store is opened in the constructor because the tests write their keys right after it and
    // before the first step.
    Bare() { engine.Service<PrefsService>().Open(dataDir.Path()); }
    Scene& scene() { return engine.scene(); }
};

TEST(MenuLocks, DifficultyLockOpensWithProgress) {
    struct Case {
        int complite, level;
        bool removed;
    };
    // A lock goes once Complite reaches its level: 1 keeps a level 2 lock, while 2 and 5 open it.
    // Level 0 is the exception, staying shut although 2 is more than 0.
    const Case cases[] = {{0, 1, false}, {1, 1, true}, {2, 1, true}, {0, 2, false},
                          {1, 2, false}, {2, 2, true}, {5, 2, true}, {2, 0, false}};
    for (const Case& c : cases) {
        Bare b;
        Prefs::SetInt("Complite", c.complite);
        GameObject& lock = b.scene().CreateObject("Lock");
        lock.AddComponent<LockMenu>().level = c.level;
        // The lock may be destroyed during the step, so the outcome is read through a Ref, which
        // then gives null, and not through the plain reference.
        const Ref<GameObject> ref(lock);
        b.engine.Step(0.01f);
        EXPECT_EQ(ref.get() == nullptr, c.removed) << c.complite << " " << c.level;
    }
}

TEST(MenuLocks, KillLockOpensAtItsCountAndItsLabelSaysHowFar) {
    struct Case {
        std::optional<int> stored;
        int kill;
        bool removed;
        const char* label;
    };
    // The count is inclusive: 49 of 50 keeps the lock and 50 of 50 removes it. With no stored
    // count the label shows 0, which is already enough for a lock that asks for 0.
    const Case cases[] = {{{}, 0, true, "Need to kill 0 / 0 monsters"},
                          {{}, 50, false, "Need to kill 0 / 50 monsters"},
                          {49, 50, false, "Need to kill 49 / 50 monsters"},
                          {50, 50, true, "Need to kill 50 / 50 monsters"}};
    for (const Case& c : cases) {
        Bare b;
        // An empty `stored` leaves the key unwritten, so the first two rows cover a player who has
        // no kill count at all.
        if (c.stored) Prefs::SetInt("Kill", *c.stored);
        auto& language = b.scene().CreateObject("Language").AddComponent<Language>();
        const TextTable& english = *TextTableFor("EN");
        // The bare scene has no menu to set a language, so the English lines are copied in before
        // the step that writes the label.
        language.text.assign(english.begin(), english.end());
        GameObject& lock = b.scene().CreateObject("KillLock");
        // The lock and the label are separate objects, each with its own `kill`; both get the same
        // number here.
        lock.AddComponent<DeleteLock>().kill = c.kill;
        GameObject& labelObj = b.scene().CreateObject("KillText");
        auto& label = labelObj.AddComponent<Text>();
        labelObj.AddComponent<Menu_All_Kill>().kill = c.kill;
        const Ref<GameObject> ref(lock);
        b.engine.Step(0.01f);
        EXPECT_EQ(ref.get() == nullptr, c.removed) << c.kill;
        EXPECT_EQ(label.text, c.label);
    }
}

TEST(MenuScenery, DeadSoldiersLieInTheirPose) {
    // Poses 1 to 3 each have a state. 0 and 4 lie just outside that range and must start nothing.
    const std::pair<int, const char*> cases[] = {
        {1, "Die_wait"}, {2, "Die_wait_2"}, {3, "Die_wait_3"}, {0, nullptr}, {4, nullptr}};
    for (auto [pose, state] : cases) {
        Bare b;
        GameObject& soldier = b.scene().CreateObject("Soldier");
        soldier.AddComponent<AnimationPlayer>();
        soldier.AddComponent<drav_soilder_menu>().anim = pose;
        b.engine.Step(0.01f);
        // The whole history is compared, so a second state started in the same frame would fail as
        // well.
        EXPECT_EQ(StatesOf(soldier),
                  state ? std::vector<std::string>{state} : std::vector<std::string>{})
            << pose;
    }
}

TEST(MenuScenery, SoldierDrawsAtTwelveSecondsAndShootsTheMonsterOnceAfterSixteen) {
    Bare b;
    Scene& s = b.scene();
    GameObject& soldier = s.CreateObject("Soldier");
    soldier.transform().SetPosition({0, 0, 10});
    GameObject& monster = s.CreateObject("Monster");
    GameObject& model = s.CreateObject("MonsterM", &monster);
    model.AddComponent<AnimationPlayer>();
    GameObject& steps = s.CreateObject("DelStep", &monster);
    auto& agent = monster.AddComponent<NavMeshAgent>();
    // Held by Ref because this component is destroyed at the shot while the monster and its model
    // stay in the scene.
    const Ref<shagi_monster> footsteps(monster.AddComponent<shagi_monster>());
    auto& walk = monster.AddComponent<Monster_menu_walk>();
    walk.agent = &agent;
    walk.player = &soldier;
    walk.MonsterM = &model;
    walk.DelStep = &steps;

    GameObject& gun = s.CreateObject("Gun", &soldier);
    auto& weapon = gun.AddComponent<Weapon>();
    weapon.AIAim = false;
    weapon.shootPoint = &gun;
    GameObject& pistol = s.CreateObject("Berreta", &gun);
    GameObject& top = s.CreateObject("top", &gun);
    GameObject& blood = s.CreateObject("blood");
    // All three start switched off, so finding one on later shows that the scene turned it on.
    for (GameObject* o : {&pistol, &top, &blood}) o->SetActive(false);
    auto& fire = gun.AddComponent<drav_main_menu_fire>();
    fire.Berreta = &pistol;
    fire.top = &top;
    fire.blood = &blood;
    fire.monster = &monster;
    // The fire component removes itself when it shoots, so after the shot it can only be asked
    // about through a Ref.
    const Ref<drav_main_menu_fire> fireRef(fire);
    const Ref<GameObject> stepsRef(steps);

    b.engine.Step(0.1f);
    EXPECT_EQ(StatesOf(model), std::vector<std::string>{"N_walk_01"});
    EXPECT_EQ(agent.speed, 3);
    EXPECT_EQ(walk.Position_old, Ref<GameObject>(monster));
    // Taken after the first frame, so later counts are compared with the gun as it stands once
    // started.
    const int rounds = weapon.currentBullets;

    struct Step {
        float until;
        bool drawn, shot;
    };
    // The checks sit on both sides of each moment: 11.9 and 12.5 around the draw, 15.9 and 16.2
    // around the shot. The loop passes `until` by less than one 0.1 s frame, so the early checks
    // still fall before 12 and 16. The row at 20 shows that nothing more is fired.
    const Step timeline[] = {{11.9f, false, false},
                             {12.5f, true, false},
                             {15.9f, true, false},
                             {16.2f, true, true},
                             {20.0f, true, true}};
    for (const Step& t : timeline) {
        while (Time::time() < t.until) b.engine.Step(0.1f);
        EXPECT_EQ(pistol.activeSelf(), t.drawn) << t.until;
        EXPECT_EQ(top.activeSelf(), t.drawn) << t.until;
        EXPECT_EQ(blood.activeSelf(), t.shot) << t.until;
        EXPECT_EQ(fireRef.get() == nullptr, t.shot) << t.until;
        EXPECT_EQ(weapon.currentBullets, t.shot ? rounds - 1 : rounds) << "one shot only";
    }
    EXPECT_EQ(StatesOf(model), (std::vector<std::string>{"N_walk_01", "N_DIE"}));
    // The agent must stop too, or the body would go on sliding towards the soldier.
    EXPECT_EQ(agent.speed, 0);
    EXPECT_EQ(stepsRef.get(), nullptr);
    EXPECT_EQ(footsteps.get(), nullptr) << "the dead monster's own footsteps stop";
}

TEST(MenuScenery, BuiltMenuShowsItsScenery) {
    MenuLevel m;
    m.Build();
    for (const char* name : {"Soldier_menu", "Monster_menu", "Soldier_dead_1", "Soldier_dead_2"})
        EXPECT_TRUE(m.Shown(name)) << name;
    // This checks the pose number set by the menu's builder, which the hand-made soldiers above do
    // not cover.
    EXPECT_EQ(StatesOf(*m.engine.scene().Find("Soldier_dead_2")),
              std::vector<std::string>{"Die_wait_2"});
    // 170 frames of 0.1 s make about 17 s, one second past the shot.
    m.engine.Run(170, 0.1f);
    EXPECT_EQ(StatesOf(*m.engine.scene().Find("Monster_menu/MonsterM")),
              (std::vector<std::string>{"N_walk_01", "N_DIE"}));
}

}  // namespace
}  // namespace drav::test
