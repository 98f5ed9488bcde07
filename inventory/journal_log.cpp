/*
 * Writes to one on-screen label shared through a static reference; while no label is set, added or
 * replaced text is dropped.
 */
#include "inventory/journal_log.h"

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace drav::journal {

Ref<Text> Log::text;

void Log::Awake() { text = gameObject().GetComponent<Text>(); }

void Log::Add(std::string_view s) {
    if (Text* label = text.get()) label->text += "\n" + std::string(s);
}

void Log::Set(std::string s) {
    if (Text* label = text.get()) label->text = std::move(s);
}

void Log::Clear() { Set(""); }

}  // namespace drav::journal
