/*
 * Checks how a stored "Lang" code selects a text table and how its texts reach the labels.
 * `LanguageScene` opens a preference store in a temporary folder, stores the code and builds the
 * objects; a test then runs one frame and compares the table object's list and the labels with
 * `TextTableFor`. The code has to be stored before that frame, because the list is expected to be
 * settled once it has run. Made-up text in the scene's own list shows whether a table replaced it.
 */
#include "i18n/language.h"
#include "i18n/lang_text.h"
#include "i18n/language_table.h"

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "tests/store/store_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drav {
namespace {

// The menu's labels and the entries they receive; the pages the start step hides.
struct MenuLabel {
    std::string_view path;
    // Index into the text list: the label with entry 8 is expected to read `polish[8]` when "PL"
    // is stored.
    int entry;
};
const MenuLabel kLabels[] = {
    {"UI_MENU/MainMenu/Play/Text", 7},          {"UI_MENU/MenuGame/Play/Text", 47},
    {"UI_MENU/MenuGame/Options/Text", 8},       {"UI_MENU/MenuGame/QUIT/Text", 10},
    {"UI_MENU/Settings_ok/View_speed", 11},     {"UI_MENU/Settings_ok/graphics quality", 12},
    {"UI_MENU/Settings_ok/Low/Text", 13},       {"UI_MENU/Settings_ok/Normal/Text", 14},
    {"UI_MENU/Settings_ok/Hight/Text", 15},     {"UI_MENU/Settings_ok/Save/Text", 25},
    {"UI_MENU/Settings_ok/Renderdistance", 28}, {"UI_MENU/Settings_ok/Toggle/Label", 29},
    {"UI_MENU/Settings_ok/BGM/Label", 61},      {"UI_MENU/Settings_ok/Snow/Label", 62},
    {"UI_MENU/MenuGame/Multiplayers/Text", 91},
};

/// A scene with the table object (its own list reads "scene 0" .. "scene 104"), the
/// death panel's label, the menu labels and a `Lang_text` label shown from the start.
struct LanguageScene {
    // Declared before `engine` and so destroyed after it: the store's folder outlasts the engine
    // that opened it.
    test::TempDir dir;
    Engine engine;
    Language* language = nullptr;
    Text* die = nullptr;
    Text* earlyLabel = nullptr;
    // Filled in the order of `kLabels`, so one index means the same label in both.
    std::vector<Text*> menuLabels;

    // Passing nullopt writes no "Lang" key, which lets a test tell an absent code from a stored
    // one.
    LanguageScene(std::optional<std::string> storedLang, bool online) {
        engine.Service<PrefsService>().Open(dir.Path());
        if (storedLang) Prefs::SetString("Lang", *storedLang);
        Scene& scene = engine.scene();
        // Lives until the constructor returns, so the objects below are created and their fields
        // set inside one build scope.
        Scene::BuildScope build(scene);
        language = &scene.CreateObject("Language").AddComponent<Language>();
        for (int i = 0; i < kTextCount; ++i) language->text.push_back("scene " + std::to_string(i));
        language->online = online;
        die = &scene.CreateObject("DieLabel").AddComponent<Text>();
        language->die = die;
        for (const MenuLabel& l : kLabels)
            menuLabels.push_back(&PathTo(scene, l.path).AddComponent<Text>());
        GameObject& early = scene.CreateObject("EarlyLabel");
        earlyLabel = &early.AddComponent<Text>();
        early.AddComponent<Lang_text>().text = 30;
    }

    /// The object at a slash path, creating the missing parts.
    static GameObject& PathTo(Scene& scene, std::string_view path) {
        // Null stands for the root level, where the first part of the path is looked up.
        GameObject* parent = nullptr;
        std::size_t start = 0;
        while (true) {
            std::size_t slash = path.find('/', start);
            // For the last part `slash` is npos; the count npos - start is then at least as long
            // as what is left, and substr stops at the end.
            std::string name(path.substr(start, slash - start));
            Transform* existing = parent ? parent->transform().Find(name) : nullptr;
            // Reusing a part keeps labels of one page together: the Play and Options labels of
            // "UI_MENU/MenuGame" must share a single `MenuGame`, or hiding that page would miss
            // some of them.
            GameObject* here = existing ? &existing->gameObject() : nullptr;
            if (!here && !parent) here = scene.Find("/" + name);
            if (!here) here = &scene.CreateObject(name, parent);
            if (slash == std::string_view::npos) return *here;
            parent = here;
            start = slash + 1;
        }
    }
};

TEST(Language, StoredCodeChoosesTheTable) {
    struct Case {
        std::optional<std::string> stored;
        std::string storedAfter;
        const char* table;  // null: the scene's own list stays
    };
    const Case cases[] = {
        {std::nullopt, "EN", "EN"},  // absent: English, and "EN" is stored
        {"", "EN", "EN"},            // empty: the same
        {"en", "en", nullptr},       // case matters: no table
        {"XX", "XX", nullptr},      {"RU", "RU", "RU"}, {"JP", "JP", "JP"},
        {"KR", "KR", "KR"},         {"PL", "PL", "PL"},
    };
    for (const Case& c : cases) {
        std::string name = c.stored ? "\"" + *c.stored + "\"" : "absent";
        LanguageScene s(c.stored, false);
        s.engine.Step(0.02f);
        EXPECT_EQ(Prefs::GetString("Lang"), c.storedAfter) << name;
        // Ends the test on a wrong size, since the entries below are indexed without a check.
        ASSERT_EQ(s.language->text.size(), static_cast<std::size_t>(kTextCount)) << name;
        // Entry 23 is also the one the death panel's label takes.
        for (int i : {0, 23, 58, 103}) {
            std::string expected =
                c.table ? std::string((*TextTableFor(c.table))[static_cast<std::size_t>(i)])
                        : "scene " + std::to_string(i);
            EXPECT_EQ(s.language->text[static_cast<std::size_t>(i)], expected)
                << name << " entry " << i;
        }
        // Compared with the list and not with a table, so it also holds for "XX", where the label
        // reads "scene 23".
        EXPECT_EQ(s.die->text, s.language->text[23]) << name;
    }
}

TEST(Language, MenuLabelsAndPagesOnlyOutsideTheOnlineScene) {
    for (bool online : {false, true}) {
        LanguageScene s(std::string("PL"), online);
        s.engine.Step(0.02f);
        const TextTable& polish = *TextTableFor("PL");
        for (std::size_t i = 0; i < std::size(kLabels); ++i) {
            // An online scene leaves the labels as they were created, hence the empty text.
            std::string expected =
                online ? "" : std::string(polish[static_cast<std::size_t>(kLabels[i].entry)]);
            EXPECT_EQ(s.menuLabels[i]->text, expected)
                << kLabels[i].path << (online ? " online" : "");
        }
        Scene& scene = s.engine.scene();
        for (std::string_view page : {"UI_MENU/MenuGame", "UI_MENU/Settings_ok"}) {
            // `PathTo` has to find the page even when it is hidden; a newly created one would be
            // active and fail the offline check.
            GameObject& obj = LanguageScene::PathTo(scene, page);
            EXPECT_EQ(obj.activeSelf(), online) << page;
        }
        EXPECT_EQ(s.die->text, "Menu g\u0142\u00f3wne")
            << "the death button is labelled in every scene";
    }
}

TEST(LangText, LabelTakesItsEntryWhenFirstShown) {
    LanguageScene s(std::string("RU"), false);
    Scene& scene = s.engine.scene();
    GameObject& panel = scene.CreateObject("Panel");
    // Hidden before `Lang_text` is added, so the frame below passes without this label being
    // filled.
    panel.SetActive(false);
    Text& late = panel.AddComponent<Text>();
    panel.AddComponent<Lang_text>().text = 31;
    s.engine.Step(0.02f);  // the table turns Russian

    // Shown at load, the early label was created before the table was built.
    EXPECT_EQ(s.earlyLabel->text, "scene 30");
    EXPECT_EQ(late.text, "");
    // No frame runs between showing the panel and the check: the entry is taken during the
    // activation itself.
    panel.SetActive(true);
    EXPECT_EQ(late.text, (*TextTableFor("RU"))[31]);
    // Changing the list and then showing the panel again separates a single read from one repeated
    // at each activation.
    s.language->text[31] = "changed";
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(late.text, (*TextTableFor("RU"))[31]) << "a label does not follow later changes";
}

}  // namespace
}  // namespace drav
