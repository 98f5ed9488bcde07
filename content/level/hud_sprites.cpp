/*
 * Paints the HUD and menu sprites from formulas instead of loading pictures. Each painter maps a
 * point to a colour, in a square of about -1 to 1 with y pointing up, and PaintSprite turns it
 * into an image of the given size. HudSpriteImages keeps the painted images under their names, and
 * RegisterHudSprites hands them to the graphics world, where widgets find them by name.
 */
#include "content/level/hud_sprites.h"

#include "content/templates/sprite_paint.h"

#include "platform/graphics/graphics_world.h"
#include "platform/math/color.h"
#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace drav::content::level {

namespace {

using content::PaintSprite;

// Fully transparent; painters return it outside their shape.
constexpr Color kClear{0, 0, 0, 0};

// Four ticks around the middle, `gap` from it, with a dot in the middle.
std::function<Color(float, float)> Crosshair(float gap, Color c) {
    // Both values are captured by copy, because the returned function outlives this call.
    return [gap, c](float x, float y) {
        float ax = std::fabs(x), ay = std::fabs(y);
        // Folding x and y to their absolute values lets one test draw two opposite ticks. With gap
        // 0.22 they run from 0.22 to 0.62 and are 0.12 wide.
        bool tick = (ax < 0.06f && ay > gap && ay < gap + 0.4f) ||
                    (ay < 0.06f && ax > gap && ax < gap + 0.4f);
        bool dot = x * x + y * y < 0.012f;
        // The same shapes grown by 0.05, and a dot of radius 0.17 instead of 0.11. The rim
        // contains the ticks, so it must be tested after them or it would cover them.
        bool edge = (ax < 0.11f && ay > gap - 0.05f && ay < gap + 0.45f) ||
                    (ay < 0.11f && ax > gap - 0.05f && ax < gap + 0.45f) || x * x + y * y < 0.03f;
        if (tick || dot) return c;
        return edge ? Color{0, 0, 0, 0.55f} : kClear;  // a dark rim keeps it readable on snow
    };
}

// The hit marker: the crosshair with four red strokes on the diagonals round it.
Color HitMarker(float x, float y) {
    float ax = std::fabs(x), ay = std::fabs(y);
    // Turns the folded point into distance along the diagonal and distance away from it. (0.5,
    // 0.5) gives 0.71 and 0, a red stroke; (0.6, 0.5) gives 0.78 and 0.071, just outside the
    // stroke and in its dark rim.
    float along = (ax + ay) * 0.7071f, across = std::fabs(ax - ay) * 0.7071f;
    if (along > 0.42f && along < 0.9f && across < 0.07f) return {1.0f, 0.18f, 0.12f};
    if (along > 0.38f && along < 0.94f && across < 0.12f) return {0, 0, 0, 0.55f};
    return Crosshair(0.22f, Color::white())(x, y);
}

// Red creeping in from the edges of the view, clear in the middle: how hurt the player is.
Color Vignette(float x, float y) {
    float r = std::sqrt(x * x * 0.8f + y * y);
    // Clear up to r 0.55 and full from 1.15, squared below for a soft start. The top edge (0, 1)
    // has r 1, k 0.75 and alpha 0.56; the corners reach 1.
    float k = std::clamp((r - 0.55f) / 0.6f, 0.0f, 1.0f);
    return {0.55f, 0.02f, 0.02f, k * k};
}

// Button icons, white on the button's colour: a muzzle burst, a circling arrow, a raised
// pistol, running chevrons, a swap of two arrows, an open hand.
Color IconFire(float x, float y) {
    float r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
    // The cosine of eight times the angle makes eight points, with the radius swinging between
    // 0.23 and 0.67.
    float star = 0.45f + 0.22f * std::cos(a * 8);
    return r < star ? Color::white() : kClear;
}
Color IconReload(float x, float y) {
    float r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
    // A ring from 0.43 to 0.67. Angles from -pi to -2.4 are left out, which opens a gap of about
    // 42 degrees at the lower left.
    bool ring = std::fabs(r - 0.55f) < 0.12f && a > -2.4f;
    // The arrow head sits on the ring's right side and narrows downwards: at y 0 it spans x 0.2 to
    // 0.95, at y -0.5 only 0.55 to 0.70.
    bool head = x > 0.2f && x < 0.95f && y < 0.05f && y > -0.55f && (x - 0.2f) > -y * 0.9f - 0.1f &&
                std::fabs(x - 0.57f) < 0.38f + y * 0.5f;
    return ring || head ? Color::white() : kClear;
}
Color IconRaise(float x, float y) {
    bool slide = x > -0.75f && x < 0.75f && y > 0.12f && y < 0.42f;
    // Both sides shift right by 0.3 for each unit down, so the grip slants while its width stays
    // 0.4.
    bool grip = y <= 0.12f && y > -0.7f && x > -0.75f + (0.12f - y) * 0.3f &&
                x < -0.35f + (0.12f - y) * 0.3f;
    bool guard = y <= 0.12f && y > -0.15f && x > -0.35f && x < 0.0f;
    return slide || grip || guard ? Color::white() : kClear;
}
Color IconRun(float x, float y) {
    for (float c : {-0.45f, 0.1f}) {
        // Distance from the chevron's front edge, which bends back as y leaves the middle. For c
        // 0.1 the tip is at x 0.55, and the 0.22 band behind it is painted.
        float d = x - c - (0.45f - std::fabs(y) * 0.8f);
        if (std::fabs(y) < 0.6f && d < 0.0f && d > -0.22f) return Color::white();
    }
    return kClear;
}
Color IconSwitch(float x, float y) {
    bool top = y > 0.15f && y < 0.35f && x > -0.7f && x < 0.4f;
    bool topHead = x >= 0.4f && x < 0.8f && std::fabs(y - 0.25f) < (0.8f - x) * 0.8f;
    // The lower arrow is the upper one turned half round, with both x and y negated; change the
    // two together.
    bool low = y < -0.15f && y > -0.35f && x < 0.7f && x > -0.4f;
    bool lowHead = x <= -0.4f && x > -0.8f && std::fabs(y + 0.25f) < (x + 0.8f) * 0.8f;
    return top || topHead || low || lowHead ? Color::white() : kClear;
}
Color IconTake(float x, float y) {
    bool palm = x * x * 1.6f + (y + 0.25f) * (y + 0.25f) * 1.8f < 0.3f;
    bool finger = false;
    // Four fingers, the inner two longer: their tops are at 0.51, those of the outer two at 0.43.
    for (float c : {-0.3f, -0.1f, 0.1f, 0.3f})
        finger |= std::fabs(x - c) < 0.075f && y > -0.1f && y < 0.55f - std::fabs(c) * 0.4f;
    bool thumb = std::fabs((x + 0.35f) - (y + 0.2f) * -0.6f) < 0.08f && y > -0.35f && y < 0.1f;
    return palm || finger || thumb ? Color::white() : kClear;
}

// The main menu's icons: play, a new game, the options' gear, two players, the way out.
Color IconPlay(float x, float y) {
    // A triangle with its upright side at x -0.45 and its tip at 0.65, where the allowed height
    // falls to 0.
    return x > -0.45f && x < 0.65f && std::fabs(y) < (0.65f - x) * 0.62f ? Color::white() : kClear;
}
Color IconNew(float x, float y) {
    return (std::fabs(x) < 0.14f && std::fabs(y) < 0.65f) ||
                   (std::fabs(y) < 0.14f && std::fabs(x) < 0.65f)
               ? Color::white()
               : kClear;
}
Color IconOptions(float x, float y) {
    float r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
    // Eight teeth reach 0.73 where the cosine passes 0.3, with 0.55 between them; the next line
    // cuts a hole of radius 0.22.
    float rim = 0.55f + (std::cos(a * 8) > 0.3f ? 0.18f : 0.0f);
    return r < rim && r > 0.22f ? Color::white() : kClear;
}
Color IconOnline(float x, float y) {
    for (float c : {-0.33f, 0.33f}) {
        float hx = x - c;
        if (hx * hx + (y - 0.3f) * (y - 0.3f) < 0.05f) return Color::white();
        // Shoulders are the upper half of an ellipse centred at y -0.65. Its half width of about
        // 0.316 stays under the 0.33 offset, so the two figures do not touch.
        if (y < 0.0f && y > -0.65f && hx * hx * 2.2f + (y + 0.65f) * (y + 0.65f) * 0.8f < 0.22f)
            return Color::white();
    }
    return kClear;
}
Color IconQuit(float x, float y) {
    // The cut-out reaches the right side of the door, leaving a frame open there for the arrow to
    // pass through.
    bool door =
        x > -0.6f && x < 0.1f && std::fabs(y) < 0.65f && !(x > -0.45f && std::fabs(y) < 0.5f);
    bool arrow = (y > -0.08f && y < 0.08f && x > -0.2f && x < 0.45f) ||
                 (x >= 0.45f && x < 0.75f && std::fabs(y) < (0.75f - x) * 0.9f);
    return door || arrow ? Color::white() : kClear;
}

Color Heart(float x, float y) {
    // Two discs and a triangle pointing down.
    float lobes = std::min((x + 0.42f) * (x + 0.42f) + (y - 0.3f) * (y - 0.3f),
                           (x - 0.42f) * (x - 0.42f) + (y - 0.3f) * (y - 0.3f));
    // At y 0.35 the triangle is 0.86 wide to each side, close to the outer edge of the discs at
    // 0.88, so the outline joins; it closes to a point at y -0.9.
    bool inside =
        lobes < 0.21f || (y <= 0.35f && y >= -0.9f && std::fabs(x) <= 0.86f * (y + 0.9f) / 1.25f);
    return inside ? Color{0.9f, 0.12f, 0.14f} : kClear;
}

Color Coin(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    if (r > 0.95f) return kClear;
    // The darker gold makes both the rim and the upright bar in the middle.
    return r > 0.72f || (std::fabs(x) < 0.12f && std::fabs(y) < 0.45f) ? Color{0.85f, 0.62f, 0.12f}
                                                                       : Color{1.0f, 0.82f, 0.25f};
}

Color Bullet(float x, float y) {
    if (std::fabs(x) > 0.3f || y < -0.9f || y > 0.9f) return kClear;
    // The nose is half an ellipse that starts as wide as the case, 0.3 to each side, so there is
    // no step where they meet; it ends near y 0.85.
    if (y > 0.3f)
        return x * x + (y - 0.3f) * (y - 0.3f) * 0.3f < 0.09f ? Color{0.8f, 0.55f, 0.3f} : kClear;
    return Color{0.92f, 0.75f, 0.3f};
}

Color Radar(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    if (r > 0.98f) return kClear;
    // Three rings and a cross, each a thin band around its radius or axis, drawn more opaque than
    // the disc behind them.
    bool line = std::fabs(r - 0.95f) < 0.03f || std::fabs(r - 0.62f) < 0.015f ||
                std::fabs(r - 0.3f) < 0.015f || std::fabs(x) < 0.012f || std::fabs(y) < 0.012f;
    return line ? Color{0.45f, 0.95f, 0.55f, 0.9f} : Color{0.05f, 0.16f, 0.1f, 0.7f};
}

// Three heads of the squad on a round button, under an arrow (follow) or a bar (hold).
std::function<Color(float, float)> Squad(bool follow) {
    return [follow](float x, float y) {
        float r = x * x + y * y;
        // `r` is the squared distance here, so 0.96 means a radius of about 0.98.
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

// The list lives until the program ends and cannot be changed through this reference, so callers
// may keep pointers into it.
const std::vector<std::pair<std::string, SpriteImage>>& HudSpriteImages() {
    // Painted on first use, by whichever thread comes first; the others wait for it.
    static const std::vector<std::pair<std::string, SpriteImage>> images = [] {
        return std::vector<std::pair<std::string, SpriteImage>>{
            {"aim_rest", PaintSprite(64, Crosshair(0.22f, Color::white()))},
            {"aim_fired", PaintSprite(64, Crosshair(0.38f, Color::white()))},
            {"aim_hit", PaintSprite(64, HitMarker)},
            {"vignette", PaintSprite(128, Vignette)},
            {"icon_fire", PaintSprite(64, IconFire)},
            {"icon_reload", PaintSprite(64, IconReload)},
            {"icon_raise", PaintSprite(64, IconRaise)},
            {"icon_run", PaintSprite(64, IconRun)},
            {"icon_switch", PaintSprite(64, IconSwitch)},
            {"icon_take", PaintSprite(64, IconTake)},
            {"icon_play", PaintSprite(64, IconPlay)},
            {"icon_new", PaintSprite(64, IconNew)},
            {"icon_options", PaintSprite(64, IconOptions)},
            {"icon_online", PaintSprite(64, IconOnline)},
            {"icon_quit", PaintSprite(64, IconQuit)},
            {"heart", PaintSprite(64, Heart)},
            {"coin", PaintSprite(48, Coin)},
            {"bullet", PaintSprite(48, Bullet)},
            {"radar", PaintSprite(128, Radar)},
            {"squad_follow", PaintSprite(64, Squad(true))},
            {"squad_hold", PaintSprite(64, Squad(false))},
        };
    }();
    return images;
}

// The names are the link to the widgets: "icon_fire" here is what RoundButton asks for on "btn_F".
// Renaming an entry means changing its users as well.
void RegisterHudSprites(GraphicsWorld& world) {
    for (const auto& [name, image] : HudSpriteImages()) world.RegisterSprite(name, image);
}

}  // namespace drav::content::level
