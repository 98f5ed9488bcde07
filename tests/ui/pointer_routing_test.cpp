/*
 * Drives scripted fingers through the engine frame by frame and checks which widget receives the
 * touch and which pointer events follow. The tests queue a press, move, release or cancel on the
 * scripted input; nothing is delivered until Step() runs the frame. Results are read either from
 * click counters held by reference in the buttons or from the fixture's event log. Tables of cases
 * run against one engine, so a case clears away what the previous one built or logged.
 */
#include "tests/ui/ui_fixture.h"

#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace drav::test {
namespace {

class PointerRoutingTest : public UiFixture {
  protected:
    /// Counts every pointer event a widget gets, per finger: "down", "up", "click", "drag".
    PointerEvents& Recording(GameObject& o) {
        // The listeners copy the name instead of keeping the object, so logging does not depend on
        // the widget still being there. They do hold the fixture, whose event list they append to.
        auto& p = o.AddComponent<PointerEvents>();
        std::string name = o.name;
        p.onPointerDown.AddListener(
            [this, name](const PointerEventData& e) { Log(name, "down", e); });
        p.onPointerUp.AddListener([this, name](const PointerEventData& e) { Log(name, "up", e); });
        p.onPointerClick.AddListener(
            [this, name](const PointerEventData& e) { Log(name, "click", e); });
        p.onDrag.AddListener([this, name](const PointerEventData& e) { Log(name, "drag", e); });
        return p;
    }
    // Joins name, event and finger into one string: finger 0 going down on Btn gives "Btn:down:0".
    // Whole sequences can then be compared as plain vectors, which checks order and finger as well
    // as count.
    void Log(const std::string& name, const std::string& what, const PointerEventData& e) {
        events.push_back(name + ":" + what + ":" + std::to_string(e.fingerId));
    }
    std::vector<std::string> events;
};

TEST_F(PointerRoutingTest, AFingerOnAButtonStaysInTheRawTouchList) {
    int clicks = 0;
    CountingButton("Fire", {0, 0}, clicks);
    // The button is 100 × 100 around (640, 360), so (650, 370) lies on it, while finger 4 at
    // (1040, 360) is far to its right.
    input.Press(3, Screen({10, 10}));
    input.Press(4, Screen({400, 0}));  // the look area: no widget
    Step();

    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 4);
    // The UI claims a finger without removing it from the raw list; game code that handles looking
    // around has to ask IsFingerOnWidget to tell the two apart.
    auto& ui = engine.Service<UiSystem>();
    EXPECT_TRUE(ui.IsFingerOnWidget(3));
    EXPECT_FALSE(ui.IsFingerOnWidget(4));
    EXPECT_EQ(clicks, 0);

    input.Release(3);
    Step();
    // The lifted finger stays in the list for the frame that reports Ended, so the count is still
    // 2. In that same frame the click has fired and the widget has already let go of the finger.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui.IsFingerOnWidget(3));
}

TEST_F(PointerRoutingTest, TheTopmostWidgetTakesTheTouch) {
    struct Case {
        const char* what;
        std::function<void(int& a, int& b)> build;  // buttons counting into a and b, one spot
        int aClicks, bClicks;
    };
    // With no parent given, the button lands on the main canvas. They share one centre, so drawing
    // order alone decides which one is hit.
    auto button = [this](const char* name, int& n, GameObject* parent = nullptr) -> GameObject& {
        return CountingButton(name, {0, 0}, n, parent).gameObject();
    };
    const std::vector<Case> cases = {
        {"a later sibling draws over an earlier one",
         [&](int& a, int& b) {
             button("A", a);
             button("B", b);
         },
         0, 1},
        {"a child draws over its parent", [&](int& a, int& b) { button("B", b, &button("A", a)); },
         0, 1},
        {"a child of an earlier sibling stays under a later sibling",
         [&](int& a, int& b) {
             // A1 is created last but belongs to A0, which comes before B among the siblings.
             // Siblings are compared first, so B covers the whole A0 branch.
             GameObject& first = button("A0", a);
             button("B", b);
             button("A1", a, &first);
         },
         0, 1},
        {"a canvas with a higher sorting order wins though created first",
         [&](int& a, int& b) {
             // A sits on a canvas of order 5 and B on the main canvas of order 0, so A wins even
             // though B is the newer button.
             button("A", a, &MakeCanvas("Top", 5).gameObject());
             button("B", b);
         },
         1, 0},
        {"of equal sorting orders the later canvas wins",
         [&](int& a, int& b) {
             button("A", a);
             button("B", b, &MakeCanvas("Later").gameObject());
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int a = 0, b = 0;
        // The main canvas object must survive: the fixture's canvas and root pointers refer to it,
        // and later widgets are parented to it.
        for (GameObject* o : engine.scene().objects())  // a fresh screen per case
            if (o != root) engine.scene().Destroy(*o);
        Step();
        c.build(a, b);
        Tap(0, Screen({5, 5}));
        EXPECT_EQ(a, c.aClicks);
        EXPECT_EQ(b, c.bClicks);
    }
}

TEST_F(PointerRoutingTest, WidgetsThatCannotTakeTheTouchLetItThroughOrSwallowIt) {
    struct Case {
        const char* what;
        std::function<void(Button& over)> change;
        int underClicks, overClicks;
    };
    // Over is created after Under at the same place, so it takes the touch by default. The cases
    // separate two outcomes: a widget dropped from hit-testing gives 1, 0, while one whose picture
    // is still hit but whose button is off gives 0, 0.
    const std::vector<Case> cases = {
        {"nothing changed: the widget on top takes it", [](Button&) {}, 0, 1},
        {"hidden", [](Button& b) { b.gameObject().SetActive(false); }, 1, 0},
        {"not interactable", [](Button& b) { b.interactable = false; }, 1, 0},
        {"picture disabled",
         [](Button& b) { b.gameObject().GetComponent<Image>()->SetEnabled(false); }, 1, 0},
        {"not a raycast target",
         [](Button& b) { b.gameObject().GetComponent<Image>()->raycastTarget = false; }, 1, 0},
        {"button component disabled: its picture swallows the touch",
         [](Button& b) { b.SetEnabled(false); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int under = 0, over = 0;
        Button& u = CountingButton("Under", {0, 0}, under);
        Button& o = CountingButton("Over", {0, 0}, over);
        c.change(o);
        Tap(0, Screen({0, 0}));
        EXPECT_EQ(under, c.underClicks);
        EXPECT_EQ(over, c.overClicks);
        // Both buttons count into locals of this iteration by reference, so they have to go before
        // the next one starts; they would also cover its widgets.
        engine.scene().Destroy(u.gameObject());
        engine.scene().Destroy(o.gameObject());
        Step();
    }
}

TEST_F(PointerRoutingTest, CanvasSwitchesAndMasksDecideWhatIsTouchable) {
    struct Case {
        const char* what;
        std::function<void(Canvas& top, GameObject& window, Button& over)> change;
        int underClicks, overClicks;
    };
    const std::vector<Case> cases = {
        {"both switches on", [](Canvas&, GameObject&, Button&) {}, 0, 1},
        {"hit-testing off",
         [](Canvas& c, GameObject&, Button&) {
             c.gameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
         },
         1, 0},
        {"drawing off", [](Canvas& c, GameObject&, Button&) { c.SetEnabled(false); }, 1, 0},
        {"window too small: the mask clips the button away",
         [](Canvas&, GameObject& w, Button&) {
             // A 40 × 40 window reaches 20 units from its centre, so the mask cuts off the point
             // (30, 30), although the button itself reaches 50. At 400 × 400 the same point is
             // well inside.
             w.AddComponent<RectMask>();
             w.GetComponent<RectTransform>()->sizeDelta = {40,
                                                           40};  // the touch at (30, 30) is outside
         },
         1, 0},
        {"window large enough", [](Canvas&, GameObject& w, Button&) { w.AddComponent<RectMask>(); },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int under = 0, over = 0;
        Button& u = CountingButton("Under", {0, 0}, under);
        Canvas& top = MakeCanvas("Top", 1);
        GameObject& window = Widget("Window", {0, 0}, {400, 400}, &top.gameObject());
        // Takes the window's own picture out of hit-testing, so that on the top canvas Over alone
        // can stop the touch.
        window.GetComponent<Image>()->raycastTarget = false;
        Button& o = CountingButton("Over", {0, 0}, over, &window);
        c.change(top, window, o);
        Tap(0, Screen({30, 30}));
        EXPECT_EQ(under, c.underClicks);
        EXPECT_EQ(over, c.overClicks);
        engine.scene().Destroy(u.gameObject());
        // The window and Over hang under this object, so they need no separate Destroy.
        engine.scene().Destroy(top.gameObject());
        Step();
    }
}

TEST_F(PointerRoutingTest, APictureWithoutHandlersSwallowsTheTouch) {
    int under = 0;
    CountingButton("Under", {0, 0}, under);
    Widget("Panel", {0, 0}, {600, 600});  // a pause panel over the HUD
    Tap(0, Screen({0, 0}));
    EXPECT_EQ(under, 0);
    // The query is also true for a plain picture with no handlers, matching the touch it
    // swallowed.
    EXPECT_TRUE(engine.Service<UiSystem>().IsOverWidget(Screen({0, 0})));
}

TEST_F(PointerRoutingTest, ALabelOnAButtonPassesTheTouchToTheButton) {
    int clicks = 0;
    Button& b = CountingButton("Start", {0, 0}, clicks);
    GameObject& label = engine.scene().CreateObject("Text", &b.gameObject());
    label.AddComponent<RectTransform>().sizeDelta = {100, 100};
    // The label fills the button and is made hittable on purpose. Having no handlers of its own,
    // it has to hand the touch up to its parent, unlike the panel above, which has no button among
    // its parents.
    label.AddComponent<Text>().raycastTarget = true;
    Tap(0, Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, AClickNeedsTheFingerToLiftOverTheWidgetItWentDownOn) {
    struct Case {
        const char* what;
        std::vector<Vector2> path;  // press at the first point, move through the rest, lift
        std::vector<std::string> expected;
    };
    // The widget covers x 590 to 690, so on (640) and onAgain (660) are inside and off (940) is
    // outside.
    const Vector2 on = Screen({0, 0}), off = Screen({300, 0}), onAgain = Screen({20, 20});
    // The widget under the finger at the press owns it until the lift: drags reach it even from
    // outside, and up arrives wherever the finger ends. Click is added when the lift is over that
    // widget, and a finger that went down elsewhere stays silent when it slides on.
    const std::vector<Case> cases = {
        {"lifted where it went down", {on}, {"Btn:down:0", "Btn:up:0", "Btn:click:0"}},
        {"slid off and lifted outside", {on, off}, {"Btn:down:0", "Btn:drag:0", "Btn:up:0"}},
        {"slid off and back",
         {on, off, onAgain},
         {"Btn:down:0", "Btn:drag:0", "Btn:drag:0", "Btn:up:0", "Btn:click:0"}},
        {"went down outside and slid on", {off, on}, {}},
    };
    Recording(Widget("Btn", {0, 0}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        input.Press(0, c.path[0]);
        Step();
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            input.MoveTo(0, c.path[i]);
            Step();
        }
        input.Release(0);
        Step();
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(PointerRoutingTest, TwoHeldFingersEachKeepTheirOwnWidget) {
    Recording(Widget("Fire", {-200, 0}));
    Recording(Widget("Aim", {200, 0}));
    input.Press(0, Screen({-200, 0}));
    Step();
    input.Press(1, Screen({200, 0}));
    Step();
    Step();                           // both held, stationary: nothing new
    // The drag still belongs to Fire although the finger has left it; Aim's own finger did not
    // move and logs no drag.
    input.MoveTo(0, Screen({0, 0}));  // the fire finger slides over to empty screen
    Step();
    input.Release(1);
    Step();
    input.Cancel(0);  // cancelled: up without a click
    Step();
    const std::vector<std::string> expected = {"Fire:down:0", "Aim:down:1",  "Fire:drag:0",
                                               "Aim:up:1",    "Aim:click:1", "Fire:up:0"};
    EXPECT_EQ(events, expected);
}

TEST_F(PointerRoutingTest, AFingerWhoseWidgetIsDestroyedWhileHeldIsHarmless) {
    GameObject& fire = Widget("Fire", {0, 0});
    Recording(fire);
    input.Press(0, Screen({0, 0}));
    Step();
    // The widget goes while finger 0 is still down. The later release must then find no target:
    // neither an up nor a click may appear in the log.
    engine.scene().Destroy(fire);
    Step();
    input.Release(0);
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"Fire:down:0"});
}

TEST_F(PointerRoutingTest, AFingerThatVanishesFromTheTouchListIsCancelled) {
    Recording(Widget("Fire", {0, 0}));
    // With no backend to fill it, the touch list keeps what the test writes, which allows a finger
    // to disappear in a way the scripted release and cancel do not show.
    engine.SetInputBackend(nullptr);  // the touch list written by hand, as a device would
    engine.input().touches = {{7, TouchPhase::Began, Screen({0, 0}), {}}};
    Step();
    engine.input().touches.clear();  // lost without an Ended phase
    Step();
    // A second empty frame proves that the up is sent once and not repeated. No click is expected,
    // as the finger was lost rather than lifted.
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Fire:down:7", "Fire:up:7"}));
}

}  // namespace
}  // namespace drav::test
