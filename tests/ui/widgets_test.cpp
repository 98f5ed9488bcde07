/*
 * Exercises the interactive widgets through taps, drags and typed text, and checks both their
 * state and the change callbacks they send. Listeners append to vectors, so a test can tell an
 * unreported change from a repeated one. The sliders and the scroll view are placed at known
 * screen positions, which lets finger coordinates be worked back to values or rows. Input takes
 * effect on Step(), while values set from code are often checked directly afterwards.
 */
#include "tests/ui/ui_fixture.h"

#include "platform/log/log.h"

#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/vertical_layout_group.h"

#include <string>
#include <vector>

namespace drav::test {
namespace {

class WidgetsTest : public UiFixture {
  protected:
    /// A slider 200 long centred on the canvas: screen x 540 .. 740 when horizontal,
    /// y 260 .. 460 when vertical.
    Slider& MakeSlider(float min, float max, bool whole,
                       Slider::Direction dir = Slider::Direction::LeftToRight) {
        bool vertical = IsVertical(dir);
        GameObject& o = Widget("Slider", {0, 0}, vertical ? Vector2(20, 200) : Vector2(200, 20));
        auto& s = o.AddComponent<Slider>();
        // Direction and limits come before the value, which is then set silently and before the
        // listener is added, so the recorded values start empty.
        s.direction = dir;
        s.minValue = min;
        s.maxValue = max;
        s.wholeNumbers = whole;
        s.SetValueWithoutNotify(min);
        s.onValueChanged.AddListener([this](float v) { values.push_back(v); });
        return s;
    }
    std::vector<float> values;
};

TEST_F(WidgetsTest, DraggingASliderSetsItsValueFromTheFingerPosition) {
    using D = Slider::Direction;
    struct Case {
        const char* what;
        D direction;
        float min, max;
        bool whole;
        std::vector<Vector2> finger;  // down at the first, then moved through the rest
        std::vector<float> reported;
        float final;
    };
    // The value is the finger's share of the 200 pixel length. First case: (590 - 540) / 200 is
    // 0.25, so 2.5 of 10, and 900 is past the end and clamps to 10. Whole numbers: 665 gives 2.5,
    // which rounds to the 2 already held and is not reported, and 675 gives 2.7, so 3. In the
    // third case the press lands on the starting minimum, so 100 is the first report.
    const std::vector<Case> cases = {
        {"down sets, drag follows, past the end clamps",
         D::LeftToRight,
         0,
         10,
         false,
         {{590, 360}, {690, 365}, {900, 365}},
         {2.5f, 7.5f, 10},
         10},
        {"whole numbers round halves to even; an unchanged value is not reported",
         D::LeftToRight,
         0,
         4,
         true,
         {{640, 360}, {665, 360}, {675, 360}},
         {2, 3},
         3},
        {"a range above zero, down at its start",
         D::LeftToRight,
         20,
         100,
         false,
         {{540, 360}, {740, 360}},
         {100},
         100},
        {"right to left: the right end is the minimum",
         D::RightToLeft,
         0,
         10,
         false,
         {{590, 360}},
         {7.5f},
         7.5f},
        {"top to bottom: the top end is the minimum",
         D::TopToBottom,
         0,
         10,
         false,
         {{640, 410}, {640, 260}},
         {2.5f, 10},
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        values.clear();
        Slider& s = MakeSlider(c.min, c.max, c.whole, c.direction);
        input.Press(0, c.finger[0]);
        Step();
        for (std::size_t i = 1; i < c.finger.size(); ++i) {
            input.MoveTo(0, c.finger[i]);
            Step();
        }
        input.Release(0);
        Step();
        EXPECT_EQ(values, c.reported);
        EXPECT_FLOAT_EQ(s.value(), c.final);
        // The next slider goes in the same place, so this one must not stay to take its touches.
        engine.scene().Destroy(s.gameObject());
        Step();
    }
}

TEST_F(WidgetsTest, ASliderMovesItsFillAndHandle) {
    Slider& s = MakeSlider(0, 10, false);
    GameObject& fill = Widget("Fill", {0, 0}, {0, 0}, &s.gameObject());
    GameObject& handle = Widget("Handle", {0, 0}, {10, 20}, &s.gameObject());
    // Both parts are attached before SetValue, which moves them right away; no frame runs in this
    // test. At a quarter of the range the fill ends at anchor 0.25 and the handle's centre is at
    // 540 + 50 = 590.
    s.fillRect = fill.GetComponent<RectTransform>();
    s.handleRect = handle.GetComponent<RectTransform>();
    s.SetValue(2.5f);
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 0.25f);
    EXPECT_NEAR(handle.GetComponent<RectTransform>()->ScreenRect().center().x, 590, 1e-3f);
}

TEST_F(WidgetsTest, AToggleFlipsOnTapAndReportsOnlyChanges) {
    GameObject& o = Widget("Snow", {0, 0});
    auto& t = o.AddComponent<Toggle>();
    GameObject& check = Widget("Checkmark", {0, 0}, {20, 20}, &o);
    t.graphic = check.GetComponent<Image>();
    t.SetIsOnWithoutNotify(false);
    std::vector<bool> seen;
    t.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // The tap is on the 100 × 100 toggle but clear of its checkmark, which reaches 10 units from
    // the centre.
    Tap(0, Screen({30, 30}));
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(check.GetComponent<Image>()->enabled());
    t.SetIsOn(true);  // no change, no call
    Tap(0, Screen({30, 30}));
    EXPECT_FALSE(check.GetComponent<Image>()->enabled());
    // Two taps give two reports; the silent setup and the SetIsOn(true) in between left no trace.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

class InputFieldTest : public UiFixture {
  protected:
    InputFieldTest() {
        GameObject& o = Widget("Nick", {0, 0}, {300, 40});
        field = &o.AddComponent<InputField>();
        GameObject& label = Widget("Text", {0, 0}, {300, 40}, &o);
        GameObject& hint = Widget("Placeholder", {0, 0}, {300, 40}, &o);
        // The label and the hint lie exactly over the field, so their pictures are taken out of
        // hit-testing and a press lands on the field's own picture.
        label.GetComponent<Image>()->raycastTarget = false;
        hint.GetComponent<Image>()->raycastTarget = false;
        field->textComponent = &label.AddComponent<Text>();
        field->placeholder = hint.GetComponent<Image>();
        field->characterLimit = 6;
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    // Runs one frame with the given text and keys. The keys are let go after the frame, so a later
    // call counts as a new press instead of a held key.
    void Frame(const std::string& typed, bool backspace = false, bool enter = false) {
        if (!typed.empty()) input.Type(typed);
        if (backspace) input.HoldKey(Key::Backspace, true);
        if (enter) input.HoldKey(Key::Enter, true);
        Step();
        input.HoldKey(Key::Backspace, false);
        input.HoldKey(Key::Enter, false);
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingGoesToTheFieldOnlyWhileItIsFocused) {
    Frame("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    Tap(0, Screen({0, 0}));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(engine.Service<UiSystem>().focusedField(), field);
    Frame("Zoë");
    // "Zoë" leaves room for three more characters, so "-Kr" is kept and "äft" is dropped. The
    // result is six characters but seven bytes in UTF-8, because ë takes two. Backspace then
    // removes the r.
    Frame("-Kräft");  // cut at six characters, not six bytes
    Frame("", true);
    EXPECT_EQ(field->text(), "Zoë-K");
    EXPECT_EQ(field->textComponent->text, "Zoë-K");
    EXPECT_FALSE(field->placeholder->enabled());
    Frame("", false, true);  // Enter ends the edit
    EXPECT_FALSE(field->isFocused());
    Frame("x");
    // The text typed before focus and after Enter appears in neither list, and the truncated input
    // is reported as it was stored.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zoë-Kr", "Zoë-K"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Zoë-K"}));
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
    Tap(0, Screen({0, 0}));
    Frame("ab");
    // The press alone is enough; the finger is not lifted before the checks. It is a different
    // finger from the one that gave the field its focus.
    input.Press(1, Screen({0, 300}));  // empty screen
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    field->SetText("");
    EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(WidgetsTest, ADropdownOpensAListAndTakesTheTappedRow) {
    GameObject& o = Widget("Visible", {0, 100}, {200, 40});
    auto& d = o.AddComponent<Dropdown>();
    d.options = {{"Open", {}}, {"Hidden", {}}, {"Friends", {}}};
    GameObject& caption = Widget("Label", {0, 0}, {200, 40}, &o);
    d.captionText = &caption.AddComponent<Text>();
    // Brings the caption up to date with options and caption text that were assigned as plain
    // fields.
    d.RefreshShownValue();
    std::vector<int> chosen;
    d.onValueChanged.AddListener([&](int v) { chosen.push_back(v); });

    Tap(0, Screen({0, 100}));
    ASSERT_TRUE(d.isExpanded());
    // Rows hang below the control, 40 high each: row 1 is centred at canvas y 100 - 20 - 60.
    Tap(0, Screen({0, 20}));
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(d.value(), 1);
    EXPECT_EQ(d.captionText->text, "Hidden");

    int behind = 0;
    // The three rows reach from canvas y 80 down to -40, so a button at -250 is clear of the list
    // and would be clicked if the closing tap went through.
    CountingButton("Behind", {0, -250}, behind);
    Tap(0, Screen({0, 100}));
    Tap(0, Screen({0, -250}));  // outside the list: closes it, the button behind gets nothing
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(chosen, std::vector<int>{1});
    Tap(0, Screen({0, 100}));  // left open when the scene goes away
    EXPECT_TRUE(d.isExpanded());
}

/// A menu-like component whose handlers the scene binds to buttons.
struct Menu : Component {
    std::vector<int> levels;
    void SelectLevel(int level) { levels.push_back(level); }
    void SpeedViews(float v) { levels.push_back(static_cast<int>(v)); }
};

TEST_F(WidgetsTest, BoundHandlersReachTheirComponentUntilItIsGone) {
    auto& menu = engine.scene().CreateObject("MainMenu").AddComponent<Menu>();
    auto& level = Widget("Survivor", {0, 0}).AddComponent<Button>();
    // Binds the argument 2 in advance, as a click carries no value; the slider's listener below
    // passes on the new value instead.
    level.onClick.AddListener(Ref<Menu>(menu), &Menu::SelectLevel, 2);
    Slider& speed = MakeSlider(0, 10, true);
    speed.onValueChanged.AddListener(Ref<Menu>(menu), &Menu::SpeedViews);
    // Moved out of the way: the slider is created later at the same centre and would otherwise
    // take the tap meant for the button.
    speed.gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -200});
    Tap(0, Screen({0, 0}));
    speed.SetValue(7);
    EXPECT_EQ(menu.levels, (std::vector<int>{2, 7}));
    engine.scene().Destroy(menu.gameObject());
    Step();
    // Capturing starts after the destroy and its frame, so the line found comes from the tap. The
    // menu reference must not be used from here on.
    Log::Capture log;
    Tap(0, Screen({0, 0}));  // the handler's component is gone: nothing happens but a line
    EXPECT_TRUE(log.Contains("whose object is gone"));
}

class ScrollTest : public UiFixture {
  protected:
    /// A 200-high window at the canvas centre (screen y 260 .. 460) over a list of
    /// `rows` buttons 50 high; the list starts with its top row in view.
    ScrollTest() {
        GameObject& window = Widget("Scroll", {0, 0}, {300, 200});
        view = &window.AddComponent<ScrollRect>();
        window.AddComponent<RectMask>();
        GameObject& content = engine.scene().CreateObject("Content", &window);
        auto& rt = content.AddComponent<RectTransform>();
        // The content hangs from the window's top edge by its own top edge and spans its width. It
        // therefore grows downwards as rows are added, and offset 0 shows the first row.
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, 0};
        rt.SetAnchoredPosition({0, 0});
        auto& layout = content.AddComponent<VerticalLayoutGroup>();
        // The content's height follows its rows, which is why its size starts at zero.
        layout.fitHeight = true;
        view->content = &rt;
        // A sibling of the window rather than a child, placed at x 150 to 170, just past the
        // window's edge at 150; the mask would clip it inside.
        GameObject& bar = Widget("Scrollbar", {160, 0}, {20, 200});
        scrollbar = &bar.AddComponent<Scrollbar>();
        view->verticalScrollbar = scrollbar;
        view->verticalScrollbarVisibility = ScrollRect::ScrollbarVisibility::AutoHide;
        contentObject = &content;
    }
    void AddRows(int n) {
        for (int i = 0; i < n; ++i) {
            int index = static_cast<int>(clicks.size());
            clicks.push_back(0);
            auto& b = Widget("Row" + std::to_string(index), {0, 0}, {0, 50}, contentObject)
                          .AddComponent<Button>();
            // Captures the index, not a reference to the counter, because a later AddRows can grow
            // the vector and move its elements.
            b.onClick.AddListener([this, index] { ++clicks[static_cast<std::size_t>(index)]; });
        }
        // Lays the new rows out at once, so a test can read sizes and positions without running a
        // frame first.
        engine.Service<UiSystem>().Refresh();
    }
    // Spreads the gesture over three frames, with the whole distance covered in a single move.
    void Drag(Vector2 from, Vector2 to) {
        input.Press(0, from);
        Step();
        input.MoveTo(0, to);
        Step();
        input.Release(0);
        Step();
    }
    ScrollRect* view = nullptr;
    Scrollbar* scrollbar = nullptr;
    GameObject* contentObject = nullptr;
    std::vector<int> clicks;
};

TEST_F(ScrollTest, RowsStackUnderEachOtherAndTheFirstShowsAtTheTop) {
    AddRows(10);
    // Ten rows of 50 make 500, of which the window shows 200, so the bar's handle takes 200 / 500
    // = 0.4 of its length.
    EXPECT_FLOAT_EQ(view->content->size().y, 500);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-4f);
    EXPECT_NEAR(scrollbar->size, 0.4f, 1e-4f);
    Tap(0, {640, 450});  // the top row, 50 high from y 460 down
    Tap(0, {640, 400});  // the second row
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 1);
    // (460 - 200) / 50 is 5.2, which falls in row 5, but the window ends at y 260.
    Tap(0, {640, 200});  // below the window: row 5 is there but clipped
    EXPECT_EQ(clicks[5], 0);
}

TEST_F(ScrollTest, DraggingScrollsWithinTheContentAndCancelsTheRowTap) {
    AddRows(10);
    // At the start (460 - 300) / 50 is 3.2, so the finger goes down on row 3. The drag takes over
    // the touch, and the row must not count a click.
    Drag({640, 300}, {640, 450});  // down on row 3, pushed 150 up
    EXPECT_EQ(clicks[3], 0);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.5f, 1e-4f);  // 150 of the 300 hidden
    EXPECT_NEAR(scrollbar->value(), 0.5f, 1e-4f);
    Drag({640, 300}, {640, 700});  // far past the end: stops with the last row in view
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0, 1e-4f);
    // At the end of the list the last row fills y 260 to 310, so this tap lands on row 9 and shows
    // that taps work again after a drag.
    Tap(0, {640, 280});
    EXPECT_EQ(clicks[9], 1);
    scrollbar->SetValue(1);  // the bar scrolls the view back to the top
    Step();
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollTest, AScrollbarHidesWhileTheContentFits) {
    AddRows(3);
    // Three rows need 150 of the 200 available, so the bar goes away; five need 250 and bring it
    // back. The bar is checked after a frame in both cases.
    Step();
    EXPECT_FALSE(scrollbar->gameObject().activeSelf());
    AddRows(2);
    Step();
    EXPECT_TRUE(scrollbar->gameObject().activeSelf());
}

}  // namespace
}  // namespace drav::test
