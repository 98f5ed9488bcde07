#pragma once

#include "inventory/record_types.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string>

namespace drav {

class AudioSource;
class Text;

/// An invisible entry volume (a box trigger): when the player walks in, a record is
/// added to the journal, the book sound plays and a notice of the new entry shows for
/// 5 s; then the volume goes.
class RecordEntry : public Component {
  public:
    RecordType recordType = RecordType::Door_panel_train;  ///< The record this volume adds.
    Ref<GameObject> registryPage;  ///< The journal page, found when the player enters.
    AudioClipPtr book;             ///< The book sound.
    Ref<AudioSource> fonMusic;     ///< The player that plays it.
    Ref<GameObject> text_book;     ///< The notice.
    Ref<Text> text;                ///< The notice's text.
    float timer = 0;               ///< Seconds the notice has shown.
    bool timer_acrive = false;     ///< The notice is showing.
    std::string lang = "ru";       ///< Language code of the notice.

    void OnTriggerEnter(Collider& other) override;
    /// Per-frame step: the notice's 5 s, after which the volume is removed.
    void Update() override;
};

}  // namespace drav
