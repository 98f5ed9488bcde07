/*
 * Draws the built-in interface pictures from formulas and keeps each one by name, so later
 * requests share the same pixels. Most shapes are tests of whether a point lies inside, which one
 * sampler turns into white pixels with varying alpha; the gradient writes its alpha directly.
 */
#include "platform/graphics/sprite_image.h"

#include "platform/math/mathf.h"

#include <cmath>
#include <functional>
#include <map>

namespace drav {

namespace {

// Coverage of a shape sampled 4×4 per pixel, so edges come out smooth.
std::shared_ptr<SpriteImage> Shape(int size, const std::function<bool(float, float)>& inside) {
    auto img = std::make_shared<SpriteImage>();
    img->width = img->height = size;
    // Colour stays white throughout; only alpha is overwritten below.
    img->rgba.assign(static_cast<std::size_t>(size * size * 4), 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4) /
                              static_cast<float>(size);
                    float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) /
                              static_cast<float>(size);
                    // Maps the picture to -1..1 on both axes; v runs down the rows, so it is
                    // flipped.
                    hits += inside(u * 2 - 1, 1 - v * 2);  // centred, y up
                }
            // 16 samples make full coverage: 8 hits give 8 * 255 / 16 = 127 in whole numbers.
            img->rgba[static_cast<std::size_t>((y * size + x) * 4 + 3)] =
                static_cast<std::uint8_t>(hits * 255 / 16);
        }
    return img;
}

// Projects the point onto the line and clamps to the segment, which gives strokes round ends. The
// two ends must differ, or the division is 0 / 0.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = Mathf::Clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
    float qx = ax + dx * t - px, qy = ay + dy * t - py;
    return std::sqrt(qx * qx + qy * qy);
}

}  // namespace

std::shared_ptr<const SpriteImage> BuiltinSprite(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const SpriteImage>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<SpriteImage> img;
    if (name == "circle") {
        img = Shape(64, [](float x, float y) { return x * x + y * y <= 1; });
    } else if (name == "ring") {
        img = Shape(64, [](float x, float y) {
            float r = x * x + y * y;
            return r <= 1 && r >= 0.7f * 0.7f;
        });
    } else if (name == "rounded") {
        img = Shape(64, [](float x, float y) {
            // Distance beyond an inner square of half-side 0.6, tested against a corner radius of
            // 0.4: (0.9, 0.9) leaves 0.3 each way, and 0.18 > 0.16 puts it outside.
            float qx = std::fmax(std::fabs(x) - 0.6f, 0), qy = std::fmax(std::fabs(y) - 0.6f, 0);
            return qx * qx + qy * qy <= 0.4f * 0.4f;
        });
    } else if (name == "check") {
        img = Shape(64, [](float x, float y) {
            return SegmentDistance(x, y, -0.7f, 0.0f, -0.2f, -0.55f) < 0.16f ||
                   SegmentDistance(x, y, -0.2f, -0.55f, 0.75f, 0.6f) < 0.16f;
        });
    } else if (name == "arrow") {
        img = Shape(64, [](float x, float y) {
            // The half-width shrinks from 0.9 at y = -0.8 to 0 at y = 0.8; above that it is
            // negative, so nothing passes.
            return y >= -0.8f && std::fabs(x) <= 0.9f * (0.8f - y) / 1.6f;
        });
    } else if (name == "gradient") {
        img = std::make_shared<SpriteImage>();
        img->width = 4;
        img->height = 64;
        img->rgba.assign(4 * 64 * 4, 255);
        // Alpha drops by 4 a row, from 255 at the top to 3 at the bottom, so it never wraps.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 4; ++x)
                img->rgba[static_cast<std::size_t>((y * 4 + x) * 4 + 3)] =
                    static_cast<std::uint8_t>(255 - y * 4);
    } else {
        // Returns before the cache is touched, so unknown names are not stored.
        return nullptr;
    }
    cache.emplace(std::string(name), img);
    return img;
}

}  // namespace drav
