/*
 * Builds the game's fixed setup in four stages: services, object templates, scenes and remote call
 * receivers. The services come from the engine one by one, and the order of those requests decides
 * the order of their steps within a frame phase. The templates all go into the engine's single
 * library, while the scenes are only registered here, not loaded.
 */
#include "content/game/register_game.h"

#include "content/level/level_scene.h"
#include "content/lobby/lobby_rows.h"
#include "content/missions/radar_pings.h"
#include "content/online/multiplayers_scene.h"
#include "content/online/online_calls.h"
#include "content/scenes/demo_scene.h"
#include "content/sounds/sound_bank.h"
#include "content/startup/startup_scene.h"
#include "content/templates/chat_rows.h"
#include "content/templates/hit_effects.h"
#include "content/templates/inventory_resources.h"
#include "content/templates/monster.h"
#include "content/templates/pickups.h"
#include "content/templates/squad_mate.h"
#include "content/templates/target_dummy.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/graphics/graphics_world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/net/network_service.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/ui/overlay.h"
#include "platform/ui/ui_system.h"
#include "platform/web/web_service.h"

namespace drav::content {

void RegisterGame(Engine& engine, const LevelStart& level) {
    // Services whose steps share a frame phase run in the order they were made.
    engine.Service<NetworkService>();
    engine.Service<WebService>();
    engine.Service<PhysicsWorld>();
    // Made after PhysicsWorld, so in a phase they share physics steps first. A new service needs
    // its place in this list chosen by what must run before it.
    engine.Service<AnimationSystem>();
    engine.Service<NavMeshService>();
    engine.Service<AudioSystem>();
    engine.Service<UiSystem>();
    engine.Service<OverlayService>();
    engine.Service<GraphicsWorld>();
    engine.Service<SoundBank>();  // every sound is made now, before the first frame

    // A reference to the engine's own library, not a copy, so what the calls below add stays with
    // the engine.
    TemplateLibrary& templates = engine.templates();
    RegisterMonsterTemplates(templates);
    RegisterPickups(templates);
    RegisterHitEffects(templates);
    RegisterSquadTemplates(templates);
    RegisterRadarPings(templates);
    RegisterChatRowTemplates(templates);
    RegisterLobbyRowTemplates(templates);
    RegisterTargetDummy(templates);
    RegisterInventoryResources(templates);
    RegisterOnlineTemplates(templates);

    RegisterStartupScene(engine);
    // The only registration that receives `level`; the other scenes do not depend on how the level
    // is to start.
    RegisterLevelScene(engine, level);
    RegisterDemoScene(engine);
    RegisterMultiplayerScene(engine.scenes());

    RegisterOnlineCalls();
}

}  // namespace drav::content
