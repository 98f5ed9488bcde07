/*
 * Checks how a difficulty's row of numbers reaches the settings object and the hub, both when the
 * row is written by hand and when an online copy is created. A fresh level is built for each case,
 * and one snapshot of the fields is compared with the numbers expected. Apart from the live count,
 * the settings start from numbers found in no row, so a field left unwritten shows.
 */
#include "core/settings_game.h"
#include "core/ui_control.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

namespace drav {
namespace {

struct SettingsLevel {
    Engine engine;
    UIControl* hub = nullptr;
    SettingsGame* settings = nullptr;

    /// "UI" with a hub at `levelNow`, and "Settings" as the scene sets it up.
    explicit SettingsLevel(bool online, float levelNow = 0) {
        Scene& scene = engine.scene();
        // The scope stays open until the constructor returns, so the flag and the numbers below
        // are in place before the build ends. The row an online copy writes when created therefore
        // lands on top of 11 to 16, not under them.
        Scene::BuildScope build(scene);
        GameObject& ui = scene.CreateObject("UI");
        hub = &ui.AddComponent<UIControl>();
        hub->level_now = levelNow;
        settings = &scene.CreateObject("Settings").AddComponent<SettingsGame>();
        settings->UIControl = &ui;
        settings->online = online;
        settings->min_timer_create = 11;
        settings->max_timer_create = 12;
        settings->min_monster_hp = 13;
        settings->max_monster_hp = 14;
        settings->limit_monster = 15;
        settings->LevelNow = 16;
        settings->CountMonster = 7;
    }
};

struct Numbers {
    float level_now;
    int min_timer_create, max_timer_create, min_monster_hp, max_monster_hp, limit_monster, LevelNow;
    int CountMonster;
    bool operator==(const Numbers&) const = default;
};

Numbers Read(const SettingsLevel& l) {
    const SettingsGame& s = *l.settings;
    return {l.hub->level_now, s.min_timer_create, s.max_timer_create, s.min_monster_hp,
            s.max_monster_hp, s.limit_monster,    s.LevelNow,         s.CountMonster};
}

TEST(SettingsGame, DifficultyRowsAsTheMenuWritesThem) {
    struct Case {
        int difficulty;
        float hubBefore;
        Numbers after;
    };
    const Case cases[] = {
        {0, 0, {0, 35, 100, 40, 70, 50, 1, 7}},  // "Easy" leaves the hub's level as it was
        {0, 2, {2, 35, 100, 40, 70, 50, 1, 7}},
        {1, 0, {1, 30, 60, 100, 250, 100, 2, 7}},
        {2, 0, {2, 5, 20, 150, 400, 120, 3, 7}},
    };
    for (const Case& c : cases) {
        SettingsLevel level(false, c.hubBefore);
        const DifficultyRow* row = SettingsGame::Row(c.difficulty);
        ASSERT_NE(row, nullptr);
        level.settings->WriteRow(*row);
        EXPECT_EQ(Read(level), c.after) << "difficulty " << c.difficulty << " from " << c.hubBefore;
    }
    // Difficulties run from 0 to 2. One step outside either end gives null, so a caller has to
    // test the pointer before using the row.
    EXPECT_EQ(SettingsGame::Row(-1), nullptr);
    EXPECT_EQ(SettingsGame::Row(3), nullptr);
}

TEST(SettingsGame, OnlineCopyWritesItsRowWhenCreatedAndKeepsTheLiveCount) {
    SettingsLevel online(true);
    EXPECT_EQ(Read(online), (Numbers{1, 30, 60, 100, 250, 100, 2, 7}));

    SettingsLevel offline(false);
    EXPECT_EQ(Read(offline), (Numbers{0, 11, 12, 13, 14, 15, 16, 7})) << "the scene's numbers stay";
}

}  // namespace
}  // namespace drav
