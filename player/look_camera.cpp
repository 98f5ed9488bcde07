/*
 * Runs the opening shot off one clock, `time`, which Update advances and compares with fixed
 * windows to choose the text, the camera position and the ending. Skip only sets that clock
 * forward, so a skipped shot and a finished one both end through HandOver, which destroys this
 * object.
 */
#include "player/look_camera.h"

#include "core/level_hub.h"
#include "i18n/language.h"
#include "platform/kit/scene_kit.h"

#include "platform/anim/clip_player.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"

namespace drav {

void LookCamera::Start() {
    Language = GameObject::Find("Language");
    Text_Mission = GameObject::Find("UI_MENU/Text_Mission");
    hub_ = GameObject::Find("UI");
}

void LookCamera::Skip() {
    kit::ShowIfAny(Text_Mission, false);
    kit::ShowIfAny(skip, false);
    // The end test is strictly above 20, so the shot ends once the next Update has added its frame
    // time. No text or position window matches from here on.
    time = 20;
}

void LookCamera::Update() {
    time += Time::deltaTime();

    // Briefing lines 1 to 6, three seconds each; every window is open at both ends.
    GameObject* label = Text_Mission.get();
    if (Text* text = label ? label->GetComponent<Text>() : nullptr) {
        GameObject* langObj = Language.get();
        const drav::Language* lang = langObj ? langObj->GetComponent<drav::Language>() : nullptr;
        for (int line = 1; line <= 6 && lang; ++line) {
            float from = 3.0f * static_cast<float>(line - 1);
            if (from < time && time < from + 3) text->text = lang->Entry(line);
        }
    }
    if (18 < time && time < 19) kit::ShowIfAny(Text_Mission, false);

    if (0 < time && time < 4) transform().SetPosition({435.4f, 176.42f, -5});
    // Past 10 nothing moves the camera again, so it stays at this stand until the end.
    if (4 < time && time < 10) transform().SetPosition({-208, 86, 56});

    if (time > 20) HandOver();

    // Aiming comes after the position is set, so a jump between stands is corrected in the same
    // frame.
    if (GameObject* model = Model.get()) transform().LookAt(model->transform().position());
}

void LookCamera::HandOver() {
    kit::ShowIfAny(Player, true);
    kit::ShowIfAny(John, true);
    kit::ShowIfAny(Mike, true);
    kit::ShowIfAny(Doni, true);
    kit::ShowIfAny(monster, true);
    GameObject* ui = hub_.get();
    if (LevelHub* hub = ui ? ui->GetComponent<LevelHub>() : nullptr) {
        if (hub->level_now >= 1) kit::ShowIfAny(monster_2, true);
        hub->Start_now_anim();  // the hands' first idle pose
        hub->start_game_now = true;
    }
    GameObject* heli = Vertolet.get();
    if (ClipPlayer* clips = heli ? heli->GetComponent<ClipPlayer>() : nullptr)
        clips->Play("scene_end");
    gameObject().scene().Destroy(gameObject());
}

}  // namespace drav
