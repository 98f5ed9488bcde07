#include "content/level/level_preload.h"

#include "content/level/hud_sprites.h"
#include "content/level/level_terrain.h"
#include "content/templates/item_icons.h"

namespace drav::content::level {

LevelPreload::LevelPreload()
    : worker_([] {
          // In the order a load reads them.
          HudSpriteImages();
          ItemIconImages();
          LevelGround::Shared();
      }) {}

LevelPreload::~LevelPreload() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace drav::content::level
