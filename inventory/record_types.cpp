/*
 * Turns a record kind into its resource name by indexing a table kept in the enum's order.
 */
#include "inventory/record_types.h"

#include <array>

namespace drav {

std::string_view RecordTypes::Name(RecordType type) {
    static constexpr std::array<std::string_view, kTypeCount> kNames = {
        "Door_panel_train", "train_shatulka", "train_labitint", "train_telephone", "train_tumba"};
    // A negative value wraps to a huge index, so the one bound test catches both ends.
    auto i = static_cast<std::size_t>(type);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

}  // namespace drav
