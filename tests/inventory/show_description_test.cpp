/*
 * Tests the chatter table and the speech bubble that shows its lines over a squad mate's head.
 * `BubbleScene` stores a language, builds the bubble and, if asked, a camera, and the tests then
 * advance the engine in fixed steps of 0.1 s and read the label, the clock and the rotation. The
 * bubble's cycle is a pause with the name alone followed by a 10 s window with a line, and when
 * the window closes the clock restarts and the next pause and line are drawn. Random draws are
 * scripted where a test needs to know the exact line.
 */
#include "inventory/show_description.h"
#include "inventory/chatter_lines.h"

#include "platform/math/quaternion.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/text_mesh.h"
#include "tests/store/store_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace drav {
namespace {

constexpr float kFrame = 0.1f;

// A bubble over a mate and the player's camera 10 m away, in a store holding `lang`.
struct BubbleScene {
    // Declared before the engine, so it is destroyed after it: the preferences opened in this
    // folder are still backed by it while the engine shuts down.
    test::TempDir dir;
    Engine engine;
    GameObject* camera = nullptr;
    ShowDescription* bubble = nullptr;
    TextMesh* label = nullptr;

    BubbleScene(std::optional<std::string> lang, int te, bool withCamera = true) {
        engine.Service<PrefsService>().Open(dir.Path());
        // The language is stored before the bubble is created, so it is in place whenever the
        // bubble reads it. Without a value the key is left unset, which is a different case from
        // an empty string.
        if (lang) Prefs::SetString("Lang", *lang);
        Scene& scene = engine.scene();
        Scene::BuildScope build(scene);
        if (withCamera) {
            GameObject& player = scene.CreateObject("Player");
            GameObject& rig = scene.CreateObject("Camera", &player);
            camera = &scene.CreateObject("Main Camera", &rig);
            // The camera sits 10 m along x and 0.6 m below the bubble, so the direction between
            // them is slightly tilted and the turning test covers more than a level view.
            camera->transform().SetPosition({10, 1.7f, 0});
        }
        GameObject& text = scene.CreateObject("Dialog");
        text.transform().SetPosition({0, 2.3f, 0});
        label = &text.AddComponent<TextMesh>();
        label->text = "scene text";
        bubble = &text.AddComponent<ShowDescription>();
        bubble->te = te;
    }
    // Steps frames for `seconds`.
    void Run(float seconds) { engine.Run(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    // Steps frames until the bubble's clock reaches `t` (a bounded number of them).
    void RunUntil(float t) {
        // Waiting on the clock itself avoids counting frames from a restart that falls somewhere
        // inside a `Run`. The limit of 1000 steps is 100 s, longer than any pause and window
        // together; if it is hit, the checks that follow decide.
        for (int i = 0; i < 1000 && bubble->now_time < t; ++i) engine.Step(kFrame);
    }
};

TEST(ChatterLines, FourLanguagesHoldTenLinesPerMateAndOthersNone) {
    for (const char* lang : {"EN", "RU", "JP", "KR"})
        for (int te = 1; te <= 3; ++te) {
            SCOPED_TRACE(std::string(lang) + " " + std::to_string(te));
            const ChatterTable* lines = ChatterLines(lang, te);
            ASSERT_NE(lines, nullptr);
            for (std::string_view line : *lines) EXPECT_FALSE(line.empty());
        }
    struct Missing {
        const char* lang;
        int te;
    };
    // The language code is case-sensitive, as "en" finds nothing, and the mates run from 1 to 3. A
    // miss gives null and not an empty table, so callers have to test the pointer.
    for (Missing c :
         {Missing{"PL", 1}, Missing{"en", 1}, Missing{"", 2}, Missing{"EN", 0}, Missing{"EN", 4}})
        EXPECT_EQ(ChatterLines(c.lang, c.te), nullptr) << c.lang << " " << c.te;
    // The English lines as the mates say them, the typographic apostrophe included.
    EXPECT_EQ((*ChatterLines("EN", 1))[1], "Mike I can\u2019t always save your ass!");
    // This line has a plain apostrophe and a line break inside it, the one above a typographic
    // apostrophe: the table keeps the texts exactly as written.
    EXPECT_EQ((*ChatterLines("EN", 2))[3],
              "Idea! Doni call the helicopter, \nlet's say that the mission is completed.");
    EXPECT_EQ((*ChatterLines("EN", 3))[9], "FRED !!!");
}

TEST(ShowDescription, EachMateShowsItsFirstLineThenItsNameThenADrawnLine) {
    struct Case {
        int te;
        const char* name;
        // A pointer to member lets one loop body check a different field of the bubble for each
        // mate.
        int ShowDescription::*index;
    };
    for (Case c : {Case{1, "CHRIS", &ShowDescription::j}, Case{2, "FRED", &ShowDescription::m},
                   Case{3, "SAM", &ShowDescription::d}}) {
        SCOPED_TRACE(c.name);
        BubbleScene s("EN", c.te);
        const ChatterTable& lines = *ChatterLines("EN", c.te);
        std::string tag = std::string("-") + c.name + "-";
        // The check times are 0.5, 1.5, 9.5 and 11.5 s. The first is before the first line, the
        // next two are inside its window and the last is past the close at 11 s.
        s.Run(0.5f);
        EXPECT_EQ(s.label->text, "scene text");  // before the first line nothing is written
        s.Run(1);
        EXPECT_EQ(s.label->text, tag + "\n" + std::string(lines[0]));
        s.Run(8);
        EXPECT_EQ(s.label->text, tag + "\n" + std::string(lines[0]));
        // The window closes at 11 s: the name alone, a pause of 20 and line 7 are drawn.
        s.engine.random().Script({20, 7});
        s.Run(2);
        EXPECT_EQ(s.label->text, tag);
        EXPECT_EQ(s.bubble->time_dialog, 20);
        EXPECT_EQ(s.bubble->*c.index, 7);
        // Nothing left in the script shows that both values were used by the close of the window,
        // the pause first and the line second. They had to be queued before that frame, or
        // unscripted values would have been drawn.
        EXPECT_EQ(s.engine.random().scriptedLeft(), 0u);
        EXPECT_LT(s.bubble->now_time, 1);  // the clock restarted
        // With a pause of 20 the line shows from 20 to 30 on the clock. The checks stand just
        // inside and outside both edges, at 19.75, 20.05, 29.85 and 0.3 s after that, each off the
        // edge by more than a frame or by enough to absorb rounding.
        s.RunUntil(19.75f);
        EXPECT_EQ(s.label->text, tag);
        s.RunUntil(20.05f);
        EXPECT_EQ(s.label->text, tag + "\n" + std::string(lines[7]));
        s.RunUntil(29.85f);
        EXPECT_EQ(s.label->text, tag + "\n" + std::string(lines[7]));
        s.Run(0.3f);  // past 30: the name is back
        EXPECT_EQ(s.label->text, tag);
    }
}

TEST(ShowDescription, DrawnPausesAndLinesStayInTheirRanges) {
    BubbleScene s("RU", 2);
    std::set<int> lines;
    for (int cycle = 0; cycle < 60; ++cycle) {
        // This is the time left until the window closes, plus one frame, so each turn of the loop
        // passes one restart. With a pause of 20 and the clock at 0.1 it runs 30 s, or 300 frames.
        s.Run(s.bubble->time_dialog + 10 - s.bubble->now_time + kFrame);
        EXPECT_GE(s.bubble->time_dialog, 20);
        EXPECT_LT(s.bubble->time_dialog, 60);
        EXPECT_EQ(s.bubble->time_dialog,
                  static_cast<float>(static_cast<int>(s.bubble->time_dialog)));
        lines.insert(s.bubble->m);
    }
    // Sixty draws make it likely that both ends of the range turn up: if nine lines are equally
    // likely, a given one is missed about 9 times in 10,000 runs. Fewer cycles would raise that
    // chance.
    EXPECT_FALSE(lines.contains(0));  // line 0 opens the level only
    EXPECT_TRUE(lines.contains(1));
    EXPECT_TRUE(lines.contains(9));
    EXPECT_FALSE(lines.contains(10));
}

TEST(ShowDescription, LanguagesWithoutChatterAndOtherMatesShowNoLine) {
    struct Case {
        std::optional<std::string> lang;
        int te;
        const char* during;  // the text in the first line's window
    };
    // A language without a table, or none stored, still gives the name, because only the line is
    // lacking. For a mate outside 1 to 3 the label must never be written at all.
    for (const Case& c : {Case{"PL", 1, "-CHRIS-"}, Case{std::nullopt, 3, "-SAM-"},
                          Case{"EN", 0, "scene text"}, Case{"EN", 4, "scene text"}}) {
        SCOPED_TRACE(std::to_string(c.te) + " " + c.lang.value_or("(none)"));
        BubbleScene s(c.lang, c.te);
        s.Run(5);
        EXPECT_EQ(s.label->text, c.during);
        // By now 65 s have passed, so the bubble has closed its first window and begun at least
        // one drawn pause. The result must hold in the later cycle too, not just in the first.
        s.Run(60);
        if (c.te >= 1 && c.te <= 3)
            EXPECT_NE(s.label->text.find('-'), std::string::npos);
        else
            EXPECT_EQ(s.label->text, "scene text");
    }
}

TEST(ShowDescription, TurnsToReadFromTheCamera) {
    for (int te : {1, 0}) {  // a bubble with no chatter still turns
        BubbleScene s("EN", te);
        s.Run(kFrame);
        Vector3 toCamera = (s.camera->transform().position() - s.bubble->transform().position());
        // `relativePos` runs from the bubble to the camera, here (10, -0.6, 0). A sign the other
        // way round would turn the text so that it reads mirrored.
        EXPECT_NEAR(Vector3::Distance(s.bubble->relativePos, toCamera), 0, 1e-4f);
        // Text faces where its transform faces, so its forward points away from the camera.
        Vector3 forward = s.bubble->transform().forward();
        EXPECT_NEAR(Vector3::Dot(forward, toCamera.normalized()), -1, 1e-4f);
        // The camera is now level with the bubble and 6 m towards negative z, so facing away from
        // it means a forward of exactly +z. This also shows that the turn is repeated as the
        // camera moves.
        s.camera->transform().SetPosition({0, 2.3f, -6});
        s.Run(kFrame);
        EXPECT_NEAR(s.bubble->transform().forward().z, 1, 1e-4f);
    }
}

// The rotation is compared exactly and not within a tolerance, since without a camera nothing may
// write it. At 2 s the first line is showing, so the missing camera has not stopped the text.
TEST(ShowDescription, WithoutACameraOnlyTheChatterRuns) {
    BubbleScene s("EN", 1, /*withCamera=*/false);
    Quaternion before = s.bubble->transform().rotation();
    s.Run(2);
    EXPECT_EQ(s.label->text, "-CHRIS-\nTeam, stick together.");
    EXPECT_EQ(s.bubble->transform().rotation(), before);
}

}  // namespace
}  // namespace drav
