#pragma once

namespace drav {
class GameObject;
class Scene;
}  // namespace drav

namespace drav::content {

/// The radar's own view, under the radar object "Radar" and its turning display element
/// `display`: the camera "Radar_Camera" looking straight down on the player from above,
/// drawing only the radar layer into a small square at the top right of the screen over
/// the main view (cleared to dark green, a 150 m reach to each side, the player's forward
/// up), with a dark disc for the ground, a cross for the bearings, the player's arrow in
/// the middle and, on `display`, the bright sweep line that turns with the sweep ray.
/// Hiding the radar object (the hub's radar switch) hides the view with it.
void BuildRadarView(Scene& scene, GameObject& radar, GameObject& display);

/// Marks `blip` (a child of a monster or the guide) on the radar with a round dot of the
/// radar layer in `tint`, `size` metres across.
void AddRadarDot(GameObject& blip, float red, float green, float blue, float size);

}  // namespace drav::content
