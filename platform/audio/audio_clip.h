#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace drav {

/// A named sound. Content may fill in generated samples; the audio backend converts them
/// on first use and keeps its converted form in `backendData`. Headless, only the name
/// and length matter.
struct AudioClip {
    AudioClip() = default;
    explicit AudioClip(std::string name_, float length_ = 0)
        : name(std::move(name_)), length(length_) {}

    std::string name;
    float length = 0;                   ///< seconds; 0 = unknown (a voice then plays until stopped)
    int sampleRate = 44100;             ///< of `samples`
    int channels = 1;                   ///< interleaved in `samples`
    std::vector<float> samples;         ///< PCM in [-1, 1]; may stay empty
    std::shared_ptr<void> backendData;  ///< the backend's converted form, owned by the clip

    /// Seconds of audio in `samples`, or `length` when there are none.
    float duration() const {
        if (samples.empty() || sampleRate <= 0 || channels <= 0) return length;
        return static_cast<float>(samples.size()) / static_cast<float>(sampleRate * channels);
    }
};

/// Clips are shared between the components and templates that name them.
using AudioClipPtr = std::shared_ptr<AudioClip>;

/// A clip with a name and a length, for scenes and tests.
inline AudioClipPtr MakeClip(std::string name, float length = 0) {
    return std::make_shared<AudioClip>(std::move(name), length);
}

}  // namespace drav
