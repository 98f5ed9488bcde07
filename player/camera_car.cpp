/*
 * Times the opening shot, then in a single frame shows the level's objects, poses the player for
 * the weapon in hand and opens the dialog. Without a LevelHub the weapon, pose and dialog are
 * skipped, but the player, squad and spawner still appear.
 */
#include "player/camera_car.h"

#include "core/level_hub.h"
#include "platform/kit/scene_kit.h"

#include "platform/anim/animation_player.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace drav {

void CameraCar::Update() {
    timer += Time::deltaTime();
    if (!(timer > 7)) return;

    kit::ShowIfAny(Player, true);
    GameObject* ui = UI.get();
    LevelHub* hub = ui ? ui->GetComponent<LevelHub>() : nullptr;
    if (hub) {
        // The hands of the kind in hand, in their waiting pose.
        const char* state = nullptr;
        // Kind 1 shows both pistol objects, the others one. An unlisted kind shows none and leaves
        // state null, so no animation is started.
        switch (hub->type_weapon) {
            case 0:
                kit::ShowIfAny(hub->pistol, true);
                state = "Pistol_wait";
                break;
            case 1:
                kit::ShowIfAny(hub->pistol, true);
                kit::ShowIfAny(hub->pistol_2, true);
                state = "Pistol_two_Wait";
                break;
            case 2:
                kit::ShowIfAny(hub->avtomat, true);
                state = "Avtomat_wait";
                break;
            case 3:
                kit::ShowIfAny(hub->shotgun, true);
                state = "Shotgun_Wait";
                break;
            default:
                break;
        }
        GameObject* player = Player.get();
        if (AnimationPlayer* anim = player ? player->GetComponent<AnimationPlayer>() : nullptr;
            anim && state)
            anim->Play(state);
    }

    kit::ShowIfAny(bot_1, true);
    kit::ShowIfAny(bot_2, true);
    kit::ShowIfAny(bot_3, true);
    kit::ShowIfAny(Enemy_create, true);
    if (hub) {
        hub->dialog = true;
        kit::ShowIfAny(hub->Dialog_window, true);
        hub->text_n = 64;
        hub->text_end = 66;
    }

    // Makes the handover happen once: timer stays above 7, so a surviving object would reopen the
    // dialog at text_n 64 every frame.
    gameObject().scene().Destroy(gameObject());
}

}  // namespace drav
