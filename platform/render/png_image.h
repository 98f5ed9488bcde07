#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drav::render {

/// An 8-bit RGB picture, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* At(int x, int y) const {
        return &rgb[static_cast<std::size_t>((y * width + x) * 3)];
    }
};

/// Writes `image` as a PNG file; false (and a log line) when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);
/// Reads an 8-bit RGB or RGBA, non-interlaced PNG (what WritePng and most tools write);
/// false for anything else or a damaged file.
bool ReadPng(const std::string& path, Image& image);

}  // namespace drav::render
