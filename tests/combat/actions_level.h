#pragma once

// The hub level of the core tests with what the weapon actions also reach: the player's
// movement and look controllers, the follow camera, the take button, the heartbeat's
// picture, and weapons that count their fire timer and aim into the open sky.

#include "core/ui_control.h"
#include "core/ui_control_online.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/image.h"
#include "player/move_controller.h"
#include "player/player_camera_controller.h"
#include "player/view_controller.h"
#include "tests/core/hub_fixture.h"

#include <string>
#include <vector>

namespace drav::test {

/// Names of the clips a clip player started, oldest first.
inline std::vector<std::string> ClipsPlayed(const ClipPlayer& clips) {
    std::vector<std::string> out;
    for (const PlayedClip& c : clips.history()) out.push_back(c.clip);
    return out;
}

template <class Hub>
struct ActionsLevel : HubLevel<Hub> {
    ActionsLevel() {
        Hub& h = this->hub;
        Scene& scene = this->engine.scene();
        GameObject& body = *h.player.get();
        move = &body.AddComponent<MoveController>();
        move->UIControl = scene.Find("UI");
        move->run = &scene.CreateObject("run");
        view = &body.AddComponent<ViewController>();
        h.camera_p = &scene.CreateObject("camera_p");
        follow = &h.camera_p->template AddComponent<PlayerCameraController>();
        h.btn_take = &scene.CreateObject("btn_take");
        pulsePicture = &h.Pulse->template AddComponent<Image>();
        h.Aim->template AddComponent<Image>();
        GameObject& sky = scene.CreateObject("Muzzle");
        sky.transform().SetRotation(Quaternion::Euler(-90, 0, 0));
        for (Weapon* w : Weapons()) {
            w->AIAim = false;
            w->fireRate = 0;
            w->shootPoint = &sky;
            w->aim = w->aim_hit = {Sprite("0"), Sprite("1"), Sprite("2")};
            w->aim_target = h.Aim;
        }
        slide = h.berreta_top->template GetComponent<ClipPlayer>();
        this->engine.Step(0);  // the added components start
        ClearHistories();
    }

    std::vector<Weapon*> Weapons() const {
        std::vector<Weapon*> out;
        for (const Ref<GameObject>* model :
             {&this->hub.pistol, &this->hub.pistol_2, &this->hub.avtomat, &this->hub.shotgun})
            out.push_back(model->get()->template GetComponent<Weapon>());
        return out;
    }
    Weapon& Right() const {
        return *this->hub.weapon_berreta.get()->template GetComponent<Weapon>();
    }
    Weapon& Left() const { return *this->hub.pistol_2.get()->template GetComponent<Weapon>(); }

    /// Holds `kind` in hand as a finished switch leaves it, weapon lowered.
    void Hold(int kind) {
        Hub& h = this->hub;
        h.type_weapon = kind;
        h.weapon_berreta = kind <= 1 ? h.pistol : kind == 2 ? h.avtomat : h.shotgun;
        h.weapon_berreta_2 = h.pistol_2;
    }
    /// Raises the weapon and lets the raise settle, histories cleared.
    void Raise() {
        this->hub.READY();
        ClearHistories();
    }
    void ClearHistories() {
        this->scene.sounds->ClearHistory();
        this->scene.playerAnim->ClearHistory();
        slide->ClearHistory();
        this->scene.slide2->ClearHistory();
    }
    std::vector<std::string> States() const { return StatesPlayed(*this->scene.playerAnim); }
    std::vector<std::string> Sounds() const { return SoundsPlayed(*this->scene.sounds); }

    MoveController* move = nullptr;
    ViewController* view = nullptr;
    PlayerCameraController* follow = nullptr;
    Image* pulsePicture = nullptr;
    ClipPlayer* slide = nullptr;
};

}  // namespace drav::test
