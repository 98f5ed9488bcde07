/*
 * Checks AnimationPlayer by stepping a real Engine in fixed 0.02 s frames and comparing states,
 * clocks and events with values worked out by hand. States are requested either by a Requester
 * from inside a frame or by the test between frames. The difference shifts the expected times: a
 * state requested inside a frame is still at 0 when that frame ends, while one requested between
 * frames has advanced by one step after the next.
 */
#include "platform/anim/animation_player.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace drav {
namespace {

constexpr float kFrame = 0.02f;

/// Asks the player for a state from its own Update, as the game's components do.
struct Requester : Component {
    // Does nothing by default, so tests that drive the player directly are not disturbed.
    std::function<void(AnimationPlayer&, int frame)> request = [](AnimationPlayer&, int) {};
    int frame = 0;
    void Update() override { request(*gameObject().GetComponent<AnimationPlayer>(), frame++); }
};

class AnimationPlayerTest : public testing::Test {
  protected:
    AnimationPlayerTest() {
        GameObject& hands = engine.scene().CreateObject("Hands");
        player = &hands.AddComponent<AnimationPlayer>();
        // The fields are length in seconds, looping, and the state that follows. Fire names none
        // and holds at its end, while Reload leads into Idle.
        player->AddState("Walk", {1.0f, true, ""});
        player->AddState("Fire", {0.09f, false, ""});
        player->AddState("Reload", {0.5f, false, "Idle"});
        player->AddState("Idle", {2.0f, true, ""});
        requester = &hands.AddComponent<Requester>();
    }
    std::vector<std::string> Started() const {
        std::vector<std::string> out;
        for (const PlayedState& p : player->history()) out.push_back(p.state);
        return out;
    }
    Engine engine;
    AnimationPlayer* player = nullptr;
    Requester* requester = nullptr;
};

TEST_F(AnimationPlayerTest, RepeatedRequestsKeepAPlayingStateAndRestartAFinishedOne) {
    struct Case {
        const char* what;
        std::function<void(AnimationPlayer&, int frame)> request;
        int frames;
        std::vector<std::string> started;
        float stateTime;  // of the state current at the end
    };
    // With the first request in frame 1, 30 frames leave Walk at 29 steps. Fire is at 0.08 s after
    // frame 5 and passes 0.09 s in frame 6, after that frame's request; frame 7 starts it again,
    // which leaves three steps by frame 10.
    const std::vector<Case> cases = {
        {"the same looping state every frame plays on",
         [](AnimationPlayer& p, int) { p.Play("Walk"); },
         30,
         {"Walk"},
         29 * kFrame},
        {"a cross-fade asked for every frame fades once",
         [](AnimationPlayer& p, int) { p.CrossFade("Walk", 0.2f); },
         10,
         {"Walk"},
         9 * kFrame},
        {"a finished one-shot asked again starts again",  // 0.09 s long: ends in its fifth frame
         [](AnimationPlayer& p, int) { p.Play("Fire"); },
         10,
         {"Fire", "Fire"},
         3 * kFrame},
        {"switching states starts each one",
         [](AnimationPlayer& p, int f) { p.Play(f % 2 ? "Walk" : "Idle"); },
         4,
         {"Idle", "Walk", "Idle", "Walk"},
         0},
        {"a start time restarts even the current state",
         [](AnimationPlayer& p, int f) {
             // The sixth request restarts Walk at 0.25 s; the two frames after it bring the clock
             // to 0.29 s.
             f == 0 || f == 5 ? p.Play("Walk", 0.25f) : p.Play("Walk");
         },
         8,
         {"Walk", "Walk"},
         0.25f + 2 * kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one player. Without Stop() the second case would find Walk still playing
        // and start nothing, and the old history would count toward its result.
        player->Stop();
        player->ClearHistory();
        requester->frame = 0;
        requester->request = c.request;
        engine.Run(c.frames, kFrame);
        EXPECT_EQ(Started(), c.started);
        EXPECT_NEAR(player->stateTime(), c.stateTime, 1e-4f);
    }
}

TEST_F(AnimationPlayerTest, AOneShotFinishesAndMayLeadIntoTheNextState) {
    player->Play("Fire");  // between frames: the clock runs from the next one
    EXPECT_TRUE(player->IsPlaying("Fire"));
    engine.Run(3, kFrame);
    EXPECT_NEAR(player->normalizedTime(), 0.06f / 0.09f, 1e-4f);
    // Six frames make 0.12 s, past the 0.09 s length.
    engine.Run(3, kFrame);
    EXPECT_TRUE(player->finished());
    EXPECT_FALSE(player->IsPlaying("Fire"));
    EXPECT_EQ(player->currentState(), "Fire");  // held at its end

    player->Play("Reload");
    // 27 frames are 0.54 s, enough to outlast Reload's 0.5 s. The Idle that follows enters the
    // history although no one requested it.
    engine.Run(27, kFrame);
    EXPECT_EQ(player->currentState(), "Idle");
    EXPECT_TRUE(player->IsPlaying("Idle"));
    EXPECT_EQ(Started(), (std::vector<std::string>{"Fire", "Reload", "Idle"}));
}

TEST_F(AnimationPlayerTest, ACrossFadeBlendsOutThePreviousState) {
    player->Play("Walk");
    engine.Run(5, kFrame);
    player->CrossFade("Reload", 0.1f);
    EXPECT_EQ(player->previousState(), "Walk");
    // Two frames are 0.04 s of a 0.1 s fade, hence the weight 0.4. Walk had run five frames
    // before, so its clock stands at seven.
    engine.Run(2, kFrame);
    EXPECT_NEAR(player->fadeWeight(), 0.4f, 1e-4f);
    EXPECT_NEAR(player->previousStateTime(), 7 * kFrame,
                1e-4f);  // the old state runs on under the fade
    // Six frames in all, 0.12 s, take the fade past its end, and the previous state is dropped.
    engine.Run(4, kFrame);
    EXPECT_EQ(player->previousState(), "");
    EXPECT_FLOAT_EQ(player->fadeWeight(), 1);
    EXPECT_EQ(player->history().back().state, "Reload");
    EXPECT_FLOAT_EQ(player->history().back().fade, 0.1f);
}

TEST_F(AnimationPlayerTest, AFrozenClockHoldsThePose) {
    requester->request = [](AnimationPlayer& p, int) { p.Play("Walk"); };
    engine.Run(3, kFrame);
    Time::SetTimeScale(0);
    engine.Run(10, kFrame);
    EXPECT_NEAR(player->stateTime(), 2 * kFrame, 1e-5f);
    // Time must run again before the last two frames; at half speed they add one full step between
    // them, taking the clock from two steps to three.
    Time::SetTimeScale(1);
    player->speed = 0.5f;
    engine.Run(2, kFrame);
    EXPECT_NEAR(player->stateTime(), 3 * kFrame, 1e-5f);
}

TEST_F(AnimationPlayerTest, EventsFireAtTheirTimesOnEveryPass) {
    std::vector<std::string> fired;
    player->AddEventListener([&](const std::string& e) {
        fired.push_back(e + "@" + std::to_string(Time::frameCount()));
    });
    player->AddState("Walk", {1.01f, true, ""});  // times off the 0.02 s frame grid
    player->AddEvent("Walk", 0, "stepLeft");
    // 0.51 s lies between the steps at 0.50 and 0.52, so rounding cannot move the event to another
    // frame.
    player->AddEvent("Walk", 0.51f, "stepRight");
    player->AddEvent("Fire", 0.05f, "shell");
    requester->request = [](AnimationPlayer& p, int) { p.Play("Walk"); };
    engine.Run(52,
               kFrame);  // started in frame 1, its clock 0.02 s in frame 2 ... 1.02 s in frame 52
    // An event at time 0 fires when the clock first moves, in frame 2. Frame 27 reaches 0.52 s,
    // and frame 52 reaches 1.02 s, past the 1.01 s length, so the second pass begins.
    const std::vector<std::string> walk = {"stepLeft@2", "stepRight@27", "stepLeft@52"};
    EXPECT_EQ(fired, walk);

    fired.clear();
    // Silenced first, as a request for Walk in each frame would replace Fire.
    requester->request = [](AnimationPlayer&, int) {};
    player->Play("Fire");
    engine.Run(20, kFrame);  // a one-shot fires once
    // Frame 53 is Fire's first step, so its clock reaches 0.06 s, past the event at 0.05 s, in
    // frame 55.
    EXPECT_EQ(fired, std::vector<std::string>{"shell@55"});
}

TEST_F(AnimationPlayerTest, ADefaultStatePlaysWhenTheObjectIsShown) {
    GameObject& monster = engine.scene().CreateObject("Monster");
    // Hidden before the component is added, so the default state cannot start until the object is
    // shown.
    monster.SetActive(false);
    auto& anim = monster.AddComponent<AnimationPlayer>();
    anim.defaultState = "N_walk_01";
    EXPECT_EQ(anim.currentState(), "");
    monster.SetActive(true);
    EXPECT_TRUE(anim.IsPlaying("N_walk_01"));  // undeclared: plays open-ended
    engine.Run(100, kFrame);
    EXPECT_TRUE(anim.IsPlaying("N_walk_01"));
    // A state with no declared length has nothing to measure progress against, so this stays 0
    // even after 2 s.
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0);
}

}  // namespace
}  // namespace drav
