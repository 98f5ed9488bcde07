#pragma once

#include <string_view>

namespace drav {
class Scene;
class TemplateLibrary;
}  // namespace drav

namespace drav::content {

/// Template names of the three squad mates; each copy's root carries the same name.
inline constexpr std::string_view kChris = "Chris";
inline constexpr std::string_view kFred = "Fred";
inline constexpr std::string_view kSam = "Sam";
/// Template name of the formation anchor, whose root is "AIP".
inline constexpr std::string_view kSquadAnchor = "AIP";

/// Registers the squad:
/// "Chris", "Fred" (rifles) and "Sam" (pistol): a low-poly figure 1.8 m tall facing +Z,
/// root tagged "AIFriends" with a character controller, a navigation agent, an animation
/// player with every squad-mate state, an audio source and `AIMain`; body colliders
/// "Body" and "Head" tagged "AIFriends"; a scanning pivot "Search_box" with the eye point
/// "GLAZA"; the gun "Weapon" (its `Weapon` fires from "ShootPoint"; Sam's has the slide
/// "berreta_top"); the hidden revive marker "DIE", whose trigger offers the player the
/// mate's revival (take codes 99 Chris, 98 Fred, 97 Sam); the chatter bubble "Dialog".
/// "AIP": the anchor with its navigation agent, `AIPos` and the six formation points
/// "AIPos_0" to "AIPos_5" as children.
void RegisterSquadTemplates(TemplateLibrary& library);

/// Wires the squad copies found in `scene` (active objects "AIP", "Chris", "Fred", "Sam")
/// to each other and to the level: the anchor follows "Player"; each mate gets the six
/// formation points, starts by following the anchor and finds "UI"; the hub's empty
/// `Chris`, `Fred` and `Sam` fields get the mates. Missing objects are skipped.
void LinkSquad(Scene& scene);

}  // namespace drav::content
