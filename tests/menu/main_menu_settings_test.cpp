// Menu start and the settings page: what the store holds after a start, what a start
// restores from it, and what each settings control changes.
#include "tests/menu/menu_fixture.h"

#include "menu/application_quit.h"
#include "menu/saved_keys.h"
#include "platform/graphics/quality_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace drav::test {
namespace {

// The button must exist and carry an Image, as neither is checked.
Color ColourOf(const Ref<GameObject>& button) { return button.get()->GetComponent<Image>()->color; }

TEST(MenuStart, FreshInstallLeavesTheFirstStartKeysAndNothingElse) {
    MenuLevel m;
    // The test means something only on an empty store, so a key left behind by anything else stops
    // it here.
    for (const SavedKey& key : SavedKeys::All()) ASSERT_FALSE(Prefs::HasKey(key.name)) << key.name;
    // Fixes the start's random draw: 600 lies in 501 to 750, which gives avatar 2 in the table
    // below.
    m.engine.random().Script({600});
    m.Build();

    // The first start stores the sliders' own values, so they are read from the scene instead of
    // being repeated here as numbers.
    const float speed = m.menu->SP.get()->value();
    const float distance = m.menu->RD.get()->value();
    struct Expect {
        std::string_view key;
        std::optional<float> value;  // none: the key stays absent
    };
    const Expect expected[] = {
        {"ava", 2},         {"CoinsDRAV", 0},       {"ShowSnow", 0},
        {"Complite", 1},    {"buy_MK23", 0},        {"buy_1911", 0},
        {"buy_Deagle", 0},  {"buy_M4A1", 0},        {"buy_P90", 0},
        {"buy_ACWR", 0},    {"Speed_Views", speed}, {"Renderdistance", distance},
        {"QualutySet", {}}, {"buy_MK23_2X", {}},    {"buy_M1014", {}},
        {"SaveGame", {}},   {"Level", {}},          {"Select_pistol", {}},
        {"Kill", {}},
    };
    for (const Expect& e : expected) {
        const SavedKey* key = nullptr;
        // The lookup yields the kind each key is stored as, and fails on a name that the list of
        // saved keys doesn't hold.
        for (const SavedKey& k : SavedKeys::All())
            if (k.name == e.key) key = &k;
        ASSERT_NE(key, nullptr) << e.key;
        ASSERT_EQ(Prefs::HasKey(e.key), e.value.has_value()) << e.key;
        if (!e.value) continue;
        // The kind picks the getter. Integer values are turned into floats for one shared
        // comparison, exact for numbers this small.
        const float stored = key->kind == SavedKind::Float
                                 ? Prefs::GetFloat(e.key)
                                 : static_cast<float>(Prefs::GetInt(e.key));
        EXPECT_EQ(stored, *e.value) << e.key;
    }

    EXPECT_EQ(Prefs::GetString("Lang"), "EN") << "the text table's own default";
    EXPECT_FALSE(MenuLevel::On(m.menu->btn_newgame));
    EXPECT_FALSE(MenuLevel::On(m.menu->Snow));
    // With no stored quality the menu falls back to level 2 and marks Low, yet the table above
    // requires QualutySet to stay absent.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(ColourOf(m.menu->Low), m.menu->newColor);
    EXPECT_NE(ColourOf(m.menu->Normal), m.menu->newColor);
    // The view distance has to reach the menu's camera and both of the level's cameras.
    for (Camera* cam : {m.menu->camera_menu.get(), m.level.playerCamera, m.level.finalCamera})
        EXPECT_EQ(cam->farClipPlane, distance);
    EXPECT_EQ(StatesOf(*m.menu->Player_skin.get()), std::vector<std::string>{"Pistol_wait"});
}

TEST(MenuStart, AvatarFallsInFourBuckets) {
    // Both sides of each boundary: 250 is still avatar 0 and 251 is already 1, and likewise at 500
    // and 750.
    const std::pair<int, int> cases[] = {{0, 0},   {250, 0}, {251, 1}, {500, 1},
                                         {501, 2}, {750, 2}, {751, 3}, {999, 3}};
    for (auto [draw, avatar] : cases) {
        MenuLevel m;
        m.engine.random().Script({static_cast<double>(draw)});
        m.Build();
        EXPECT_EQ(Prefs::GetInt("ava"), avatar) << "draw " << draw;
    }
}

TEST(MenuStart, RestoresTheStoredSettings) {
    MenuLevel m;
    // Everything is stored before Build, and the values differ from those of a fresh start, so a
    // start that overwrote them with its defaults would show.
    Prefs::SetInt("SaveGame", 1);
    Prefs::SetInt("CoinsDRAV", 4321);
    Prefs::SetInt("ShowSnow", 1);
    Prefs::SetInt("Complite", 2);
    Prefs::SetFloat("Speed_Views", 2.5f);
    Prefs::SetFloat("Renderdistance", 700);
    Prefs::SetInt("buy_P90", 1);
    m.Build();

    EXPECT_TRUE(MenuLevel::On(m.menu->btn_newgame));
    EXPECT_EQ(m.menu->coint_text.get()->GetComponent<Text>()->text, "4321");
    EXPECT_TRUE(m.menu->btn_snow.get()->GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(MenuLevel::On(m.menu->Snow));
    EXPECT_EQ(m.menu->SP.get()->value(), 2.5f);
    EXPECT_EQ(m.menu->RD.get()->value(), 700);
    EXPECT_EQ(m.level.playerCamera->farClipPlane, 700);
    EXPECT_EQ(Prefs::GetInt("Complite"), 2) << "progress only grows";
    EXPECT_EQ(Prefs::GetInt("buy_P90"), 1) << "an owned weapon stays owned";
    EXPECT_EQ(Prefs::GetInt("ShowSnow"), 1) << "switching the toggle on does not flip the choice";
}

TEST(MenuStart, SnowChoiceSurvivesRepeatedStarts) {
    TempDir shared;
    for (int start = 0; start < 3; ++start) {
        MenuLevel m;
        // Each start is a new engine, so it is pointed at the shared folder before the store is
        // read or written. The folder is declared outside the loop to outlast all three starts.
        m.engine.Service<PrefsService>().Open(shared.Path());
        // Written only before the first start; the later ones must find what the start before them
        // left. A start that flipped the choice would leave 0 after the first round.
        if (start == 0) Prefs::SetInt("ShowSnow", 1);
        m.Build();
        EXPECT_EQ(Prefs::GetInt("ShowSnow"), 1) << "start " << start;
        EXPECT_TRUE(MenuLevel::On(m.menu->Snow)) << "start " << start;
    }
}

TEST(MenuStart, StoredQualityPicksLevelAndButton) {
    struct Case {
        std::optional<int> stored;
        int level;
        const char* button;
    };
    // Only 3 and 5 are kept as they are. No value at all, or 0, 1, 4 or 7, ends at level 2 with
    // Low marked.
    const Case cases[] = {{{}, 2, "Low"},   {0, 2, "Low"}, {1, 2, "Low"},  {2, 2, "Low"},
                          {3, 3, "Normal"}, {4, 2, "Low"}, {5, 5, "Hard"}, {7, 2, "Low"}};
    for (const Case& c : cases) {
        MenuLevel m;
        if (c.stored) Prefs::SetInt("QualutySet", *c.stored);
        m.Build();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.button;
        const Ref<GameObject>& button = std::string(c.button) == "Low"      ? m.menu->Low
                                        : std::string(c.button) == "Normal" ? m.menu->Normal
                                                                            : m.menu->Hard;
        EXPECT_EQ(ColourOf(button), m.menu->newColor) << c.button;
        // Falling back is not written to the store: a stored 7 runs at level 2, but a missing key
        // stays missing.
        EXPECT_EQ(Prefs::HasKey("QualutySet"), c.stored.has_value()) << "menu start stores nothing";
    }
}

TEST(SettingsPage, QualityButtonsStoreTwoThreeOrFive) {
    MenuLevel m;
    m.Build();
    m.menu->Settings();
    struct Case {
        const char* path;
        int level;
    };
    // Low comes last on purpose: the loop over other numbers further down expects to find 2 still
    // in force.
    const Case cases[] = {{"UI_MENU/Settings_ok/Hight", 5},
                          {"UI_MENU/Settings_ok/Normal", 3},
                          {"UI_MENU/Settings_ok/Low", 2}};
    for (const Case& c : cases) {
        m.Tap(c.path);
        EXPECT_EQ(Prefs::GetInt("QualutySet"), c.level) << c.path;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.path;
        for (const char* b : {"Low", "Normal", "Hight"}) {
            const std::string path = std::string("UI_MENU/Settings_ok/") + b;
            const Color colour = m.engine.scene().Find(path)->GetComponent<Image>()->color;
            // The pressed button has the new colour and the other two the old one, so the mark of
            // the previous press must have been cleared.
            EXPECT_EQ(colour, path == c.path ? m.menu->newColor : m.menu->oldColor) << path;
        }
    }
    // Numbers without a button change neither the store nor the running quality, so the 2 from the
    // last press remains.
    for (int other : {0, 4, -1}) {
        m.menu->SelectGraphic(other);
        EXPECT_EQ(Prefs::GetInt("QualutySet"), 2) << other;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << other;
    }
}

TEST(SettingsPage, SlidersStoreAndSetTheCameras) {
    MenuLevel m;
    m.Build();
    // Setting the value from code runs the same handler as a drag, so the store follows at once
    // without a frame being stepped.
    m.menu->SP.get()->SetValue(1.75f);
    EXPECT_EQ(Prefs::GetFloat("Speed_Views"), 1.75f);
    m.menu->RD.get()->SetValue(450);
    EXPECT_EQ(Prefs::GetFloat("Renderdistance"), 450);
    for (Camera* cam : {m.menu->camera_menu.get(), m.level.playerCamera, m.level.finalCamera})
        EXPECT_EQ(cam->farClipPlane, 450);
}

TEST(SettingsPage, SnowAndMusicToggles) {
    MenuLevel m;
    m.Build();
    m.menu->Settings();
    // A fresh start stores 0 for the snow, so the first tap switches it on.
    const bool snowSteps[] = {true, false, true};
    for (bool shown : snowSteps) {
        m.Tap("UI_MENU/Settings_ok/Snow");
        EXPECT_EQ(Prefs::GetInt("ShowSnow"), shown ? 1 : 0);
        EXPECT_EQ(MenuLevel::On(m.menu->Snow), shown);
    }
    // The music is playing to begin with, so the first tap silences it and the second brings it
    // back.
    ASSERT_TRUE(m.forestMusic->enabled());
    m.Tap("UI_MENU/Settings_ok/BGM");
    EXPECT_FALSE(m.forestMusic->enabled());
    m.Tap("UI_MENU/Settings_ok/BGM");
    EXPECT_TRUE(m.forestMusic->enabled());
}

TEST(SettingsPage, LanguageButtonsStoreTheCodeAndRestart) {
    // 0 to 3 have codes of their own; 4 and anything outside, such as 5 or -1, give PL.
    const std::pair<int, const char*> cases[] = {{0, "EN"}, {1, "RU"}, {2, "JP"}, {3, "KR"},
                                                 {4, "PL"}, {5, "PL"}, {-1, "PL"}};
    MenuLevel m;
    m.Build();
    for (auto [lang, code] : cases) {
        m.menu->Language(lang);
        EXPECT_EQ(Prefs::GetString("Lang"), code) << lang;
        EXPECT_TRUE(m.engine.scenes().loadPending()) << "every press restarts, lang " << lang;
    }
    // Language only asks for the load. No frame runs during the loop, so the same menu takes all
    // the calls, and the scene is replaced in this step.
    m.engine.Step(0.01f);
    EXPECT_EQ(m.engine.scene().buildIndex(), 0);
}

TEST(SettingsPage, ExitAsksTheApplicationToQuit) {
    MenuLevel m;
    m.Build();
    m.Tap("UI_MENU/MainMenu/Play");
    // 4 s, enough for the 3 s title transition to finish and the page with the exit button to
    // appear.
    m.engine.Run(40, 0.1f);
    // The quit service doesn't exist until exit is pressed, so its absence shows that nothing has
    // asked to quit yet.
    EXPECT_EQ(m.engine.FindService<ApplicationQuit>(), nullptr);
    m.Tap("UI_MENU/MenuGame/QUIT");
    ASSERT_NE(m.engine.FindService<ApplicationQuit>(), nullptr);
    EXPECT_TRUE(m.engine.FindService<ApplicationQuit>()->requested);
}

}  // namespace
}  // namespace drav::test
