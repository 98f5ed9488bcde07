/*
 * Writes an item record to the diagnostic log, putting "none" for the copy's name when the record
 * has no copy.
 */
#include "inventory/inventory_items.h"

#include "platform/log/log.h"

#include <spdlog/fmt/fmt.h>

namespace drav {

void InventoryItems::ShowItem() const {
    GameObject* copy = itemObject.get();
    Log::Info(
        fmt::format("Item name: {} | Item object: {} | Item type: {} | Combine type: {} | "
                    "Result type: {}",
                    itemName, copy ? copy->name : "none", ItemTypes::Name(itemType),
                    ItemTypes::Name(combineType), ItemTypes::Name(resultType)));
}

}  // namespace drav
