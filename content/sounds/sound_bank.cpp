/*
 * Fills a map of named clips once, at construction, and answers lookups from it with shared
 * pointers, so callers asking for one name get the same clip.
 */
#include "content/sounds/sound_bank.h"

#include "content/sounds/sound_synth.h"
#include "platform/log/log.h"

namespace drav::content {

SoundBank::SoundBank(Engine&) {
    for (const SynthSound& s : SynthesizeGameSounds()) clips_.emplace(s.name, ToClip(s));
}

AudioClipPtr SoundBank::Get(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    // The key contains the name, so different unknown names each get their own warning.
    Log::WarnOnce("sound:" + std::string(name),
                  "sound: no clip named \"" + std::string(name) + "\"");
    return nullptr;
}

}  // namespace drav::content
