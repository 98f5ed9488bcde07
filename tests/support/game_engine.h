#pragma once

#include "content/game/register_game.h"
#include "platform/scene/engine.h"

namespace drav::test {

/// An engine set up as the game sets its own up: the services in frame order, every
/// template, every scene and every remote-call receiver. Fixtures derive from it (or
/// hold it first) so that the objects they build meet the game's real templates.
struct GameEngine {
    GameEngine() { content::RegisterGame(engine); }
    Engine engine;
};

}  // namespace drav::test
