#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/engine.h"

#include <map>
#include <string>
#include <string_view>

namespace drav::content {

/// The game's generated sounds by name, made once when the engine first asks for them
/// (the app does so at start), so scenes and templates share the same clips.
class SoundBank final : public EngineService {
  public:
    explicit SoundBank(Engine& engine);
    /// The clip of that name, or null (and one log line) for an unknown name.
    AudioClipPtr Get(std::string_view name) const;
    std::size_t size() const { return clips_.size(); }

  private:
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace drav::content
