/*
 * Plays the radio exchange as a clock checked against time windows, with a countdown between its
 * two halves. Entering the trigger sets `mission_complete`, which lets `Update` run `Timeline`;
 * just past 27 s that pauses itself through `dialog` and starts `Countdown` through
 * `operation_sos`. When the countdown ends, the timeline either stays paused or resumes at 35 s
 * for the second half. `Mission_end` reads the same three flags to decide whether the player can
 * be picked up, so their combinations matter outside this class too.
 */
#include "missions/mission.h"

#include "combat/float_text.h"
#include "core/level_hub.h"
#include "i18n/language.h"
#include "missions/holicopter.h"
#include "missions/hub_link.h"
#include "platform/kit/scene_kit.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"

#include <cmath>

namespace drav {
namespace {

// Text-table entries of the radio point.
constexpr int kNoPowerLine = 0;
constexpr int kAcceptedLine = 24;

// The first exchange: window (from, to) of the timeline and the entry it shows.
struct RadioLine {
    float from, to;
    int entry;
};
constexpr RadioLine kFirstExchange[] = {
    {3, 6, 18}, {9, 12, 19}, {15, 18, 20}, {18, 21, 21}, {21, 24, 22}, {24, 27, kAcceptedLine},
};
// The second exchange, with the boss in sight; the radio point stays switched off.
constexpr RadioLine kSecondExchange[] = {{46, 51, 44}, {52, 55, 45}};

constexpr float kSecondExchangeStart = 35;  // where the timeline resumes off "Easy"

// Both ends are excluded: at exactly 18 s neither neighbouring window matches, and the line
// written before simply stays, as it does in the gaps such as 6 to 9 s.
bool Within(float t, float from, float to) { return from < t && t < to; }

}  // namespace

// Minutes are floored but seconds rounded, each on its own: 59.4 gives "00:59", 9.4 gives "00:09",
// and 9.5 rounds to 10 and gives "00:10".
std::string SosCountdownText(float secondsLeft) {
    int seconds = Mathf::RoundToInt(std::fmod(secondsLeft, 60.0f));
    return "0" + FloatText(std::floor(secondsLeft / 60)) + (seconds > 9 ? ":" : ":0") +
           std::to_string(seconds);
}

void Mission::Start() {
    missions::FindIfUnset(UIControl, "UI");
    missions::FindIfUnset(Language, "Language");
    missions::FindIfUnset(Text_generate, "UI/Generate_Time");
}

void Mission::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    LevelHub* hub = kit::ComponentOf<LevelHub>(UIControl);
    if (!hub) return;
    if (!hub->generate_complete || dialog) {
        kit::SetLabelEnabled(hub->text_mission, true);
        ShowLine(*hub, kNoPowerLine);
    } else {
        // Entering again during the exchange does not restart it, because `time` is not reset
        // here.
        mission_complete = true;
    }
}

void Mission::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (LevelHub* hub = kit::ComponentOf<LevelHub>(UIControl))
        kit::SetLabelEnabled(hub->text_mission, false);
}

void Mission::Update() {
    LevelHub* hub = kit::ComponentOf<LevelHub>(UIControl);
    if (!hub) return;
    float dt = Time::deltaTime();
    // The countdown goes first, so when it clears `dialog` the timeline resumes within the same
    // frame.
    if (operation_sos) Countdown(*hub, dt);
    if (mission_complete && !dialog) Timeline(*hub, dt);
}

void Mission::Countdown(LevelHub& hub, float dt) {
    Text* line = kit::ComponentOf<Text>(Text_generate);
    if (line) line->SetEnabled(true);
    gererate_time -= dt;
    generate_sec -= dt;
    if (line) line->text = SosCountdownText(gererate_time);
    // The arrival below happens once, in the first frame with less than zero left; exactly zero
    // still counts as running.
    if (!(gererate_time < 0)) return;

    if (holicopter* rotor = kit::ComponentOf<holicopter>(topholicopter)) rotor->stop = true;
    if (hub.level_now != 0) {
        // The boss stands between the player and the landing site: the helicopter
        // circles and the second exchange follows.
        time = kSecondExchangeStart;
        kit::SetShown(boss, true);
        kit::SetShown(Vertolet, true);
        kit::PlayClip(Vertolet, "scene_2");
        // Reopens the timeline. It also holds back the pick-up, which needs `dialog` set, until
        // the second exchange has passed 56 s; in the other branch `dialog` stays set from the
        // first exchange.
        dialog = false;
    } else {
        kit::SetShown(Vertolet, true);
        kit::PlayClip(Vertolet, "scene");
    }
    // Without this the arrival would repeat each frame, and `Mission_end` would go on treating the
    // helicopter as still on its way.
    operation_sos = false;
    ClearCountdownLine();
}

void Mission::Timeline(LevelHub& hub, float dt) {
    time += dt;
    const float t = time;
    if (Within(t, 0, 3)) {
        kit::SetLabelEnabled(hub.text_mission, true);
        ShowLine(hub, 17);
    }
    for (const RadioLine& l : kFirstExchange)
        if (Within(t, l.from, l.to)) ShowLine(hub, l.entry);
    if (Within(t, 27, 30)) {
        // "Accepted" stays written but hidden; the countdown starts and the timeline
        // waits for it.
        kit::SetLabelEnabled(hub.text_mission, false);
        // Only the collider goes off; the component keeps updating, which the countdown and the
        // second exchange depend on.
        DisableCollider();
        dialog = true;
        operation_sos = true;
    }
    if (Within(t, 35, 45)) {
        kit::SetLabelEnabled(hub.text_mission, true);
        DisableCollider();
        ShowLine(hub, 43);
    }
    for (const RadioLine& l : kSecondExchange) {
        if (Within(t, l.from, l.to)) {
            DisableCollider();
            ShowLine(hub, l.entry);
        }
    }
    // Reached about 21 s after the timeline resumes at 35 s; setting `dialog` stops the clock, so
    // this runs once.
    if (t > 56) {
        kit::SetLabelEnabled(hub.text_mission, false);
        DisableCollider();
        ClearCountdownLine();
        dialog = true;
    }
}

void Mission::ShowLine(LevelHub& hub, int index) const {
    kit::SetLabel(hub.text_mission, TextEntryOn(Language, index));
}

void Mission::DisableCollider() {
    if (Collider* own = gameObject().GetComponent<Collider>()) own->SetEnabled(false);
}

void Mission::ClearCountdownLine() {
    if (Text* line = kit::ComponentOf<Text>(Text_generate)) {
        line->text.clear();
        line->SetEnabled(false);
    }
}

}  // namespace drav
