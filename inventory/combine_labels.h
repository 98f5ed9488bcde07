#pragma once

#include <string_view>

namespace drav {

/// The combine button's caption in the language of the resource suffix `lang` ("_en"):
/// the word for cancel while combine mode is on, the word for combine while it is off.
/// Russian for a suffix without words of its own (the initial "ru" among them).
std::string_view CombineLabel(std::string_view lang, bool combining);

}  // namespace drav
