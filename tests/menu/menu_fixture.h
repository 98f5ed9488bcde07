#pragma once

// The menu-and-level scene in small: a stand-in level (the hub on "UI" with its switch
// button and player, "Settings", the player's and the end-screen cameras, the lighting,
// snow, squad, cars, the 22 in-hand weapon models and their slides) with the real menu
// canvas built over it. Tests write the store first, then call Build().

#include "content/game/register_game.h"
#include "content/menu/main_menu_canvas.h"
#include "core/settings_game.h"
#include "core/ui_control.h"
#include "i18n/language.h"
#include "menu/main_menu.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/camera.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "tests/store/store_test_support.h"

#include <string>
#include <vector>

namespace drav::test {

/// Names of the states an animation player started, oldest first.
inline std::vector<std::string> StatesOf(const GameObject& obj) {
    std::vector<std::string> out;
    if (auto* anim = obj.GetComponent<AnimationPlayer>())
        for (const PlayedState& s : anim->history()) out.push_back(s.state);
    return out;
}

class MenuLevel {
  public:
    MenuLevel() {
        engine.Service<PrefsService>().Open(dataDir.Path());
        engine.SetInputBackend(&fingers);
        content::RegisterGame(engine);
        // Build index 0 stands for the start-up scene the language buttons return to.
        engine.scenes().Register(0, "Startup", [](Scene&) {});
    }

    /// Builds the level stand-in and the menu, then runs the first frame (menu start).
    void Build() {
        Scene& s = engine.scene();
        {
            Scene::BuildScope build(s);
            s.CreateObject("Language").AddComponent<Language>();
            GameObject& ui = s.CreateObject("UI");
            hub = &ui.AddComponent<UIControl>();
            hub->btn_switch = &s.CreateObject("btn_switch", &ui);
            player = &s.CreateObject("Player");
            player->AddComponent<AnimationPlayer>();
            hub->player = player;
            GameObject& forest = s.CreateObject("SoundForest", player);
            forestMusic = &forest.AddComponent<AudioSource>();
            forestMusic->playOnAwake = false;
            GameObject& settingsObj = s.CreateObject("Settings");
            settings = &settingsObj.AddComponent<SettingsGame>();
            settings->UIControl = &ui;
            settings->min_timer_create = 7;
            settings->limit_monster = 9;

            content::MenuLevelLinks links;
            links.ui = &ui;
            links.settings = &settingsObj;
            links.player = player;
            links.playerCamera = &s.CreateObject("Player_Camera", player).AddComponent<Camera>();
            links.finalCamera = &s.CreateObject("final_camera").AddComponent<Camera>();
            links.sun01 = &s.CreateObject("Sun_01");
            links.sun02 = &s.CreateObject("Sun_02");
            links.sun01->SetActive(false);
            for (GameObject** o : {&links.camera2, &links.car1, &links.car2}) {
                *o = &s.CreateObject("hidden");
                (*o)->SetActive(false);
            }
            links.snow = &s.CreateObject("Snow");
            links.aip = &s.CreateObject("AIP");
            links.aip->SetActive(false);
            links.aipr = &s.CreateObject("AIPR");
            links.chris = &s.CreateObject("Chris");
            links.fred = &s.CreateObject("Fred");
            links.sam = &s.CreateObject("Sam");
            for (int slot = 0; slot < 22; ++slot)
                links.playerWeapons.push_back(
                    &s.CreateObject("Hand_" + std::to_string(slot), player));
            for (int i = 0; i < 4; ++i) {
                links.slidesSingle.push_back(&s.CreateObject("T_R" + std::to_string(i)));
                links.slidesRight.push_back(&s.CreateObject("T_R2_" + std::to_string(i)));
                links.slidesLeft.push_back(&s.CreateObject("T_L" + std::to_string(i)));
            }
            level = links;
            menu = &content::BuildMainMenu(s, links);
        }
        engine.Step(0.0f);
    }

    /// Taps the middle of a widget with one finger.
    void Tap(GameObject& widget) {
        const Vector2 at = widget.GetComponent<RectTransform>()->ScreenRect().center();
        fingers.Press(0, at);
        engine.Step(0.01f);
        fingers.Release(0);
        engine.Step(0.01f);
    }
    /// Taps the active widget at `path`; fails the test when it is not there.
    void Tap(const std::string& path) {
        GameObject* widget = engine.scene().Find(path);
        ASSERT_NE(widget, nullptr) << path;
        Tap(*widget);
    }
    /// Whether an object at `path` is shown.
    bool Shown(const std::string& path) { return engine.scene().Find(path) != nullptr; }
    /// Whether a linked object is switched on itself (its page may be hidden).
    static bool On(const Ref<GameObject>& obj) {
        return obj.get() != nullptr && obj.get()->activeSelf();
    }

    TempDir dataDir;
    Engine engine;
    ScriptedInput fingers;
    content::MenuLevelLinks level;
    UIControl* hub = nullptr;
    SettingsGame* settings = nullptr;
    GameObject* player = nullptr;
    AudioSource* forestMusic = nullptr;
    MainMenu* menu = nullptr;
};

}  // namespace drav::test
