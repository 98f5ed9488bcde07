#pragma once

// Test helpers around the hub level of hub_scene.h.

#include "tests/core/hub_scene.h"

#include "content/game/register_game.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs.h"
#include "tests/store/store_test_support.h"

#include <string>
#include <vector>

namespace drav::test {

/// Names of the states an animation player started, oldest first.
inline std::vector<std::string> StatesPlayed(const AnimationPlayer& anim) {
    std::vector<std::string> out;
    for (const PlayedState& s : anim.history()) out.push_back(s.state);
    return out;
}

/// Names of the sounds an audio source started, oldest first.
inline std::vector<std::string> SoundsPlayed(const AudioSource& source) {
    std::vector<std::string> out;
    for (const PlayedSound& s : source.history()) out.push_back(s.clip);
    return out;
}

/// The engine, its settings store opened in `dir` first.
inline Engine& WithStoreIn(Engine& engine, const TempDir& dir) {
    engine.Service<PrefsService>().Open(dir.Path());
    return engine;
}

/// The engine set up as the game sets it up (its services, templates, scenes and remote
/// calls), its settings store opened in `dir` first.
inline Engine& AsTheGame(Engine& engine, const TempDir& dir) {
    content::RegisterGame(WithStoreIn(engine, dir));
    return engine;
}

/// An engine of its own, set up as the game's, with a hub level in it, awake and started,
/// histories cleared.
template <class Hub>
struct HubLevel {
    TempDir dataDir;  // the settings store of this level, removed afterwards
    Engine engine;
    HubScene<Hub> scene{AsTheGame(engine, dataDir)};
    Hub& hub = *scene.hub;

    HubLevel() {
        engine.Step(0.0f);  // Awake and Start of everything; no time passes
        scene.sounds->ClearHistory();
        scene.playerAnim->ClearHistory();
        scene.pulseAnim->ClearHistory();
    }
    void Frames(int count, float frameTime) { engine.Run(count, frameTime); }
};

}  // namespace drav::test
