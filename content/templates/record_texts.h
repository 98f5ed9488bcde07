#pragma once

#include "inventory/record_types.h"

#include <string_view>

namespace drav::content {

/// A journal record's header line and its description.
struct RecordText {
    std::string_view header;
    std::string_view description;
};

/// The texts of record kind `type` in the language of `suffix` ("_en"); null for a
/// suffix without texts.
const RecordText* RecordTextFor(RecordType type, std::string_view suffix);

}  // namespace drav::content
