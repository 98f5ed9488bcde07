#pragma once

#include <chrono>
#include <thread>

namespace drav::content::level {

/// Makes, on a worker thread, what every load of the level (or of the online scene) uses
/// and no scene owns: the ground's heights, the HUD's pictures and the item icons. Started
/// at launch, it works while the sounds are made and the title shows, and the load that
/// follows only builds objects (a load that comes sooner waits for the piece it needs).
/// Joins the worker when destroyed.
class LevelPreload {
  public:
    LevelPreload();
    ~LevelPreload();
    LevelPreload(const LevelPreload&) = delete;
    LevelPreload& operator=(const LevelPreload&) = delete;

    /// Waits until no preload is at work (a level built then would not wait for it), or
    /// until the deadline; true when none is.
    static bool WaitIdle(std::chrono::steady_clock::time_point deadline);

  private:
    std::thread worker_;
};

}  // namespace drav::content::level
