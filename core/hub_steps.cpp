#include "core/hub_steps.h"

#include "platform/log/log.h"

#include <cmath>
#include <cstddef>

namespace drav::hub {

void SetShown(const Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get())
        o->SetActive(on);
    else
        ReportNullRef("GameObject");
}

void SetModelShown(const Ref<GameObject>& model, bool on) {
    if (GameObject* o = model.get()) o->SetActive(on);
}

void PlayState(const Ref<GameObject>& obj, std::string_view state) {
    if (auto* anim = ComponentOn<AnimationPlayer>(obj)) anim->Play(state);
}

void PlayClip(const Ref<GameObject>& obj, std::string_view clip) {
    if (auto* clips = ComponentOn<ClipPlayer>(obj)) clips->Play(clip);
}

void PlaySound(const Ref<AudioSource>& source, const std::vector<AudioClipPtr>& clips, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) {
        Log::WarnOnce("hub-sound-index",
                      "hub sound index " + std::to_string(index) + " is not in its list");
        return;
    }
    if (AudioSource* s = source.get())
        s->PlayOneShot(clips[static_cast<std::size_t>(index)]);
    else
        ReportNullRef("AudioSource");
}

void SetLabel(const Ref<Text>& label, std::string text) {
    if (Text* t = label.get())
        t->text = std::move(text);
    else
        ReportNullRef("Text");
}

void SetLabelEnabled(const Ref<Text>& label, bool on) {
    if (Text* t = label.get())
        t->SetEnabled(on);
    else
        ReportNullRef("Text");
}

std::string TableEntry(const Ref<GameObject>& languageObject, int index) {
    const Language* table = ComponentOn<Language>(languageObject);
    return table ? table->Entry(index) : std::string();
}

std::string CountdownText(float secondsLeft, int restored) {
    int minutes = Mathf::FloorToInt(secondsLeft / 60);
    int seconds = Mathf::RoundToInt(std::fmod(secondsLeft, 60.0f));
    return "0" + std::to_string(minutes) + (seconds > 9 ? ":" : ":0") + std::to_string(seconds) +
           " | " + std::to_string(restored) + " / 4";
}

std::string PairAmmoText(const Weapon* right, const Weapon* left) {
    int magazine = (right ? right->currentBullets : 0) + (left ? left->currentBullets : 0);
    int reserve = (right ? right->bulletsLeft : 0) + (left ? left->bulletsLeft : 0);
    return std::to_string(magazine) + " / " + std::to_string(reserve);
}

}  // namespace drav::hub
