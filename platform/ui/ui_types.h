#pragma once

#include "platform/math/vector3.h"

#include <string>
#include <utility>

namespace drav {

/// An axis-aligned rectangle: corner (x, y) at its minimum, then width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    /// Edges included.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

/// A picture by name; the renderer resolves the name to pixels. Empty = no picture.
struct Sprite {
    Sprite() = default;
    explicit Sprite(std::string name_) : name(std::move(name_)) {}
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

/// Where text sits in its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// Which way a slider's or scroll bar's value grows.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline bool IsVertical(SlideDirection d) {
    return d == SlideDirection::BottomToTop || d == SlideDirection::TopToBottom;
}
/// Whether the value grows toward the left or the bottom edge.
inline bool IsReversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

}  // namespace drav
