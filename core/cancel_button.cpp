/*
 * Decides what a press cancels from the current state of the hub and the generators, keeping no
 * state of its own. A monster's hold comes first and ends the press there; otherwise a running
 * repair is stopped before the general cancel.
 */
#include "core/cancel_button.h"

#include "core/hub_steps.h"
#include "core/ui_control.h"
#include "missions/generate.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"

namespace drav {
namespace {

// The generator whose repair runs, or null.
generate* RunningRepair(Scene& scene) {
    for (std::string_view path : hub::kGeneratorPaths) {
        GameObject* station = scene.Find(path);
        generate* g = station ? station->GetComponent<generate>() : nullptr;
        if (g && g->ready && !g->complite) return g;
    }
    return nullptr;
}

}  // namespace

void CancelButton::Press() {
    UIControl* h = hub.get();
    if (!h) {
        ReportNullRef("UIControl");
        return;
    }
    if (h->timer_dysplay_monster01 > 0) {
        h->Cancel_monster();
        return;
    }
    generate* repair = RunningRepair(gameObject().scene());
    if (repair) {
        // `take()` has no argument, so the code must be in `take_now` before the call.
        h->take_now = repair->generate_out;
        h->take();
    }
    h->Cancel();
    // `repair` was found before the repair was stopped, so this still tells whether one was
    // running at the press.
    if (repair) {  // still at the generator: the repair may be taken up again
        h->take_now = repair->generate_n;
        kit::SetShown(h->btn_take, true);
        kit::SetShown(h->btn_R, false);
    }
}

void CancelButton::Update() {
    const UIControl* h = hub.get();
    Transform* caption = transform().Find("Text");
    Text* label = caption ? caption->gameObject().GetComponent<Text>() : nullptr;
    // Without a hub or label the caption just stays as it is.
    if (!h || !label) return;
    label->text = h->timer_dysplay_monster01 > 0 ? "FIGHT" : "STOP";
}

}  // namespace drav
