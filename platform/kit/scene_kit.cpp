/*
 * Follows links to scene objects and performs one small step on what they lead to. The usual path
 * is to fetch the raw pointer from the Ref, act on it when it is set, and otherwise pass a type
 * name to ReportMissing. Steps that need a component go through ComponentOf, which does its own
 * reporting.
 */
#include "platform/kit/scene_kit.h"

#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

#include <cstddef>

namespace drav::kit {

void ReportMissing(const std::string& typeName) { ReportNullRef(typeName.c_str()); }

GameObject* LinkedOrFind(Scene& scene, const Ref<GameObject>& link, std::string_view name) {
    GameObject* o = link.get();
    // Each test mirrors a condition of the search, so an object that was hidden, renamed or moved
    // to another scene falls through to Find.
    if (o && &o->scene() == &scene && o->activeInHierarchy() && o->name == name) return o;
    return scene.Find(name);
}

void SetShown(const Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get())
        o->SetActive(on);
    else
        ReportMissing("GameObject");
}

void ShowIfAny(const Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->SetActive(on);
}

void PlayState(const Ref<GameObject>& obj, std::string_view state) {
    // No else branch is needed, because ComponentOf has already reported a missing object or
    // component.
    if (auto* anim = ComponentOf<AnimationPlayer>(obj)) anim->Play(state);
}

void PlayClip(const Ref<GameObject>& obj, std::string_view clip) {
    if (auto* clips = ComponentOf<ClipPlayer>(obj)) clips->Play(clip);
}

void PlayOneShot(const Ref<AudioSource>& source, const std::vector<AudioClipPtr>& clips,
                 int index) {
    // The index is checked before the source, so a bad index is logged even when the source is
    // missing too. The key is shared by all lists, so one such line is written per process.
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) {
        Log::WarnOnce("sound-index", "sound index " + std::to_string(index) +
                                         " is not in its list of " + std::to_string(clips.size()));
        return;
    }
    if (AudioSource* s = source.get())
        s->PlayOneShot(clips[static_cast<std::size_t>(index)]);
    else
        ReportMissing(TypeName<AudioSource>());
}

void SetLabel(const Ref<Text>& label, std::string text) {
    if (Text* t = label.get())
        t->text = std::move(text);
    else
        ReportMissing(TypeName<Text>());
}

void SetLabelEnabled(const Ref<Text>& label, bool on) {
    if (Text* t = label.get())
        t->SetEnabled(on);
    else
        ReportMissing(TypeName<Text>());
}

}  // namespace drav::kit
