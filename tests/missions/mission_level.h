#pragma once

// A small level for the mission: the text table, the hub "UI" with the lines and buttons
// the mission uses, the player on a floor, and the mission objects made by the level
// builders (generators, radio point, helicopter, pick-up, end screen, boss, squad).
// Frames are a quarter second by default, so timeline clocks add up exactly.

#include "content/game/register_game.h"
#include "content/missions/mission_parts.h"
#include "core/ui_control.h"
#include "i18n/language.h"
#include "i18n/language_table.h"
#include "missions/final.h"
#include "missions/generate.h"
#include "missions/mission.h"
#include "missions/mission_end.h"
#include "platform/anim/animation_player.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "player/move_controller.h"
#include "player/view_controller.h"
#include "tests/store/store_test_support.h"

#include <array>
#include <string>
#include <vector>

namespace drav::test {

inline constexpr float kFrame = 0.25f;

/// Where the mission objects stand.
inline constexpr Vector3 kStart{-30, 0, 0};
inline constexpr std::array<Vector3, 4> kGenerators{
    {{20, 0, 0}, {40, 0, 0}, {60, 0, 0}, {80, 0, 0}}};
inline constexpr Vector3 kRadio{0, 0, 30};
inline constexpr Vector3 kPad{0, 0, -40};

/// The engine with its settings store in a fresh directory, set up as the game's.
struct StoredEngine {
    TempDir dataDir;
    Engine engine;
    StoredEngine() {
        engine.Service<PrefsService>().Open(dataDir.Path());
        content::RegisterGame(engine);
    }
};

class MissionLevel : public StoredEngine {
  public:
    Scene& scene = engine.scene();
    UIControl* hub = nullptr;
    GameObject* player = nullptr;
    ViewController* view = nullptr;
    AnimationPlayer* playerAnim = nullptr;
    Text* textMission = nullptr;
    Text* repairLine = nullptr;
    Text* countdown = nullptr;
    std::array<generate*, 4> generators{};
    content::HelicopterParts helicopter;
    Mission* radio = nullptr;
    content::EndScreen end;
    Mission_end* pickup = nullptr;
    GameObject* boss = nullptr;
    GameObject* enemy = nullptr;
    std::vector<GameObject*> squad;  ///< "John", "Mike", "Doni"

    MissionLevel() {
        {
            Scene::BuildScope build(scene);
            GameObject& langObj = scene.CreateObject("Language");
            auto& table = langObj.AddComponent<Language>();
            const TextTable& english = *TextTableFor("EN");
            table.text.assign(english.begin(), english.end());
            scene.CreateObject("Settings");

            GameObject& floor = scene.CreateObject("Floor");
            floor.transform().SetPosition({0, -0.5f, 0});
            floor.AddComponent<BoxCollider>().size = {400, 1, 400};

            GameObject& ui = scene.CreateObject("UI");
            hub = &ui.AddComponent<UIControl>();
            hub->text_mission = &Label("Text_Mission", ui);
            hub->G_text = &Label("G_text", ui);
            hub->generate_time_text = &Label("Generate_Time", ui);
            textMission = hub->text_mission.get();
            repairLine = hub->G_text.get();
            countdown = hub->generate_time_text.get();
            for (auto [field, name] : {std::pair{&hub->btn_take, "btn_take"},
                                       {&hub->btn_R, "btn_R"},
                                       {&hub->btn_ready, "btn_ready"},
                                       {&hub->btn_cal, "btn_cal"},
                                       {&hub->btn_F, "btn_F"},
                                       {&hub->btn_D, "btn_D"},
                                       {&hub->btnDie, "btnDie"},
                                       {&hub->btn_switch, "btn_switch"},
                                       {&hub->Pulse, "Pulse"},
                                       {&hub->Aim, "Aim"}})
                *field = &scene.CreateObject(name, &ui);
            hub->btn_take->SetActive(false);
            hub->btn_cal->SetActive(false);
            hub->btn_D->SetActive(false);
            hub->btnDie->SetActive(false);

            GameObject& p = scene.CreateObject("Player");
            p.tag = "Player";
            p.transform().SetPosition(kStart);
            p.AddComponent<CharacterController>().center = {0, 1, 0};
            playerAnim = &p.AddComponent<AnimationPlayer>();
            p.AddComponent<MoveController>();
            view = &p.AddComponent<ViewController>();
            player = &p;
            hub->player = &p;

            content::MissionLinks links{p, ui, langObj};
            generators = content::BuildGenerators(scene, links, kGenerators);
            helicopter = content::BuildHelicopter(scene, kPad);
            boss = &scene.CreateObject("Boss");
            boss->SetActive(false);
            radio = &content::BuildRadioPoint(scene, kRadio, links, helicopter, boss);
            end =
                content::BuildEndScreen(scene, kPad + Vector3{25, 6, -25}, *helicopter.body, links);
            enemy = &scene.CreateObject("Enemy");
            scene.CreateObject("Monster", enemy);
            for (const char* mate : {"John", "Mike", "Doni"})
                squad.push_back(&scene.CreateObject(mate));
            pickup = &content::BuildPickup(scene, kPad, {8, 4, 8}, links, *radio, end, helicopter,
                                           enemy);
        }
        engine.Step(0);  // awake and started, no time passed
    }

    /// Puts the player at `where` and runs one frame, in which the triggers react.
    void WalkTo(Vector3 where) {
        player->transform().SetPosition(where);
        Frames(1);
    }
    void Frames(int count, float frameTime = kFrame) { engine.Run(count, frameTime); }
    /// Runs frames until the radio point's clock has reached `seconds`.
    void RunTimelineTo(float seconds) {
        for (int guard = 0; guard < 1000 && radio->time < seconds; ++guard) Frames(1);
    }
    /// Power restored, as the hub marks it when all four generators run again.
    void PowerOn() {
        for (generate* g : generators) g->complite = true;
        hub->generate_complete = true;
    }
    /// The radio exchange started: power on, the player walks in and out again.
    void StartExchange() {
        PowerOn();
        WalkTo(kRadio);
    }
    std::string Entry(int index) const {
        return scene.Find("Language")->GetComponent<Language>()->Entry(index);
    }

  private:
    Text& Label(const char* name, GameObject& parent) {
        return scene.CreateObject(name, &parent).AddComponent<Text>();
    }
};

}  // namespace drav::test
