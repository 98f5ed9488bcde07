#pragma once

#include "content/level/level_scene.h"

namespace drav {
class Engine;
}

namespace drav::content {

/// Sets the game up on `engine`, once, before its first scene loads: the services in the
/// order their frame steps run (network events, web replies, physics, animation, navigation,
/// then audio, UI, graphics and the sound bank), every template family (monsters, pickups,
/// hit effects, squad mates, radar pings, chat and lobby rows, the target dummy, the
/// inventory resources, the online player and spawner), every scene (start-up, menu and level as
/// `level` says, the demo, "MultiPlayers") and the receivers of every remote call. A networked
/// object made by template name thus finds the same library on every peer, whatever scene was built
/// first.
void RegisterGame(Engine& engine, const LevelStart& level = {});

}  // namespace drav::content
