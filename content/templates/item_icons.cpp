/*
 * Draws the inventory's pictures in code: each shape is a function from a point to a colour,
 * centred on 0 with y upwards and lying within -1 to 1. Shape picks the function for an item kind,
 * PaintSprite turns it into a picture, and ItemIconImages keeps the finished list, which
 * RegisterItemIcons hands to a graphics world. Inside a shape the first test that matches decides
 * the colour, so the order of the tests is the order of the layers.
 */
#include "content/templates/item_icons.h"

#include "content/templates/sprite_paint.h"
#include "platform/graphics/graphics_world.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace drav::content {

namespace {

using T = InventoryItemType;
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kOutline{0.05f, 0.05f, 0.06f, 1};

// Distance from (x, y) to the segment a-b.
float Segment(float x, float y, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    // t is the nearest point's place along the segment, clamped so that points beyond an end
    // measure to that end. The two ends must differ, or this divides by zero.
    float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    float px = ax + dx * t - x, py = ay + dy * t - y;
    return std::sqrt(px * px + py * py);
}

// A key lying diagonally: a ring at the top left, a shaft, two teeth; an optional tag.
std::function<Color(float, float)> Key(Color metal, Color tag) {
    // The colours are captured by value, because the function outlives this call.
    return [metal, tag](float x, float y) {
        float rx = x + 0.45f, ry = y - 0.45f;
        float ring = std::sqrt(rx * rx + ry * ry);
        bool body = (ring < 0.34f && ring > 0.16f) ||
                    Segment(x, y, -0.25f, 0.25f, 0.7f, -0.7f) < 0.08f ||
                    Segment(x, y, 0.42f, -0.42f, 0.58f, -0.26f) < 0.07f ||
                    Segment(x, y, 0.58f, -0.58f, 0.74f, -0.42f) < 0.07f;
        // The same parts as the body, each widened by 0.05; as the body is tested before the edge,
        // only the rim shows as outline.
        bool edge = (ring < 0.39f && ring > 0.11f) ||
                    Segment(x, y, -0.25f, 0.25f, 0.7f, -0.7f) < 0.13f ||
                    Segment(x, y, 0.42f, -0.42f, 0.58f, -0.26f) < 0.12f ||
                    Segment(x, y, 0.58f, -0.58f, 0.74f, -0.42f) < 0.12f;
        // Tested first so that the tag covers the ring. A tag colour with alpha 0, such as kClear,
        // means no tag.
        if (tag.a > 0 && std::fabs(x + 0.55f) < 0.28f && std::fabs(y + 0.1f) < 0.2f)
            return std::fabs(x + 0.55f) < 0.23f && std::fabs(y + 0.1f) < 0.15f ? tag : kOutline;
        if (body) return metal;
        return edge ? kOutline : kClear;
    };
}

Color Book(float x, float y) {
    if (std::fabs(x) > 0.62f || std::fabs(y) > 0.8f) return kClear;
    if (std::fabs(x) > 0.56f || std::fabs(y) > 0.74f) return kOutline;
    if (x < -0.4f) return {0.35f, 0.08f, 0.08f};  // the spine
    if (std::fabs(y - 0.3f) < 0.08f && x > -0.2f && x < 0.4f) return {0.85f, 0.7f, 0.3f};
    return {0.6f, 0.14f, 0.12f};
}

Color Scroll(float x, float y) {
    // u runs along the scroll and v across it: the point (0.5, 0.5) gives u = 0.71 and v = 0,
    // which is on the roll at one end.
    float u = x * 0.7071f + y * 0.7071f, v = -x * 0.7071f + y * 0.7071f;  // tilted 45 degrees
    if (std::fabs(v) > 0.42f || std::fabs(u) > 0.9f) return kClear;
    bool roll = std::fabs(u) > 0.7f;
    if (std::fabs(v) > 0.36f || std::fabs(u) > 0.84f) return kOutline;
    if (roll) return {0.78f, 0.66f, 0.45f};
    // Repeats a text line every 0.18, for example at v = -0.19, -0.01 and 0.17. Adding 1 keeps the
    // value positive, since fmod keeps the sign of its input.
    bool line = std::fabs(std::fmod(v + 1.0f, 0.18f) - 0.09f) < 0.015f && std::fabs(u) < 0.55f;
    return line ? Color{0.35f, 0.3f, 0.25f} : Color{0.93f, 0.86f, 0.68f};
}

Color Casket(float x, float y) {
    if (std::fabs(x) > 0.8f || y > 0.5f || y < -0.6f) return kClear;
    if (std::fabs(x) > 0.74f || y > 0.44f || y < -0.54f) return kOutline;
    if (std::fabs(y - 0.12f) < 0.04f) return kOutline;  // the lid's seam
    if (std::fabs(x) < 0.1f && y > -0.12f && y < 0.2f) return {0.95f, 0.8f, 0.3f};  // the lock
    // Folding x with fabs gives two bands, at -0.5 and 0.5, each 0.1 wide.
    bool band = std::fabs(std::fabs(x) - 0.5f) < 0.05f;
    return band ? Color{0.75f, 0.6f, 0.25f} : Color{0.45f, 0.27f, 0.13f};
}

Color Chalk(float x, float y) {
    float d = Segment(x, y, -0.6f, -0.35f, 0.6f, 0.35f);
    if (d < 0.14f) return x > 0.45f ? Color{0.8f, 0.8f, 0.82f} : Color{0.97f, 0.97f, 0.95f};
    return d < 0.19f ? kOutline : kClear;
}

Color Slot(float x, float y) {
    // The larger of the two distances is constant along a square, which makes the frame square.
    float m = std::max(std::fabs(x), std::fabs(y));
    if (m > 0.96f) return kClear;
    return m > 0.9f ? Color{0.55f, 0.6f, 0.7f, 0.9f} : Color{0.1f, 0.12f, 0.16f, 0.75f};
}

Color Glow(float x, float y) {
    float m = std::max(std::fabs(x), std::fabs(y));
    if (m > 0.98f || m < 0.86f) return kClear;
    // The outer part of the ring is fainter than the inner one; the middle stays clear so that the
    // item shows.
    return {1.0f, 0.85f, 0.3f, m > 0.92f ? 0.6f : 1.0f};
}

std::function<Color(float, float)> Shape(T type) {
    const Color brass{0.86f, 0.68f, 0.26f}, steel{0.7f, 0.73f, 0.78f}, iron{0.42f, 0.42f, 0.45f};
    switch (type) {
        case T::keyCasket:
            return Key(brass, kClear);
        case T::keyRoom:
            return Key(steel, {0.2f, 0.45f, 0.8f});
        case T::key_school:
            return Key(iron, {0.62f, 0.45f, 0.25f});
        case T::book:
            return Book;
        case T::scroll:
            return Scroll;
        case T::casket:
            return Casket;
        case T::chalk:
            return Chalk;
        default: {  // the numbered carriage keys: silver, with a tag of their own colour
            // k counts from train_key_101: k = 2 gives red 0.54 and green 0.6, and k = 5 gives 0.9
            // and 0.3. From 6 on red passes 1. A new kind without a case of its own also lands
            // here.
            float k =
                static_cast<float>(static_cast<int>(type) - static_cast<int>(T::train_key_101));
            return Key(steel, {0.3f + 0.12f * k, 0.8f - 0.1f * k, 0.35f});
        }
    }
}

}  // namespace

std::string ItemSpriteName(InventoryItemType type) {
    return "item_" + std::string(ItemTypes::Name(type));
}

const std::vector<std::pair<std::string, SpriteImage>>& ItemIconImages() {
    // Painted on first use, by whichever thread comes first; the others wait for it.
    static const std::vector<std::pair<std::string, SpriteImage>> images = [] {
        std::vector<std::pair<std::string, SpriteImage>> out;
        // Starts at 1 to leave out `none`, and relies on the kinds being numbered without gaps up
        // to kTypeCount.
        for (int i = 1; i < ItemTypes::kTypeCount; ++i) {
            auto type = static_cast<InventoryItemType>(i);
            out.emplace_back(ItemSpriteName(type), PaintSprite(96, Shape(type)));
        }
        // The inventory window asks for these two by the same literal names.
        out.emplace_back("item_slot", PaintSprite(64, Slot));
        out.emplace_back("item_glow", PaintSprite(64, Glow));
        return out;
    }();
    return images;
}

void RegisterItemIcons(GraphicsWorld& world) {
    for (const auto& [name, image] : ItemIconImages()) world.RegisterSprite(name, image);
}

}  // namespace drav::content
