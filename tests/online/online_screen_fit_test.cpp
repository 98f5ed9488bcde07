// The online scene's screens as each of the two players meets them, checked on every
// screen shape: the players' HUDs in play, with the weapon raised, the pause panel of the
// player who paused and of the one who waits, and the downed panel.
#include "monsters/enemu_create_online.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "tests/level/screen_fit.h"
#include "tests/online/online_room.h"

#include <gtest/gtest.h>

#include <string>

namespace drav::test {
namespace {

using namespace screen_fit;

class OnlineScreenFit : public OnlineRoom {
  protected:
    void SetUp() override {
        OnlineRoom::SetUp();
        if (HasFatalFailure()) return;
        a.engine->MakeCurrent();
        a.engine->SetInputBackend(&fingersA);
        for (auto* spawner : a.scene().FindObjectsOfType<EnemuCreateOnline>())
            spawner->SetEnabled(false);
        b.engine->MakeCurrent();
        b.engine->SetInputBackend(&fingersB);
        Run(180);  // both players named, the pause buttons out
    }
    ScriptedInput& Fingers(OnlinePeer& peer) { return &peer == &a ? fingersA : fingersB; }
    // `touchable`: the screen offers something to press (the downed panel only counts down).
    void OnEveryShape(OnlinePeer& peer, const std::string& screen, bool touchable = true) {
        for (const ScreenShape& shape : kShapes) {
            Fingers(peer).SetScreen(shape.width, shape.height);
            Run(2);
            peer.engine->MakeCurrent();
            ExpectFits(*peer.engine, screen.c_str(), shape);
            EXPECT_EQ(!Controls(peer.scene(), peer.engine->Service<UiSystem>()).empty(), touchable)
                << screen;
        }
        Fingers(peer).SetScreen(1280, 720);
        Run(2);
    }
    void Tap(OnlinePeer& peer, const Ref<GameObject>& widget) {
        peer.engine->MakeCurrent();
        GameObject* o = widget.get();
        ASSERT_TRUE(o && o->activeInHierarchy()) << (o ? o->name : "no widget");
        Fingers(peer).Press(7, o->GetComponent<RectTransform>()->ScreenRect().center());
        Run(1);
        Fingers(peer).Release(7);
        Run(2);
    }

    ScriptedInput fingersA, fingersB;
};

TEST_F(OnlineScreenFit, EveryScreenOfBothPlayersFitsEveryScreen) {
    UIControl* anna = OnlinePeer::HubOf(a.Mine());
    UIControl* boris = OnlinePeer::HubOf(b.Mine());
    ASSERT_TRUE(anna && boris);
    OnEveryShape(a, "the first player's HUD");
    OnEveryShape(b, "the second player's HUD");

    Tap(a, anna->btn_ready);
    OnEveryShape(a, "the first player's HUD with the weapon raised");

    Tap(a, anna->Btn_Pause);
    OnEveryShape(a, "the pause panel of the player who paused");
    OnEveryShape(b, "the pause panel of the player who waits");
    Tap(a, anna->Btn_continue);

    b.engine->MakeCurrent();
    boris->heath = -1;
    boris->PlayerDeath();
    Run(30);
    b.engine->MakeCurrent();
    ASSERT_TRUE(boris->DeadPause.get() && boris->DeadPause.get()->activeInHierarchy());
    OnEveryShape(b, "the downed panel", false);
}

}  // namespace
}  // namespace drav::test
