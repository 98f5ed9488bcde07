/*
 * Checks keyframed animation from the sampling of a single clip up to players that move scene
 * objects. The first tests query clips from ClipBuilder directly; the later ones register clips on
 * an AnimationPlayer or ClipPlayer, start them by name, step the Engine and read the pose back
 * from the transforms. Clip values are offsets from a rest pose, or from the start pose where a
 * clip asks for it, so expected positions are sums or differences with that pose. The last test
 * also changes the static quality level and sets it again before it ends.
 */
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/clip_player.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/quality_settings.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav {
namespace {

constexpr float kFrame = 0.02f;
// An absolute tolerance; it has to absorb the rounding that builds up when dozens of 0.02 s steps
// are added.
constexpr float kTol = 1e-3f;

// Compares the axes one by one, so a failure shows which component is off, with `what` naming the
// case.
void ExpectNear(Vector3 got, Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
    EXPECT_NEAR(got.z, want.z, kTol) << what;
}

// Degrees between two rotations.
float AngleBetween(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

TEST(AnimationClipTest, SamplesKeysByStraightLinesAndRotationsBySlerp) {
    ClipPtr clip = ClipBuilder(2, false)
                       .Move("Arm", {{0.5f, {0, 0, 0}}, {1.5f, {2, -4, 6}}})
                       .Rotate("Arm", {{0, {0, 0, 0}}, {1, {0, 90, 0}}, {2, {0, 170, 0}}})
                       .Scale("Arm", {{0, {1, 1, 1}}, {2, {3, 1, 1}}})
                       .Build();
    struct Case {
        float t;
        Vector3 position;
        float yaw;  // degrees about Y from the rest rotation
        float scaleX;
    };
    // At t = 1.25 the position is three quarters of the way between its keys at 0.5 and 1.5, the
    // yaw is a quarter of the way from 90° to 170°, so 110°, and the scale is 1 + 2 * 1.25 / 2 =
    // 2.25.
    const Case cases[] = {
        {0.0f, {0, 0, 0}, 0, 1},      // before the first position key: its value
        {0.5f, {0, 0, 0}, 45, 1.5f},  // slerp half-way to 90°
        {1.0f, {1, -2, 3}, 90, 2},    // positions half-way between their keys
        {1.25f, {1.5f, -3, 4.5f}, 110, 2.25f},
        {1.75f, {2, -4, 6}, 150, 2.75f},  // after the last position key: held
        {2.0f, {2, -4, 6}, 170, 3},
    };
    for (const Case& c : cases) {
        // Move, Rotate and Scale all named "Arm", so they share track 0 and one Sample call
        // returns all three parts.
        NodeOffset o = clip->Sample(0, c.t);
        std::string what = "t = " + std::to_string(c.t);
        ExpectNear(o.position, c.position, what);
        EXPECT_NEAR(AngleBetween(o.rotation, Quaternion::Euler(0, c.yaw, 0)), 0, 0.05f) << what;
        EXPECT_NEAR(o.scale.x, c.scaleX, kTol) << what;
        EXPECT_NEAR(o.scale.y, 1, kTol) << what;
    }
    // A slerp keeps the rotation unit length and turns at an even rate, unlike a plain
    // mix of the four numbers, which would give about 41.4° at a quarter of 0°→170°.
    NodeOffset quarter = ClipBuilder(1, false)
                             .Rotate("", {{0, {0, 0, 0}}, {1, {0, 170, 0}}})
                             .Build()
                             ->Sample(0, 0.25f);
    // A quarter of 170° at an even rate is 42.5°.
    EXPECT_NEAR(AngleBetween(quarter.rotation, Quaternion::identity()), 42.5f, 0.05f);
}

TEST(AnimationClipTest, APreparedClipSamplesExactlyAsKeyByKey) {
    // Keys far apart, on opposite sides of the sphere (the arc takes the short way) and
    // almost equal (a straight blend), and a key pair at one time.
    ClipPtr prepared =
        ClipBuilder(3, true)
            .Rotate("A", {{0, {0, 0, 0}}, {1, {0, 170, 0}}, {2, {-30, 200, 10}}})
            .Rotate(
                "B",
                {{0, {10, 0, 0}}, {0.5f, {10.01f, 0, 0}}, {0.5f, {40, 5, 0}}, {3, {40, 5, 0.02f}}})
            .Move("C", {{0, {}}, {3, {1, 2, 3}}})
            .Build();
    // Emptying the arcs of a copy makes Sample work from the keys alone, so both ways of sampling
    // answer for the same clip.
    AnimationClip plain = *prepared;
    plain.rotationArcs.clear();
    // There is one arc entry per track, even for "C", which has no rotation keys. Without this
    // check a clip that was never prepared would be compared with itself and pass.
    ASSERT_EQ(prepared->rotationArcs.size(), prepared->tracks.size());
    // The times reach below 0 and past the 3 s length, and 0.5 is the moment at which "B" has two
    // keys.
    for (std::size_t track = 0; track < plain.tracks.size(); ++track)
        for (float t :
             {-1.0f, 0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 1.0f, 1.3f, 1.99f, 2.5f, 3.0f, 4.0f}) {
            NodeOffset fast = prepared->Sample(track, t), slow = plain.Sample(track, t);
            // Equality without a tolerance: preparing a clip must not change its result.
            EXPECT_EQ(fast.rotation, slow.rotation) << "track " << track << ", t = " << t;
            EXPECT_EQ(fast.position, slow.position) << "track " << track << ", t = " << t;
        }
}

TEST(AnimationClipTest, LoopingClipsWrapAndOnceClipsHoldTheirEnd) {
    AnimationClip loop;
    loop.length = 0.8f;
    loop.loop = true;
    AnimationClip once = loop;
    once.loop = false;
    struct Case {
        float seconds, looped, held;
    };
    // 2.5 s is three loops of 0.8 s plus 0.1 s. At exactly 0.8 s the looping clip is already back
    // at 0, while the once clip stays at its end.
    const Case cases[] = {
        {0, 0, 0}, {0.3f, 0.3f, 0.3f}, {0.8f, 0, 0.8f}, {1.0f, 0.2f, 0.8f}, {2.5f, 0.1f, 0.8f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(loop.LocalTime(c.seconds), c.looped, kTol) << c.seconds;
        EXPECT_NEAR(once.LocalTime(c.seconds), c.held, kTol) << c.seconds;
    }
}

TEST(AnimationClipTest, EventsPassOnceEachWhateverTheStep) {
    struct Case {
        const char* what;
        // `from` and `to` are running play times that may exceed `length`; `event` is a time
        // within the clip.
        float event, from, to, length;
        bool loop, passes;
    };
    // A step covers the times after `from` up to and including `to`, so steps laid end to end
    // neither repeat nor miss an event; a step from 0 also takes an event at 0. For a loop of
    // length 1, the step 1.2 to 1.4 is local 0.2 to 0.4, which holds 0.3 but not 0.9.
    const Case cases[] = {
        {"inside the step", 0.3f, 0.2f, 0.4f, 1, false, true},
        {"at the step's end", 0.4f, 0.2f, 0.4f, 1, false, true},
        {"at the step's start: passed by the step before", 0.2f, 0.2f, 0.4f, 1, false, false},
        {"an event at 0 on the first step", 0, 0, 0.02f, 1, false, true},
        {"a long step over the whole once clip", 0.5f, 0.1f, 9, 1, false, true},
        {"a looping clip's second pass", 0.3f, 1.2f, 1.4f, 1, true, true},
        {"a looping step that passes nothing", 0.9f, 1.2f, 1.4f, 1, true, false},
        {"a step over several loops", 0.3f, 0.5f, 3.1f, 1, true, true},
    };
    // The answer is yes or no, not a count: the step from 0.5 to 3.1 meets the event at both 1.3
    // and 2.3 and still gives a single true.
    for (const Case& c : cases)
        EXPECT_EQ(PassesEvent(c.event, c.from, c.to, c.length, c.loop), c.passes) << c.what;
}

/// A figure with an arm whose rest pose is not the identity, played by a player.
class KeyframedPlayerTest : public testing::Test {
  protected:
    KeyframedPlayerTest() {
        GameObject& body = engine.scene().CreateObject("Figure");
        arm = &engine.scene().CreateObject("Arm", &body);
        // The rest pose is in place before the player is attached. Being different from zero, it
        // would expose a clip value written as an absolute position.
        arm->transform().SetLocalPosition(kRest);
        arm->transform().SetLocalEulerAngles({0, 30, 0});
        player = &body.AddComponent<AnimationPlayer>();
        // The arm rises one unit in one second, so its y offset equals the state's time and the
        // tests can read the clock from the pose.
        player->AddMotion("Up", ClipBuilder(1, false)
                                    .Move("Arm", {{0, {}}, {1, {0, 1, 0}}})
                                    .Event(0.25f, "quarter")
                                    .Event(0.5f, "half")
                                    .Event(1.0f, "end")
                                    .Build());
        // Both keys hold the same offset, so in a blend the x offset is directly the share that
        // Swing has, whatever its time.
        player->AddMotion("Swing", ClipBuilder(0.5f, true)
                                       .Move("Arm", {{0, {1, 0, 0}}, {0.5f, {1, 0, 0}}})
                                       .Event(0.1f, "swing")
                                       .Build());
        // A declared state without a motion, used to see the arm return to rest.
        player->AddState("Still");
        player->AddEventListener([this](const std::string& e) { events.push_back(e); });
    }
    // Takes the rest position away again, which leaves what the playing states add.
    Vector3 armOffset() const { return arm->transform().localPosition() - kRest; }

    static constexpr Vector3 kRest{0.3f, 1.2f, 0};
    Engine engine;
    GameObject* arm = nullptr;
    AnimationPlayer* player = nullptr;
    std::vector<std::string> events;
};

TEST_F(KeyframedPlayerTest, PosesTheNamedNodeFromItsRestPose) {
    player->Play("Up");
    engine.Run(25, kFrame);  // asked for between frames: every frame counts, 0.5 s
    ExpectNear(armOffset(), {0, 0.5f, 0}, "half-way up");
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 30, 0.01f) << "unkeyed rotation stays";
    // 75 frames make 1.5 s, half a second past the end of the clip.
    engine.Run(50, kFrame);
    ExpectNear(armOffset(), {0, 1, 0}, "a once state holds its last pose");
    player->Play("Still");
    engine.Step(kFrame);
    ExpectNear(armOffset(), {0, 0, 0}, "a state without motion puts the node back at rest");
}

TEST_F(KeyframedPlayerTest, ACrossFadeBlendsThePosesByItsWeight) {
    player->Play("Up");
    engine.Run(51, kFrame);  // Up has ended: offset (0, 1, 0)
    player->CrossFade("Swing", 0.2f);
    struct Step {
        int frames;
        float weight;  // of Swing
    };
    // The fade grows by 0.02 / 0.2 = 0.1 a frame. The steps add up to 1, 5 and 10 frames since the
    // call, hence weights of 0.1, 0.5 and 1.
    for (Step s : {Step{1, 0.1f}, Step{4, 0.5f}, Step{5, 1}}) {
        engine.Run(s.frames, kFrame);
        EXPECT_NEAR(player->fadeWeight(), s.weight, kTol);
        // Up holds (0, 1, 0) and Swing holds (1, 0, 0), so at weight 0.5 the arm is at (0.5, 0.5,
        // 0).
        ExpectNear(armOffset(), {s.weight, 1 - s.weight, 0}, "weight " + std::to_string(s.weight));
    }
    // The check comes one frame after full weight is reached; the old state need not be gone any
    // sooner.
    engine.Step(kFrame);
    EXPECT_TRUE(player->previousState().empty()) << "the old state is let go after the fade";
}

TEST_F(KeyframedPlayerTest, ABlendOnPlayFadesAPlainPlay) {
    // Gives a plain Play a blend of this many seconds from the state before it.
    player->blendOnPlay = 0.1f;
    player->Play("Swing");
    engine.Run(3, kFrame);
    ExpectNear(armOffset(), {1, 0, 0}, "the first state has nothing to fade from");
    player->Play("Still");
    engine.Run(3, kFrame);  // 0.06 s of a 0.1 s blend back to rest
    // After 0.06 s the weight of Still is 0.6, which leaves 0.4 of Swing's x offset of 1.
    ExpectNear(armOffset(), {0.4f, 0, 0}, "part of the way back");
    EXPECT_EQ(player->history().back().fade, 0) << "the history keeps the call as made";
}

TEST_F(KeyframedPlayerTest, EventsFireOnceEachAtTheirTimeEvenAcrossALongFrame) {
    player->Play("Up");
    engine.Step(kFrame);
    EXPECT_TRUE(events.empty());
    // From 0.02 to 0.32 s: over the event at 0.25, short of the one at 0.5.
    engine.Step(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"quarter"}));
    engine.Step(2.0f);  // one long frame over both the others and the end
    // Events passed within one frame arrive in the order of their times, and the one placed
    // exactly on the clip's end is not lost.
    EXPECT_EQ(events, (std::vector<std::string>{"quarter", "half", "end"}));
    engine.Run(10, kFrame);
    EXPECT_EQ(events.size(), 3u) << "a finished state fires nothing more";

    events.clear();
    player->Play("Swing");
    engine.Step(kFrame);
    // Swing lasts 0.5 s, so between 0.02 and 1.67 s its event falls due at 0.1, 0.6, 1.1 and 1.6.
    engine.Step(1.65f);  // over three loops and more: the event once, not four times
    EXPECT_EQ(events, (std::vector<std::string>{"swing"}));
    engine.Step(0.3f);  // 1.67 → 1.97 s: the next pass is at 2.1
    EXPECT_EQ(events.size(), 1u);
    engine.Step(0.2f);  // 1.97 → 2.17 s
    EXPECT_EQ(events, (std::vector<std::string>{"swing", "swing"}));
}

TEST_F(KeyframedPlayerTest, SpeedScalesTheClockAndZeroFreezesPoseAndEvents) {
    player->speed = 0.5f;
    player->Play("Up");
    engine.Run(20, kFrame);  // 0.4 s of game time at half speed
    ExpectNear(armOffset(), {0, 0.2f, 0}, "half speed");
    player->speed = 0;
    events.clear();
    // At half speed this second would carry the state from 0.2 to 0.7 s, over "quarter" and
    // "half", so both a moved arm and a fired event would show up.
    engine.Run(50, kFrame);
    ExpectNear(armOffset(), {0, 0.2f, 0}, "frozen");
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(player->stateTime(), 0.2f, kTol);
}

TEST_F(KeyframedPlayerTest, AStateTheContentLacksLogsOnceAndStillKeepsTime) {
    // The capture has to be in place before the first Play, or the line under test could be
    // missed.
    Log::Capture log;
    player->Play("Dance_kf_test");
    // Another state in between makes the next call a fresh start of the unknown state, not a
    // repeat of the running one.
    player->Play("Still");
    player->Play("Dance_kf_test");
    engine.Step(kFrame);
    int lines = 0;
    // Lines are picked by the state's name, so other messages do not affect the count.
    for (const std::string& l : log.lines())
        if (l.find("Dance_kf_test") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(player->currentState(), "Dance_kf_test");
    // Declared while it plays, the state is taken up: its motion poses from then on and
    // it finishes at its length.
    player->AddMotion("Dance_kf_test",
                      ClipBuilder(0.2f, false).Move("Arm", {{0, {}}, {0.2f, {0, 0, 2}}}).Build());
    // One frame had passed before the declaration; 20 more bring the time to 0.42 s, well past the
    // 0.2 s length.
    engine.Run(20, kFrame);
    ExpectNear(armOffset(), {0, 0, 2}, "the late declaration's last pose");
    EXPECT_TRUE(player->finished());
}

TEST(KeyframedClipPlayerTest, AClipThatEndsLeavesItsLastPoseAndAMissingClipLogsOnce) {
    Engine engine;
    GameObject& hinge = engine.scene().CreateObject("DOOR_L");
    auto& clips = hinge.AddComponent<ClipPlayer>();
    // The empty node name stands for the object that carries the component, so the clip turns the
    // hinge itself.
    clips.AddMotion("DOOR_L", ClipBuilder(1, false).Rotate("", {{0, {}}, {1, {0, 90, 0}}}).Build());
    std::vector<std::string> heard;
    clips.AddMotion("knock", ClipBuilder(0.4f, false).Event(0.2f, "knock").Build());
    clips.AddEventListener([&](const std::string& e) { heard.push_back(e); });
    clips.Play("DOOR_L");
    engine.Run(25, kFrame);
    EXPECT_NEAR(hinge.transform().localEulerAngles().y, 45, 0.05f);
    engine.Run(40, kFrame);
    EXPECT_FALSE(clips.isPlaying());
    EXPECT_NEAR(hinge.transform().localEulerAngles().y, 90, 0.05f) << "the door stays open";
    clips.Play("knock");
    engine.Step(kFrame);
    // This step runs from 0.02 to 1.02 s, over both the event at 0.2 and the clip's end at 0.4;
    // ending in the same frame must not swallow the event.
    engine.Step(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"knock"}));

    Log::Capture log;
    clips.Play("Slam_kf_test");
    // Stopped in between, so the second Play is not just a repeat of a clip that is still running.
    clips.Stop();
    clips.Play("Slam_kf_test");
    EXPECT_EQ(log.lines().size(), 1u);
}

// A clip made from its start pose carries the object from wherever it stands, along the
// way it faces then; a clip made from the rest pose still starts from rest afterwards.
TEST(KeyframedClipPlayerTest, AClipFromItsStartPoseMovesFromWhereverTheObjectIs) {
    Engine engine;
    GameObject& craft = engine.scene().CreateObject("Craft");
    auto& clips = craft.AddComponent<ClipPlayer>();
    clips.AddMotion("hop", ClipBuilder(1, false).Move("", {{0, {}}, {1, {0, 0, 4}}}).Build());
    clips.AddMotion("away", ClipBuilder(1, false)
                                .Move("", {{0, {}}, {1, {0, 2, 10}}})
                                .Rotate("", {{0, {}}, {1, {0, 30, 0}}})
                                .FromStartPose()
                                .Build());
    // Played before the craft is moved anywhere, so the rest pose that the end of this test relies
    // on is the origin.
    clips.Play("hop");  // at rest at the origin
    engine.Run(60, kFrame);
    struct Case {
        Vector3 at;
        float yaw;
        Vector3 endsAt;
    };
    // At yaw 90 the clip's +Z becomes +X: (5, 1, -3) + (10, 2, 0) = (15, 3, -3). At yaw 180 it
    // becomes -Z, so z goes from 7 to 7 - 10 = -3.
    const Case cases[] = {
        {{0, 0, 0}, 0, {0, 2, 10}},
        {{5, 1, -3}, 90, {15, 3, -3}},  // facing +X: ahead is +X
        {{-2, 0, 7}, 180, {-2, 2, -3}},
    };
    for (const Case& c : cases) {
        craft.transform().SetPosition(c.at);
        craft.transform().SetEulerAngles({0, c.yaw, 0});
        // Play has to follow the placing of the craft, since the clip starts from the pose found
        // then.
        clips.Play("away");
        engine.Step(kFrame);
        // One frame is 2% of a path about 10.2 units long, so roughly 0.2. The limit of 0.25
        // allows that much but no jump back to the rest pose.
        EXPECT_LT(Vector3::Distance(craft.transform().position(), c.at), 0.25f)
            << "starts where it stands";
        engine.Run(60, kFrame);
        ExpectNear(craft.transform().position(), c.endsAt, "ends ahead of where it faced");
        // The clip's own 30° turn is added to the yaw the craft started with.
        EXPECT_NEAR(AngleBetween(craft.transform().rotation(), Quaternion::Euler(0, c.yaw + 30, 0)),
                    0, 0.05f);
    }
    // This clip lacks FromStartPose, so it ignores where the last case left the craft and ends 4
    // ahead of the origin.
    clips.Play("hop");
    engine.Run(60, kFrame);
    ExpectNear(craft.transform().position(), {0, 0, 4}, "the rest pose is kept");
    EXPECT_NEAR(AngleBetween(craft.transform().rotation(), Quaternion::identity()), 0, 0.05f);
}

TEST(AnimationLodTest, FarCharactersArePosedLessOftenByTheQualityLevel) {
    Engine engine;
    // The same level is passed to ForQuality below, so the expected distances and intervals are
    // those in force.
    QualitySettings::SetQualityLevel(0);
    AnimationLod lod = AnimationLod::ForQuality(0);
    // The camera stays at the origin, so an object's z is its distance from it.
    GameObject& eye = engine.scene().CreateObject("Eye");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    AnimationSystem::Current().useDistanceLod = true;
    struct Case {
        const char* what;
        float distance;
        int posesIn12Frames;
    };
    // An object posed every n-th frame is posed exactly 12 / n times in 12 frames if n divides 12;
    // otherwise the count would depend on the frame it began with.
    const Case cases[] = {
        {"near: every frame", lod.nearDistance * 0.5f, 12},
        {"between: every few frames", (lod.nearDistance + lod.farDistance) / 2,
         12 / lod.midInterval},
        {"far: seldom", lod.farDistance * 2, 12 / lod.farInterval},
    };
    // A flight is posed every frame however far: it carries the whole object along.
    GameObject& craft = engine.scene().CreateObject("Craft");
    craft.transform().SetPosition({0, 0, lod.farDistance * 2});
    auto& flight = craft.AddComponent<ClipPlayer>();
    flight.AddMotion("fly", ClipBuilder(1, true).Move("", {{0, {}}, {1, {0, 0, 1}}}).Build());
    flight.poseEveryFrame = true;
    flight.Play("fly");
    engine.Step(kFrame);
    // posesWritten is a running total, so the tests compare differences, taken after a first step
    // has got the clip going.
    long flown = AnimationSystem::Current().posesWritten;
    engine.Run(12, kFrame);
    EXPECT_EQ(AnimationSystem::Current().posesWritten - flown, 12);
    // Removed, with a frame stepped, before the bodies appear; otherwise the flight's 12 poses
    // would be added to their counts. The loop clears away each body for the same reason.
    engine.scene().Destroy(craft);
    engine.Step(kFrame);
    for (const Case& c : cases) {
        GameObject& body = engine.scene().CreateObject("Body");
        body.transform().SetPosition({0, 0, c.distance});
        engine.scene().CreateObject("Arm", &body);
        auto& anim = body.AddComponent<AnimationPlayer>();
        anim.AddMotion("Swing",
                       ClipBuilder(1, true).Move("Arm", {{0, {}}, {1, {1, 0, 0}}}).Build());
        anim.Play("Swing");
        engine.Step(kFrame);
        long before = AnimationSystem::Current().posesWritten;
        engine.Run(12, kFrame);
        EXPECT_EQ(AnimationSystem::Current().posesWritten - before, c.posesIn12Frames) << c.what;
        engine.scene().Destroy(body);
        engine.Step(kFrame);
    }
    // The level is static and outlives this engine, so a later test in the same process would
    // otherwise run at level 0.
    QualitySettings::SetQualityLevel(3);
}

}  // namespace
}  // namespace drav
