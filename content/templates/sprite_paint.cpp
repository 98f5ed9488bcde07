/*
 * Rasterises a shading function into 8-bit RGBA by averaging 16 samples inside each pixel.
 */
#include "content/templates/sprite_paint.h"

#include <cstdint>

namespace drav::content {

SpriteImage PaintSprite(int size, const std::function<Color(float, float)>& shade) {
    SpriteImage img;
    img.width = img.height = size;
    img.rgba.assign(static_cast<std::size_t>(size * size * 4), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4) /
                              static_cast<float>(size);
                    float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) /
                              static_cast<float>(size);
                    // Rows run downwards while y points up, hence the flip: at size 2 the first
                    // sample has u = v = 0.0625 and lands at (-0.875, 0.875).
                    Color c = shade(u * 2 - 1, 1 - v * 2);
                    // Weighting by alpha keeps the colour of transparent samples from bleeding
                    // into an edge.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            auto* p = &img.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            // A pixel with no coverage keeps its zeros, which also avoids dividing by zero.
            if (a > 0) {
                p[0] = static_cast<std::uint8_t>(255 * r / a);
                p[1] = static_cast<std::uint8_t>(255 * g / a);
                p[2] = static_cast<std::uint8_t>(255 * b / a);
            }
            // Eight opaque samples of 16 give 127.
            p[3] = static_cast<std::uint8_t>(255 * a / 16);
        }
    return img;
}

}  // namespace drav::content
