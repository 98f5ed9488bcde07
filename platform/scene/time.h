#pragma once

namespace drav {

/// The engine's clock for the current frame.
struct TimeState {
    float deltaTime = 0;          ///< frame time × time scale
    float unscaledDeltaTime = 0;  ///< frame time
    float timeScale = 1;          ///< 0 while paused
    float time = 0;               ///< game time since start (scaled)
    float unscaledTime = 0;
    int frameCount = 0;
};

/// Static access to the running engine's clock.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float timeScale();
/// 0 freezes every timer counted in frame time and every routine wait.
void SetTimeScale(float scale);
int frameCount();
}  // namespace Time

}  // namespace drav
