// The menu's pages as a player goes through them: the title transition, play and new
// game, the difficulty choice and its locks, the start of play and the lobby panel.
#include "tests/menu/menu_fixture.h"

#include "i18n/language_table.h"
#include "platform/anim/clip_player.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>

namespace drav::test {
namespace {

/// A menu past its title transition, on the main page.
struct OnMainPage : MenuLevel {
    // The store is filled before Build because the menu reads it as it starts; values written
    // later would not decide which buttons appear. The base is already constructed by then, so
    // Prefs has somewhere to write. The 31 steps of 0.1 s come to 3.1 s, just past the 3 s
    // transition.
    explicit OnMainPage(void (*store)() = nullptr) {
        if (store) store();
        Build();
        Tap("UI_MENU/MainMenu/Play");
        engine.Run(31, 0.1f);
    }
};

TEST(MenuPages, TitleTransitionShowsTheMainPageAfterThreeSeconds) {
    MenuLevel m;
    m.Build();
    // This plain pointer is checked only before the tap. Afterwards the object is gone, and the
    // menu's own Ref is asked instead, because it reads null once its target is destroyed.
    GameObject* scenery = m.menu->monster_main_menu.get();
    ASSERT_NE(scenery, nullptr);
    m.Tap("UI_MENU/MainMenu/Play");
    EXPECT_FALSE(MenuLevel::On(m.menu->MaMenu));
    EXPECT_TRUE(m.menu->touch_play);
    EXPECT_EQ(m.menu->monster_main_menu.get(), nullptr) << "the title monster is removed";
    const Ref<GameObject>* frame[] = {&m.menu->Menu_1, &m.menu->Menu_2, &m.menu->Menu_3};
    const char* opening[] = {"MainMenu", "BG_menu_top", "BG_menu_bottom"};
    // Each frame part must have just its own opening state playing, so an extra state fails as
    // surely as a missing one.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(MenuLevel::On(*frame[i]));
        EXPECT_EQ(StatesOf(*frame[i]->get()), std::vector<std::string>{opening[i]});
    }

    struct Step {
        float until;  // seconds of the transition so far
        bool bg, mainPage, running;
    };
    // Samples on both sides of the two thresholds: the background comes on at about 2 s, the main
    // page at about 3 s, and the transition stops with the latter.
    const Step steps[] = {{1.9f, false, false, true},
                          {2.1f, true, false, true},
                          {2.9f, true, false, true},
                          {3.1f, true, true, false}};
    // The timer goes back to 0 when the transition ends, so the time alone would never reach 3.1.
    // Testing touch_play as well is what ends the last loop.
    for (const Step& s : steps) {
        while (m.menu->timer_game < s.until && m.menu->touch_play) m.engine.Step(0.1f);
        EXPECT_EQ(MenuLevel::On(m.menu->BG), s.bg) << s.until;
        EXPECT_EQ(MenuLevel::On(m.menu->MainMenu01), s.mainPage) << s.until;
        EXPECT_EQ(m.menu->touch_play, s.running) << s.until;
    }
    // The start of play counts on the same timer, so it has to be left at zero here.
    EXPECT_EQ(m.menu->timer_game, 0);
    EXPECT_EQ(m.menu->BG.get()->GetComponent<ClipPlayer>()->currentClip(), "BG_mainMenu_02");
    for (const Ref<GameObject>* part : frame) EXPECT_FALSE(MenuLevel::On(*part));
}

TEST(MenuPages, LabelsFollowTheStoredLanguage) {
    for (const char* code : {"EN", "RU", "KR"}) {
        MenuLevel m;
        // The language has to be stored before Build, as the labels are filled while the menu
        // starts.
        Prefs::SetString("Lang", code);
        // Capturing begins before Build so that warnings logged during the start are caught.
        Log::Capture log;
        m.Build();
        EXPECT_FALSE(log.Contains("menu label missing")) << code;
        const TextTable& table = *TextTableFor(code);
        // Label path and its index in the text table. Two labels may share an entry, as both
        // entries with 47 do.
        const std::pair<const char*, int> labels[] = {
            {"MainMenu/Play/Text", 7},          {"MenuGame/Play/Text", 47},
            {"MenuGame/Multiplayers/Text", 91}, {"Settings_ok/Snow/Label", 62},
            {"select_levels/Level_2/Text", 32}, {"btn_start_now/Text", 47},
        };
        Transform& canvas = m.engine.scene().Find("UI_MENU")->transform();
        for (auto [path, entry] : labels) {
            Transform* label = canvas.Find(path);  // on pages hidden at start too
            ASSERT_NE(label, nullptr) << path;
            EXPECT_EQ(label->gameObject().GetComponent<Text>()->text,
                      table[static_cast<std::size_t>(entry)])
                << code << " " << path;
        }
    }
}

TEST(MenuPages, SettingsPageAndBack) {
    OnMainPage m;
    m.Tap("UI_MENU/MenuGame/Options");
    EXPECT_TRUE(m.Shown("UI_MENU/Settings_ok"));
    EXPECT_FALSE(m.Shown("UI_MENU/MenuGame"));
    m.Tap("UI_MENU/Settings_ok/Save");
    EXPECT_FALSE(m.Shown("UI_MENU/Settings_ok"));
    EXPECT_TRUE(m.Shown("UI_MENU/MenuGame"));
    // Coming back from the settings must not bring up the start button, which belongs to the
    // weapon page.
    EXPECT_FALSE(m.Shown("UI_MENU/btn_start_now"));
}

TEST(MenuPages, FreshStoreUnlocksNormalAndKeepsSurvivorLocked) {
    OnMainPage m;
    // With no saved game in the store there is nothing to replace, so the button stays hidden.
    EXPECT_FALSE(m.Shown("UI_MENU/MenuGame/NewGame"));
    m.Tap("UI_MENU/MenuGame/Play");
    ASSERT_TRUE(m.Shown("UI_MENU/select_levels"));
    m.engine.Step(0.01f);  // the locks start with the page
    EXPECT_FALSE(m.Shown("UI_MENU/select_levels/Lock_1"));
    EXPECT_TRUE(m.Shown("UI_MENU/select_levels/Lock_2"));

    // The tap goes to the place of the Level_2 button, where Lock_2 lies on top and takes it, so
    // no difficulty is chosen.
    m.Tap("UI_MENU/select_levels/Level_2");
    EXPECT_TRUE(m.Shown("UI_MENU/select_levels")) << "the lock catches the tap";
    // An unlocked choice does three things at once: it closes this page, stores the level and
    // opens the weapon page.
    m.Tap("UI_MENU/select_levels/Level_1");
    EXPECT_FALSE(m.Shown("UI_MENU/select_levels"));
    EXPECT_EQ(Prefs::GetInt("Level"), 1);
    EXPECT_TRUE(m.Shown("UI_MENU/Scroll_pistols"));
    EXPECT_TRUE(m.Shown("UI_MENU/btn_start_now"));
}

TEST(MenuPages, DifficultyWritesItsRowAndLighting) {
    struct Case {
        int level;
        float levelNow;
        int minTimer, limit, levelNumber;
        bool sun01, sun02;
    };
    // The scene starts with level_now 0.5, Sun_01 hidden, Sun_02 shown, and 7 / 9 / 0.
    const Case cases[] = {
        {0, 0.5f, 35, 50, 1, true, false}, {1, 1, 30, 100, 2, true, false},
        {2, 2, 5, 120, 3, false, true},    {3, 0.5f, 7, 9, 0, false, true},
        {-1, 0.5f, 7, 9, 0, false, true},
    };
    for (const Case& c : cases) {
        // A new menu for each case, since a row written by an earlier one would hide whether 3 and
        // -1 really leave the values alone.
        MenuLevel m;
        m.Build();
        m.hub->level_now = 0.5f;
        m.menu->SelectLevel(c.level);
        // The number is stored even when it matches no row.
        EXPECT_EQ(Prefs::GetInt("Level"), c.level);
        EXPECT_EQ(m.hub->level_now, c.levelNow) << c.level;
        EXPECT_EQ(m.settings->min_timer_create, c.minTimer) << c.level;
        EXPECT_EQ(m.settings->limit_monster, c.limit) << c.level;
        EXPECT_EQ(m.settings->LevelNow, c.levelNumber) << c.level;
        EXPECT_EQ(m.level.sun01->activeSelf(), c.sun01) << c.level;
        EXPECT_EQ(m.level.sun02->activeSelf(), c.sun02) << c.level;
        for (const Ref<GameObject>* part :
             {&m.menu->ListPistols, &m.menu->icon_pistol, &m.menu->icon_avto, &m.menu->icon_shot,
              &m.menu->Player_skin, &m.menu->btn_back, &m.menu->coin, &m.menu->coin2,
              &m.menu->coint_text})
            EXPECT_TRUE(MenuLevel::On(*part)) << "weapon page opens for level " << c.level;
        EXPECT_TRUE(MenuLevel::On(m.menu->btn_start_now));
    }
}

TEST(MenuPages, SavedGameGoesStraightToTheWeaponPage) {
    OnMainPage m([] {
        Prefs::SetInt("SaveGame", 1);
        Prefs::SetInt("Level", 2);
        Prefs::SetInt("CoinsDRAV", 15);
    });
    ASSERT_TRUE(m.Shown("UI_MENU/MenuGame/NewGame"));
    // With a checkpoint, Play skips the difficulty page and applies the stored level 2 itself,
    // which is why LevelNow is 3 and level_now is 2 without a further tap.
    m.Tap("UI_MENU/MenuGame/Play");
    EXPECT_FALSE(m.Shown("UI_MENU/select_levels"));
    EXPECT_TRUE(m.Shown("UI_MENU/Scroll_pistols"));
    EXPECT_EQ(m.settings->LevelNow, 3);
    EXPECT_EQ(m.hub->level_now, 2);
    EXPECT_EQ(m.menu->coint_text.get()->GetComponent<Text>()->text, "15");
}

TEST(MenuPages, NewGameForgetsTheCheckpointButKeepsTheLevel) {
    OnMainPage m([] {
        Prefs::SetInt("SaveGame", 1);
        Prefs::SetInt("Level", 2);
    });
    m.Tap("UI_MENU/MenuGame/NewGame");
    EXPECT_TRUE(m.Shown("UI_MENU/select_levels"));
    // Only the checkpoint is dropped. The old level 2 stays in the store until the player picks
    // another, here 0.
    EXPECT_EQ(Prefs::GetInt("SaveGame"), 0);
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
    m.Tap("UI_MENU/select_levels/Level_0");
    EXPECT_EQ(Prefs::GetInt("Level"), 0);
}

TEST(MenuPages, StartOfPlayPlacesTheSquadOnlyFromACheckpoint) {
    for (int saved : {0, 1}) {
        MenuLevel m;
        Prefs::SetInt("SaveGame", saved);
        m.Build();
        // Marker positions, set after Build and unlike any checkpoint position, so that a move or
        // the lack of one shows clearly.
        m.player->transform().SetPosition({1, 2, 3});
        m.level.chris->transform().SetPosition({4, 5, 6});
        m.menu->SelectLevel(0);
        m.menu->Start_now();
        const Vector3 player = m.player->transform().position();
        const Vector3 chris = m.level.chris->transform().position();
        const Vector3 aip = m.level.aip->transform().position();
        if (saved) {
            EXPECT_EQ(player, (Vector3{2277.3f, 0.832716f, 3245.3f}));
            EXPECT_EQ(chris, (Vector3{2268.1f, 0.832716f, 3244.9f}));
            EXPECT_EQ(m.level.fred->transform().position(), (Vector3{2260.4f, 0.832716f, 3242.4f}));
            EXPECT_EQ(m.level.sam->transform().position(), (Vector3{2247.3f, 0.832716f, 3246.9f}));
            // aip is put where the player is, and aipr where Sam is. Without a checkpoint aip
            // stays at the origin.
            EXPECT_EQ(aip, player);
            EXPECT_EQ(m.level.aipr->transform().position(), (Vector3{2247.3f, 0.832716f, 3246.9f}));
        } else {
            EXPECT_EQ(player, (Vector3{1, 2, 3}));
            EXPECT_EQ(chris, (Vector3{4, 5, 6}));
            EXPECT_EQ(aip, (Vector3{}));
        }
        // aip is switched on in both cases; only the placing depends on the checkpoint.
        EXPECT_TRUE(m.level.aip->activeSelf());
    }
}

TEST(MenuPages, StartOfPlayFadesTheMusicAndRemovesTheMenu) {
    MenuLevel m;
    m.Build();
    m.menu->SelectLevel(1);
    m.Tap("UI_MENU/btn_start_now");
    ASSERT_TRUE(m.menu->start_game);
    EXPECT_TRUE(m.hub->gameObject().activeSelf());
    for (const char* hidden : {"UI_MENU/icon_pistol", "UI_MENU/btn_back", "UI_MENU/coint_text",
                               "UI_MENU/btn_start_now", "UI_MENU/Scroll_pistols"})
        EXPECT_FALSE(m.Shown(hidden)) << hidden;

    auto* music = m.menu->BackgroundSound.get()->GetComponent<AudioSource>();
    // Volume and timer are both read after the tap, so the two differences cover the same stretch
    // of time, however much of it the tap itself used.
    const float before = music->volume;
    const float started = m.menu->timer_game;
    m.engine.Run(20, 0.1f);
    // The fade runs at 0.3 per second: 20 steps of 0.1 s are 2 s, a drop of 0.6.
    EXPECT_NEAR(before - music->volume, 0.3f * (m.menu->timer_game - started), 1e-4f);
    EXPECT_FALSE(m.level.camera2->activeSelf());

    // Both references are taken while the menu still exists. Once it has removed itself, its
    // fields can't be read through m.menu, but these Refs can still be asked whether their targets
    // are alive.
    const Ref<MainMenu> menu(m.menu);
    const Ref<GameObject> menuCamera = m.menu->MaimMenuCamera;
    // Another 1.1 s takes the timer past 3 s, when the menu goes and the second camera and both
    // cars come on.
    m.engine.Run(11, 0.1f);
    EXPECT_EQ(menu.get(), nullptr) << "the menu removes itself after 3 s";
    EXPECT_EQ(menuCamera.get(), nullptr);
    for (GameObject* o : {m.level.camera2, m.level.car1, m.level.car2})
        EXPECT_TRUE(o->activeSelf());
    EXPECT_FALSE(m.Shown("Menu_1"));
}

TEST(MenuPages, LobbyPanelOpensAndCloses) {
    OnMainPage m;
    m.Tap("UI_MENU/MenuGame/Multiplayers");
    EXPECT_TRUE(m.Shown("UI_MENU/Display_Online"));
    EXPECT_FALSE(m.Shown("UI_MENU/MenuGame"));
    // Closing is called directly on the menu, while opening goes through the button.
    m.menu->MultiplayersOff();
    EXPECT_FALSE(m.Shown("UI_MENU/Display_Online"));
    EXPECT_TRUE(m.Shown("UI_MENU/MenuGame"));
}

}  // namespace
}  // namespace drav::test
