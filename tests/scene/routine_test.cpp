/*
 * Checks how coroutines started on a component interleave with the engine's frames, and how
 * scripted touches come out of the static Input calls. A routine runs inside StartCoroutine as far
 * as its first wait; after that it moves on only as the test advances frames with Run or Step. Log
 * entries carry the frame number, and the engine's routine count tells whether a routine has ended
 * or is merely waiting.
 */
#include "platform/scene/routine.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace drav {
namespace {

struct Clock : Component {
    std::vector<std::string> log;
    float timer = 0;
    void Update() override { timer += Time::deltaTime(); }

    Routine Sequence() {
        log.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await WaitSeconds{0.5f};
        log.push_back("half@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("next@" + std::to_string(Time::frameCount()));
    }
};

/// A request that completes when the test says so, like a web request.
struct FakeRequest {
    bool done = false;
    std::string body;
    bool isDone() const { return done; }
};

struct Waiter : Component {
    std::string got;
    // The pointer is taken by value, so the coroutine's frame holds a share of the request for as
    // long as it waits.
    Routine Await(std::shared_ptr<FakeRequest> req) {
        co_await req;
        got = req->body;
    }
};

class RoutineTest : public testing::Test {
  protected:
    Engine engine;
    // Members are initialised in declaration order, so engine must stay above this line.
    Clock& clock = engine.scene().CreateObject("clock").AddComponent<Clock>();
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenResumesBetweenFrames) {
    clock.StartCoroutine(clock.Sequence());
    EXPECT_EQ(clock.log, (std::vector<std::string>{"begin@0"}));
    engine.Run(4, 0.1f);  // 0.4 s: not yet
    EXPECT_EQ(clock.log.size(), 1u);
    engine.Run(1, 0.1f);  // 0.5 s reached in frame 5
    engine.Run(1, 0.1f);
    EXPECT_EQ(clock.log, (std::vector<std::string>{"begin@0", "half@5", "next@6"}));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesTimersAndWaits) {
    clock.StartCoroutine(clock.Sequence());
    // Two frames make 0.2 s of the 0.5 s wait; the three after the pause bring the rest, enough
    // for the second entry but not the third.
    engine.Run(2, 0.1f);
    Time::SetTimeScale(0);
    float before = clock.timer;
    engine.Run(100, 0.1f);
    EXPECT_FLOAT_EQ(clock.timer, before);
    EXPECT_EQ(clock.log.size(), 1u);
    Time::SetTimeScale(1);
    engine.Run(3, 0.1f);
    EXPECT_EQ(clock.log.size(), 2u);
}

TEST_F(RoutineTest, EndsWithItsComponentOrWhenItsObjectIsHidden) {
    clock.StartCoroutine(clock.Sequence());
    engine.scene().Destroy(clock);
    engine.Run(10, 0.1f);
    EXPECT_EQ(engine.routines().count(), 0u);

    Clock& other = engine.scene().CreateObject("c2").AddComponent<Clock>();
    other.StartCoroutine(other.Sequence());
    // Hiding ends the routine rather than pausing it: ten frames outlast the 0.5 s wait, yet the
    // log stays at one entry.
    other.gameObject().SetActive(false);
    engine.Run(10, 0.1f);
    EXPECT_EQ(other.log.size(), 1u);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, AwaitsARequestUntilItCompletes) {
    Waiter& w = engine.scene().CreateObject("w").AddComponent<Waiter>();
    auto req = std::make_shared<FakeRequest>();
    w.StartCoroutine(w.Await(req));
    engine.Run(3, 0.1f);
    EXPECT_EQ(w.got, "");
    req->body = "42";
    req->done = true;
    engine.Step(0.1f);
    EXPECT_EQ(w.got, "42");
}

TEST_F(RoutineTest, StopAllFromInsideARoutineIsSafe) {
    struct SelfStopper : Component {
        int steps = 0;
        Routine Run() {
            for (;;) {
                ++steps;
                // The routine stops itself while its body is running, so it still reaches the
                // co_await below and is then never resumed. Step 1 runs in StartCoroutine, steps 2
                // and 3 in the next two frames.
                if (steps == 3) StopAllCoroutines();
                co_await NextFrame{};
            }
        }
    };
    auto& s = engine.scene().CreateObject("s").AddComponent<SelfStopper>();
    s.StartCoroutine(s.Run());
    engine.Run(10, 0.1f);
    EXPECT_EQ(s.steps, 3);
}

TEST(InputFacade, ScriptedFingersReportPhasesAndStayInTheTouchList) {
    Engine engine;
    ScriptedInput input;
    engine.SetInputBackend(&input);
    input.Press(0, {100, 200});
    engine.Step(0.02f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    engine.Step(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input.MoveTo(0, {130, 200});
    engine.Step(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 30);
    input.Release(0);
    // A released finger is listed for one more frame as Ended and leaves the list on the step
    // after.
    engine.Step(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.Step(0.02f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // a bad index gives a default touch
}

}  // namespace
}  // namespace drav
