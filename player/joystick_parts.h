#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class Image;

/// Pieces shared by the floating movement and look joysticks: a background image on a
/// full-screen canvas centred on the screen (one unit per pixel) with the knob as its
/// first child.
namespace joystick_parts {

/// Finds the knob (first child of `background`) and the two images.
void Find(const Ref<GameObject>& background, Ref<GameObject>& knob, Ref<Image>& backgroundImg,
          Ref<Image>& knobImg);
/// The size of an image's rectangle; zero when the image is missing.
Vector2 SizeOf(const Ref<Image>& img);
/// Puts the background's centre under a finger at `screen` (pixels, origin bottom-left);
/// returns the touch-down point minus half the background size.
Vector2 PlaceUnder(const Ref<GameObject>& background, Vector2 screen, Vector2 backgroundSize);
/// `factor` × the finger's travel from the touch-down point / the background size, per
/// axis, given the corner that `PlaceUnder` returned.
Vector2 StickOf(Vector2 screen, Vector2 corner, Vector2 backgroundSize, float factor);
/// Puts the knob at a third of the background size times the stick vector.
void PlaceKnob(const Ref<Image>& knob, Vector2 stick, Vector2 backgroundSize);
}  // namespace joystick_parts
}  // namespace drav
