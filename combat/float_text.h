#pragma once

#include <string>

namespace drav {

/// The short text of a single-precision number: at most seven significant digits, no
/// trailing zeros ("1234567", "8371.25", "3"). Drop and monster names carry one, so that
/// two objects of the same template get different names.
std::string FloatText(float value);

}  // namespace drav
