// Online play between two whole engines in one room of a real room server: the hub's
// calls as the other peer receives them (pause and continue, a switch to an unknown kind,
// the ammunition box's rolls, the sprint), the downed state with its count-down, and the
// monsters: their hits, hunt, strikes from both copies, leash and streamed flags.
#include "combat/heath_controller.h"
#include "combat/shot_aim.h"
#include "combat/weapon.h"
#include "content/templates/monster.h"
#include "core/pause_dead.h"
#include "core/weapon_actions.h"
#include "inventory/show_description_online.h"
#include "monsters/enemu_create_online.h"
#include "monsters/monster_attack_online.h"
#include "monsters/monster_online.h"
#include "online/game_manager_connect.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/math/mathf.h"
#include "platform/math/vector3.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"
#include "player/move_controller.h"
#include "tests/online/online_room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace drav::test {
namespace {

class OnlinePlay : public OnlineRoom {
  protected:
    explicit OnlinePlay(const std::string& langA = "", const std::string& langB = "")
        : OnlineRoom(langA, langB) {}
    void SetUp() override {
        OnlineRoom::SetUp();
        if (HasFatalFailure()) return;
        // No monsters come: these cases are about the two players alone.
        a.engine->MakeCurrent();
        for (auto* spawner : a.scene().FindObjectsOfType<EnemuCreateOnline>())
            spawner->SetEnabled(false);
        anna = OnlinePeer::HubOf(a.Mine());
        annaThere = OnlinePeer::HubOf(b.Other());
        boris = OnlinePeer::HubOf(b.Mine());
        borisHere = OnlinePeer::HubOf(a.Other());
        ASSERT_TRUE(anna && annaThere && boris && borisHere);
    }
    // Sends a call of Anna's player from her own peer, as her hub would.
    template <class... A>
    void AnnaSends(const std::string& method, const A&... args) {
        a.engine->MakeCurrent();
        a.Mine()->GetComponent<NetView>()->RPC(method, args...);
    }
    int AnnaSent(const std::string& method) {
        a.engine->MakeCurrent();
        const auto& sent = a.engine->Service<NetworkService>().callsSent();
        auto it = sent.find(method);
        return it == sent.end() ? 0 : it->second;
    }
    int BorisReceived(const std::string& method) {
        const auto& got = b.engine->Service<NetworkService>().callsReceived();
        auto it = got.find(method);
        return it == got.end() ? 0 : it->second;
    }
    // Handles resolve in the current engine's scene: each panel is read on its own peer
    // (read through the other engine, the same handle names that peer's object).
    static std::string PauseText(OnlinePeer& peer, UIControl* hub) {
        peer.engine->MakeCurrent();
        GameObject* label = hub->text_pause.get();
        Text* text = label ? label->GetComponent<Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    static bool Shown(OnlinePeer& peer, const Ref<GameObject>& o) {
        peer.engine->MakeCurrent();
        return o.get() && o.get()->activeSelf();
    }

    // A monster the master client brings in at `at` and starts with the walk roll `walk`
    // (below 50 the slow walk), and its copy on the other peer once that has started.
    struct Brought {
        GameObject* monster = nullptr;
        net::ViewId id{};
        MonsterOnline* mine = nullptr;
        MonsterOnline* there = nullptr;  // null until the copy has started
    };
    Brought BringMonster(Vector3 at, int walk, bool waitForCopy = true) {
        Brought m;
        a.engine->MakeCurrent();
        m.monster = Network::Instantiate(kMonsterOnlineTemplate, at, Quaternion::identity());
        if (!m.monster) return m;
        m.id = m.monster->GetComponent<NetView>()->viewID;
        m.mine = m.monster->GetComponent<MonsterOnline>();
        m.mine->nowstartm(walk, 1, 100, "A_Monster_1");
        if (waitForCopy)
            RunUntil([&] {
                b.engine->MakeCurrent();
                NetView* v = b.engine->Service<NetworkService>().FindView(m.id);
                m.there = v ? v->gameObject().GetComponent<MonsterOnline>() : nullptr;
                return m.there && m.there->startupdate == 1;
            });
        return m;
    }
    // How many calls of `method` a peer has sent or received so far.
    static int Sent(OnlinePeer& peer, const std::string& method) {
        return CountOf(peer.engine->Service<NetworkService>().callsSent(), method);
    }
    static int Received(OnlinePeer& peer, const std::string& method) {
        return CountOf(peer.engine->Service<NetworkService>().callsReceived(), method);
    }
    static int CountOf(const std::map<std::string, int>& calls, const std::string& method) {
        auto it = calls.find(method);
        return it == calls.end() ? 0 : it->second;
    }
    static bool Present(OnlinePeer& peer, net::ViewId id) {
        peer.engine->MakeCurrent();
        return peer.engine->Service<NetworkService>().FindView(id) != nullptr;
    }

    UIControl *anna = nullptr, *annaThere = nullptr, *boris = nullptr, *borisHere = nullptr;
};

// The texts a player reads in the language it chose.
struct PlayerTexts {
    const char* lang;         // stored under "Lang"; "" stores none (the game's default)
    const char* paused;       // the pausing player's own panel
    const char* waiting;      // the other player's panel
    const char* shotgunAmmo;  // the suffix of a shotgun ammunition pop-up
    const char* mainMenu;     // the death panel's button
};
const PlayerTexts kDefault{"", "PAUSE", "PAUSE\n(waiting for the player)", " Ammo for the shotgun",
                           "Main menu"};
const PlayerTexts kRussian{"RU", "ПАУЗА", "ПАУЗА\n(ожидание игрока)", " Патроны для дробовика",
                           "Главное меню"};
const PlayerTexts kKorean{"KR", "일시 정지", "일시 정지\n(플레이어를 기다리는 중)", " 산탄총 탄약",
                          "메인 메뉴"};
struct Texts {
    PlayerTexts a, b;  // Anna's and Boris's
};

// The two players, each in a language of its own.
class OnlineInLanguages : public OnlinePlay, public ::testing::WithParamInterface<Texts> {
  protected:
    OnlineInLanguages() : OnlinePlay(GetParam().a.lang, GetParam().b.lang) {}
    // The text of the newest pop-up under `hub`'s pop-up parent, read on `peer`.
    static std::string NewestPopUp(OnlinePeer& peer, UIControl* hub) {
        peer.engine->MakeCurrent();
        GameObject* parent = hub->_content.get();
        if (!parent || parent->transform().childCount() == 0) return "<none>";
        Transform* popup = parent->transform().GetChild(parent->transform().childCount() - 1);
        Transform* label = popup->Find("Text");
        Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr;
        return text ? text->text : "<no label>";
    }
};

INSTANTIATE_TEST_SUITE_P(Players, OnlineInLanguages,
                         ::testing::Values(Texts{kDefault, kDefault}, Texts{kRussian, kKorean}),
                         [](const ::testing::TestParamInfo<Texts>& c) {
                             return std::string(c.param.a.lang[0] ? c.param.a.lang : "EN") + "_" +
                                    (c.param.b.lang[0] ? c.param.b.lang : "EN");
                         });

TEST_P(OnlineInLanguages, OnlyThePausingPlayerContinuesTheGameForBoth) {
    // The players are named 4 s into the scene when both are there (a peer whose partner
    // came later names them when its clock starts again, as here).
    for (OnlinePeer* p : {&a, &b}) {
        p->engine->MakeCurrent();
        p->scene().FindObjectOfType<GameManagerConnect>()->timer_nicks = 0;
    }
    Run(150);
    ASSERT_EQ(a.Mine()->name, b.Other()->name);
    ASSERT_EQ(b.Mine()->name, a.Other()->name);
    a.engine->MakeCurrent();
    anna->PauseGame();
    ASSERT_TRUE(RunUntil([&] { return b.engine->time().timeScale == 0; }));
    EXPECT_EQ(a.engine->time().timeScale, 0);
    // Each peer's panels, each in its player's language: the pausing player's with the
    // continue button, the other's waiting for the pausing one, without it.
    const Texts& texts = GetParam();
    EXPECT_EQ(PauseText(a, anna), texts.a.paused);
    EXPECT_TRUE(Shown(a, anna->Btn_continue));
    EXPECT_EQ(PauseText(b, boris), texts.b.waiting);
    EXPECT_FALSE(Shown(b, boris->Btn_continue));

    // The other player's continue does nothing, on either peer.
    b.engine->MakeCurrent();
    boris->ContinueGame();
    Run(60);
    EXPECT_EQ(a.engine->time().timeScale, 0);
    EXPECT_EQ(b.engine->time().timeScale, 0);
    EXPECT_TRUE(Shown(a, anna->Pause));
    EXPECT_TRUE(Shown(b, boris->Pause));

    a.engine->MakeCurrent();
    anna->ContinueGame();
    ASSERT_TRUE(RunUntil([&] { return b.engine->time().timeScale == 1; }));
    EXPECT_EQ(a.engine->time().timeScale, 1);
    EXPECT_FALSE(Shown(a, anna->Pause));
    EXPECT_FALSE(Shown(b, boris->Pause));
}

TEST_P(OnlineInLanguages, TheHudSpeaksEachPlayersLanguage) {
    const Texts& texts = GetParam();
    AnnaSends("SelectShotgun", 15);
    ASSERT_TRUE(RunUntil([&] { return annaThere->Shotgun; }));
    // One box taken: each peer's copy of Anna's hub shows the grant in its own player's words.
    AnnaSends("takeOnline", 100);
    ASSERT_TRUE(RunUntil([&] { return BorisReceived("takeOnline") == 1; }));
    struct Side {
        OnlinePeer& peer;
        UIControl* hub;
        const PlayerTexts& words;
    };
    for (const Side& side : {Side{a, anna, texts.a}, Side{b, annaThere, texts.b}}) {
        SCOPED_TRACE(side.words.lang);
        const std::string popup = NewestPopUp(side.peer, side.hub);
        const std::string suffix = side.words.shotgunAmmo;
        ASSERT_GT(popup.size(), suffix.size());
        EXPECT_EQ(popup.front(), '+');
        EXPECT_EQ(popup.substr(popup.size() - suffix.size()), suffix);
        // The death panel's button is labelled when it first shows.
        side.peer.engine->MakeCurrent();
        GameObject* panel = side.hub->btnDie.get();
        GameObject* button = side.hub->btn_D.get();
        ASSERT_TRUE(panel && button);
        panel->SetActive(true);
        button->SetActive(true);
        Transform* label = button->transform().Find("Text");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->gameObject().GetComponent<Text>()->text, side.words.mainMenu);
    }
}

TEST_F(OnlinePlay, ASwitchToAnUnknownKindHidesTheButtonsAndChangesNothingElse) {
    Run(60);  // the loadout's own switch is over
    ASSERT_FALSE(annaThere->play_animation_switch);
    ASSERT_TRUE(annaThere->SoundEffects.get());
    b.engine->MakeCurrent();
    annaThere->SoundEffects.get()->ClearHistory();
    const Ref<GameObject> inHand = annaThere->weapon_berreta;
    AnnaSends("switchweapon_online", 5);
    ASSERT_TRUE(RunUntil([&] { return annaThere->type_weapon == 5; }));
    for (const Ref<GameObject>* button :
         {&annaThere->btn_switch, &annaThere->btn_ready, &annaThere->btn_F, &annaThere->btn_R})
        EXPECT_FALSE(Shown(b, *button));
    const auto& played = annaThere->SoundEffects.get()->history();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().clip, annaThere->Sounds[6]->name);  // the switch sound
    EXPECT_EQ(annaThere->weapon_berreta, inHand);
    EXPECT_FALSE(annaThere->play_animation_switch);  // no lockout on a copy
}

TEST_F(OnlinePlay, TheAmmunitionBoxRollsServeTheShotgunAndOutOfRangeRollsAreRolledAgain) {
    AnnaSends("SelectShotgun", 15);
    ASSERT_TRUE(RunUntil([&] { return annaThere->Shotgun; }));
    Weapon* shotgun = annaThere->shotgun.get()->GetComponent<Weapon>();
    ASSERT_NE(shotgun, nullptr);
    const int before = shotgun->bulletsLeft;
    AnnaSends("takeOnline", 100);
    ASSERT_TRUE(RunUntil([&] { return shotgun->bulletsLeft != before; }));
    EXPECT_GE(shotgun->bulletsLeft - before, 2);
    EXPECT_LT(shotgun->bulletsLeft - before, 10);

    struct Case {
        int roll;
    };
    for (Case c : {Case{0}, Case{101}}) {
        SCOPED_TRACE(c.roll);
        // The owner's copy takes a new roll, which goes out as a call of its own.
        const int sent = AnnaSent("takeOnline");
        AnnaSends("takeOnline", c.roll);
        EXPECT_EQ(AnnaSent("takeOnline"), sent + 2);
        const int got = BorisReceived("takeOnline");
        EXPECT_TRUE(RunUntil([&] { return BorisReceived("takeOnline") == got + 2; }));
    }
}

// A shot's spent case is heard on the shooter's own peer only: the other peer's copy of
// the player plays the shot's state without a sound, as it plays no report either.
TEST_F(OnlinePlay, OnlyTheShootersPeerHearsTheSpentCase) {
    Run(60);
    auto caseSource = [](OnlinePeer& peer, UIControl* hub) -> AudioSource* {
        peer.engine->MakeCurrent();
        GameObject* gun = hub->weapon_berreta.get();
        return gun ? gun->GetComponent<AudioSource>() : nullptr;
    };
    AudioSource* own = caseSource(a, anna);
    AudioSource* copy = caseSource(b, annaThere);
    ASSERT_TRUE(own && copy);
    a.engine->MakeCurrent();
    own->ClearHistory();
    b.engine->MakeCurrent();
    copy->ClearHistory();
    AnnaSends("FIRE_Online", static_cast<int>(anna->type_weapon));
    ASSERT_TRUE(RunUntil([&] { return BorisReceived("FIRE_Online") == 1; }));
    Run(30);
    a.engine->MakeCurrent();
    ASSERT_FALSE(own->history().empty()) << "the shooter hears the case";
    EXPECT_EQ(own->history().back().clip, "shell_case");
    b.engine->MakeCurrent();
    EXPECT_EQ(annaThere->player.get()->GetComponent<AnimationPlayer>()->history().back().state,
              std::string(hub::HandState(hub::HandAction::Shot, annaThere->type_weapon)));
    EXPECT_TRUE(copy->history().empty()) << "the other peer's copy stays silent";
}

TEST_F(OnlinePlay, TheSprintRunsOnlyOnThePlayersOwnPeer) {
    auto* moveThere = b.Other() ? b.Other()->GetComponent<MoveController>() : nullptr;
    ASSERT_NE(moveThere, nullptr);
    AnnaSends("RUN_Online", 0);
    ASSERT_TRUE(RunUntil([&] { return BorisReceived("RUN_Online") == 1; }));
    EXPECT_TRUE(anna->ready_ok);
    EXPECT_EQ(a.Mine()->GetComponent<MoveController>()->moveSpeed, 14);
    EXPECT_FALSE(annaThere->ready_ok);
    EXPECT_FALSE(moveThere->begin_now);
    // The copy's speed follows the owner's stream, which may already carry the sprint:
    // the received call itself, run again on the copy between two frames, leaves it alone.
    b.engine->MakeCurrent();
    moveThere->moveSpeed = 8;
    annaThere->RUN_Online(0);
    EXPECT_EQ(moveThere->moveSpeed, 8);
    EXPECT_FALSE(moveThere->begin_now);
    EXPECT_FALSE(annaThere->ready_ok);
}

TEST_F(OnlinePlay, ADownedPlayerGetsUpByItselfWithFullHealth) {
    a.engine->MakeCurrent();
    anna->heath = -1;  // as a monster's last blow leaves it
    anna->PlayerDeath();
    // The count-down runs on her own peer from this moment (the call runs here at once),
    // however many frames the call then takes to reach the other peer.
    const float downAt = a.engine->time().time;
    EXPECT_EQ(AnnaSent("DeadHands"), 1);
    ASSERT_TRUE(RunUntil([&] { return BorisReceived("DeadHands") == 1; }));
    ASSERT_TRUE(Shown(b, annaThere->DeadPause));
    EXPECT_FALSE(a.Mine()->GetComponent<MoveController>()->active_walk);
    ASSERT_TRUE(RunUntil([&] { return anna->heath == 100; }, 1200));
    const float down = a.engine->time().time - downAt;
    EXPECT_GT(down, 18.5f);
    EXPECT_LT(down, 19.5f);
    EXPECT_FALSE(Shown(a, anna->DeadPause));
    EXPECT_TRUE(a.Mine()->GetComponent<MoveController>()->active_walk);
    // The copy's health never fell (health is each peer's own): its panel goes with the
    // owner's rescue call.
    ASSERT_TRUE(RunUntil([&] { return BorisReceived("rescue") == 1; }));
    EXPECT_EQ(annaThere->heath, 100);
    EXPECT_FALSE(Shown(b, annaThere->DeadPause));
}

TEST_F(OnlinePlay, EachNameLabelIsReadFromTheOtherPeerAndTurnsToItsCamera) {
    Run(2);
    for (OnlinePeer* p : {&a, &b}) {
        SCOPED_TRACE(p == &a ? "Anna's peer" : "Boris's peer");
        Transform* own = p->Mine()->transform().Find("NickName");
        Transform* other = p->Other()->transform().Find("NickName");
        Transform* camera = p->Mine()->transform().Find("Camera/Main Camera");
        ASSERT_TRUE(own && other && camera);
        EXPECT_FALSE(own->gameObject().activeSelf());  // nobody reads their own label
        ASSERT_TRUE(other->gameObject().activeInHierarchy());
        auto* facing = other->gameObject().GetComponent<ShowDescriptionOnline>();
        ASSERT_NE(facing, nullptr);
        // Whichever player came first on this peer, the label turns to this peer's view:
        // the text's back faces the camera, so it reads the right way round.
        EXPECT_EQ(facing->target.get(), &camera->gameObject());
        for (Vector3 step : {Vector3{0, 0, 0}, Vector3{6, 0, -4}}) {
            p->Mine()->transform().SetPosition(p->Mine()->transform().position() + step);
            p->Frame(kDt);
            Vector3 toCamera = camera->position() - other->position();
            EXPECT_NEAR(Vector3::Dot(other->forward(), toCamera.normalized()), -1, 1e-3f);
        }
    }
    // The owner's stream carries the flag: a copy that lost it takes it back.
    b.engine->MakeCurrent();
    auto* annaLabelThere =
        b.Other()->transform().Find("NickName")->gameObject().GetComponent<ShowDescriptionOnline>();
    annaLabelThere->first = true;
    EXPECT_TRUE(RunUntil([&] { return !annaLabelThere->first; }));
}

TEST_F(OnlinePlay, AMonstersBodyPartsForwardTheirHitsFromEveryPeer) {
    // Anna's peer, the master client, brings a monster in at some distance.
    a.engine->MakeCurrent();
    const Vector3 at = a.Mine()->transform().position() + Vector3{30, 1, 30};
    GameObject* monster = Network::Instantiate(kMonsterOnlineTemplate, at, Quaternion::identity());
    ASSERT_NE(monster, nullptr);
    const net::ViewId id = monster->GetComponent<NetView>()->viewID;
    monster->GetComponent<MonsterOnline>()->nowstartm(20, 1, 100, "A_Monster_1");
    HeathController* health = monster->GetComponent<HeathController>();
    GameObject* copy = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        b.engine->MakeCurrent();
        NetView* v = b.engine->Service<NetworkService>().FindView(id);
        copy = v ? &v->gameObject() : nullptr;
        return copy && copy->GetComponent<HeathController>()->health == 100;
    }));
    HeathController* healthThere = copy->GetComponent<HeathController>();
    b.engine->MakeCurrent();
    std::vector<ShotAim*> zones;
    std::vector<Transform*> open{&copy->transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        if (auto* zone = t->gameObject().GetComponent<ShotAim>()) zones.push_back(zone);
        for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
    }
    ASSERT_EQ(zones.size(), 6u);
    // Every part's flag comes from the monster's owner: a copy that lost them gets them back.
    for (ShotAim* zone : zones) zone->online = false;
    ASSERT_TRUE(RunUntil([&] {
        for (ShotAim* zone : zones)
            if (!zone->online) return false;
        return true;
    }));
    // Boris hits the head of his copy: the reaction and the damage reach both peers, and
    // each copy's health loses the damage once.
    ShotAim* head = nullptr;
    for (ShotAim* zone : zones)
        if (zone->gameObject().name == "Bone.063_end") head = zone;
    ASSERT_NE(head, nullptr);
    b.engine->MakeCurrent();
    head->ShotHead(0);
    head->Shot(30);
    ASSERT_TRUE(RunUntil([&] { return health->health < 100 && healthThere->health < 100; }));
    Run(30);
    EXPECT_EQ(health->health, 70);
    EXPECT_EQ(healthThere->health, 70);
    a.engine->MakeCurrent();
    const auto& got = a.engine->Service<NetworkService>().callsReceived();
    ASSERT_TRUE(got.contains("ShotHeadOnline") && got.contains("DamageOnline"));
    EXPECT_EQ(got.at("ShotHeadOnline"), 1);
    EXPECT_EQ(got.at("DamageOnline"), 1);
}

// A monster's copies start on targets of their own (the master client's on the first
// player, the other peer's on the second). Once a copy's eye meets a player, both copies
// hunt that player, and a grab holds that player alone, on both peers.
TEST_F(OnlinePlay, AMonsterHuntsThePlayerItSeesOnBothPeersAndGrabsHimAlone) {
    // Both peers name the players alike (4 s into the scene, when both are there).
    for (OnlinePeer* p : {&a, &b}) {
        p->engine->MakeCurrent();
        p->scene().FindObjectOfType<GameManagerConnect>()->timer_nicks = 0;
    }
    Run(150);
    ASSERT_EQ(a.Other()->name, b.Mine()->name);
    // The monster comes in 30 m from Anna, whom the master's copy hunts first, and walks
    // slowly toward her.
    a.engine->MakeCurrent();
    const Brought brought = BringMonster(a.Mine()->transform().position() + Vector3{0, 0, -30}, 20);
    ASSERT_TRUE(brought.there);
    GameObject* monster = brought.monster;
    const net::ViewId id = brought.id;
    MonsterOnline* hunter = brought.mine;
    MonsterOnline* hunterThere = brought.there;
    // Boris steps into its line of sight, 20 m ahead of its eye as the master's copy sees
    // it. Handles resolve in the current engine: each copy's target is read on its peer.
    auto hunts = [](OnlinePeer& peer, MonsterOnline* copy, GameObject* player) {
        peer.engine->MakeCurrent();
        return copy->Player_P.get() == player && copy->player.get() == player;
    };
    EXPECT_TRUE(RunUntil(
        [&] {
            a.engine->MakeCurrent();
            const Transform& eye = *monster->transform().Find("GLAZA");
            Vector3 ahead = eye.position() + eye.forward() * 20;
            b.engine->MakeCurrent();
            Transform& borisBody = b.Mine()->transform();
            borisBody.SetPosition({ahead.x, borisBody.position().y, ahead.z});
            return hunts(a, hunter, a.Other()) && hunts(b, hunterThere, b.Mine());
        },
        150));
    // The grab roll: Boris is held, on his peer and on Anna's; Anna is not; the monster
    // leaves both peers.
    a.engine->MakeCurrent();
    monster->GetComponent<NetView>()->RPC("AttackMOnline", 80);
    ASSERT_TRUE(RunUntil([&] { return BorisReceived("DestroyMonster") > 0; }));
    Run(5);
    EXPECT_FALSE(Present(a, id));
    EXPECT_FALSE(Present(b, id));
    EXPECT_GT(boris->timer_dysplay_monster01, 0);
    EXPECT_GT(borisHere->timer_dysplay_monster01, 0);
    EXPECT_EQ(anna->timer_dysplay_monster01, 0);
    EXPECT_EQ(annaThere->timer_dysplay_monster01, 0);
}

// A monster that comes in within striking range of both players strikes from both copies:
// each peer's copy sends its own roll, and both rolls strike on both peers. Then each
// copy's wind-up lands its blow, and every blow lands on both peers alike.
TEST_F(OnlinePlay, BothCopiesInStrikingRangeStrikeAndEveryBlowLandsOnBothPeers) {
    // Boris stands beside Anna.
    a.engine->MakeCurrent();
    const Vector3 anna = a.Mine()->transform().position();
    b.engine->MakeCurrent();
    b.Mine()->transform().SetPosition(anna + Vector3{2, 0, 0});
    ASSERT_TRUE(RunUntil([&] {
        a.engine->MakeCurrent();
        return (a.Other()->transform().position() - (anna + Vector3{2, 0, 0})).magnitude() < 0.5f;
    }));
    // What both players have lost, as a peer's copies of their hubs hold it.
    auto lost = [](OnlinePeer& peer) {
        peer.engine->MakeCurrent();
        return 200 - OnlinePeer::HubOf(peer.Mine())->heath - OnlinePeer::HubOf(peer.Other())->heath;
    };
    const struct {
        const char* what;
        int rollA, rollB;  // each peer's roll of the strike, below the grab's 75
    } cases[] = {{"two strikes", 40, 60}, {"the lowest and the highest strike", 0, 74}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (OnlinePeer* p : {&a, &b})
            for (GameObject* player : {p->Mine(), p->Other()})
                OnlinePeer::HubOf(player)->heath = 100;
        const int sentA = Sent(a, "AttackMOnline"), sentB = Sent(b, "AttackMOnline");
        const int gotA = Received(a, "AttackMOnline"), gotB = Received(b, "AttackMOnline");
        const int blowsA = Sent(a, "Attack_now_online"), blowsB = Sent(b, "Attack_now_online");
        const int hitA = Received(a, "Attack_now_online"), hitB = Received(b, "Attack_now_online");
        // The next roll of each peer is the strike's (nothing else draws before it).
        a.engine->random().Script({static_cast<double>(c.rollA)});
        b.engine->random().Script({static_cast<double>(c.rollB)});
        const Brought m = BringMonster(anna + Vector3{1, 0, 2.5f}, 20);
        ASSERT_TRUE(m.there);
        // Each peer runs its own call at once and receives the other's.
        ASSERT_TRUE(RunUntil([&] {
            return Received(a, "AttackMOnline") == gotA + 1 &&
                   Received(b, "AttackMOnline") == gotB + 1;
        }));
        EXPECT_EQ(Sent(a, "AttackMOnline"), sentA + 1);
        EXPECT_EQ(Sent(b, "AttackMOnline"), sentB + 1);
        // Both copies strike, and nobody is grabbed.
        for (auto [peer, copy] : {std::pair{&a, m.mine}, std::pair{&b, m.there}}) {
            SCOPED_TRACE(peer == &a ? "Anna's peer" : "Boris's peer");
            peer->engine->MakeCurrent();
            const auto& played = copy->MonsterM.get()->GetComponent<AnimationPlayer>()->history();
            ASSERT_FALSE(played.empty());
            EXPECT_EQ(played.back().state, "N_attack");
            EXPECT_FALSE(copy->anim_walk);
            EXPECT_TRUE(Present(*peer, m.id));
            for (GameObject* player : {peer->Mine(), peer->Other()})
                EXPECT_EQ(OnlinePeer::HubOf(player)->timer_dysplay_monster01, 0);
        }
        // The wind-ups end in blows, each sent by the copy that finished it; once every blow
        // has reached the other peer and no copy winds up any more, both peers' players have
        // lost alike (each peer's copies heal alike meanwhile, a point a second).
        auto windingUp = [&] {
            a.engine->MakeCurrent();
            const bool here = m.monster->GetComponent<MonsterAttackOnline>()->now_attack;
            b.engine->MakeCurrent();
            return here || m.there->gameObject().GetComponent<MonsterAttackOnline>()->now_attack;
        };
        ASSERT_TRUE(RunUntil([&] {
            const int fromA = Sent(a, "Attack_now_online") - blowsA;
            const int fromB = Sent(b, "Attack_now_online") - blowsB;
            return fromA + fromB > 0 && Received(b, "Attack_now_online") - hitB == fromA &&
                   Received(a, "Attack_now_online") - hitA == fromB && !windingUp();
        }));
        EXPECT_GT(lost(a), 0);
        EXPECT_NEAR(lost(a), lost(b), 1.5f);
        // The next case brings its own monster: this one leaves both peers.
        a.engine->MakeCurrent();
        m.monster->GetComponent<NetView>()->RPC("DestroyMonster");
        ASSERT_TRUE(RunUntil([&] { return !Present(a, m.id) && !Present(b, m.id); }));
    }
}

// The flags of the monster, its strike and the spawner go from their owner to the other
// peer in the state streams, though no peer acts on them: a copy that changes one gets
// the owner's value back.
TEST_F(OnlinePlay, TheMonstersStrikesAndSpawnersFlagsFollowTheirOwner) {
    const Brought m = BringMonster(a.Mine()->transform().position() + Vector3{30, 1, 30}, 20);
    ASSERT_TRUE(m.there);
    // Each peer owns a spawner of its own; each is copied on the other peer.
    auto spawnerOf = [](OnlinePeer& peer, bool own) -> EnemuCreateOnline* {
        peer.engine->MakeCurrent();
        for (auto* spawner : peer.scene().FindObjectsOfType<EnemuCreateOnline>(true))
            if (spawner->gameObject().GetComponent<NetView>()->isMine() == own) return spawner;
        return nullptr;
    };
    a.engine->MakeCurrent();
    auto* strike = m.monster->GetComponent<MonsterAttackOnline>();
    b.engine->MakeCurrent();
    auto* strikeThere = m.there->gameObject().GetComponent<MonsterAttackOnline>();
    struct Flag {
        const char* name;
        OnlinePeer& owner;
        bool* mine;
        OnlinePeer& other;
        bool* there;
    };
    EnemuCreateOnline *annas = spawnerOf(a, true), *annasThere = spawnerOf(b, false);
    EnemuCreateOnline *boriss = spawnerOf(b, true), *borissThere = spawnerOf(a, false);
    ASSERT_TRUE(strike && strikeThere && annas && annasThere && boriss && borissThere);
    const Flag flags[] = {
        {"the monster's kill", a, &m.mine->kill, b, &m.there->kill},
        {"its strike's test", a, &strike->test, b, &strikeThere->test},
        {"Anna's spawner's Start_now", a, &annas->Start_now, b, &annasThere->Start_now},
        {"Boris's spawner's Start_now", b, &boriss->Start_now, a, &borissThere->Start_now},
    };
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.name);
        for (bool value : {true, false}) {
            *f.mine = value;
            EXPECT_TRUE(RunUntil([&] { return *f.there == value; }));
        }
        // The copy's own change lasts until the owner's next stream.
        *f.there = true;
        EXPECT_TRUE(RunUntil([&] { return !*f.there; }));
        EXPECT_FALSE(*f.mine);
    }
}

// A pain that runs out lets the monster take up the chase in that same frame: a new walk
// is chosen at once, at its speed.
TEST_F(OnlinePlay, AMonsterWhosePainRunsOutChasesInThatFrame) {
    a.engine->MakeCurrent();
    const Brought m = BringMonster(a.Mine()->transform().position() + Vector3{30, 1, 30}, 20);
    ASSERT_TRUE(m.there);
    a.engine->MakeCurrent();
    m.mine->ShotRuka1();  // 1 s of pain
    ASSERT_TRUE(m.mine->Shot);
    ASSERT_TRUE(RunUntil([&] { return !m.mine->Shot; }, 60));
    EXPECT_TRUE(m.mine->anim_walk);
    a.engine->MakeCurrent();
    EXPECT_EQ(m.monster->GetComponent<NavMeshAgent>()->speed,
              static_cast<float>(m.mine->speed_monster));
}

// A monster 750 m or more from its target leaves: its copies go from both peers.
TEST_F(OnlinePlay, AMonsterFarFromItsTargetLeavesBothPeers) {
    a.engine->MakeCurrent();
    const Brought m = BringMonster(a.Mine()->transform().position() + Vector3{800, 0, 0}, 20,
                                   /*waitForCopy=*/false);
    ASSERT_NE(m.monster, nullptr);
    ASSERT_TRUE(RunUntil([&] {
        return !Present(a, m.id) && !Present(b, m.id) && BorisReceived("startMonster") > 0;
    }));
    // Either peer's copy may tell it first: the master's has.
    EXPECT_GE(AnnaSent("DestroyMonster"), 1);
}

// Another peer's player and monster glide between their owner's updates, which come only
// 20 (the player) or about 7 (a monster) times a second: while the owner's object walks at
// 3 m/s and turns, the copy moves and turns a little every frame, never by a leap and
// never standing on a spot for a frame to make it up in the next, and when it stops the
// copy stops where it stands instead of running on. (The monster's updates once went quiet
// for seconds when the link took a frame's wait for congestion, and its copy fell a metre
// or two behind and then leapt; the player's copy stood every other frame while he turned.)
TEST_F(OnlinePlay, CopiesGlideBetweenTheirOwnersUpdatesAndStopWhereTheyStop) {
    // Boris stands clear of Anna first: two players on one spot push each other apart.
    b.engine->MakeCurrent();
    b.Mine()->transform().SetPosition(b.Mine()->transform().position() + Vector3{0, 0, 8});
    const Brought m = BringMonster(a.Mine()->transform().position() + Vector3{30, 1, 30}, 20);
    ASSERT_TRUE(m.there);
    // The monster is walked by hand on its owner's peer.
    a.engine->MakeCurrent();
    m.mine->SetEnabled(false);
    m.monster->GetComponent<NavMeshAgent>()->SetEnabled(false);
    struct Case {
        const char* what;
        OnlinePeer& owner;
        OnlinePeer& other;
        std::function<GameObject*()> original, copy;
    };
    const Case cases[] = {
        {"Boris's player", b, a, [&] { return b.Mine(); }, [&] { return a.Other(); }},
        {"the monster", a, b, [&] { return m.monster; },
         [&] { return m.there ? &m.there->gameObject() : nullptr; }},
    };
    constexpr float kSpeed = 3;  // metres a second
    constexpr float kTurn = 3;   // degrees a frame
    const float perFrame = kSpeed * kDt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At rest on both peers, the owner's last updates there.
        Run(60);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Run(3);
        c.owner.engine->MakeCurrent();
        const float startYaw = c.original()->transform().eulerAngles().y;
        c.other.engine->MakeCurrent();
        Vector3 last = c.copy()->transform().position();
        float lastYaw = c.copy()->transform().eulerAngles().y;
        std::vector<float> steps;
        float widestTurn = 0;
        // Frames at the pace of real play: the owners' updates go out by the clock. The
        // object walks and turns for 1.5 s, then stands.
        for (int frame = 0; frame < 90; ++frame) {
            if (frame < 45) {
                c.owner.engine->MakeCurrent();
                Transform& original = c.original()->transform();
                original.SetPosition(original.position() + Vector3{perFrame, 0, 0});
                original.SetRotation(Quaternion::Euler(0, startYaw + kTurn * (frame + 1), 0));
            }
            a.Frame(kDt);
            b.Frame(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
            c.other.engine->MakeCurrent();
            const Vector3 now = c.copy()->transform().position();
            const float yaw = c.copy()->transform().eulerAngles().y;
            steps.push_back(std::hypot(now.x - last.x, now.z - last.z));
            widestTurn = std::max(widestTurn, std::fabs(Mathf::DeltaAngle(lastYaw, yaw)));
            last = now;
            lastYaw = yaw;
        }
        EXPECT_LT(*std::max_element(steps.begin(), steps.end()), 2.5f * perFrame);
        const auto moves = [&](float step) { return step > 0.1f * perFrame; };
        const auto first = std::find_if(steps.begin(), steps.end(), moves);
        const auto end = std::find_if(steps.rbegin(), steps.rend(), moves).base();
        ASSERT_LT(first, end);
        EXPECT_TRUE(std::all_of(first, end, moves)) << "the copy stood still during the walk";
        EXPECT_LT(widestTurn, 2.5f * kTurn);
        c.owner.engine->MakeCurrent();
        const Vector3 there = c.original()->transform().position();
        const float thereYaw = c.original()->transform().eulerAngles().y;
        EXPECT_NEAR(last.x, there.x, 0.05f);
        EXPECT_NEAR(last.z, there.z, 0.05f);
        EXPECT_NEAR(Mathf::DeltaAngle(lastYaw, thereYaw), 0, 0.5f);
    }
}

TEST_F(OnlinePlay, BothPlayersDownEndTheGameForThePeerWhoseCountDownRuns) {
    a.engine->MakeCurrent();
    anna->heath = -1;
    anna->PlayerDeath();
    borisHere->heath = -1;  // the other player is down too, as this peer sees it
    ASSERT_TRUE(RunUntil([&] { return a.scene().name() == "Startup"; }));
    EXPECT_TRUE(RunUntil([&] { return !a.net().IsConnectingOrConnected(); }));
    // The other peer's partner left: it goes back to the start-up scene as well.
    EXPECT_TRUE(RunUntil([&] { return b.scene().name() == "Startup"; }));
}

}  // namespace
}  // namespace drav::test
