/*
 * Steps a ClipPlayer through an Engine in 0.02 s frames and checks which clip counts as playing,
 * when a clip ends and which Play calls reach the history. The fixture's clips have a length and a
 * loop flag but no motion, so the tests rest on time and names. Started() reduces the history to
 * names in call order, which the tests compare as a whole list.
 */
#include "platform/anim/clip_player.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav {
namespace {

constexpr float kFrame = 0.02f;

class ClipPlayerTest : public testing::Test {
  protected:
    ClipPlayerTest() {
        slide = &engine.scene().CreateObject("berreta_top").AddComponent<ClipPlayer>();
        slide->AddClip("fire", {0.1f, false});
        slide->AddClip("reload", {0.5f, false});
        slide->AddClip("spin", {0.3f, true});
        slide->clip = "fire";
    }
    std::vector<std::string> Started() const {
        std::vector<std::string> out;
        for (const PlayedClip& p : slide->history()) out.push_back(p.clip);
        return out;
    }
    Engine engine;
    ClipPlayer* slide = nullptr;
};

TEST_F(ClipPlayerTest, PlayWithoutANamePlaysTheDefaultClip) {
    EXPECT_TRUE(slide->Play());
    EXPECT_TRUE(slide->IsPlaying("fire"));
    // With no default name left, Play() has nothing to start: it returns false and records
    // nothing.
    slide->clip.clear();
    slide->Stop();
    EXPECT_FALSE(slide->Play());
    EXPECT_FALSE(slide->isPlaying());
    EXPECT_EQ(Started(), std::vector<std::string>{"fire"});
}

TEST_F(ClipPlayerTest, ClipsRunToTheirEndAndPlayAgainAfterwards) {
    slide->Play("reload");
    engine.Run(10, kFrame);
    slide->Play("reload");                               // still playing: not rewound, not recorded
    EXPECT_NEAR(slide->clipTime(), 10 * kFrame, 1e-5f);  // started between frames
    // 27 frames in all make 0.54 s, past the clip's 0.5 s.
    engine.Run(17, kFrame);
    EXPECT_FALSE(slide->isPlaying());
    slide->Play("reload");
    slide->Play("fire");  // another clip replaces it
    EXPECT_TRUE(slide->IsPlaying("fire"));
    EXPECT_FALSE(slide->IsPlaying("reload"));
    slide->Play("spin");
    engine.Run(40, kFrame);
    EXPECT_TRUE(slide->IsPlaying("spin"));  // looping
    // 0.8 s is two loops of 0.3 s plus about 0.2 s.
    EXPECT_LT(slide->clipTime(), 0.3f);
    EXPECT_EQ(Started(), (std::vector<std::string>{"reload", "reload", "fire", "spin"}));
}

TEST_F(ClipPlayerTest, PlayAutomaticallyStartsTheDefaultClipWhenShown) {
    GameObject& door = engine.scene().CreateObject("Door");
    // Inactive before the component is added, so the automatic start has to wait for
    // SetActive(true).
    door.SetActive(false);
    auto& clips = door.AddComponent<ClipPlayer>();
    // No clip of this name is added; the player counts it as playing all the same.
    clips.clip = "open";
    clips.playAutomatically = true;
    EXPECT_FALSE(clips.isPlaying());
    door.SetActive(true);
    EXPECT_TRUE(clips.IsPlaying("open"));
}

}  // namespace
}  // namespace drav
