#pragma once

// The whole menu-and-level scene built into a headless engine with its own settings
// store and navigation cache, and a scripted finger to tap its buttons with.

#include "content/game/register_game.h"
#include "content/level/level_scene.h"
#include "content/sounds/sound_bank.h"
#include "core/ui_control.h"
#include "platform/input/input.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "tests/store/store_test_support.h"

#include <gtest/gtest.h>

namespace drav::test {

class LevelFixture {
  public:
    explicit LevelFixture(content::LevelStart start) {
        engine.Service<PrefsService>().Open(dataDir.Path());
        // The tiles baked for one test serve the next ones of the run.
        engine.Service<NavMeshService>().cacheDirectory = SharedNavCache().Path();
        engine.Service<content::SoundBank>();
        engine.SetInputBackend(&fingers);
        content::RegisterGame(engine, start);
        engine.scenes().Register(0, "Startup", [](Scene&) {});  // the start-up scene, empty
        engine.scenes().LoadSceneNow(content::kLevelBuildIndex);
    }

    /// One navigation cache for every level of the test run.
    static TempDir& SharedNavCache() {
        static TempDir cache;
        return cache;
    }

    Scene& scene() { return engine.scene(); }
    /// The object at a path, hidden ones included.
    GameObject* At(std::string_view path) {
        std::size_t slash = path.find('/');
        for (GameObject* o : scene().objects())
            if (!o->transform().parent() && o->name == path.substr(0, slash)) {
                if (slash == std::string_view::npos) return o;
                if (Transform* t = o->transform().Find(path.substr(slash + 1)))
                    return &t->gameObject();
            }
        return nullptr;
    }
    UIControl& hub() { return *At("UI")->GetComponent<UIControl>(); }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
    }
    /// Puts a finger down on the middle of a widget and lifts it a frame later.
    void Tap(const Ref<GameObject>& widget) {
        Press(widget);
        engine.Step(kFrame);
        Lift();
        engine.Step(kFrame);
    }
    void Press(const Ref<GameObject>& widget) {
        ASSERT_TRUE(widget.get()) << "no such widget";
        fingers.Press(kFinger, widget.get()->GetComponent<RectTransform>()->ScreenRect().center());
    }
    void Lift() { fingers.Release(kFinger); }

    static constexpr float kFrame = 1.0f / 60;
    static constexpr int kFinger = 7;

    TempDir dataDir;
    Engine engine;
    ScriptedInput fingers;
};

}  // namespace drav::test
