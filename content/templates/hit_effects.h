#pragma once

#include <string_view>

namespace drav {
class TemplateLibrary;
}  // namespace drav

namespace drav::content {

/// Names of the templates a weapon spawns where its rays hit.
inline constexpr std::string_view kBloodBurst = "Blood";
inline constexpr std::string_view kSnowDust = "Dust";
inline constexpr std::string_view kHeadPiece = "HeadPiece";
inline constexpr std::string_view kRightArmPiece = "HandR";
inline constexpr std::string_view kLeftArmPiece = "HandL";

/// Registers the hit effects: a burst of dark red drops on a body part, a puff of snow on
/// the ground, and the severed head and arm pieces, which fly off on their own rigid body
/// (on layer 1, so that later shots pass them).
void RegisterHitEffects(TemplateLibrary& library);

}  // namespace drav::content
