#pragma once

// Where things are on the level's map. The map runs from the base camp in the east, past
// the four generator sheds and the gate of door 352, across the river by the wooden
// bridge and the checkpoint, through the gate of door 354 to DRAV-617's observation post
// (the radio point) and the helicopter pad in the west. The camp is where the online
// players come in, the checkpoint is where a saved game resumes, and the two stands of
// the opening shot look at the observation post's mast.

#include "platform/math/vector3.h"

#include <array>

namespace drav::content::level {

/// The map's square, in metres on X and Z.
inline constexpr float kMapMin = -300;
inline constexpr float kMapMax = 4300;

/// The player's placement at the start (its capsule's centre) and the way it faces.
inline constexpr Vector3 kPlayerStart{4210.57f, 16.65f, 2857.25f};
inline constexpr float kPlayerStartYaw = 270;  // west, toward the generators
/// Height of the player's placement above the ground it stands on.
inline constexpr float kPlayerStandHeight = 0.83f;

/// The checkpoint a saved game resumes at, west of the bridge.
inline constexpr Vector3 kCheckpoint{2277.3f, 0.832716f, 3245.3f};

/// The generator sheds, in the order of their objects "gerador2/Generate_N/0N": close
/// enough together (some 150 m apart) that all four can be restored within the
/// countdown with time to spare for the monsters on the way.
inline constexpr std::array<Vector2, 4> kGenerators = {{
    {4020, 2760},
    {3900, 2860},
    {3780, 2790},
    {3660, 2900},
}};

/// The river flows north to south; its middle line at a given Z.
float RiverX(float z);
/// Half the width of the river's water.
inline constexpr float kRiverHalfWidth = 26;
/// The water's surface height; the riverbed lies well below it.
inline constexpr float kWaterLevel = -1.6f;
/// The wooden bridge crosses the river at this Z; its deck's height.
inline constexpr float kBridgeZ = 3245.3f;
inline constexpr float kBridgeDeckHeight = 0.9f;
inline constexpr float kBridgeHalfLength = 48;

/// The two gates whose doors the radio lines ask headquarters to open.
inline constexpr Vector2 kGate352{2860, 3150};
inline constexpr Vector2 kGate354{1150, 2250};

/// DRAV-617's observation post with its radio mast (the radio point) and the pad where
/// the helicopter picks the squad up.
inline constexpr Vector2 kRadioPoint{150, 250};
inline constexpr Vector2 kHelicopterPad{330, 110};
/// The mast's top, which the opening shot looks at.
inline constexpr float kMastHeight = 34;

/// The opening shot's two camera stands.
inline constexpr Vector3 kIntroStand1{435.4f, 176.42f, -5};
inline constexpr Vector3 kIntroStand2{-208, 86, 56};

/// A flat piece of ground the map keeps level for a place: centre, flat radius, the
/// width of the slope back to the hills, and the height (NaN: the hills' own height at
/// the centre).
struct FlatGround {
    Vector2 centre;
    float radius;
    float blend;
    float height;
};

}  // namespace drav::content::level
