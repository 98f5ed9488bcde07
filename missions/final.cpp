/*
 * Advances its own clock each frame to pick the closing line, and after 12 s also writes the
 * figures that `Mission_end::PickUp` copied into `kill` and `time_end`.
 */
#include "missions/final.h"

#include "i18n/language.h"
#include "platform/kit/scene_kit.h"
#include "platform/math/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"

namespace drav {
namespace {

constexpr int kSquadSentLine = 26;
constexpr int kVoteLine = 27;

}  // namespace

std::string StatisticsText(int kill, float time_end) {
    // 150 s is 2.5 minutes and reads "2 minutes", while 210 s, or 3.5, reads "4 minutes".
    return "Statistic\nkill: " + std::to_string(kill) +
           "\ntime: " + std::to_string(Mathf::RoundToInt(time_end / 60)) + " minutes";
}

void Final::Update() {
    time += Time::deltaTime();
    if (7 < time && time < 12) {
        kit::SetShown(image, true);
        kit::SetLabel(text, TextEntryOn(Language, kSquadSentLine));
    }
    // Nothing shown at 7 s is hidden here; only the line changes.
    if (time > 12) {
        kit::SetLabel(text, TextEntryOn(Language, kVoteLine));
        kit::SetLabel(stats, StatisticsText(kill, time_end));
    }
    if (GameObject* model = Model.get()) transform().LookAt(model->transform().position());
}

void Final::ReloadGame() { Engine::Current().scenes().LoadScene(0); }

}  // namespace drav
