#pragma once

#include "platform/math/vector3.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace drav {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen this frame. Positions are in pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
};

/// Keys the game and the desktop emulation read.
enum class Key { W, A, S, D, Space, Escape, Enter, Backspace, LeftShift, R, E, F, Q, Tab, T };

/// What the input devices report for the current frame.
struct InputState {
    std::vector<Touch> touches;
    std::set<Key> keysHeld;
    std::set<Key> keysDown;
    std::map<std::string, float, std::less<>> axes;  ///< "Mouse X", "Mouse Y"
    std::string textTyped;                           ///< text entered this frame
    Vector2 mousePosition;                           ///< pointer in pixels, origin bottom-left
    std::set<int> mouseButtonsHeld;                  ///< 0 left, 1 right, 2 middle
    std::set<int> mouseButtonsDown;                  ///< pressed this frame
    int screenWidth = 1280;
    int screenHeight = 720;
};

/// A source of input: the SDL window in the game, a script in tests and autoplay.
class InputBackend {
  public:
    virtual ~InputBackend() = default;
    /// Fills `state` for the frame that is starting.
    virtual void Poll(InputState& state) = 0;
};

/// Input read by the game: static access to the current frame's state.
namespace Input {
const std::vector<Touch>& touches();
int touchCount();
/// The i-th touch of this frame; a default touch for a bad index.
Touch GetTouch(int i);
bool GetKey(Key k);
bool GetKeyDown(Key k);
/// "Mouse X" and "Mouse Y": pointer motion this frame; 0 for an unknown axis.
float GetAxis(std::string_view name);
/// The pointer position in pixels, origin bottom-left.
Vector2 mousePosition();
/// Pointer button `b` (0 left, 1 right, 2 middle) is held / went down this frame.
bool GetMouseButton(int b);
bool GetMouseButtonDown(int b);
}  // namespace Input

namespace Screen {
int width();
int height();
}  // namespace Screen

/// A scripted finger-and-key source. Fingers stay down until released: a held finger
/// reports Stationary, a moved one Moved, then Ended once on release.
class ScriptedInput final : public InputBackend {
  public:
    /// Puts a finger down at `pos` for the next frame.
    void Press(int finger, Vector2 pos);
    /// Moves a held finger to `pos` for the next frame.
    void MoveTo(int finger, Vector2 pos);
    /// Lifts a held finger in the next frame.
    void Release(int finger);
    /// Cancels a held finger in the next frame.
    void Cancel(int finger);
    void HoldKey(Key k, bool held);
    void SetAxis(std::string name, float value) { axes_[std::move(name)] = value; }
    void Type(std::string text) { typed_ += text; }
    /// Moves the pointer; holds or lets go of a pointer button.
    void SetMouse(Vector2 pos) { mouse_ = pos; }
    void HoldMouseButton(int b, bool held);
    void SetScreen(int w, int h) {
        width_ = w;
        height_ = h;
    }
    bool isHeld(int finger) const;

    void Poll(InputState& state) override;

  private:
    struct Finger {
        int id;
        Vector2 pos;
        Vector2 lastPos;
        TouchPhase next;
    };
    std::vector<Finger> fingers_;
    std::set<Key> held_;
    std::set<Key> pressedSinceLast_;
    std::map<std::string, float, std::less<>> axes_;
    std::string typed_;
    Vector2 mouse_;
    std::set<int> buttonsHeld_;
    std::set<int> buttonsPressed_;
    int width_ = 1280, height_ = 720;
};

}  // namespace drav
