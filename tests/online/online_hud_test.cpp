// What each player sees on the screen in "MultiPlayers": his HUD, which offers nothing of
// the squad that stays at home, and the other player's name over his head, readable when
// he stands far off, modest when he stands beside you, and never over a control of your
// own HUD, wherever on the screen he stands.
#include "monsters/enemu_create_online.h"
#include "online/game_manager_connect.h"
#include "platform/graphics/camera.h"
#include "platform/input/input.h"
#include "platform/render/world_text_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "player/move_controller.h"
#include "tests/level/screen_fit.h"
#include "tests/online/online_room.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace drav::test {
namespace {

using namespace screen_fit;

constexpr int kWidth = 1280, kHeight = 720;

class OnlineHud : public OnlineRoom {
  protected:
    void SetUp() override {
        OnlineRoom::SetUp();
        if (HasFatalFailure()) return;
        a.engine->MakeCurrent();
        a.engine->SetInputBackend(&fingers);
        fingers.SetScreen(kWidth, kHeight);
        for (auto* spawner : a.scene().FindObjectsOfType<EnemuCreateOnline>())
            spawner->SetEnabled(false);
        // The players are named (and the labels written) 4 s into the scene.
        for (OnlinePeer* p : {&a, &b}) {
            p->engine->MakeCurrent();
            p->scene().FindObjectOfType<GameManagerConnect>()->timer_nicks = 0;
        }
        Run(150);
        // The loadout is written once more 5 s into the room, which takes the raise button
        // away for the switch: it is back a moment later.
        UIControl* anna = OnlinePeer::HubOf(a.Mine());
        ASSERT_TRUE(RunUntil([&] {
            a.engine->MakeCurrent();
            return anna->btn_ready.get()->activeInHierarchy() && !anna->play_animation_switch;
        }));
        fonts.Init(render::TextEngine::DefaultFontDirs());
    }

    // Puts Boris, on his own peer, where his label's anchor comes `distance` metres along
    // the ray through the screen point `at` of Anna's view, and waits until his copy on
    // Anna's peer stands there.
    bool PutBoris(Vector2 at, float distance) {
        a.engine->MakeCurrent();
        Camera* view = Camera::main();
        Transform* label = a.Other()->transform().Find("NickName/Name");
        if (!view || !label) return false;
        const Ray ray = view->ScreenPointToRay(at, kWidth, kHeight);
        const Vector3 head = ray.origin + ray.direction * distance;
        const Vector3 body = head - (label->position() - a.Other()->transform().position());
        b.engine->MakeCurrent();
        b.Mine()->transform().SetPosition(body);
        return RunUntil([&] {
            a.engine->MakeCurrent();
            return (a.Other()->transform().position() - body).magnitude() < 0.02f;
        });
    }

    // Where Anna's view draws Boris's name now, if it draws it.
    std::optional<render::PixelRect> BorisLabel() {
        a.engine->MakeCurrent();
        Transform* label = a.Other()->transform().Find("NickName/Name");
        for (const render::PlacedWorldText& t :
             render::LayOutWorldTexts(*a.engine, fonts, kWidth, kHeight, 0))
            if (label && t.mesh == label->gameObject().GetComponent<TextMesh>()) return t.rect;
        return std::nullopt;
    }

    static GameObject& OwnHud(OnlinePeer& peer) {
        peer.engine->MakeCurrent();
        return peer.Mine()->transform().Find("UI")->gameObject();
    }
    // The controls Anna can press on her own HUD now.
    std::vector<Shown> AnnasControls() {
        GameObject& hud = OwnHud(a);
        std::vector<Shown> out;
        for (const Shown& c : Controls(a.scene(), a.engine->Service<UiSystem>()))
            if (Inside(*c.object, hud)) out.push_back(c);
        return out;
    }

    Vector2 CentreOf(const char* path) {
        a.engine->MakeCurrent();
        Transform* t = a.Mine()->transform().Find(path);
        if (!t || !t->gameObject().activeInHierarchy()) ADD_FAILURE() << path << " is not shown";
        return t ? t->gameObject().GetComponent<RectTransform>()->ScreenRect().center()
                 : Vector2{kWidth / 2.0f, kHeight / 2.0f};
    }

    ScriptedInput fingers;
    render::TextEngine fonts;
};

TEST_F(OnlineHud, OffersNothingOfTheSquadThatStaysAtHome) {
    for (OnlinePeer* p : {&a, &b}) {
        SCOPED_TRACE(p == &a ? "Anna's peer" : "Boris's peer");
        GameObject& hud = OwnHud(*p);
        UIControl* hub = OnlinePeer::HubOf(p->Mine());
        // The squad's heartbeats, the row the radar button switches to and the squad's
        // command button have nothing to show or command.
        for (const Ref<GameObject> UIControl::*squad :
             {&UIControl::J_pulse, &UIControl::M_pulse, &UIControl::D_pulse,
              &UIControl::pulse_chris, &UIControl::pulse_fred, &UIControl::pulse_sam,
              &UIControl::Button_AIComand})
            EXPECT_EQ((hub->*squad).get(), nullptr);
        UiSystem& ui = p->engine->Service<UiSystem>();
        ui.Refresh();
        for (const Shown& line : Readings(ui)) {
            if (!Inside(*line.object, hud)) continue;
            const std::string& text = line.object->GetComponent<Text>()->text;
            for (const char* mate : {"Chris", "Fred", "Sam"})
                EXPECT_EQ(text.find(mate), std::string::npos)
                    << PathOf(*line.object) << " reads \"" << text << "\"";
        }
        // The one heartbeat drawn is the player's own.
        for (Graphic* g : ui.DrawOrder()) {
            auto* picture = dynamic_cast<Image*>(g);
            if (picture && picture->sprite.name == "heart" && Inside(g->gameObject(), hud)) {
                EXPECT_EQ(&g->gameObject(), hub->Pulse.get()) << PathOf(g->gameObject());
            }
        }
    }
}

TEST_F(OnlineHud, EachPlayerSweepsHisOwnRadarAndItsButtonShowsAndHidesIt) {
    for (OnlinePeer* p : {&a, &b}) {
        SCOPED_TRACE(p == &a ? "Anna's peer" : "Boris's peer");
        p->engine->MakeCurrent();
        Transform* mine = p->Mine()->transform().Find("Radar");
        Transform* other = p->Other()->transform().Find("Radar");
        ASSERT_NE(mine, nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(mine->gameObject().activeInHierarchy());
        EXPECT_EQ(OnlinePeer::HubOf(p->Mine())->radar.get(), &mine->gameObject());
        // The other player's radar is neither drawn nor sweeping on this peer.
        EXPECT_FALSE(other->gameObject().activeInHierarchy());
    }

    // Three presses from the radar shown: hidden, still hidden (no squad's heartbeats to
    // show instead), shown again.
    a.engine->MakeCurrent();
    GameObject& radar = *OnlinePeer::HubOf(a.Mine())->radar.get();
    for (bool shown : {false, false, true}) {
        const Vector2 at = CentreOf("UI/Btn_Radar");
        fingers.Press(0, at);
        Run(2);
        fingers.Release(0);
        Run(2);
        a.engine->MakeCurrent();
        EXPECT_EQ(radar.activeSelf(), shown);
    }
}

TEST_F(OnlineHud, TheOtherPlayersNameStaysReadableFarOffModestUpCloseAndOffTheControls) {
    ASSERT_TRUE(fonts.hasFont());
    // Boris stays wherever he is put: his own peer stops walking him (as when he is down),
    // and still sends where he stands.
    b.engine->MakeCurrent();
    b.Mine()->GetComponent<MoveController>()->active_walk = false;
    a.engine->MakeCurrent();
    Transform* label = a.Other()->transform().Find("NickName/Name");
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->gameObject().GetComponent<TextMesh>()->text, "Boris");
    a.engine->Service<UiSystem>().Refresh();
    const std::vector<Shown> controls = AnnasControls();
    ASSERT_FALSE(controls.empty());

    // Readable: as tall as the HUD's smallest lines. Modest: a name, not a banner.
    constexpr float kReadable = 16, kModest = kHeight / 12.0f;
    const Vector2 middle{kWidth / 2.0f, kHeight / 2.0f};
    const struct {
        const char* where;
        Vector2 at;  // where his head is on Anna's screen
        float distance;
        bool drawn;  // the name must be drawn (it may be left out where no room is left)
    } cases[] = {
        {"beside her", middle, 1.2f, true},
        {"a few steps off", middle, 4, true},
        {"across the camp", middle, 60, true},
        {"far off", middle, 300, true},
        {"behind her raise button", CentreOf("UI/btn_ready"), 2, true},
        {"behind her movement stick", CentreOf("UI/MoveJoystick"), 3, true},
        {"behind her bag button", CentreOf("UI/inventoryBtn"), 3, false},
        {"behind her pause button", CentreOf("UI/Btn_Pause"), 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(PutBoris(c.at, c.distance));
        const std::optional<render::PixelRect> drawn = BorisLabel();
        EXPECT_TRUE(drawn || !c.drawn) << "the name is not drawn";
        if (!drawn) continue;
        EXPECT_GE(drawn->h, kReadable);
        EXPECT_LE(drawn->h, kModest);
        const Rect r{drawn->x, drawn->y, drawn->w, drawn->h};
        EXPECT_TRUE(Intersection(r, Rect{0, 0, kWidth, kHeight})) << "off the screen";
        for (const Shown& control : controls)
            EXPECT_FALSE(Intersection(r, control.rect))
                << "the name lies over " << PathOf(*control.object);
    }
}

}  // namespace
}  // namespace drav::test
