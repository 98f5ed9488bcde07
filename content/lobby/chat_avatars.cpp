/*
 * Paints four small portraits from plain geometry, with no image files. Each portrait is a record
 * of three colours and a headgear kind. Shade turns such a record and one point into a colour, and
 * PaintSprite builds the sprite from it. The numbered sprite names must match the ones
 * BuildLobbyChatCanvas puts into the lobby's avatar list.
 */
#include "content/lobby/chat_avatars.h"

#include "content/templates/sprite_paint.h"
#include "platform/graphics/graphics_world.h"
#include "platform/math/color.h"

#include <array>
#include <cmath>
#include <string>

namespace drav::content {
namespace {

enum class Headgear { Helmet, Beret, Cap, Hood };

// Filled by position below: the three colours share a type, so swapping two still compiles and
// shows only in the picture.
struct Avatar {
    Color backdrop, jacket, headgear;
    Headgear kind;
};

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kSkin{0.86f, 0.7f, 0.58f};

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

// The picture at a point of the square (-1..1, y up): backdrop disc, shoulders, head, and
// the headgear over the head.
Color Shade(const Avatar& a, float x, float y) {
    // 0.96 is a squared radius: the disc ends at about 0.98 and the corners stay transparent.
    if (x * x + y * y > 0.96f) return kClear;
    const float headY = 0.12f;
    bool head = InEllipse(x, y, 0, headY, 0.3f, 0.36f);
    bool shoulders = y < -0.3f && InEllipse(x, y, 0, -0.95f, 0.78f, 0.62f);
    bool gear = false;
    switch (a.kind) {
        case Headgear::Helmet:  // a dome over the crown with a rim
            gear = (y > headY + 0.02f && InEllipse(x, y, 0, headY + 0.05f, 0.38f, 0.36f)) ||
                   (std::fabs(y - (headY + 0.04f)) < 0.05f && std::fabs(x) < 0.44f);
            break;
        case Headgear::Beret:  // tilted to one side
            gear = InEllipse(x, y, 0.1f, headY + 0.3f, 0.38f, 0.14f);
            break;
        case Headgear::Cap:  // a crown and a peak to the front
            // The crown reaches y = 0.12 + 0.14 + 0.24 = 0.50, just over the head's top at 0.48,
            // so no skin shows above it.
            gear = (y > headY + 0.14f && InEllipse(x, y, 0, headY + 0.14f, 0.31f, 0.24f)) ||
                   (std::fabs(y - (headY + 0.14f)) < 0.04f && x > -0.05f && x < 0.5f);
            break;
        case Headgear::Hood:  // framing the face
            // A ring: the opening lies wholly inside the head's ellipse, so only skin shows
            // through it.
            gear = InEllipse(x, y, 0, headY, 0.42f, 0.48f) &&
                   !InEllipse(x, y, 0, headY - 0.04f, 0.24f, 0.3f);
            break;
    }
    // The first match wins, front to back: at (0, 0.4) a helmet and the head overlap, and the
    // helmet's colour is returned.
    if (gear) return a.headgear;
    if (head) return kSkin;
    if (shoulders) return a.jacket;
    return a.backdrop;
}

}  // namespace

void RegisterChatAvatars(GraphicsWorld& world) {
    const std::array<Avatar, 4> avatars = {{
        {Color::Bytes(70, 110, 150), Color::Bytes(60, 72, 50), Color::Bytes(80, 92, 62),
         Headgear::Helmet},
        {Color::Bytes(150, 70, 60), Color::Bytes(50, 50, 56), Color::Bytes(120, 30, 40),
         Headgear::Beret},
        {Color::Bytes(90, 140, 80), Color::Bytes(120, 96, 60), Color::Bytes(40, 44, 52),
         Headgear::Cap},
        {Color::Bytes(140, 120, 60), Color::Bytes(90, 96, 110), Color::Bytes(200, 204, 210),
         Headgear::Hood},
    }};
    for (std::size_t n = 0; n < avatars.size(); ++n) {
        // Captured by value, so the painter holds no reference into this function's local array.
        const Avatar a = avatars[n];
        world.RegisterSprite("chat_ava_" + std::to_string(n),
                             PaintSprite(64, [a](float x, float y) { return Shade(a, x, y); }));
    }
}

}  // namespace drav::content
