/*
 * Feeds made-up SDL events to SdlInput and checks the InputState that Poll fills. Mouse, Finger
 * and KeyEvent each hand one event to HandleEvent, while Frame() polls once and so stands for one
 * game frame. Phases advance from poll to poll, so the number of Frame() calls matters even where
 * the result is dropped. The mouse button, touch fingers and movement keys all come out as touches
 * with small finger ids and positions in pixels from the bottom left.
 */
#include "app/sdl_input.h"

#include <gtest/gtest.h>

namespace drav::app {
namespace {

// Events go straight to HandleEvent; Poll's own queue is empty because SDL's event
// system runs without a window.
class SdlInputTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
    // Drawable size first, then window size; as they are equal here, positions are flipped but not
    // scaled.
    void SetUp() override { input.SetScreen(1280, 720, 1280, 720); }

    // SDL_Event is a union, so only the member that fits the type is filled. Motion events carry
    // the same xrel 4 and yrel -2 whatever x and y are, which lets the tests tell relative motion
    // from a change of position.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.xrel = 4;
            e.motion.yrel = -2;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input.HandleEvent(e);
    }
    // As in SDL's touch events, x and y are fractions of the window from 0 to 1, with y counted
    // from the top.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.HandleEvent(e);
    }
    void KeyEvent(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        input.HandleEvent(e);
    }
    InputState Frame() {
        InputState s;
        input.Poll(s);
        return s;
    }

    SdlInput input;
};

TEST_F(SdlInputTest, LeftMouseButtonIsFingerZeroThroughItsPhases) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 20);
    InputState s = Frame();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].fingerId, 0);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[0].position, (Vector2{100, 700}));  // y counted from the bottom
    // No event came in between, so the finger is still there but at rest.
    EXPECT_EQ(Frame().touches[0].phase, TouchPhase::Stationary);
    Mouse(SDL_MOUSEMOTION, 130, 20);
    s = Frame();
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    // The delta is the change in position, 130 - 100, and not the event's xrel. The axes below do
    // come from the relative motion, at a tenth of it: 4 gives 0.4, and -2 gives 0.2 with its sign
    // turned.
    EXPECT_EQ(s.touches[0].deltaPosition, (Vector2{30, 0}));
    EXPECT_FLOAT_EQ(s.axes["Mouse X"], 0.4f);
    EXPECT_FLOAT_EQ(s.axes["Mouse Y"], 0.2f);  // up on screen is positive
    Mouse(SDL_MOUSEBUTTONUP, 130, 20);
    s = Frame();
    // A lifted finger stays in the list for one more poll, so that its end can be seen.
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    s = Frame();
    EXPECT_TRUE(s.touches.empty());
    EXPECT_EQ(s.axes["Mouse X"], 0);  // motion axes hold one frame's motion
}

TEST_F(SdlInputTest, TouchFingersTakeTheLowestFreeIdsAndReportTapsOverTwoFrames) {
    Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f);
    InputState s = Frame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].fingerId, 0);
    EXPECT_EQ(s.touches[1].fingerId, 1);
    // 0.75 * 1280 = 960 and (1 - 0.5) * 720 = 360.
    EXPECT_EQ(s.touches[1].position, (Vector2{960, 360}));
    Finger(SDL_FINGERUP, 501, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 503, 0.1f, 0.9f);  // goes down while finger 0's lift is unreported
    Finger(SDL_FINGERUP, 503, 0.1f, 0.9f);    // and up in the same frame
    s = Frame();
    ASSERT_EQ(s.touches.size(), 3u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    // Finger 503 was already up before this poll. Its start is reported now and its end in the
    // next frame, so a quick tap is not lost.
    EXPECT_EQ(s.touches[2].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[2].fingerId, 2);  // id 0 is still being reported as ended
    s = Frame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[1].fingerId, 2);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Ended);
    Finger(SDL_FINGERDOWN, 504, 0.5f, 0.5f);
    s = Frame();
    // SDL's own ids keep growing, but the reported id is the lowest one free, here 0.
    EXPECT_EQ(s.touches.back().fingerId, 0);  // freed ids are reused
}

TEST_F(SdlInputTest, TouchCopiesOfMouseEventsAreIgnored) {
    // SDL can repeat a touch as mouse events marked with this id; taking them as well would count
    // the touch twice.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEMOTION, 20, 10, SDL_TOUCH_MOUSEID);
    InputState s = Frame();
    EXPECT_TRUE(s.touches.empty());
    EXPECT_EQ(s.axes["Mouse X"], 0);
}

// Only a held button acts as a finger: a mouse passing over the window turns nothing.
TEST_F(SdlInputTest, MouseMotionWithoutAButtonIsNoFingerAndNoLook) {
    // The event has a relative motion of 4 and -2, so zero axes below mean that it was ignored,
    // not that it was empty.
    Mouse(SDL_MOUSEMOTION, 300, 200);
    InputState s = Frame();
    EXPECT_TRUE(s.touches.empty());
    EXPECT_EQ(s.axes["Mouse X"], 0);
    EXPECT_EQ(s.axes["Mouse Y"], 0);
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 200);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, 300, 200);
    Frame();
    Mouse(SDL_MOUSEMOTION, 320, 200);  // after the button came up
    s = Frame();
    EXPECT_TRUE(s.touches.empty());
    EXPECT_EQ(s.axes["Mouse X"], 0);
}

// Escape on a desktop and the Back key of a phone are the same way back.
TEST_F(SdlInputTest, EscapeAndThePhonesBackKeyAreOneKey) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        KeyEvent(SDL_KEYDOWN, k);
        InputState s = Frame();
        EXPECT_TRUE(s.keysDown.contains(Key::Escape)) << k;
        // Released before the loop goes on, so the second key code starts from a key that is up.
        KeyEvent(SDL_KEYUP, k);
        EXPECT_FALSE(Frame().keysHeld.contains(Key::Escape)) << k;
    }
}

TEST_F(SdlInputTest, WasdHoldsAMovementFingerOnTheLeftHalf) {
    KeyEvent(SDL_KEYDOWN, SDLK_w);
    KeyEvent(SDL_KEYDOWN, SDLK_d);
    InputState s = Frame();
    ASSERT_EQ(s.touches.size(), 1u);
    // A copy, because the next Frame() overwrites s while the starting point is still needed.
    const Touch down = s.touches[0];
    EXPECT_EQ(down.phase, TouchPhase::Began);
    // 640 is the middle of the 1280 pixel wide screen.
    EXPECT_LT(down.position.x, 640);
    EXPECT_TRUE(s.keysDown.contains(Key::W));
    // The finger lands in one frame and is pushed out in the next, so there is a starting point
    // from which the travel can be measured.
    s = Frame();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    Vector2 travel = s.touches[0].position - down.position;
    // The travel is a fraction of the screen height. Its length is the same for a diagonal, with x
    // and y each holding an equal part.
    EXPECT_NEAR(travel.magnitude(), SdlInput::kStickTravel * 720, 1e-3f);
    EXPECT_GT(travel.x, 0);
    EXPECT_NEAR(travel.x, travel.y, 1e-3f);  // up and right at once: diagonal
    EXPECT_LT(s.touches[0].position.x, 640);
    EXPECT_FALSE(s.keysDown.contains(Key::W));
    EXPECT_TRUE(s.keysHeld.contains(Key::W));
    KeyEvent(SDL_KEYUP, SDLK_w);
    KeyEvent(SDL_KEYUP, SDLK_d);
    s = Frame();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Frame().touches.empty());
}

TEST_F(SdlInputTest, MouseAndKeyFingersDoNotShareIds) {
    KeyEvent(SDL_KEYDOWN, SDLK_a);
    Frame();
    // The key finger is already down and id 0 is still free, so the mouse can take it.
    Mouse(SDL_MOUSEBUTTONDOWN, 1000, 300);
    InputState s = Frame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_NE(s.touches[0].fingerId, s.touches[1].fingerId);
    EXPECT_EQ(s.touches[1].fingerId, 0);  // the key finger never takes id 0
}

TEST_F(SdlInputTest, HighDensityWindowsReportDrawablePixels) {
    input.SetScreen(2560, 1440, 1280, 720);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    InputState s = Frame();
    EXPECT_EQ(s.screenWidth, 2560);
    EXPECT_EQ(s.screenHeight, 1440);
    // The drawable is twice the window in each direction: x is 2 * 100 = 200, and y is 1440 - 200
    // = 1240.
    EXPECT_EQ(s.touches[0].position, (Vector2{200, 1240}));
}

TEST_F(SdlInputTest, LosingFocusCancelsEveryFingerAndKey) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Finger(SDL_FINGERDOWN, 9, 0.6f, 0.6f);
    KeyEvent(SDL_KEYDOWN, SDLK_s);
    // Polled once so that the fingers and the key have been reported as down before the focus
    // goes.
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleEvent(e);
    InputState s = Frame();
    for (const Touch& t : s.touches) EXPECT_EQ(t.phase, TouchPhase::Canceled) << t.fingerId;
    EXPECT_TRUE(s.keysHeld.empty());
    // Cancelled fingers, like lifted ones, are gone from the list one poll later.
    EXPECT_TRUE(Frame().touches.empty());
}

TEST_F(SdlInputTest, BackgroundFollowsTheAppAndTheWindow) {
    // The steps run on one SdlInput and alternate, so each has to change the state that the step
    // before left.
    struct {
        Uint32 type;
        Uint8 windowEvent;
        bool background;
    } steps[] = {{SDL_APP_WILLENTERBACKGROUND, 0, true},
                 {SDL_APP_DIDENTERFOREGROUND, 0, false},
                 {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
                 {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false}};
    EXPECT_FALSE(input.inBackground());
    for (auto& step : steps) {
        SDL_Event e{};
        e.type = step.type;
        e.window.event = step.windowEvent;
        input.HandleEvent(e);
        EXPECT_EQ(input.inBackground(), step.background)
            << step.type << "/" << int(step.windowEvent);
    }
}

TEST_F(SdlInputTest, QueuedEventsArriveThroughPollAndQuitIsNoticed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text buffer has a fixed size, so the copy is bounded and always ends in a null. The
    // letter takes two bytes in UTF-8, which shows that text passes through whole.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "Ж");
    // Put on SDL's queue instead of being handed to HandleEvent, so Poll has to fetch both events
    // by itself. SDL copies the event, so the local one need not outlive the call.
    SDL_PushEvent(&e);
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    InputState s = Frame();
    EXPECT_EQ(s.textTyped, "Ж");
    EXPECT_TRUE(input.quitRequested());
}

}  // namespace
}  // namespace drav::app
