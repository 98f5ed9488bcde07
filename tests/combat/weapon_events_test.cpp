/*
 * Hangs three weapon models two levels below a player that carries the animation player and the
 * event dispatcher, then checks which models react. Events arrive first from a played clip and
 * then from direct Dispatch calls, whose return value counts the weapons reached. The audio
 * history of each model shows how often its sound was played.
 */
#include "combat/weapon_events.h"
#include "combat/weapon.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace drav::test {
namespace {

// The hands' animation events reach the shown weapon models below them, both of a pair,
// and no hidden one; only the three method names call anything.
TEST(WeaponEvents, AnimationEventsReachTheShownWeaponsOnly) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& player = scene.CreateObject("Player");
    auto& hands = player.AddComponent<AnimationPlayer>();
    player.AddComponent<WeaponEvents>();
    GameObject& held = scene.CreateObject("Hands", &player);
    auto clack = std::make_shared<AudioClip>("clack");
    struct Model {
        const char* name;
        bool shown;
        AudioSource* source = nullptr;
    };
    Model models[] = {{"Right", true}, {"Left", true}, {"Stowed", false}};
    for (Model& m : models) {
        GameObject& gun = scene.CreateObject(m.name, &held);
        gun.AddComponent<Weapon>().shootSound = clack;
        m.source = &gun.AddComponent<AudioSource>();
        gun.SetActive(m.shown);
    }
    hands.AddMotion("Shot", ClipBuilder(0.2f, false)
                                .Event(0.05f, "PlayShootSound")
                                .Event(0.1f, "Unbound_event")
                                .Build());
    engine.Step(0.02f);
    hands.Play("Shot");
    // Five steps of 0.02 s take playback past the event at 0.05 s but not to the clip's end at 0.2
    // s, so the sound falls due once.
    engine.Run(5, 0.02f);
    for (const Model& m : models)
        EXPECT_EQ(m.source->history().size(), m.shown ? 1u : 0u) << m.name;

    auto& events = *player.GetComponent<WeaponEvents>();
    // Comes after the history check, because this call plays the shot sound again. The 2 stands
    // for Right and Left.
    EXPECT_EQ(events.Dispatch("PlayShootSound"), 2);
    EXPECT_EQ(events.Dispatch("AimDownSights"), 2);
    EXPECT_EQ(events.Dispatch("Unbound_event"), 0);
}

}  // namespace
}  // namespace drav::test
