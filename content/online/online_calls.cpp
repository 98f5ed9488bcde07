/*
 * Fills the table of remote calls, tying each call's name to the component method that receives
 * it. The member pointer also fixes the component class, so the hub, loadout, movement, look,
 * monster and health each get their own calls.
 */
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
    // The string is what a call is known by, and the compiler checks only the method beside it.
    // Renaming a method leaves its string as it was; changing a string must go together with every
    // sender of that call.
    auto& r = RpcReceivers();
    r.Register("FIRE_Online", &UIControl::FIRE_Online);
    r.Register("READY_online", &UIControl::READY_online);
    r.Register("RELOAD_Online", &UIControl::RELOAD_Online);
    r.Register("RUN_Online", &UIControl::RUN_Online);
    r.Register("switchweapon_online", &UIControl::switchweapon_online);
    r.Register("takeOnline", &UIControl::takeOnline);
    r.Register("takeCoins", &UIControl::takeCoins);
    r.Register("Attection_online", &UIControl::Attection_online);
    r.Register("Cancel_monster_online", &UIControl::Cancel_monster_online);
    r.Register("DeadHands", &UIControl::DeadHands);
    r.Register("PauseGameOnline", &UIControl::PauseGameOnline);
    r.Register("ContinueGameOnline", &UIControl::ContinueGameOnline);
    // The downed panel is a separate component from the hub, though BuildOnlinePlayer gives both
    // the same NetView.
    r.Register("rescue", &PauseDead::rescue);
    r.Register("SelectPistol", &WeaponReady::SelectPistol);
    r.Register("SelectAvtomat", &WeaponReady::SelectAvtomat);
    r.Register("SelectShotgun", &WeaponReady::SelectShotgun);
    r.Register("Switch", &WeaponReady::Switch);
    r.Register("interes", &MoveController_Online::interes);
    r.Register("animatedP", &MoveController_Online::animatedP);
    r.Register("animatedP_Off", &MoveController_Online::animatedP_Off);
    r.Register("MoveD", &MoveController_Online::MoveD);
    r.Register("UpdateRotOn", &ViewController_Online::UpdateRotOn);
    r.Register("startMonster", &MonsterOnline::startMonster);
    r.Register("updateanim", &MonsterOnline::updateanim);
    r.Register("selectPlayer", &MonsterOnline::selectPlayer);
    r.Register("AttackMOnline", &MonsterOnline::AttackMOnline);
    r.Register("DestroyMonster", &MonsterOnline::DestroyMonster);
    r.Register("Attack_now_online", &MonsterOnline::Attack_now_online);
    // Hits and damage go to different components: ShotAim takes the calls for a struck zone,
    // HeathController the one that applies damage to health.
    r.Register("ShotHeadOnline", &ShotAim::ShotHeadOnline);
    r.Register("ShotNogOnline", &ShotAim::ShotNogOnline);
    r.Register("ShotRuka2Online", &ShotAim::ShotRuka2Online);
    r.Register("ShotRuka1Online", &ShotAim::ShotRuka1Online);
    r.Register("DamageOnline", &ShotAim::DamageOnline);
    r.Register("ApplyDamageOnline", &HeathController::ApplyDamageOnline);
}

}  // namespace drav::content
