#pragma once

#include <array>
#include <string_view>

namespace drav {

/// The ten chatter lines of one squad mate in one language.
using ChatterTable = std::array<std::string_view, 10>;

/// The chatter lines of mate `te` (1 Chris, 2 Fred, 3 Sam) in language `lang` ("EN",
/// "RU", "JP", "KR"); null for any other mate or language.
const ChatterTable* ChatterLines(std::string_view lang, int te);

}  // namespace drav
