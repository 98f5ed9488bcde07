#pragma once

#include "platform/render/text_engine.h"

#include <vector>

namespace drav {
class Engine;
class Graphic;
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
/// over does not hide it), whose anchor is off the screen or too small to read is left out.
///
/// A text with size bounds is drawn within them whatever its distance. Each text is drawn
/// whole on the screen and, unless it asks otherwise, clear of the HUD over it: of `hud` (the
/// screen canvases' graphics in drawing order) every picture that takes touches, every
/// line of text and every view drawn over the main one (a radar), the full-screen panels
/// aside. Texts that would overlap are stacked: the nearest keeps its place, and each
/// farther one moves to the free spot nearest its own, above those it would cover where
/// there is room, so that lines of people standing together stay readable. A text wider
/// than the screen is drawn smaller; one that finds no free spot even so is left out.
std::vector<PlacedWorldText> LayOutWorldTexts(Engine& engine, TextEngine& text, int width,
                                              int height, int occluders,
                                              const std::vector<Graphic*>& hud);
/// The same, with the HUD of the engine's widget service.
std::vector<PlacedWorldText> LayOutWorldTexts(Engine& engine, TextEngine& text, int width,
                                              int height, int occluders);

}  // namespace drav::render
