#include "app/autoplay_input.h"

#include "app/autoplay_story.h"

#include "combat/add_ammo.h"
#include "combat/heath_controller.h"
#include "combat/shot_aim.h"
#include "combat/weapon.h"
#include "core/ui_control.h"
#include "core/weapon_actions.h"
#include "menu/application_quit.h"
#include "missions/final.h"
#include "online/main_menu_multuplayeers.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_mesh.h"
#include "platform/net/network_service.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/move_controller.h"
#include "player/view_controller.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace drav::app {

namespace {

// The look joystick turns 20 degrees per background width (200 px) of finger travel at a
// look speed of 1: ten pixels a degree.
constexpr float kPixelsPerDegree = 10;
// The auto-aim's turn leaves the body 7 degrees past the monster, where the view centres it.
constexpr float kAimTurn = 7;
constexpr float kFireRange = 30;  // metres: close enough to raise and fire
constexpr float kWalkUntil = 22;  // metres: stop walking once this close
constexpr float kSightRange = 400;
constexpr float kPointBlank = 15;     // metres: raised at once, held by the aim or not
constexpr float kReadEndScreen = 13;  // seconds: the end screen's lines and statistics
constexpr float kEngage = 45;
constexpr float kEngageCrowded = 20;  // metres: on Survivor, monsters are met this close
constexpr float kAtItsSide = 7;       // metres: passing by, a monster this close is fought
constexpr float kLetGo = 12;          // metres: passing by, one further off is left behind
constexpr float kAtPad = 6;           // metres from the pad's middle: waiting there
constexpr float kBraceWithin = 8;     // metres: the stick is nudged against a blow's throw-back
constexpr float kBreakRepair = 30;   // metres: a monster this close stops a repair       // metres:
                                     // with the story to follow, nearer monsters are fought
constexpr int kInVain = 12;          // rounds fired with no hit marker on the crosshair: given up
constexpr float kBlockedFor = 4;     // seconds a monster stays behind cover before it is left
constexpr float kIgnoreFor = 30;     // seconds a monster given up on is left alone
constexpr float kBurst = 0.4f;       // seconds the fire button is held at a time
constexpr float kPickupDetour = 25;  // metres: a dropped box this close is fetched
constexpr float kPickupPatience = 20;  // seconds to reach one before it is left
constexpr float kWalkSpeed = 8;        // the stick's walking speed; above it the player sprints
constexpr float kCampRadius = 3;       // metres from where it came in that count as there, online

std::uint64_t Key(const Object& o) {
    return static_cast<std::uint64_t>(o.id().index) << 32 | o.id().generation;
}

// The chest of a monster whose height scales with its object.
Vector3 ChestOf(const GameObject& monster) {
    constexpr float kChest = 1.2f;
    return monster.transform().position() +
           Vector3{0, kChest * monster.transform().localScale().y, 0};
}

// Yaw and pitch of a direction, in degrees (pitch down positive).
float YawOf(Vector3 d) { return std::atan2(d.x, d.z) * Mathf::Rad2Deg; }
float PitchOf(Vector3 d) { return -std::atan2(d.y, std::hypot(d.x, d.z)) * Mathf::Rad2Deg; }

float YawTo(const GameObject& from, const GameObject& to) {
    Vector3 d = to.transform().position() - from.transform().position();
    return std::atan2(d.x, d.z) * Mathf::Rad2Deg;
}

bool Shown(const Ref<GameObject>& o) {
    GameObject* g = o.get();
    return g && g->activeInHierarchy();
}

}  // namespace

AutoplayInput::AutoplayInput(Engine& engine, int difficulty, InputBackend* window)
    : engine_(engine), window_(window), difficulty_(difficulty) {}

Vector2 AutoplayInput::Screen(float fx, float fy) const {
    return {fx * static_cast<float>(width_), fy * static_cast<float>(height_)};
}

void AutoplayInput::Poll(InputState& state) {
    if (window_) {
        InputState ignored = state;
        window_->Poll(ignored);  // window events: closing it still quits
        width_ = ignored.screenWidth;
        height_ = ignored.screenHeight;
        script_.SetScreen(width_, height_);
    }
    // The hub's object is looked up again only when the one found before is gone or hidden.
    GameObject* ui = ui_.get();
    if (!ui || !ui->activeInHierarchy()) {
        ui = OwnHubObject();
        ui_ = ui;
    }
    UIControl* hub = ui ? ui->GetComponent<UIControl>() : nullptr;
    GameObject* player = hub ? hub->player.get() : nullptr;
    if (hub && player && (hub->start_game_now || hub->online) && player->activeInHierarchy())
        Think(*hub, *player);
    else if (!room_.empty())
        ThroughTheLobby();
    else
        ThroughTheMenu();
    script_.Poll(state);
}

GameObject* AutoplayInput::OwnHubObject() const {
    Scene& scene = engine_.scene();
    // Online every player carries a hub: this peer plays with its own player's.
    for (UIControl* hub : scene.FindObjectsOfType<UIControl>())
        if (hub->online && hub->LocallyOwned()) return &hub->gameObject();
    return scene.Find("UI");
}

void AutoplayInput::ThroughTheLobby() {
    Scene& scene = engine_.scene();
    if (playedOnline_ && scene.buildIndex() == 0) {
        // Back at the start after the online game: this run is over.
        Log::Info("autoplay: back at the start-up scene after the online game");
        engine_.Service<ApplicationQuit>().requested = true;
        return;
    }
    if (tapped_) {
        script_.Release(kTapFinger);
        tapped_ = false;
        wait_ = 30;
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // The title first, then the main page's Multiplayers button.
    for (const char* path : {"UI_MENU/MenuGame/Multiplayers", "UI_MENU/MainMenu/Play"})
        if (GameObject* button = scene.Find(path)) {
            Log::Info(std::string("autoplay: taps ") + path);
            Tap(button);
            return;
        }
    GameObject* display = scene.Find("/UI_MENU/Display_Online");
    auto* lobby = display ? display->GetComponent<MainMenuMultuplayeers>() : nullptr;
    net::NetClient& client = Network::client();
    if (!lobby || !lobby->IsConnect || client.InRoom()) {
        lobbyFrames_ = 0;
        return;
    }
    // In the lobby: the room list comes in a moment; a listed room of that name is
    // joined, else the room is created. A try that led nowhere is made again.
    if (lobbyFrames_++ % 120 != 60) return;
    for (GameObject* entry : scene.FindGameObjectsWithTag("RoomList")) {
        Transform* label = entry->transform().Find("Text");
        Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr;
        if (text && text->text == room_) {
            Log::Info("autoplay: joins the room " + room_);
            Tap(entry);
            return;
        }
    }
    // The room is in the service's list but its entry is not on the screen: the find
    // page shows the list.
    for (const net::NetRoomInfo& info : client.RoomList())
        if (info.name == room_) {
            if (GameObject* find = scene.Find("/UI_MENU/Display_Online/Btn_FindRoom")) {
                Log::Info("autoplay: taps Btn_FindRoom");
                Tap(find);
                lobbyFrames_ = 30;  // the entry is looked for soon after
            }
            return;
        }
    GameObject* name = lobby->N_room.get();
    auto* field = name ? name->GetComponent<InputField>() : nullptr;
    GameObject* create = scene.Find("/UI_MENU/Display_Online/Btn_CreateRoom");
    if (!field || !create) return;
    field->SetText(room_);  // typed into the room name
    Log::Info("autoplay: creates the room " + room_);
    Tap(create);
}

void AutoplayInput::Think(UIControl& hub, GameObject& player) {
    if (hub.online) playedOnline_ = true;
    // Online a downed player gets up again after its count-down.
    if (died_ && hub.online && hub.heath > 0) {
        died_ = false;
        Log::Info("autoplay: the player is up again");
    }
    if (!started_) {
        started_ = true;
        camp_ = player.transform().position();
        Log::Info(fmt::format("autoplay: level started in scene \"{}\" on difficulty {}",
                              engine_.scene().name(), static_cast<int>(hub.level_now)));
    }
    clock_ += Time::deltaTime();
    // The online hub keeps no level clock: there the time of play is the scripted player's.
    levelTime_ = hub.online ? clock_ : hub.time_game;
    health_ = hub.heath;
    CountKills();
    if (died_) return;
    if (hub.heath <= 0 || Shown(hub.btnDie)) {
        died_ = true;
        if (!hub.online) engine_.Service<ApplicationQuit>().requested = true;  // the run ends
        const Vector3 at = player.transform().position();
        Log::Info(
            fmt::format("autoplay: the player died after {:.1f} s of play at ({:.0f}, {:.1f}, "
                        "{:.0f}), health {:.0f}",
                        levelTime_, at.x, at.y, at.z, hub.heath));
        script_.Release(kMoveFinger);
        script_.Release(kLookFinger);
        script_.Release(kFireFinger);
        return;
    }

    // A tap lifts its finger in the frame after it went down.
    if (tapped_) {
        script_.Release(kTapFinger);
        tapped_ = false;
        wait_ = 3;
        return;
    }
    // A look drag: down, moved by the whole turn, lifted (which commits the turn).
    if (lookStep_ == 1) {
        script_.MoveTo(kLookFinger, Screen(0.72f, 0.6f) + Vector2{lookTravel_, pitchTravel_});
        pitchTravel_ = 0;
        lookStep_ = 2;
        return;
    }
    if (lookStep_ == 2) {
        script_.Release(kLookFinger);
        lookStep_ = 0;
        wait_ = 2;
        return;
    }
    // The movement finger goes down, then is pushed straight ahead: full speed.
    if (walkStep_ == 1) {
        script_.MoveTo(kMoveFinger, Screen(0.2f, 0.35f) + Vector2{0, 45});
        walkStep_ = 0;
        return;
    }
    if (braceStep_ == 1) {
        script_.MoveTo(kMoveFinger, Screen(0.2f, 0.35f) + Vector2{0, 2});
        braceStep_ = 0;
        return;
    }
    if (bracing_ && !(hub.ready_ok && Shown(hub.btn_F))) Brace(false);
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // Held by a monster: fight back.
    if (hub.timer_dysplay_monster01 >= 1 && hub.timer_dysplay_monster01 < 3 && Shown(hub.btn_cal)) {
        HoldFire(hub, false);
        Walk(false);
        Log::Info("autoplay: fights back");
        Tap(hub.btn_cal);
        return;
    }

    // Survivor's monsters come every few seconds from every side: its own tactics.
    const bool crowded = hub.level_now == 2 && !hub.online;
    // The story's next step; single-player only (online play fights alone).
    StoryGoal goal;
    if (!hub.online) goal = NextStoryGoal(engine_.scene(), hub);
    if (goal.repairing) {  // the controls are the generator's until it runs
        HoldFire(hub, false);
        Walk(false);
        // A monster coming close: the repair stops (its progress stays) for the fight.
        // Only one it can shoot at counts: with the gun empty, or the monster still behind
        // the shed's walls, the repair goes on. On Survivor it always goes on: a monster
        // that reaches the repairing player strikes once and stands, for the frozen player
        // is not thrown back out of its reach; fights would only outlast the countdown.
        HeathController* near = NearestMonster(player);
        const float d =
            near ? Vector3::Distance(player.transform().position(), near->transform().position())
                 : kBreakRepair;
        if (!crowded && near && Shown(hub.btn_cal) && d < kBreakRepair && RoundsLeft(hub) > 0 &&
            (d < kPointBlank / 2 || InSight(hub, player, near->gameObject()))) {
            Log::Info("autoplay: stops the repair of " + goal.name + " to fight");
            Tap(hub.btn_cal);
        }
        return;
    }
    const bool story = goal.kind != StoryGoal::Kind::None;
    if (clock_ >= nextStatus_) {  // where it stands, for reading a run back
        nextStatus_ = clock_ + (goal.boss ? 3 : 30);

        const Vector3 at = player.transform().position();
        GameObject* t = target_.get();
        Log::Info(fmt::format("autoplay: at ({:.0f}, {:.0f}), health {:.0f}, {} rounds, {} {}{}",
                              at.x, at.z, hub.heath, RoundsLeft(hub),
                              story ? "going for" : "no goal", story ? goal.name : std::string(),
                              t ? fmt::format(", target {} at {:.0f} m", t->name,
                                              Vector3::Distance(at, t->transform().position()))
                                : std::string()));
    }
    if (Errand(hub, player)) return;

    // With the gun empty, magazine and reserve, there is no fight to be had: it walks on.
    const bool dry = RoundsLeft(hub) == 0;
    GameObject* target = dry ? nullptr : target_.get();
    auto* health = target ? target->GetComponent<HeathController>() : nullptr;
    if (health && ShotAtInVain(hub, *health)) {
        Log::Info(fmt::format("autoplay: leaves {} alone: {} rounds did not touch it", target->name,
                              kInVain));
        ignored_[Key(*health)] = clock_ + kIgnoreFor;
        health = nullptr;
    }
    // With power back on Survivor, the player sprints on past the monsters, which cannot
    // keep up with it: only one at its side, which would strike as it passes, is fought.
    const Vector3 here = player.transform().position();
    const bool passing = crowded && hub.generate_complete && story && !goal.boss &&
                         !(goal.kind == StoryGoal::Kind::Pad &&
                           std::hypot(goal.place.x - here.x, goal.place.z - here.z) < kAtPad);
    if (passing && health && Vector3::Distance(here, target->transform().position()) > kLetGo)
        health = nullptr;
    // With the story to follow, a monster far off is left alone.
    if (story && health && !hub.ready_ok && target != goal.boss &&
        Vector3::Distance(player.transform().position(), target->transform().position()) >
            1.5f * kEngage)
        health = nullptr;
    if (!health || health->dead()) {
        HoldFire(hub, false);
        if (hub.ready_ok && !hub.play_animation_reload && Shown(hub.btn_ready)) {
            Tap(hub.btn_ready);  // lowered again, the next raise turns to the next monster
            return;
        }
        HeathController* next = dry ? nullptr : NearestMonster(player);
        // With power back, rounds are kept for what is still to come: only a monster
        // already close is fought.
        // On Survivor a monster is met where the shots land rather than walked out to: a
        // fight far off brings the next ones in while it lasts.
        const float engage = passing                 ? kAtItsSide
                             : hub.generate_complete ? kPointBlank
                             : crowded               ? kEngageCrowded
                                                     : kEngage;
        if (next && story &&
            Vector3::Distance(player.transform().position(), next->transform().position()) > engage)
            next = nullptr;
        // The boss, once out, is the story's fight: it comes before any monster not
        // already at the player.
        if (goal.boss && !dry &&
            (!next || Vector3::Distance(player.transform().position(),
                                        next->transform().position()) > kPointBlank))
            next = goal.boss->GetComponent<HeathController>();
        target_ = next ? &next->gameObject() : nullptr;
        if (!next) {
            // The gun empty and another one carried: the switch button takes it.
            if (dry && !hub.ready_ok && Shown(hub.btn_switch)) {
                Walk(false);
                Log::Info("autoplay: out of rounds; switches weapons");
                Tap(hub.btn_switch);
                wait_ = 30;
                return;
            }
            // A box the fight left close by is picked up on the way.
            if (GameObject* box = NearestPickup(player)) {
                Travel(player, box->transform().position());
                return;
            }
            if (story) {
                FollowStory(hub, player, goal);
            } else if (hub.online &&
                       std::hypot(player.transform().position().x - camp_.x,
                                  player.transform().position().z - camp_.z) > kCampRadius) {
                // Online there is no story to follow: between fights the player goes back
                // to the open ground where it came in.
                if (!homeward_) Log::Info("autoplay: walks back to where it came in");
                homeward_ = true;
                Travel(player, PathStep(player.transform().position(), camp_));
            } else {
                homeward_ = false;
                Walk(false);
            }
            return;
        }
        Log::Info(fmt::format(
            "autoplay: going for {} at {:.1f} m", next->gameObject().name,
            Vector3::Distance(player.transform().position(), next->transform().position())));
        return;
    }

    float distance =
        Vector3::Distance(player.transform().position(), target->transform().position());
    bool held = hub.see || hub.see2 || hub.see3 || hub.see4 || hub.see5;
    // A blow or a sprint sets the hub's raised flag without the weapon up: one tap on the
    // ready button clears it, the next raises the weapon.
    const bool raised = hub.ready_ok && Shown(hub.btn_F);
    // A monster behind a wall, a shed or a squad mate is not shot at through it: the
    // player goes on with the story and meets it in the open, or goes round the cover to
    // it, and leaves it after a while.
    // One that is close but round a corner or outside a shed's wall is waited for with
    // the weapon up and the crosshair on it, and shot as it comes into the open.
    const bool clear = InSight(hub, player, *target);
    if (clear)
        blockedSince_ = -1;
    else if (blockedSince_ < 0)
        blockedSince_ = clock_;
    const float blocked = clear ? 0 : clock_ - blockedSince_;
    if (!clear && (distance >= kPointBlank || blocked > 3 * kBlockedFor)) {
        HoldFire(hub, false);
        if (blocked > kBlockedFor && target != goal.boss) {
            // Kept by its health, as the nearest monster is looked up.
            Log::Info("autoplay: leaves " + target->name + " alone: it keeps out of sight");
            ignored_[Key(*health)] = clock_ + kIgnoreFor / 3;
            target_ = nullptr;
            blockedSince_ = -1;
            return;
        }
        if (raised) {
            if (blocked > 1 && !hub.play_animation_reload && Shown(hub.btn_ready)) {
                Tap(hub.btn_ready);
            }
            return;
        }
        // Toward the boss, and with no story to follow, round the cover to the monster.
        if (story && target != goal.boss)
            FollowStory(hub, player, goal);
        else
            Travel(player, PathStep(player.transform().position(), target->transform().position()));
        return;
    }
    if (hub.ready_ok && !raised) {
        Walk(false);
        if (Shown(hub.btn_ready) && !hub.play_animation_reload) Tap(hub.btn_ready);
        return;
    }
    if (raised) {
        // Close to the monster the movement finger stays down with the stick nudged
        // ahead: a pushed stick takes the place of a blow's throw-back, which would carry
        // the player out of the monster's reach and let it strike again as it closes in.
        if (walking_ || !crowded)
            Walk(false);
        else
            Brace(distance < kBraceWithin);
        // A reload (or anything else that stops the gun) leaves the held button dead: the
        // finger comes up, and goes down again at the next look.
        if (firing_ && !hub.fire_now) {
            HoldFire(hub, false);
            wait_ = 1;
            return;
        }
        // Raised, the crosshair is laid on the monster's chest: the view looks up and down
        // and follows a monster that walks round it. How far off the crosshair may sit
        // shrinks with the distance, so that the shots still land on the body.
        float yaw = 0, pitch = 0;
        if (CrosshairOff(hub, *target, yaw, pitch)) {
            const float d = std::max(distance, 1.0f);
            const float yawSlack = std::max(0.8f, std::atan(0.3f / d) * Mathf::Rad2Deg);
            const float pitchSlack = std::max(1.0f, std::atan(0.5f / d) * Mathf::Rad2Deg);
            if (std::fabs(pitch) > pitchSlack || std::fabs(yaw) > yawSlack) {
                HoldFire(hub, false);
                Aim(yaw, pitch);
                return;
            }
        }
        // Short bursts: the view is set on the monster again between them, so that a
        // quick-firing gun does not empty itself past a monster that moved.
        if (firing_ && clock_ - firingSince_ > kBurst) {
            HoldFire(hub, false);
            wait_ = 3;
            return;
        }
        if (!firing_) firingSince_ = clock_;
        if (!firing_ && clear && Shown(hub.btn_F) && firedAt_ != Key(*target)) {
            firedAt_ = Key(*target);
            Log::Info("autoplay: fires at " + target->name);
        }
        HoldFire(hub, clear && Shown(hub.btn_F));
        return;
    }
    float turn =
        Mathf::DeltaAngle(player.transform().eulerAngles().y, YawTo(player, *target) + kAimTurn);
    if (std::fabs(turn) > 1.5f && !walking_) {
        Turn(turn);
        return;
    }
    if (distance > kWalkUntil && std::fabs(turn) < 30) {
        Walk(true);
        return;
    }
    Walk(false);
    if ((held && distance < kFireRange) || distance < kPointBlank) {
        if (Shown(hub.btn_ready)) Tap(hub.btn_ready);
    }
}

void AutoplayInput::FollowStory(UIControl& hub, GameObject& player, const StoryGoal& goal) {
    if (goal.name != goalName_) {
        goalName_ = goal.name;
        Log::Info(
            fmt::format("autoplay: heads for {} after {:.1f} s of play", goal.name, levelTime_));
    }
    if (goal.atTake && Shown(hub.btn_take)) {
        Walk(false);
        Log::Info("autoplay: repairs " + goal.name);
        Tap(hub.btn_take);
        return;
    }
    const Vector3 here = player.transform().position();
    const float left = std::hypot(goal.place.x - here.x, goal.place.z - here.z);
    if (goal.kind == StoryGoal::Kind::Pad && left < 4) {  // waits there for the helicopter
        Walk(false);
        return;
    }
    Travel(player, NextWaypoint(here, goal.place));
}

void AutoplayInput::Travel(GameObject& player, Vector3 to) {
    const Vector3 here = player.transform().position();
    // Stuck against something: the way round it along the walkable ground, or, where the
    // ground gives none, a few steps off to one side.
    if (clock_ - progressAt_ > 3) {
        if (walking_ && Vector3::Distance(here, progressFrom_) < 1.5f) {
            progressAt_ = clock_;
            progressFrom_ = here;
            // Every other time (the way round led nowhere either) it backs out the way
            // it came, turning half round, a little further each time.
            if (++stuck_ % 2 == 0) {
                detourUntil_ = 0;
                unstickUntil_ = clock_ + 1.5f * static_cast<float>(std::min(stuck_, 6));
                sidestep_ = sidestep_ > 0 ? -150.0f : 150.0f;
                Turn(sidestep_);
                return;
            }
            std::vector<Vector3> corners;
            if (engine_.Service<NavMeshService>().CalculatePath(here, to, corners))
                for (const Vector3& c : corners)
                    if (std::hypot(c.x - here.x, c.z - here.z) > 3) {
                        detour_ = c;
                        detourUntil_ = clock_ + 8;
                        break;
                    }
            if (clock_ >= detourUntil_) {
                sidestep_ = sidestep_ > 0 ? -80.0f : 80.0f;
                unstickUntil_ = clock_ + 2.5f;
                Turn(sidestep_);
                return;
            }
        }
        if (Vector3::Distance(here, progressFrom_) > 6) stuck_ = 0;  // moving on again
        progressAt_ = clock_;
        progressFrom_ = here;
    }
    if (clock_ < unstickUntil_) {
        Walk(true);
        return;
    }
    if (clock_ < detourUntil_) {
        if (std::hypot(detour_.x - here.x, detour_.z - here.z) < 2)
            detourUntil_ = 0;  // round it: on toward the waypoint
        else
            to = detour_;
    }
    const float yaw = std::atan2(to.x - here.x, to.z - here.z) * Mathf::Rad2Deg;
    const float turn = Mathf::DeltaAngle(player.transform().eulerAngles().y, yaw);
    if (std::fabs(turn) > 25) {
        Turn(turn);
        return;
    }
    if (std::fabs(turn) > 4 && walking_) {
        Steer(turn);
        return;
    }
    Walk(true);
    // Far from the goal the sprint button comes with the pushed stick.
    auto* move = player.GetComponent<MoveController>();
    if (move && move->moveSpeed <= kWalkSpeed && Shown(move->run)) Tap(move->run);
}

Vector3 AutoplayInput::PathStep(Vector3 from, Vector3 to) {
    std::vector<Vector3> corners;
    if (engine_.Service<NavMeshService>().CalculatePath(from, to, corners))
        for (const Vector3& c : corners)
            if (std::hypot(c.x - from.x, c.z - from.z) > 3) return c;
    return to;
}

void AutoplayInput::Steer(float degrees) {
    lookTravel_ = Mathf::Clamp(degrees, -25.0f, 25.0f) * kPixelsPerDegree;
    script_.Press(kLookFinger, Screen(0.72f, 0.6f));
    lookStep_ = 1;
}

void AutoplayInput::ThroughTheMenu() {
    if (tapped_) {
        script_.Release(kTapFinger);
        tapped_ = false;
        wait_ = 30;  // the menu's pages change with short animations
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    Scene& scene = engine_.scene();
    // The end screen: its lines and the statistics are read, then its button pressed.
    if (GameObject* ok = scene.Find("End_UI/Menu")) {
        GameObject* camera = scene.Find("End_Camera");
        const Final* end = camera ? camera->GetComponent<Final>() : nullptr;
        if (!ok->activeInHierarchy() || (end && end->time < kReadEndScreen)) return;
        Log::Info("autoplay: the level is finished; taps End_UI/Menu");
        finished_ = true;
        Tap(ok);
        return;
    }
    if (finished_ && scene.Find("UI_MENU/MainMenu/Play")) {
        Log::Info("autoplay: back at the menu");
        engine_.Service<ApplicationQuit>().requested = true;
        return;
    }
    // The weapon page: the shop first, then the start button.
    if (GameObject* start = scene.Find("UI_MENU/btn_start_now");
        start && start->activeInHierarchy() && Shop(scene))
        return;
    // A difficulty still under its lock cannot be chosen: the run ends there.
    const std::string lock = "UI_MENU/select_levels/Lock_" + std::to_string(difficulty_);
    if (GameObject* locked = scene.Find(lock); locked && locked->activeInHierarchy()) {
        static const char* const kNames[] = {"Easy", "Normal", "Survivor"};
        Log::Info(fmt::format("autoplay: the difficulty {} is locked; the run ends",
                              kNames[std::clamp(difficulty_, 0, 2)]));
        engine_.Service<ApplicationQuit>().requested = true;
        return;
    }
    // The furthest step that is on the screen comes first. A saved checkpoint offers "New
    // game": the play-through starts from the beginning, on the difficulty it was given.
    const std::string buttons[] = {"Camera_2/Intro_UI/Skip",
                                   "UI_MENU/btn_start_now",
                                   "UI_MENU/select_levels/Level_" + std::to_string(difficulty_),
                                   "UI_MENU/MenuGame/NewGame",
                                   "UI_MENU/MenuGame/Play",
                                   "UI_MENU/MainMenu/Play"};
    for (const std::string& path : buttons)
        if (GameObject* button = engine_.scene().Find(path)) {
            Log::Info("autoplay: taps " + path);
            Tap(button);
            return;
        }
}

void AutoplayInput::CountKills() {
    for (HeathController* h : engine_.scene().FindObjectsOfType<HeathController>(true)) {
        if (!h->dead() || counted_.contains(Key(*h))) continue;
        counted_.insert(Key(*h));
        ++kills_;
        Log::Info(fmt::format("autoplay: kill {} ({}), health {:.0f}, {:.1f} s of play", kills_,
                              h->gameObject().name, health_, levelTime_));
    }
}

int AutoplayInput::RoundsLeft(const UIControl& hub) const {
    int rounds = 0;
    for (const Weapon* w :
         {hub::RightWeapon(hub), hub.type_weapon == 1 ? hub::LeftWeapon(hub) : nullptr})
        if (w) rounds += w->currentBullets + w->bulletsLeft;
    return rounds;
}

bool AutoplayInput::ShotAtInVain(const UIControl& hub, const HeathController& monster) {
    const int rounds = RoundsLeft(hub);
    // The crosshair shows its hit marker for a moment after a shot lands on a body part;
    // the squad's shots wounding the monster do not count.
    bool marked = false;
    for (const Weapon* w : {hub::RightWeapon(hub), hub::LeftWeapon(hub)})
        if (w && w->aim_see) marked = true;
    if (Key(monster) != engagedKey_ || marked) {
        engagedKey_ = Key(monster);
        missedRounds_ = 0;
    } else if (rounds < engagedRounds_) {
        missedRounds_ += engagedRounds_ - rounds;
    }
    engagedRounds_ = rounds;
    return missedRounds_ >= kInVain;
}

bool AutoplayInput::CrosshairOff(const UIControl& hub, const GameObject& monster, float& yaw,
                                 float& pitch) const {
    const Weapon* gun = hub::RightWeapon(hub);
    const GameObject* muzzle = gun ? gun->shootPoint.get() : nullptr;
    if (!muzzle) return false;
    // The shots leave along the middle of their spread, where the crosshair sits.
    const Transform& t = muzzle->transform();
    const Vector3 aim = t.rotation() * Vector3{0, 0.5f, 5};
    const Vector3 to = ChestOf(monster) - t.position();
    yaw = Mathf::DeltaAngle(YawOf(aim), YawOf(to));
    pitch = PitchOf(to) - PitchOf(aim);
    return true;
}

bool AutoplayInput::InSight(const UIControl& hub, const GameObject& player,
                            const GameObject& monster) const {
    const Weapon* gun = hub::RightWeapon(hub);
    const GameObject* muzzle = gun ? gun->shootPoint.get() : nullptr;
    const Vector3 eye = muzzle ? muzzle->transform().position()
                               : player.transform().position() + Vector3{0, 0.75f, 0};
    const Vector3 d = ChestOf(monster) - eye;
    const float distance = d.magnitude();
    RaycastHit hit;
    if (distance < 0.1f || !Physics::Raycast(eye, d / distance, hit, distance)) return true;
    // Another monster in front takes the shots just as well.
    if (const GameObject* part = hit.gameObject(); part && part->GetComponent<ShotAim>())
        return true;
    for (const Transform* t = hit.transform(); t; t = t->parent())
        if (&t->gameObject() == &monster) return true;
    return false;
}

GameObject* AutoplayInput::NearestPickup(const GameObject& player) {
    GameObject* best = nullptr;
    float bestDistance = kPickupDetour;
    const Vector3 here = player.transform().position();
    for (AddAmmo* box : engine_.scene().FindObjectsOfType<AddAmmo>()) {
        const Vector3 at = box->transform().position();
        const float d = std::hypot(at.x - here.x, at.z - here.z);
        // Seen for the first time, a box gets a while to be reached, then it is left.
        auto [it, fresh] = boxUntil_.try_emplace(Key(*box), clock_ + kPickupPatience);
        if (!fresh && it->second < clock_) continue;
        if (d < bestDistance) {
            bestDistance = d;
            best = &box->gameObject();
        }
    }
    return best;
}

HeathController* AutoplayInput::NearestMonster(const GameObject& player) const {
    HeathController* best = nullptr;
    float bestDistance = kSightRange;
    const float now = clock_;
    for (HeathController* h : engine_.scene().FindObjectsOfType<HeathController>()) {
        if (h->dead()) continue;
        if (auto it = ignored_.find(Key(*h)); it != ignored_.end() && it->second > now) continue;
        float d = Vector3::Distance(player.transform().position(), h->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = h;
        }
    }
    return best;
}

void AutoplayInput::Turn(float degrees) {
    Walk(false);
    lookTravel_ = Mathf::Clamp(degrees, -40.0f, 40.0f) * kPixelsPerDegree;
    script_.Press(kLookFinger, Screen(0.72f, 0.6f));
    lookStep_ = 1;
}

void AutoplayInput::Aim(float yaw, float pitch) {
    lookTravel_ = Mathf::Clamp(yaw, -40.0f, 40.0f) * kPixelsPerDegree;
    pitchTravel_ = -Mathf::Clamp(pitch, -30.0f, 30.0f) * kPixelsPerDegree;
    script_.Press(kLookFinger, Screen(0.72f, 0.6f));
    lookStep_ = 1;
}

void AutoplayInput::Brace(bool on) {
    if (on == bracing_) return;
    bracing_ = on;
    if (on) {
        script_.Press(kMoveFinger, Screen(0.2f, 0.35f));
        braceStep_ = 1;  // nudged ahead in the next frame
    } else {
        script_.Release(kMoveFinger);
    }
}

void AutoplayInput::Walk(bool on) {
    if (on && bracing_) {  // the nudging finger comes up first
        Brace(false);
        wait_ = 1;
        return;
    }
    if (on == walking_) return;
    walking_ = on;
    if (on) {
        script_.Press(kMoveFinger, Screen(0.2f, 0.35f));
        walkStep_ = 1;  // pushed ahead in the next frame
    } else {
        script_.Release(kMoveFinger);
        wait_ = 2;
    }
}

void AutoplayInput::Tap(const Ref<GameObject>& button) {
    GameObject* b = button.get();
    auto* rect = b ? b->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    script_.Press(kTapFinger, rect->ScreenRect().center());
    tapped_ = true;
}

void AutoplayInput::HoldFire(UIControl& hub, bool on) {
    if (on == firing_) return;
    if (on) {
        auto* rect = hub.btn_F.get() ? hub.btn_F.get()->GetComponent<RectTransform>() : nullptr;
        if (!rect) return;
        script_.Press(kFireFinger, rect->ScreenRect().center());
    } else {
        script_.Release(kFireFinger);
    }
    firing_ = on;
}

void AutoplayInput::Report() const {
    Log::Info(fmt::format("autoplay: {} kills, health {:.0f}, {:.1f} s of play{}", kills_, health_,
                          levelTime_, started_ ? "" : " (the level never started)"));
}

}  // namespace drav::app
