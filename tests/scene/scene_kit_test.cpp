#include "platform/kit/scene_kit.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace drav {
namespace {

// A link kept from an earlier search answers as the scene's search by name would: itself
// while it is alive, shown and so named, otherwise whatever the search finds.
TEST(SceneKit, ALinkStandsInForTheSearchByNameOnlyWhileTheSearchCouldYieldIt) {
    struct Case {
        const char* what;
        std::function<void(Scene&, GameObject& linked, GameObject& other)> change;
        bool link;  // the answer is the linked object; otherwise the search's
    };
    const Case cases[] = {
        {"as found", [](Scene&, GameObject&, GameObject&) {}, true},
        {"hidden, another of the name shown",
         [](Scene&, GameObject& l, GameObject& o) {
             l.SetActive(false);
             o.name = "UI";
         },
         false},
        {"hidden alone", [](Scene&, GameObject& l, GameObject&) { l.SetActive(false); }, false},
        {"under a hidden parent",
         [](Scene&, GameObject& l, GameObject& o) {
             l.transform().SetParent(&o.transform(), false);
             o.SetActive(false);
         },
         false},
        {"renamed, another of the name shown",
         [](Scene&, GameObject& l, GameObject& o) {
             l.name = "HUD";
             o.name = "UI";
         },
         false},
        {"removed", [](Scene& s, GameObject& l, GameObject&) { s.Destroy(l); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Scene& scene = engine.scene();
        GameObject& linked = scene.CreateObject("UI");
        GameObject& other = scene.CreateObject("Other");
        Ref<GameObject> link = linked;
        c.change(scene, linked, other);
        engine.Step(0);  // a removal takes effect at the end of the frame
        GameObject* found = kit::LinkedOrFind(scene, link, "UI");
        EXPECT_EQ(found, scene.Find("UI"));
        EXPECT_EQ(found == link.get() && found, c.link);
    }
    Engine engine;
    GameObject& only = engine.scene().CreateObject("UI");
    EXPECT_EQ(kit::LinkedOrFind(engine.scene(), Ref<GameObject>{}, "UI"), &only);  // no link
}

}  // namespace
}  // namespace drav
