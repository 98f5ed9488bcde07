#pragma once

#include "platform/math/vector3.h"

#include <vector>

namespace drav::content::level {

struct Scenery;

/// What a story prop is: what the lost team left and where they and their hunters went.
enum class StoryProp { BootTracks, ClawTracks, Gear, Crates, Campfire };

/// Where one story prop lies on the map and the way it points (degrees, 0 is +Z).
struct StoryPropSpot {
    StoryProp kind;
    Vector2 at;
    float yaw;
};

/// Every story prop's place: boot prints beside the way from the camp to the fourth
/// generator and from the village to the post, a creature's tracks across it, dropped
/// gear, supply crates and cold fires off to its sides.
const std::vector<StoryPropSpot>& StoryPropSpots();

/// Lays the story props on the ground. They are only drawn: nothing stops at them, so
/// they leave the navigation mesh as it was.
void PlaceStoryProps(const Scenery& s);

}  // namespace drav::content::level
