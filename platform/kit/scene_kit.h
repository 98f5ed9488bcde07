#pragma once

// Null-safe steps on linked scene objects. Game components link to objects the scene
// supplies; a link that is empty or whose object is gone leaves the step inert and logs
// one diagnostic line per missing kind (the type name readable), never a crash.

#include "platform/audio/audio_clip.h"
#include "platform/log/type_name.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace drav {
class AudioSource;
class Scene;
class Text;
}  // namespace drav

namespace drav::kit {

/// Logs once that a linked `typeName` is missing.
void ReportMissing(const std::string& typeName);

/// The first component C on the linked object, or null; a missing object or component
/// logs once.
template <class C>
C* ComponentOf(const Ref<GameObject>& obj) {
    GameObject* o = obj.get();
    C* c = o ? o->GetComponent<C>() : nullptr;
    if (!c) ReportMissing(o ? TypeName<C>() : std::string("GameObject"));
    return c;
}

/// The first component C on the object, or null without a word: for links that may
/// rightly be empty.
template <class C>
C* ComponentIfAny(const Ref<GameObject>& obj) {
    GameObject* o = obj.get();
    return o ? o->GetComponent<C>() : nullptr;
}

/// The linked object when a search of `scene` by the plain `name` could yield it (it is
/// alive, in that scene, shown in the hierarchy and so named), otherwise the scene's own
/// `Find(name)`: a link
/// kept from an earlier search spares the next one, and in a scene where the name is
/// unique the answer is the same.
GameObject* LinkedOrFind(Scene& scene, const Ref<GameObject>& link, std::string_view name);

/// Shows or hides a linked object.
void SetShown(const Ref<GameObject>& obj, bool on);
/// Shows or hides an object whose link may rightly be empty; an empty one is skipped.
void ShowIfAny(const Ref<GameObject>& obj, bool on);
/// Plays a named state on the linked object's animation player.
void PlayState(const Ref<GameObject>& obj, std::string_view state);
/// Plays a named clip on the linked object's clip player.
void PlayClip(const Ref<GameObject>& obj, std::string_view clip);
/// Plays entry `index` of `clips` once on `source`, overlapping what already sounds; an
/// index outside the list logs once.
void PlayOneShot(const Ref<AudioSource>& source, const std::vector<AudioClipPtr>& clips, int index);
/// Writes a linked label.
void SetLabel(const Ref<Text>& label, std::string text);
/// Switches a linked label's drawing on or off.
void SetLabelEnabled(const Ref<Text>& label, bool on);

}  // namespace drav::kit
