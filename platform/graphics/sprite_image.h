#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drav {

/// The pixels of a UI picture, RGBA rows top to bottom. Sprites are made in code: the
/// built-in shapes below, or any that content registers by name.
struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A built-in sprite by name: "circle" (a filled disc), "ring", "rounded" (a rounded
/// rectangle), "check" (a tick), "arrow" (a triangle pointing up), "gradient" (white
/// fading downwards). Null for any other name.
std::shared_ptr<const SpriteImage> BuiltinSprite(std::string_view name);

}  // namespace drav
