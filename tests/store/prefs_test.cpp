// The game's static store access goes to the engine's store, which a new engine (a
// restarted game) finds again in the same data directory.
#include "platform/store/prefs.h"
#include "tests/store/store_test_support.h"

#include <gtest/gtest.h>

namespace drav {
namespace {

TEST(Prefs, ValuesSurviveANewEngineOnTheSameDirectory) {
    test::TempDir dir;
    {
        Engine engine;
        engine.Service<PrefsService>().Open(dir.Path());
        EXPECT_EQ(Prefs::GetInt("CoinsDRAV"), 0);
        EXPECT_EQ(Prefs::GetString("Lang"), "");
        Prefs::SetInt("CoinsDRAV", 250);
        Prefs::SetFloat("Speed_Views", 1.5f);
        Prefs::SetString("NickName", "Гость");
    }
    Engine again;
    again.Service<PrefsService>().Open(dir.Path());
    EXPECT_EQ(Prefs::GetInt("CoinsDRAV"), 250);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Speed_Views"), 1.5f);
    EXPECT_EQ(Prefs::GetString("NickName"), "Гость");
    EXPECT_FALSE(Prefs::HasKey("Kill"));
}

}  // namespace
}  // namespace drav
