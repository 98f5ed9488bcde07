// The level's opening as a player starts it from the menu: the HUD up but holding play
// until the opening hands over, and the squad out of the view the level opens on.
#include "combat/weapon.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "tests/level/level_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace drav::test {
namespace {

using content::LevelStart;

// The widest screen the game runs on: its view takes in the most of the world.
constexpr int kWide = 1680, kHigh = 720;

// Whether any drawn part of `figure` shows through `camera` on the widest screen.
bool InView(const GameObject& figure, const Camera& camera) {
    std::vector<const GameObject*> open{&figure};
    while (!open.empty()) {
        const GameObject* o = open.back();
        open.pop_back();
        if (!o->activeInHierarchy()) continue;
        for (int i = 0; i < o->transform().childCount(); ++i)
            open.push_back(&o->transform().GetChild(i)->gameObject());
        const auto* look = o->GetComponent<MeshRenderer>();
        if (!look) continue;
        const Bounds b = look->localBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                                corner & 4 ? b.max.z : b.min.z};
            const Vector3 s =
                camera.WorldToScreenPoint(o->transform().TransformPoint(local), kWide, kHigh);
            if (s.z > camera.nearClipPlane && s.x >= 0 && s.x <= kWide && s.y >= 0 && s.y <= kHigh)
                return true;
        }
    }
    return false;
}

// The level started as a player starts it: through the title, the main page, the
// difficulty page and the weapon page, the opening shot watched whole or skipped.
std::unique_ptr<LevelFixture> StartPlay(bool skipShot) {
    auto level = std::make_unique<LevelFixture>(LevelStart{});
    level->fingers.SetScreen(kWide, kHigh);
    level->engine.Step(LevelFixture::kFrame);
    for (const char* page : {"UI_MENU/MainMenu/Play", "UI_MENU/MenuGame/Play",
                             "UI_MENU/select_levels/Level_0", "UI_MENU/btn_start_now"}) {
        GameObject* button = level->At(page);
        EXPECT_TRUE(button && button->activeInHierarchy()) << page;
        if (!button) return level;
        level->Tap(button);
        level->Run(3.5f);
    }
    if (skipShot) level->Tap(level->At("Camera_2/Intro_UI/Skip"));
    return level;
}

// What a play action would change: the hands, the radar, the squad's orders, the
// inventory window, the rounds in hand, where the player stands and looks.
struct PlayState {
    bool raised, holdingSquad, inventoryOpen;
    int radar, rounds;
    Vector3 at, view;
    float yaw;
};

PlayState StateOf(LevelFixture& level) {
    UIControl& h = level.hub();
    Transform& body = h.player.get()->transform();
    Transform& view = level.At("Player/Camera/Main Camera")->transform();
    return {h.ready_ok,
            h.Comand,
            level.At("UI/Inventory")->activeInHierarchy(),
            h.switchR,
            h.pistol.get()->GetComponent<Weapon>()->currentBullets,
            body.position(),
            view.position(),
            view.eulerAngles().y};
}

void ExpectSame(const PlayState& a, const PlayState& b) {
    EXPECT_EQ(a.raised, b.raised) << "the weapon was raised or lowered";
    EXPECT_EQ(a.holdingSquad, b.holdingSquad) << "the squad was given an order";
    EXPECT_EQ(a.inventoryOpen, b.inventoryOpen) << "the inventory opened";
    EXPECT_EQ(a.radar, b.radar) << "the radar switched";
    EXPECT_EQ(a.rounds, b.rounds) << "a shot was fired";
    EXPECT_LT(Vector3::Distance(a.at, b.at), 0.01f) << "the player moved";
    EXPECT_LT(Vector3::Distance(a.view, b.view), 0.01f) << "the view moved";
    EXPECT_NEAR(a.yaw, b.yaw, 0.01f) << "the view turned";
}

// A finger dragged across the screen from `from`.
void Drag(LevelFixture& level, Vector2 from) {
    level.fingers.Press(LevelFixture::kFinger, from);
    level.engine.Step(LevelFixture::kFrame);
    for (int i = 1; i <= 30; ++i) {
        level.fingers.MoveTo(LevelFixture::kFinger, from + Vector2{4.0f * i, 6.0f * i});
        level.engine.Step(LevelFixture::kFrame);
    }
    level.Lift();
    level.engine.Step(LevelFixture::kFrame);
}

constexpr Vector2 kMoveHalf{300, 250}, kLookHalf{1200, 400};

// A player's hands on the HUD: every button shown but the pause, then a finger dragged
// on each half of the screen, for the movement and the look.
void PlayWithTheHud(LevelFixture& level) {
    std::vector<GameObject*> buttons;
    for (GameObject* o : level.scene().objects())
        if (o->activeInHierarchy() && o->GetComponent<Button>() && o->name != "Btn_Pause" &&
            o->transform().parent() && o->transform().parent()->gameObject().name == "UI")
            buttons.push_back(o);
    EXPECT_FALSE(buttons.empty());
    for (GameObject* b : buttons) level.Tap(b);
    for (Vector2 from : {kMoveHalf, kLookHalf}) Drag(level, from);
}

// The HUD is up from the start of play, while the menu closes and through the opening
// shot, but its buttons and the fingers on the screen start nothing until the shot hands
// over; the pause button pauses the shot and lets it go on. Then the HUD plays.
TEST(LevelOpening, TheHudHoldsPlayUntilTheOpeningHandsOver) {
    std::unique_ptr<LevelFixture> level = StartPlay(false);
    // StartPlay has let the menu close: back to the moment of the start button for the
    // first case.
    const struct {
        const char* when;
        float after;  // seconds after the previous case
    } moments[] = {{"the opening shot's first lines", 0.5f},
                   {"the squad's first lines under the shot", 9},
                   {"the shot's last lines", 5}};
    UIControl& h = level->hub();
    ASSERT_TRUE(level->At("UI")->activeInHierarchy()) << "the HUD is not up";
    for (const auto& m : moments) {
        SCOPED_TRACE(m.when);
        level->Run(m.after);
        ASSERT_FALSE(h.start_game_now);
        const PlayState before = StateOf(*level);
        PlayWithTheHud(*level);
        ExpectSame(before, StateOf(*level));
    }
    level->Tap(level->At("UI/Btn_Pause"));
    EXPECT_EQ(Time::timeScale(), 0);
    level->Run(5);
    EXPECT_FALSE(h.start_game_now) << "the shot ran on under the pause";
    level->Tap(level->At("UI/Pause/Btn_continue"));
    for (float t = 0; !h.start_game_now && t < 10; t += LevelFixture::kFrame)
        level->engine.Step(LevelFixture::kFrame);
    ASSERT_TRUE(h.start_game_now) << "the shot did not hand over";

    // Play: the weapon comes up and the view turns.
    level->Run(0.5f);
    const PlayState before = StateOf(*level);
    level->Tap(level->At("UI/btn_ready"));
    EXPECT_TRUE(h.ready_ok) << "READY does nothing in play";
    Drag(*level, kLookHalf);
    EXPECT_GT(std::abs(StateOf(*level).yaw - before.yaw), 1) << "the view does not turn in play";
}

// When the opening shot hands over, and while the player stands looking the way the level
// opens for as long as the squad takes to choose its places anew, no mate is in view.
TEST(LevelOpening, TheSquadStandsOutOfTheViewThePlayOpensOn) {
    for (bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "the opening shot skipped" : "the whole opening shot");
        std::unique_ptr<LevelFixture> level = StartPlay(skipped);
        UIControl& h = level->hub();
        for (float t = 0; !h.start_game_now && t < 30; t += LevelFixture::kFrame)
            level->engine.Step(LevelFixture::kFrame);
        ASSERT_TRUE(h.start_game_now) << "play never started";
        for (float t = 0; t < 20; t += 0.25f) {
            level->Run(0.25f);
            const Camera* view = Camera::main();
            ASSERT_TRUE(view);
            ASSERT_EQ(view->gameObject().name, "Main Camera");
            for (const Ref<GameObject>* mate : {&h.Chris, &h.Fred, &h.Sam})
                EXPECT_FALSE(InView(*mate->get(), *view))
                    << mate->get()->name << " in view " << t << " s into play";
        }
    }
}

}  // namespace
}  // namespace drav::test
