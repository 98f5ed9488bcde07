/*
 * Start saves the state of each listed item before switching it off, and Update puts that state
 * back on the first frame that finds the clock running. Saved values are matched by index, so the
 * three public lists must keep their size and order in between.
 */
#include "core/opening_hold.h"

#include "core/level_hub.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/selectable.h"

namespace drav {

void OpeningHold::Start() {
    const LevelHub* h = hub.get();
    if (h && !h->start_game_now) Hold();
}

void OpeningHold::Update() {
    const LevelHub* h = hub.get();
    // A null hub counts as an opening that is over, so the hold ends instead of waiting forever.
    if (h && !h->start_game_now) return;
    Release();
    gameObject().scene().Destroy(*this);
}

void OpeningHold::Hold() {
    interactable_.clear();
    enabled_.clear();
    for (const Ref<Selectable>& c : controls) {
        Selectable* s = c.get();
        // A null entry still pushes false, keeping the indices aligned.
        interactable_.push_back(s && s->interactable);
        if (s) s->interactable = false;
    }
    for (const Ref<Component>& c : steering) {
        Component* s = c.get();
        enabled_.push_back(s && s->enabled());
        if (s) s->SetEnabled(false);
    }
    shown_.clear();
    for (const Ref<GameObject>& o : hidden) {
        GameObject* g = o.get();
        shown_.push_back(g && g->activeSelf());
        if (g) g->SetActive(false);
    }
    held_ = true;
}

void OpeningHold::Release() {
    if (!held_) return;
    held_ = false;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (Selectable* s = controls[i].get()) s->interactable = interactable_[i];
    for (std::size_t i = 0; i < steering.size(); ++i)
        if (Component* s = steering[i].get()) s->SetEnabled(enabled_[i]);
    for (std::size_t i = 0; i < hidden.size(); ++i)
        if (GameObject* g = hidden[i].get()) g->SetActive(shown_[i]);
}

}  // namespace drav
