#pragma once

#include "content/game/register_game.h"
#include "content/templates/inventory_resources.h"
#include "content/templates/inventory_window.h"
#include "inventory/active_item.h"
#include "inventory/inventory_control.h"
#include "inventory/pointer_controller.h"
#include "inventory/registry_contol.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/camera.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/store/store_test_support.h"

#include <optional>
#include <string>

namespace drav::test {

/// The HUD canvas with the game's inventory window, its resources, the bag and action
/// buttons, and a player with its aim looking north along +Z from the origin; the store
/// holds `language` under "language" when given.
struct InventoryScene {
    static constexpr float kFrame = 0.05f;

    TempDir dir;
    Engine engine;
    ScriptedInput input;
    GameObject* ui = nullptr;
    GameObject* bag = nullptr;
    GameObject* action = nullptr;
    GameObject* player = nullptr;
    PointerController* pointer = nullptr;
    content::InventoryWindow window;

    explicit InventoryScene(std::optional<int> language = 1) {
        engine.Service<PrefsService>().Open(dir.Path());
        // A menu language of no table: the inventory's language stays the stored one.
        Prefs::SetString("Lang", "--");
        if (language) Prefs::SetInt("language", *language);
        input.SetScreen(1280, 720);
        engine.SetInputBackend(&input);
        content::RegisterGame(engine);
        Scene& scene = engine.scene();
        Scene::BuildScope build(scene);
        ui = &scene.CreateObject("UI");
        ui->AddComponent<Canvas>();
        ui->AddComponent<GraphicRaycaster>();
        ui->AddComponent<AudioSource>().playOnAwake = false;
        bag = &Button("Bag", {560, 300});
        action = &Button("Action", {500, 0});
        window = content::BuildInventoryWindow(scene, *ui, *bag);
        player = &scene.CreateObject("Player");
        player->tag = "Player";
        GameObject& eye = scene.CreateObject("Eye", player);
        eye.transform().SetLocalPosition({0, 1.6f, 0});
        Camera& camera = eye.AddComponent<Camera>();
        content::AddItemPointer(*player, camera, window, *action);
        pointer = player->GetComponent<PointerController>();
        pointer->distance = 6;  // the eye itself: reach 3 m
        pointer->activeDistance = 3;
    }

    GameObject& Button(const std::string& name, Vector2 at) {
        GameObject& o = engine.scene().CreateObject(name, ui);
        auto& rect = o.AddComponent<RectTransform>();
        rect.sizeDelta = {80, 80};
        rect.SetAnchoredPosition(at);
        o.AddComponent<Image>();
        o.AddComponent<drav::Button>();
        return o;
    }

    InventoryControl& inventory() { return *window.control; }
    RegistryContol& journal() { return *window.journal->GetComponent<RegistryContol>(); }
    void Step(int frames = 1) { engine.Run(frames, kFrame); }
    /// A finger down on the middle of `o`'s rectangle, a frame, up, a frame.
    void Tap(GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->activeInHierarchy()) << o->name << " is hidden";
        input.Press(7, o->GetComponent<RectTransform>()->ScreenRect().center());
        Step();
        input.Release(7);
        Step();
    }
    /// Child `path` ("Details/Combine") of item `i`'s copy.
    GameObject* Part(std::size_t i, const std::string& path) {
        GameObject* copy = inventory().inventoryItems.at(i)->itemObject.get();
        Transform* t = copy ? copy->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    GameObject* Icon(std::size_t i) { return Part(i, "Icon"); }
    GameObject* Find(const std::string& path) { return engine.scene().Find(path); }
    /// Opens the window with the bag button.
    void Open() { Tap(bag); }
};

}  // namespace drav::test
