/*
 * Drives the text over one squad mate: a name that from time to time gains a chatter line, turned
 * toward the camera each frame. Awake loads the lines of all three mates, and Update advances the
 * clock and lets `te` pick the list and the index that Chatter works on. Chatter restarts the
 * clock when a line closes, so `time_dialog` is measured from that moment.
 */
#include "inventory/show_description.h"

#include "inventory/chatter_lines.h"
#include "inventory/face_camera.h"
#include "platform/math/random_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/text_mesh.h"

namespace drav {
namespace {

constexpr float kLineShown = 10;  // seconds a chatter line stays up
constexpr int kPauseFrom = 20;    // the next pause, whole seconds in [20, 60)
constexpr int kPauseTo = 60;
constexpr int kLineFrom = 1;  // later lines are drawn from 1..9: line 0 opens only
constexpr int kLineTo = 10;

std::vector<std::string> Lines(const std::string& lang, int mate) {
    const ChatterTable* table = ChatterLines(lang, mate);
    if (!table) return {};
    return {table->begin(), table->end()};
}

}  // namespace

void ShowDescription::Awake() {
    target = GameObject::Find("Player/Camera/Main Camera");
    std::string lang = Prefs::GetString("Lang");
    Chris_text = Lines(lang, 1);
    Fred_text = Lines(lang, 2);
    Sam_text = Lines(lang, 3);
}

void ShowDescription::Update() {
    now_time += Time::deltaTime();
    switch (te) {
        case 1:
            Chatter("CHRIS", Chris_text, j);
            break;
        case 2:
            Chatter("FRED", Fred_text, m);
            break;
        case 3:
            Chatter("SAM", Sam_text, d);
            break;
        default:
            break;
    }
    TurnToCamera();
}

// `k` is the caller's own index field and is changed in place, so the line drawn now is the one
// shown in the next window.
void ShowDescription::Chatter(const char* name, const std::vector<std::string>& lines, int& k) {
    TextMesh* label = gameObject().GetComponent<TextMesh>();
    std::string tag = std::string("-") + name + "-";
    if (now_time >= time_dialog && now_time < time_dialog + kLineShown) {
        // A language without chatter keeps showing the name alone.
        bool has = k >= 0 && k < static_cast<int>(lines.size());
        if (label) label->text = has ? tag + "\n" + lines[k] : tag;
    } else if (now_time >= time_dialog + kLineShown) {
        if (label) label->text = tag;
        now_time = 0;
        RandomSource& random = Engine::Current().random();
        time_dialog = static_cast<float>(random.Range(kPauseFrom, kPauseTo));
        // Drawn without regard to the list's length; an index past the end shows the name alone
        // for that window.
        k = random.Range(kLineFrom, kLineTo);
    }
}

void ShowDescription::TurnToCamera() {
    if (GameObject* camera = target.get()) FaceCamera(transform(), *camera, relativePos, rotation);
}

}  // namespace drav
