#include "content/level/hud_sprites.h"

#include "content/templates/sprite_paint.h"

#include "platform/graphics/graphics_world.h"
#include "platform/math/color.h"
#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace drav::content::level {

namespace {

using content::PaintSprite;

constexpr Color kClear{0, 0, 0, 0};

// Four ticks around the middle, `gap` from it, with a dot in the middle.
std::function<Color(float, float)> Crosshair(float gap, Color c) {
    return [gap, c](float x, float y) {
        float ax = std::fabs(x), ay = std::fabs(y);
        bool tick = (ax < 0.06f && ay > gap && ay < gap + 0.4f) ||
                    (ay < 0.06f && ax > gap && ax < gap + 0.4f);
        bool dot = x * x + y * y < 0.012f;
        bool edge = (ax < 0.11f && ay > gap - 0.05f && ay < gap + 0.45f) ||
                    (ay < 0.11f && ax > gap - 0.05f && ax < gap + 0.45f) || x * x + y * y < 0.03f;
        if (tick || dot) return c;
        return edge ? Color{0, 0, 0, 0.55f} : kClear;  // a dark rim keeps it readable on snow
    };
}

Color Heart(float x, float y) {
    // Two discs and a triangle pointing down.
    float lobes = std::min((x + 0.42f) * (x + 0.42f) + (y - 0.3f) * (y - 0.3f),
                           (x - 0.42f) * (x - 0.42f) + (y - 0.3f) * (y - 0.3f));
    bool inside =
        lobes < 0.21f || (y <= 0.35f && y >= -0.9f && std::fabs(x) <= 0.86f * (y + 0.9f) / 1.25f);
    return inside ? Color{0.9f, 0.12f, 0.14f} : kClear;
}

Color Coin(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    if (r > 0.95f) return kClear;
    return r > 0.72f || (std::fabs(x) < 0.12f && std::fabs(y) < 0.45f) ? Color{0.85f, 0.62f, 0.12f}
                                                                       : Color{1.0f, 0.82f, 0.25f};
}

Color Bullet(float x, float y) {
    if (std::fabs(x) > 0.3f || y < -0.9f || y > 0.9f) return kClear;
    if (y > 0.3f)
        return x * x + (y - 0.3f) * (y - 0.3f) * 0.3f < 0.09f ? Color{0.8f, 0.55f, 0.3f} : kClear;
    return Color{0.92f, 0.75f, 0.3f};
}

Color Radar(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    if (r > 0.98f) return kClear;
    bool line = std::fabs(r - 0.95f) < 0.03f || std::fabs(r - 0.62f) < 0.015f ||
                std::fabs(r - 0.3f) < 0.015f || std::fabs(x) < 0.012f || std::fabs(y) < 0.012f;
    return line ? Color{0.45f, 0.95f, 0.55f, 0.9f} : Color{0.05f, 0.16f, 0.1f, 0.7f};
}

// Three heads of the squad on a round button, under an arrow (follow) or a bar (hold).
std::function<Color(float, float)> Squad(bool follow) {
    return [follow](float x, float y) {
        float r = x * x + y * y;
        if (r > 0.96f) return kClear;
        Color face{0.27f, 0.31f, 0.36f, 0.9f};
        for (float cx : {-0.45f, 0.0f, 0.45f})
            if ((x - cx) * (x - cx) + (y + 0.3f) * (y + 0.3f) < 0.04f) return Color::white();
        bool sign = follow ? (y > 0.1f && y < 0.7f && std::fabs(x) < (0.7f - y) * 0.9f)
                           : (y > 0.25f && y < 0.45f && std::fabs(x) < 0.55f);
        return sign ? Color{0.5f, 0.95f, 0.55f} : face;
    };
}

}  // namespace

void RegisterHudSprites(GraphicsWorld& world) {
    world.RegisterSprite("aim_rest", PaintSprite(64, Crosshair(0.22f, Color::white())));
    world.RegisterSprite("aim_fired", PaintSprite(64, Crosshair(0.38f, Color::white())));
    world.RegisterSprite("aim_hit", PaintSprite(64, Crosshair(0.3f, {1.0f, 0.2f, 0.15f})));
    world.RegisterSprite("heart", PaintSprite(64, Heart));
    world.RegisterSprite("coin", PaintSprite(48, Coin));
    world.RegisterSprite("bullet", PaintSprite(48, Bullet));
    world.RegisterSprite("radar", PaintSprite(128, Radar));
    world.RegisterSprite("squad_follow", PaintSprite(64, Squad(true)));
    world.RegisterSprite("squad_hold", PaintSprite(64, Squad(false)));
}

}  // namespace drav::content::level
