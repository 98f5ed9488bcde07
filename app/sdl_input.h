#pragma once

#include "platform/input/input.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace drav::app {

/// The SDL window's input as the game's touch list. Real touch fingers come from SDL's
/// finger events; the left mouse button is one more finger (id 0 when free); W/A/S/D
/// hold an emulated movement finger on the left half of the screen, pushed from its
/// touch-down point in the held direction. Pointer motion feeds "Mouse X"/"Mouse Y".
class SdlInput final : public InputBackend {
  public:
    /// Pixels the W/A/S/D finger travels from its touch-down point, as a share of the
    /// screen height.
    static constexpr float kStickTravel = 0.12f;
    /// Axis units per pixel of pointer motion.
    static constexpr float kAxisPerPixel = 0.1f;

    SdlInput();
    /// Drains SDL's event queue and fills the frame's state.
    void Poll(InputState& state) override;
    /// Feeds one event (Poll calls it for every queued event; tests call it directly).
    void HandleEvent(const SDL_Event& e);
    /// Sets the drawable size in pixels and the window size in points (they differ on
    /// high-density screens); positions are reported in drawable pixels.
    void SetScreen(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);
    /// True once the window was closed or the app asked to quit.
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    /// True while the app is in the background or its window is minimised (sound pauses).
    bool inBackground() const { return background_; }
    /// Where the W/A/S/D finger comes down.
    Vector2 stickAnchor() const;

  private:
    struct Finger {
        int id;
        Vector2 pos;
        Vector2 reported;
        bool began = true;
        bool ended = false;
        bool canceled = false;
    };
    int FreeId(int from) const;
    Finger* FindFinger(int id);
    void UpdateStickFinger();
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalized(float x, float y) const;

    std::vector<Finger> fingers_;
    std::map<std::int64_t, int> touchIds_;  // SDL finger id → our finger id
    int mouseFinger_ = -1;
    int stickFinger_ = -1;
    std::set<Key> held_, pressed_;
    std::string typed_;
    float mouseDx_ = 0, mouseDy_ = 0;
    int width_ = 1280, height_ = 720, windowW_ = 1280, windowH_ = 720;
    bool quit_ = false;
    bool background_ = false;
};

}  // namespace drav::app
