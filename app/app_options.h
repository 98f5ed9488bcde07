#pragma once

#include "app/shot_setup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace drav::app {

/// What the command line asked for.
struct AppOptions {
    bool headless = false;
    int frames = 0;          ///< 0 = run until quit
    float fixedDt = 0;       ///< 0 = real frame time
    std::string screenshot;  ///< PNG of the last frame
    std::string dataDir;     ///< settings store folder; empty = the player's data directory
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool gles = false;  ///< ask for an OpenGL ES 3.0 context instead of desktop GL 3.3
    int quality = -1;   ///< graphics quality level to start with; −1 = the game's choice
    std::vector<std::string> fontDirs;
    std::string logLevel = "info";
    std::string scene;                  ///< scene to start in, by name or build index; empty = 0
    int difficulty = 0;                 ///< 0 "Easy", 1 "Normal", 2 "Survivor"
    std::vector<int> weapons{0};        ///< without the menu: shop selections; the last in hand
    bool skipMenu = false;              ///< start the level at once, without the main menu
    bool skipIntro = false;             ///< also end the level's opening shot at once
    bool autoplay = false;              ///< a scripted player walks, aims and fires by itself
    std::optional<std::uint64_t> seed;  ///< the random source's seed; none = from the system
    bool bakeNavMesh = false;           ///< each scene's whole navigation mesh before play
    std::string online;                 ///< with --autoplay: the room to create or join and play in
    int netPort = 0;                    ///< the room server's UDP port; 0 = DRAV_NET_PORT or 5055
    std::vector<std::pair<std::string, int>> storeInts;  ///< settings written before the run
    std::string stats;  ///< JSON summary of the run written here at exit
    ShotSetup shot;     ///< a fixed camera and a set-down template, for screenshots
};

/// Parses the command line. Returns −1 to go on, or the exit code to stop with (0 after
/// --help, non-zero after a bad option, with the message printed).
int ParseOptions(int argc, const char* const* argv, AppOptions& out);

}  // namespace drav::app
