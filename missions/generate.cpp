#include "missions/generate.h"

#include "core/level_hub.h"
#include "missions/hub_link.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/scene_kit.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"
#include "player/view_controller.h"

#include <string>

namespace drav {
namespace {

constexpr float kRepairPerSecond = 3;  // percent: a repair from 0 takes about 33 s
constexpr float kRestored = 100;       // percent at which the generator runs again

bool IsPlayer(const Collider& other) { return other.gameObject().CompareTag("Player"); }

}  // namespace

void generate::Start() { missions::FindIfUnset(UIControl, "UI"); }

void generate::ShowStatus(LevelHub& hub) const {
    kit::SetLabel(hub.G_text, std::to_string(Mathf::RoundToInt(status)) + "%");
}

void generate::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other) || complite) return;
    LevelHub* hub = kit::ComponentOf<LevelHub>(UIControl);
    if (!hub) return;
    hub->take_now = generate_n;
    kit::SetLabelEnabled(hub->G_text, true);
    ShowStatus(*hub);
    hub->Ammo_name = gameObject().name;
    kit::SetShown(hub->btn_take, true);
    kit::SetShown(hub->btn_R, false);
}

void generate::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other)) return;
    LevelHub* hub = kit::ComponentOf<LevelHub>(UIControl);
    if (!hub) return;
    kit::SetShown(hub->btn_ready, true);
    kit::SetLabelEnabled(hub->G_text, false);
    hub->take_now = generate_out;
    hub->take();
    kit::SetShown(hub->btn_take, false);
}

void generate::Update() {
    if (!ready || complite) return;
    LevelHub* hub = kit::ComponentOf<LevelHub>(UIControl);
    if (!hub) return;

    status += kRepairPerSecond * Time::deltaTime();
    ShowStatus(*hub);

    // The player keeps facing the generator; the look controller takes the same heading
    // in degrees, so the view goes on from there once the player may look round again.
    // The body turns about its upright only: pitched toward a generator below the eyes,
    // the walk afterwards would follow that pitch into the ground.
    if (GameObject* player = Player.get(); player && Generator.get()) {
        Vector3 facing = Generator.get()->transform().position();
        facing.y = player->transform().position().y;
        player->transform().LookAt(facing);
        if (auto* view = player->GetComponent<ViewController>())
            view->spot = player->transform().eulerAngles().y;
    } else {
        ReportNullRef("GameObject");
    }

    AudioSource* hum = gameObject().GetComponent<AudioSource>();
    if (status < kRestored) {
        if (hum) hum->SetEnabled(false);
        return;
    }
    if (hum) hum->SetEnabled(true);
    complite = true;
    hub->ready_generate += 1;
    kit::SetLabelEnabled(hub->G_text, false);
    // This generator's own end code: it clears this generator's `ready`, so a repair
    // cannot resume by itself when the hub's countdown later resets the generator.
    hub->take_now = generate_out;
    hub->take();
    kit::SetShown(hub->btn_take, false);
    hub->Cancel();
}

}  // namespace drav
