/*
 * Merges touches, the left mouse button and the movement keys into one list of fingers, and
 * reports it once a frame. Events only change the stored fingers, key sets and motion sums; the
 * poll drains the queue, updates the key-driven finger, then gives each finger its phase and
 * resets what belongs to a single frame. A finger that ends stays in the list until its end has
 * been reported. Positions are in drawable pixels with y counted upwards, so they depend on the
 * sizes set beforehand.
 */
#include "app/sdl_input.h"

#include <algorithm>
#include <set>

namespace drav::app {

namespace {

// Writes `out` only when it returns true, so callers must test the result first. Keycodes follow
// the keyboard layout, not the place of the key.
bool MapKey(SDL_Keycode k, Key& out) {
    switch (k) {
        case SDLK_w:
            out = Key::W;
            return true;
        case SDLK_a:
            out = Key::A;
            return true;
        case SDLK_s:
            out = Key::S;
            return true;
        case SDLK_d:
            out = Key::D;
            return true;
        case SDLK_SPACE:
            out = Key::Space;
            return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's Back key
            out = Key::Escape;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = Key::Enter;
            return true;
        case SDLK_BACKSPACE:
            out = Key::Backspace;
            return true;
        case SDLK_LSHIFT:
            out = Key::LeftShift;
            return true;
        case SDLK_r:
            out = Key::R;
            return true;
        case SDLK_e:
            out = Key::E;
            return true;
        case SDLK_f:
            out = Key::F;
            return true;
        case SDLK_q:
            out = Key::Q;
            return true;
        case SDLK_TAB:
            out = Key::Tab;
            return true;
        case SDLK_t:
            out = Key::T;
            return true;
        default:
            return false;
    }
}

}  // namespace

SdlInput::SdlInput() = default;

// The floor of 1 keeps FromWindow from dividing by zero when a size comes in as 0.
void SdlInput::SetScreen(int pw, int ph, int ww, int wh) {
    width_ = std::max(pw, 1);
    height_ = std::max(ph, 1);
    windowW_ = std::max(ww, 1);
    windowH_ = std::max(wh, 1);
}

// With a 1280x720 window and a 2560x1440 drawable, the point (100, 50) becomes (200, 1340).
Vector2 SdlInput::FromWindow(float x, float y) const {
    float sx = static_cast<float>(width_) / static_cast<float>(windowW_);
    float sy = static_cast<float>(height_) / static_cast<float>(windowH_);
    return {x * sx, static_cast<float>(height_) - y * sy};  // SDL counts y down, touches up
}

// Takes shares of the window counted from its top left: at 1280x720, (0.25, 0.25) becomes (320,
// 540).
Vector2 SdlInput::FromNormalized(float x, float y) const {
    return {x * static_cast<float>(width_), (1 - y) * static_cast<float>(height_)};
}

// At 1280x720 this is (230.4, 201.6), in the lower left of the screen.
Vector2 SdlInput::stickAnchor() const {
    return {static_cast<float>(width_) * 0.18f, static_cast<float>(height_) * 0.28f};
}

// Ended fingers still waiting for their report count as taken, so a new finger cannot share an id
// with one whose end the game has yet to see. With 0 and 1 in use, a search from 0 gives 2.
int SdlInput::FreeId(int from) const {
    for (int id = from;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.id == id; }))
            return id;
}

// Skips ended fingers, so late events cannot move them. An id of -1, meaning no finger, finds
// nothing. The pointer goes into the vector and holds only until a finger is added or removed.
SdlInput::Finger* SdlInput::FindFinger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id && !f.ended) return &f;
    return nullptr;
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) background_ = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) background_ = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Nothing is held any more once the window is left: cancel every finger.
                for (Finger& f : fingers_)
                    if (!f.ended) f.ended = f.canceled = true;
                // With the map empty, later motion or release events of these touches match
                // nothing and are ignored. Emptying the held keys likewise covers releases that go
                // to another window.
                touchIds_.clear();
                held_.clear();
                mouseFinger_ = stickFinger_ = -1;
            }
            break;
        case SDL_KEYDOWN: {
            Key k;
            // Auto-repeat is dropped, or a held key would count as newly pressed again and again.
            // The pressed set keeps the key until the next Poll, so a tap that begins and ends
            // between two polls still shows up as pressed.
            if (!e.key.repeat && MapKey(e.key.keysym.sym, k)) {
                held_.insert(k);
                pressed_.insert(k);
            }
            break;
        }
        case SDL_KEYUP: {
            Key k;
            if (MapKey(e.key.keysym.sym, k)) held_.erase(k);
            break;
        }
        case SDL_TEXTINPUT:
            // One frame can bring several text events, so the pieces are joined until Poll hands
            // them over.
            typed_ += e.text.text;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
            // Only a held button is a finger: a mouse merely passing over the window
            // neither drags nor turns anything.
            if (Finger* f = FindFinger(mouseFinger_)) {
                // Relative motion adds up over all events of the frame. SDL's y grows downwards,
                // hence the minus below: 10 points upwards is a yrel of -10 and adds 1 to the
                // vertical axis.
                mouseDx_ += static_cast<float>(e.motion.xrel) * kAxisPerPixel;
                mouseDy_ -= static_cast<float>(e.motion.yrel) * kAxisPerPixel;
                f->pos = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                mouseFinger_ >= 0)
                break;
            // Usually 0, but the next free id if a touch already holds that one.
            mouseFinger_ = FreeId(0);
            fingers_.push_back(
                {mouseFinger_,
                 FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                 {},
                 true,
                 false,
                 false});
            // Starting both positions equal keeps the landing itself from showing up as movement.
            fingers_.back().reported = fingers_.back().pos;
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (Finger* f = FindFinger(mouseFinger_)) {
                f->pos = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                // Only marked here; Poll removes the finger once its end has been reported.
                f->ended = true;
            }
            mouseFinger_ = -1;
            break;
        case SDL_FINGERDOWN: {
            // A second down for a touch already tracked would replace its id and leave the first
            // finger without a release.
            if (touchIds_.contains(e.tfinger.fingerId)) break;
            int id = FreeId(0);
            touchIds_[e.tfinger.fingerId] = id;
            Vector2 p = FromNormalized(e.tfinger.x, e.tfinger.y);
            fingers_.push_back({id, p, p, true, false, false});
            break;
        }
        case SDL_FINGERMOTION:
            if (auto it = touchIds_.find(e.tfinger.fingerId); it != touchIds_.end()) {
                if (Finger* f = FindFinger(it->second)) {
                    Vector2 p = FromNormalized(e.tfinger.x, e.tfinger.y);
                    // Touch screens have no pointer: their motion drives the pointer axes.
                    if (mouseFinger_ < 0) {
                        // Measured from the old position, so this must run before that is
                        // overwritten. Both points already have y upwards, so the vertical part is
                        // added, unlike for the mouse. While the mouse button is held, the mouse
                        // alone drives the axes.
                        mouseDx_ += (p.x - f->pos.x) * kAxisPerPixel;
                        mouseDy_ += (p.y - f->pos.y) * kAxisPerPixel;
                    }
                    f->pos = p;
                }
            }
            break;
        case SDL_FINGERUP:
            if (auto it = touchIds_.find(e.tfinger.fingerId); it != touchIds_.end()) {
                if (Finger* f = FindFinger(it->second)) {
                    f->pos = FromNormalized(e.tfinger.x, e.tfinger.y);
                    f->ended = true;
                }
                // SDL may use the same finger id again for a later touch, which then needs a fresh
                // entry.
                touchIds_.erase(it);
            }
            break;
        default:
            break;
    }
}

void SdlInput::UpdateStickFinger() {
    Vector2 dir;
    if (held_.contains(Key::W)) dir.y += 1;
    if (held_.contains(Key::S)) dir.y -= 1;
    if (held_.contains(Key::D)) dir.x += 1;
    if (held_.contains(Key::A)) dir.x -= 1;
    // Asks for the keys and not for a direction: W and S together cancel out, yet the finger must
    // stay down.
    bool anyHeld = held_.contains(Key::W) || held_.contains(Key::A) || held_.contains(Key::S) ||
                   held_.contains(Key::D);
    Finger* f = FindFinger(stickFinger_);
    if (anyHeld && !f) {
        // The finger comes down at the anchor and moves out on the next frame, the way a
        // thumb lands and then pushes the stick.
        stickFinger_ = FreeId(1);
        // The id search starts at 1 to leave 0 to the mouse.
        fingers_.push_back({stickFinger_, stickAnchor(), stickAnchor(), true, false, false});
    } else if (anyHeld && f) {
        // Normalising gives diagonals the same reach. At a height of 720 the travel is 86.4
        // pixels, so W and D together move about 61 on each axis.
        f->pos = stickAnchor() + dir.normalized() * (kStickTravel * static_cast<float>(height_));
    } else if (!anyHeld && f) {
        f->ended = true;
        stickFinger_ = -1;
    }
}

void SdlInput::Poll(InputState& state) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // Runs after the queue is drained, so it sees this frame's keys, and before the report, so a
    // release goes out in the same frame.
    UpdateStickFinger();
    state.touches.clear();
    for (Finger& f : fingers_) {
        TouchPhase phase;
        // Began wins over an end: a press and release between two polls gives Began now and Ended
        // on the next frame, so the game sees both.
        if (f.began) {
            phase = TouchPhase::Began;
            f.began = false;  // an end in the same frame is reported on the next one
        } else if (f.ended) {
            phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else {
            phase = f.pos == f.reported ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // The delta runs from the last reported position, so several motion events in a frame
        // become one step. The reported position may only move on after this.
        state.touches.push_back({f.id, phase, f.pos, f.pos - f.reported});
        f.reported = f.pos;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
            f.id = -1;  // reported, now gone
    }
    // Done after the loop, since erasing inside it would invalidate the iteration.
    std::erase_if(fingers_, [](const Finger& f) { return f.id < 0; });
    state.keysHeld = held_;
    state.keysDown = pressed_;
    pressed_.clear();
    // These are sums since the last Poll and are cleared right after, so a frame without motion
    // reads 0.
    state.axes["Mouse X"] = mouseDx_;
    state.axes["Mouse Y"] = mouseDy_;
    mouseDx_ = mouseDy_ = 0;
    // The pointer itself, for the inspection camera: position and buttons 0 left, 1 right,
    // 2 middle, pressed-this-frame judged against the last frame.
    int mx = 0, my = 0;
    // Reads the mouse directly and not through the fingers, so the position follows the pointer
    // with no button held.
    const Uint32 buttons = SDL_GetMouseState(&mx, &my);
    state.mousePosition = FromWindow(static_cast<float>(mx), static_cast<float>(my));
    std::set<int> held;
    if (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) held.insert(0);
    if (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) held.insert(1);
    if (buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) held.insert(2);
    state.mouseButtonsDown.clear();
    // The state still holds last frame's buttons here, so this must come before they are replaced,
    // and the caller must pass the same state each time. Going from {0} to {0, 1} reports 1 as
    // newly down.
    for (int b : held)
        if (!state.mouseButtonsHeld.contains(b)) state.mouseButtonsDown.insert(b);
    state.mouseButtonsHeld = std::move(held);
    state.textTyped = std::move(typed_);
    // A moved-from string has unspecified content, so it is emptied explicitly.
    typed_.clear();
    state.screenWidth = width_;
    state.screenHeight = height_;
}

}  // namespace drav::app
