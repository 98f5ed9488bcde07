#pragma once

#include <array>
#include <string_view>

namespace drav {

/// Number of entries of the localized text table (indexes 0 to 104).
inline constexpr int kTextCount = 105;

/// One language's texts by index.
using TextTable = std::array<std::string_view, kTextCount>;

/// The built-in table of a language code stored under "Lang": "RU", "EN", "JP", "KR" or
/// "PL", compared exactly and with case. Null for any other code.
const TextTable* TextTableFor(std::string_view code);

}  // namespace drav
