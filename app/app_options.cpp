/*
 * Binds each command-line option straight to a field of AppOptions through CLI11, then parses, so
 * a field whose option is absent keeps the initial value from its declaration. Options that need
 * more than a plain conversion go through callbacks, which throw CLI11's own error type so that
 * every refusal ends in the same catch. Settings that depend on another option, on the environment
 * or on the text engine are settled only after a successful parse.
 */
#include "app/app_options.h"

#include "platform/render/text_engine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

namespace drav::app {

// Values are stored one option after another, so o may be partly filled when a later one is
// refused; use it only after a return of −1.
int ParseOptions(int argc, const char* const* argv, AppOptions& o) {
    CLI::App cli{
        "DRAV-617: a first-person survival shooter for touch screens.\n"
        "On a desktop the left mouse button is a finger and W/A/S/D move."};
    cli.add_flag("--headless", o.headless,
                 "No window and no sound device: the same game loop on the headless services");
    cli.add_option("--frames", o.frames, "Stop after N frames (0: run until the window closes)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--fixed-dt", o.fixedDt,
                   "Step every frame by S seconds instead of the measured frame time (while "
                   "connected to the room server no faster than the clock)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame drawn to FILE");
    cli.add_option("--data-dir", o.dataDir,
                   "Keep the settings store in DIR (default: the player's data directory)");
    cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 16384));
    cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 16384));
    cli.add_flag("--fullscreen", o.fullscreen, "Fill the whole screen");
    // The leading "!" makes the flag store false: --no-vsync clears o.vsync, and leaving it out
    // keeps the default of true.
    cli.add_flag("!--no-vsync", o.vsync, "Do not wait for the display's refresh between frames");
    cli.add_flag("--gles", o.gles, "Render through an OpenGL ES 3.0 context (as phones do)");
    // The check sees only values that were given, so the default of −1 survives although it lies
    // outside 0..5.
    cli.add_option("--quality", o.quality,
                   "Start at graphics quality level 0..5 (the menu offers 2, 3 and 5)")
        ->check(CLI::Range(0, 5));
    cli.add_option("--font-dir", o.fontDirs,
                   "Look for DejaVuSans.ttf and NotoSansCJK-Regular.ttc here (repeatable)");
    cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
    cli.add_option("--scene", o.scene,
                   "Start in this scene (build index or name: Startup, Level, Demo) instead of 0");
    cli.add_option("--difficulty", o.difficulty,
                   "Difficulty to play: 0 Easy, 1 Normal, 2 Survivor (applied by --skip-menu, "
                   "picked by --autoplay)")
        ->check(CLI::Range(0, 2));
    // A given list replaces the default {0}, and the range applies to each number after the split:
    // "3,7" becomes {3, 7}, with 7 in hand. The order therefore matters.
    cli.add_option("--weapons", o.weapons,
                   "With --skip-menu: weapon numbers 0..16 to start with, the last in hand")
        ->delimiter(',')
        ->check(CLI::Range(0, 16));
    cli.add_flag("--skip-menu", o.skipMenu, "Start the level at once, without the main menu");
    cli.add_flag("--skip-intro", o.skipIntro,
                 "Start the level at once and skip its opening shot (implies --skip-menu)");
    // A callback sets the optional only when the option is there, which keeps an explicit seed of
    // 0 apart from no seed at all.
    cli.add_option_function<std::uint64_t>(
        "--seed", [&o](const std::uint64_t& v) { o.seed = v; },
        "Seed the random rolls with N, so that a run can be repeated (default: from the "
        "system)");
    cli.add_flag("--bake-navmesh", o.bakeNavMesh,
                 "Bake (or load) each scene's whole navigation mesh before its first frame, so "
                 "that a seeded run repeats whatever the navigation cache held");
    cli.add_flag("--autoplay", o.autoplay,
                 "Let a scripted player play the level and log what happens");
    cli.add_option("--online", o.online,
                   "With --autoplay: open Multiplayers, create the room ROOM or join it when it is "
                   "listed, wait for the second player and play in \"MultiPlayers\"");
    // The range starts at 1, which leaves 0 free to mean "not given" for the environment lookup
    // below.
    cli.add_option("--net-port", o.netPort,
                   "UDP port of the room server (default: $DRAV_NET_PORT, else 5055)")
        ->check(CLI::Range(1, 65535));
    cli.add_option("--stats", o.stats,
                   "At exit write a JSON summary of the run to FILE (scenes, kills, deaths, "
                   "frames, errors, and the online figures)");
    // take_all gathers the values of every --store, while allow_extra_args(false) limits each
    // occurrence to one value, so the words after it are not swallowed.
    cli.add_option_function<std::vector<std::string>>(
           "--store",
           [&o](const std::vector<std::string>& all) {
               for (const std::string& v : all) {
                   std::size_t eq = v.find('=');
                   char* end = nullptr;
                   // Without "=" the conversion is skipped: npos + 1 wraps to 0 and would read a
                   // number from the start of the key. end then stays null, which the test below
                   // refuses.
                   long n = eq == std::string::npos ? 0 : std::strtol(v.c_str() + eq + 1, &end, 10);
                   // Refuses an empty key, a missing "=", a value without digits and trailing
                   // text. "CoinsDRAV=50000" splits at index 9 and passes; "A=5x" stops at the x
                   // and fails. The split is at the first "=", so "A=B=3" fails too.
                   if (eq == 0 || eq == std::string::npos || !end || *end != '\0' ||
                       end == v.c_str() + eq + 1 || n < INT32_MIN || n > INT32_MAX)
                       throw CLI::ValidationError("--store", "KEY=N with an integer N");
                   o.storeInts.emplace_back(v.substr(0, eq), static_cast<int>(n));
               }
           },
           "Write the integer N under KEY in the settings store before the run: a saved "
           "game to start from (e.g. CoinsDRAV=50000, Complite=2); may be repeated")
        ->take_all()
        ->allow_extra_args(false);
    cli.add_option_function<std::string>(
        "--camera",
        [&o](const std::string& v) {
            // A false result becomes a ValidationError, which is a ParseError, so it is reported
            // like a failed built-in check.
            if (!o.shot.ParseCamera(v)) throw CLI::ValidationError("--camera", "x,y,z,yaw,pitch");
        },
        "Developer framing: hold the main camera at x,y,z turned by yaw and pitch degrees");
    cli.add_option_function<std::string>(
        "--set-down",
        [&o](const std::string& v) {
            if (!o.shot.ParseTemplate(v))
                throw CLI::ValidationError("--set-down", "name,x,y,z,yaw");
        },
        "Developer framing: build the template NAME at x,y,z turned by yaw degrees");
    cli.add_option(
        "--show", o.shot.showObject,
        "Developer framing: show the hidden objects NAME[,NAME...] from the first frame");
    cli.add_option(
        "--press", o.shot.pressButton,
        "Developer framing: press the buttons NAME[,NAME...] (or paths), the first on the "
        "tenth frame, each next one 120 frames later");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help also arrives here as an exception; exit prints the matching text and picks the
        // code.
        return cli.exit(e);
    }
    // This has to follow the parse, since either flag may come first or stand alone.
    if (o.skipIntro) o.skipMenu = true;
    // The command line wins: the environment is read only when no port was given.
    if (o.netPort == 0)
        if (const char* env = std::getenv("DRAV_NET_PORT")) {
            char* end = nullptr;
            long port = std::strtol(env, &end, 10);
            // The whole text must be a number within 1..65535. Anything else, such as "5055x", is
            // ignored without an error and leaves netPort at 0.
            if (end && *end == '\0' && port > 0 && port <= 65535)
                o.netPort = static_cast<int>(port);
        }
    // Directories from the command line replace the default ones rather than adding to them.
    if (o.fontDirs.empty()) o.fontDirs = render::TextEngine::DefaultFontDirs();
    return -1;
}

}  // namespace drav::app
