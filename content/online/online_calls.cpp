#include "content/online/online_calls.h"

#include "combat/heath_controller.h"
#include "combat/shot_aim.h"
#include "combat/weapon_ready.h"
#include "core/pause_dead.h"
#include "core/ui_control.h"
#include "monsters/monster_online.h"
#include "platform/net/net_view.h"
#include "player/move_controller_online.h"
#include "player/view_controller_online.h"

namespace drav::content {

void RegisterOnlineCalls() {
    auto& r = RpcReceivers();
    r.Register("UIControl", "FIRE_Online", &UIControl::FIRE_Online);
    r.Register("UIControl", "READY_online", &UIControl::READY_online);
    r.Register("UIControl", "RELOAD_Online", &UIControl::RELOAD_Online);
    r.Register("UIControl", "RUN_Online", &UIControl::RUN_Online);
    r.Register("UIControl", "switchweapon_online", &UIControl::switchweapon_online);
    r.Register("UIControl", "takeOnline", &UIControl::takeOnline);
    r.Register("UIControl", "takeCoins", &UIControl::takeCoins);
    r.Register("UIControl", "Attection_online", &UIControl::Attection_online);
    r.Register("UIControl", "Cancel_monster_online", &UIControl::Cancel_monster_online);
    r.Register("UIControl", "DeadHands", &UIControl::DeadHands);
    r.Register("UIControl", "PauseGameOnline", &UIControl::PauseGameOnline);
    r.Register("UIControl", "ContinueGameOnline", &UIControl::ContinueGameOnline);
    r.Register("PauseDead", "rescue", &PauseDead::rescue);
    r.Register("WeaponReady", "SelectPistol", &WeaponReady::SelectPistol);
    r.Register("WeaponReady", "SelectAvtomat", &WeaponReady::SelectAvtomat);
    r.Register("WeaponReady", "SelectShotgun", &WeaponReady::SelectShotgun);
    r.Register("WeaponReady", "Switch", &WeaponReady::Switch);
    r.Register("MoveController_Online", "interes", &MoveController_Online::interes);
    r.Register("MoveController_Online", "animatedP", &MoveController_Online::animatedP);
    r.Register("MoveController_Online", "animatedP_Off", &MoveController_Online::animatedP_Off);
    r.Register("MoveController_Online", "MoveD", &MoveController_Online::MoveD);
    r.Register("ViewController_Online", "UpdateRotOn", &ViewController_Online::UpdateRotOn);
    r.Register("MonsterOnline", "startMonster", &MonsterOnline::startMonster);
    r.Register("MonsterOnline", "updateanim", &MonsterOnline::updateanim);
    r.Register("MonsterOnline", "selectPlayer", &MonsterOnline::selectPlayer);
    r.Register("MonsterOnline", "AttackMOnline", &MonsterOnline::AttackMOnline);
    r.Register("MonsterOnline", "DestroyMonster", &MonsterOnline::DestroyMonster);
    r.Register("MonsterOnline", "Attack_now_online", &MonsterOnline::Attack_now_online);
    r.Register("ShotAim", "ShotHeadOnline", &ShotAim::ShotHeadOnline);
    r.Register("ShotAim", "ShotNogOnline", &ShotAim::ShotNogOnline);
    r.Register("ShotAim", "ShotRuka2Online", &ShotAim::ShotRuka2Online);
    r.Register("ShotAim", "ShotRuka1Online", &ShotAim::ShotRuka1Online);
    r.Register("ShotAim", "DamageOnline", &ShotAim::DamageOnline);
    r.Register("HeathController", "ApplyDamageOnline", &HeathController::ApplyDamageOnline);
}

}  // namespace drav::content
