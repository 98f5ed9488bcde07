/*
 * Feeds argument lists to ParseOptions and checks its return code and the fields it fills. A
 * result of -1 means that the program should go on and run; 0 or more ends it, with 0 after --help
 * and a higher code for a refused argument. Parsing starts from a fresh AppOptions each time, so
 * fields without an option show their defaults.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace drav::app {
namespace {

int Parse(std::vector<const char*> args, AppOptions& o) {
    // Parsing expects the program name at index 0, as in argv. The list is taken by value, so the
    // insertion leaves the caller's table alone.
    args.insert(args.begin(), "drav617");
    return ParseOptions(static_cast<int>(args.size()), args.data(), o);
}

TEST(AppOptions, ReadsEveryOption) {
    AppOptions o;
    ASSERT_EQ(
        Parse({"--headless", "--frames",     "600",        "--fixed-dt",  "0.0166", "--screenshot",
               "s.png",      "--data-dir",   "/tmp/d",     "--width",     "800",    "--height",
               "480",        "--fullscreen", "--no-vsync", "--quality",   "5",      "--font-dir",
               "/a",         "--font-dir",   "/b",         "--log-level", "warn"},
              o),
        -1);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_FLOAT_EQ(o.fixedDt, 0.0166f);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_FALSE(o.vsync);
    EXPECT_EQ(o.quality, 5);
    // A repeated option adds up in order. The default list is not empty, so the given folders
    // replace it instead of joining it.
    EXPECT_EQ(o.fontDirs, (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(o.logLevel, "warn");
}

TEST(AppOptions, ReadsHowPlayStarts) {
    // The default weapon list is {0}, and --weapons replaces it whole. In the last row skipMenu is
    // set although only --skip-intro is given, and a seed of 0 counts as a seed, unlike no seed at
    // all.
    struct Case {
        std::vector<const char*> args;
        std::string scene;
        int difficulty;
        std::vector<int> weapons;
        bool skipMenu, skipIntro, autoplay;
        std::optional<std::uint64_t> seed;  // none: the system's entropy seeds the run
    } cases[] = {
        {{}, "", 0, {0}, false, false, false, {}},
        {{"--scene", "Demo"}, "Demo", 0, {0}, false, false, false, {}},
        {{"--autoplay", "--difficulty", "2", "--seed", "617"}, "", 2, {0}, false, false, true, 617},
        {{"--skip-menu", "--weapons", "4,9,15"}, "", 0, {4, 9, 15}, true, false, false, {}},
        {{"--skip-intro", "--scene", "1", "--seed", "0"}, "1", 0, {0}, true, true, false, 0},
    };
    for (const Case& c : cases) {
        AppOptions o;
        ASSERT_EQ(Parse(c.args, o), -1);
        EXPECT_EQ(o.scene, c.scene);
        EXPECT_EQ(o.difficulty, c.difficulty);
        EXPECT_EQ(o.weapons, c.weapons);
        EXPECT_EQ(o.skipMenu, c.skipMenu);
        EXPECT_EQ(o.skipIntro, c.skipIntro);
        EXPECT_EQ(o.autoplay, c.autoplay);
        EXPECT_EQ(o.seed, c.seed);
    }
}

TEST(AppOptions, ReadsTheSavedGameToStartFrom) {
    AppOptions o;
    ASSERT_EQ(Parse({"--store", "CoinsDRAV=50000", "--autoplay", "--store", "Complite=-2",
                     "--bake-navmesh"},
                    o),
              -1);
    EXPECT_TRUE(o.bakeNavMesh);
    // The pairs keep the order of the command line, with other options allowed in between, and
    // values may be negative.
    EXPECT_EQ(o.storeInts,
              (std::vector<std::pair<std::string, int>>{{"CoinsDRAV", 50000}, {"Complite", -2}}));
    EXPECT_TRUE(o.autoplay);
}

TEST(AppOptions, DefaultsLeaveTheGameRunningInAWindow) {
    AppOptions o;
    ASSERT_EQ(Parse({}, o), -1);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, 0);
    EXPECT_TRUE(o.vsync);
    EXPECT_EQ(o.quality, -1);
    EXPECT_FALSE(o.fontDirs.empty());
}

TEST(AppOptions, RefusesBadValuesAndStopsAfterHelp) {
    // One bad entry refuses a whole weapon list. A --store value needs a name, an equals sign and
    // a complete number: "5x" has a trailing letter, and 3000000000 exceeds 2147483647, the
    // largest 32-bit int.
    struct {
        std::vector<const char*> args;
        bool ok;
    } cases[] = {{{"--help"}, true},
                 {{"--frames", "-3"}, false},
                 {{"--quality", "9"}, false},
                 {{"--log-level", "loud"}, false},
                 {{"--width", "10"}, false},
                 {{"--bogus"}, false},
                 {{"--difficulty", "3"}, false},
                 {{"--weapons", "0,17"}, false},
                 {{"--store", "CoinsDRAV"}, false},
                 {{"--store", "=5"}, false},
                 {{"--store", "CoinsDRAV=5x"}, false},
                 {{"--store", "CoinsDRAV="}, false},
                 {{"--store", "CoinsDRAV=3000000000"}, false}};
    for (auto& c : cases) {
        AppOptions o;
        int code = Parse(c.args, o);
        // Needed beside the next check, which a bad value answered with -1 would also pass.
        EXPECT_GE(code, 0) << c.args[0];
        EXPECT_EQ(code == 0, c.ok) << c.args[0];
    }
}

}  // namespace
}  // namespace drav::app
