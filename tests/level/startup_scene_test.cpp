#include "content/game/register_game.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace drav::test {
namespace {

// The start-up scene moves on to build index 1 once, in the first frame whose total
// time passes 3 s, however long that frame is. The level may be built earlier, behind
// the title, but only once, and it is the scene in play from that frame on.
TEST(StartupScene, LoadsTheLevelOnceInTheFirstFramePastThreeSeconds) {
    struct Case {
        std::vector<float> frames;
        int loadedAfter;  // frames run when the level has been loaded
    } cases[] = {
        {{1, 1, 1, 1, 1}, 4},
        {{3, 0.01f, 0.01f}, 2},
        {{10, 1}, 1},
        {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 7},
    };
    for (const Case& c : cases) {
        Engine engine;
        content::RegisterGame(engine);
        int loads = 0;
        engine.scenes().Register(1, "Level", [&loads](Scene&) { ++loads; });
        engine.scenes().LoadSceneNow(0);
        int loadedAfter = 0;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            engine.Step(c.frames[i]);
            if (engine.scene().buildIndex() == 1 && loadedAfter == 0)
                loadedAfter = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(loadedAfter, c.loadedAfter) << c.frames[0];
        EXPECT_EQ(loads, 1) << c.frames[0];
    }
}

}  // namespace
}  // namespace drav::test
