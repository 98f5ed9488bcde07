#pragma once

#include "platform/render/text_engine.h"

#include <vector>

namespace drav {
class Engine;
class TextMesh;
}  // namespace drav

namespace drav::render {

/// The font size a world text `size` pixels high is rendered at: one of a few, the text
/// drawn scaled from it.
int WorldTextRasterSize(float size);

/// A world text as it is drawn: where on the screen (pixels, origin bottom-left) and how.
struct PlacedWorldText {
    const TextMesh* mesh = nullptr;
    PixelRect rect;
    TextStyle style;
};

/// The world texts the main camera sees on a `width` × `height` screen, each set where its
/// anchor projects, at the size its distance gives. A text behind a collider of the
/// `occluders` layers (the last half metre before it left out, so the body a label floats
/// over does not hide it) or too small to read is left out. Texts that would overlap are
/// stacked: the nearest keeps its place, and each farther one moves up above those it
/// would cover, so that lines of people standing together stay readable. A text with size
/// bounds is drawn within them whatever its distance; one kept clear of the controls also
/// rises above every touch control it would lie under, and is left out when that takes it
/// off the top of the screen.
std::vector<PlacedWorldText> LayOutWorldTexts(Engine& engine, TextEngine& text, int width,
                                              int height, int occluders);

}  // namespace drav::render
