#pragma once

// A small level around a hub: the text table, the level settings, the player with its
// animation player, the heartbeat, the HUD buttons and labels, the four weapon models,
// the grabbing monster, the golden pistol, the camera and its two spots, and the four
// generators. Tests and benchmarks set the hub fields they need and step frames.

#include "combat/weapon.h"
#include "i18n/language.h"
#include "i18n/language_table.h"
#include "missions/generate.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

namespace drav::test {

/// An active object, under `parent` when given.
inline GameObject& MakeObject(Scene& scene, std::string name, GameObject* parent = nullptr) {
    return scene.CreateObject(std::move(name), parent);
}
/// A label object under `parent`.
inline Text& MakeLabel(Scene& scene, std::string name, GameObject& parent) {
    return MakeObject(scene, std::move(name), &parent).AddComponent<Text>();
}
/// A weapon model with its Weapon.
inline GameObject& MakeWeaponModel(Scene& scene, std::string name, GameObject& parent) {
    GameObject& model = MakeObject(scene, std::move(name), &parent);
    model.AddComponent<Weapon>();
    return model;
}

/// The scene objects a hub uses, built into the engine's active scene.
template <class Hub>
class HubScene {
  public:
    explicit HubScene(Engine& engine) : scene_(engine.scene()) {
        Scene& sc = scene_;
        Scene::BuildScope build(sc);
        GameObject& lang = scene_.CreateObject("Language");
        language = &lang.AddComponent<Language>();
        const TextTable& english = *TextTableFor("EN");
        language->text.assign(english.begin(), english.end());
        scene_.CreateObject("Settings");

        GameObject& ui = scene_.CreateObject("UI");
        hub = &ui.AddComponent<Hub>();
        Hub& h = *hub;
        h.LANG = &lang;
        h.SettingGame = scene_.Find("Settings");
        sounds = &ui.AddComponent<AudioSource>();
        sounds->playOnAwake = false;
        h.SoundEffects = sounds;
        for (int i = 0; i < 14; ++i) h.Sounds.push_back(MakeClip("sound" + std::to_string(i)));
        for (int i = 0; i < 3; ++i) h.SoundsPain.push_back(MakeClip("pain" + std::to_string(i)));

        GameObject& playerObj = scene_.CreateObject("Player");
        playerObj.tag = "Player";
        playerAnim = &playerObj.AddComponent<AnimationPlayer>();
        h.player = &playerObj;

        GameObject& pulse = MakeObject(sc, "Pulse", &ui);
        pulseAnim = &pulse.AddComponent<AnimationPlayer>();
        h.Pulse = &pulse;
        h.Aim = &MakeObject(sc, "Aim", &ui);
        h.btn_ready = &MakeObject(sc, "btn_ready", &ui);
        h.btn_F = &MakeObject(sc, "btn_F", &ui);
        h.btn_R = &MakeObject(sc, "btn_R", &ui);
        h.btn_D = &MakeObject(sc, "btn_D", &ui);
        h.btnDie = &MakeObject(sc, "btnDie", &ui);
        h.btn_switch = &MakeObject(sc, "btn_switch", &ui);
        h.btn_D->SetActive(false);
        h.btnDie->SetActive(false);
        h.Ammo = &MakeLabel(sc, "Ammo", ui);
        h.generate_time_text = &MakeLabel(sc, "Generate_Time", ui);
        GameObject& dialogWindow = MakeObject(sc, "Dialog_window", &ui);
        h.Dialog_window = &dialogWindow;
        h.Dialog_text = &MakeLabel(sc, "Dialog_text", dialogWindow).gameObject();

        // Hands and weapons of the four kinds; the pistol slides carry clip players.
        GameObject& pistol = MakeWeaponModel(sc, "Beretta_R", playerObj);
        GameObject& pistol2 = MakeWeaponModel(sc, "Beretta_L", playerObj);
        h.pistol = &pistol;
        h.pistol_2 = &pistol2;
        h.avtomat = &MakeWeaponModel(sc, "AK", playerObj);
        h.shotgun = &MakeWeaponModel(sc, "Shotgun", playerObj);
        h.weapon_berreta = h.pistol;
        GameObject& slide = MakeObject(sc, "slide_R", &pistol);
        slide.AddComponent<ClipPlayer>();
        h.berreta_top = &slide;
        GameObject& slideLeft = MakeObject(sc, "slide_L", &pistol2);
        slide2 = &slideLeft.AddComponent<ClipPlayer>();
        h.berreta_top_2 = &slideLeft;

        GameObject& monster = MakeObject(sc, "Dysplay_monster01", &playerObj);
        monsterAnim = &MakeObject(sc, "monster_v3", &monster).AddComponent<AnimationPlayer>();
        h.Dysplay_monster01 = &monster;
        h.Gold_pistol = &MakeWeaponModel(sc, "Gold_pistol", playerObj);
        h.Gold_pistol->SetActive(false);

        GameObject& camera = MakeObject(sc, "Player_Camera", &playerObj);
        h.Player_Camera = &camera;
        h.Target = &MakeObject(sc, "Target", &playerObj);
        h.Target->transform().SetPosition({0, 0, 10});
        h.Target_back = &MakeObject(sc, "Target_back", &playerObj);
        h.Target_back->transform().SetPosition({0, 0, -10});

        // Generators 1 to 4 at their paths, restored and half-way repaired.
        GameObject& gerador = scene_.CreateObject("gerador2");
        for (int i = 1; i <= 4; ++i) {
            GameObject& holder = MakeObject(sc, "Generate_" + std::to_string(i), &gerador);
            generate& g = MakeObject(sc, "0" + std::to_string(i), &holder).AddComponent<generate>();
            g.complite = true;
            g.status = 50;
            generators.push_back(&g);
        }
    }

    static Weapon& WeaponOf(const Ref<GameObject>& model) {
        return *model.get()->GetComponent<Weapon>();
    }

    Hub* hub = nullptr;
    Language* language = nullptr;
    AudioSource* sounds = nullptr;
    AnimationPlayer* playerAnim = nullptr;
    AnimationPlayer* pulseAnim = nullptr;
    AnimationPlayer* monsterAnim = nullptr;
    ClipPlayer* slide2 = nullptr;
    std::vector<generate*> generators;

  private:
    Scene& scene_;
};

}  // namespace drav::test
