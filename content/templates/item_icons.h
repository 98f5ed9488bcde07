#pragma once

#include "inventory/item_types.h"
#include "platform/graphics/sprite_image.h"

#include <string>
#include <utility>
#include <vector>

namespace drav {
class GraphicsWorld;
}

namespace drav::content {

/// The sprite name of an item kind's picture ("item_book").
std::string ItemSpriteName(InventoryItemType type);
/// Registers a picture, drawn in code, for every item kind but `none`, and the
/// inventory's slot frame ("item_slot") and selection ring ("item_glow").
void RegisterItemIcons(GraphicsWorld& world);
/// Those pictures by sprite name, painted once a process on first use (from any thread).
const std::vector<std::pair<std::string, SpriteImage>>& ItemIconImages();

}  // namespace drav::content
