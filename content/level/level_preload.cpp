#include "content/level/level_preload.h"

#include "content/level/hud_sprites.h"
#include "content/level/level_terrain.h"
#include "content/templates/item_icons.h"

#include <atomic>

namespace drav::content::level {

namespace {
std::atomic<int> g_working{0};
}  // namespace

LevelPreload::LevelPreload() {
    ++g_working;
    worker_ = std::thread([] {
        // In the order a load reads them.
        HudSpriteImages();
        ItemIconImages();
        LevelGround::Shared();
        --g_working;
    });
}

bool LevelPreload::Idle() { return g_working.load() == 0; }

LevelPreload::~LevelPreload() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace drav::content::level
