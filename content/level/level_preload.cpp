/*
 * Counts running preloads in one number guarded by a mutex, so a wait covers every LevelPreload
 * object and not just one.
 */
#include "content/level/level_preload.h"

#include "content/level/hud_sprites.h"
#include "content/level/level_terrain.h"
#include "content/templates/item_icons.h"

#include <condition_variable>
#include <mutex>

namespace drav::content::level {

namespace {
std::mutex g_mu;
std::condition_variable g_idle;
int g_working = 0;
}  // namespace

LevelPreload::LevelPreload() {
    {
        // Counted before the thread exists: a WaitIdle called right after construction then finds
        // 1, not an early 0.
        std::lock_guard lock(g_mu);
        ++g_working;
    }
    worker_ = std::thread([] {
        // In the order a load reads them.
        HudSpriteImages();
        ItemIconImages();
        LevelGround::Shared();
        std::lock_guard lock(g_mu);
        if (--g_working == 0) g_idle.notify_all();
    });
}

bool LevelPreload::WaitIdle(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(g_mu);
    return g_idle.wait_until(lock, deadline, [] { return g_working == 0; });
}

LevelPreload::~LevelPreload() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace drav::content::level
