#pragma once

#include "platform/audio/audio_clip.h"

#include <string>
#include <string_view>
#include <vector>

namespace drav::content {

/// One sound made in code: mono PCM in [-1, 1].
struct SynthSound {
    std::string name;
    bool loop = false;  ///< made to repeat without a click
    std::vector<float> samples;
};

/// Sample rate of every generated sound.
inline constexpr int kSynthRate = 22050;

/// Weapon-kind names of the shot sounds: 0 pistol, 1 paired pistols, 2 automatic, 3 shotgun.
std::string_view ShotSoundName(int weaponKind);
/// Footstep sound of a surface: "snow", "wood", "concrete" or "metal".
std::string FootstepSoundName(std::string_view surface);

/// Every sound the game uses, generated now (deterministic: the same samples each run):
/// the four shots, the spent case, reload, switch, coin, the journal's book, three pain cries,
/// three growls, four footsteps, heartbeat, generator hum, warning tone, rotor, and the two pieces
/// of music: the menu's theme and the forest's night ambience.
std::vector<SynthSound> SynthesizeGameSounds();

/// The sound as a clip for audio sources.
AudioClipPtr ToClip(const SynthSound& sound);

}  // namespace drav::content
