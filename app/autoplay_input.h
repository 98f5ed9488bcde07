#pragma once

#include "platform/input/input.h"
#include "platform/scene/ref.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace drav {
class Engine;
class GameObject;
class HeathController;
class Scene;
class UIControl;
}  // namespace drav

namespace drav::app {

struct StoryGoal;

/// A player made of script: each frame it looks at the game and puts fingers on the
/// screen as a person would. Through the menu it taps the title, "Play", the difficulty
/// and the start button, and skips the opening shot. In play it follows the story: it
/// walks and sprints along the map's route to each generator and repairs it with the take
/// button (stopping the repair with the cancel button when a monster comes close), then
/// to the radio point and to the pick-up pad, where it waits for the helicopter; it reads
/// the end screen, presses its button and, back at the menu, ends the run. Monsters that
/// come near are fought: it turns toward the nearest, raises the weapon once the auto-aim
/// holds it or it is close, follows it with the view, holds the fire button until it
/// falls and lowers the weapon again; held by a monster, it fights back. On Survivor,
/// whose monsters come every few seconds, it keeps a repair going whatever comes, meets
/// monsters close instead of walking out to them, sprints past them once the power is
/// back, and holds the stick nudged ahead while it shoots one at close range. The player's
/// death ends the run too. It logs the start of play, each step of the story, every kill
/// and the player's death; `Report` logs the totals. A second backend (the window's) may
/// be given: its events still arrive (closing the window quits) but its touches are
/// ignored.
class AutoplayInput final : public InputBackend {
  public:
    /// `difficulty` is the one it picks on the menu's difficulty page.
    explicit AutoplayInput(Engine& engine, int difficulty = 0, InputBackend* window = nullptr);

    void Poll(InputState& state) override;
    /// Plays online instead: opens Multiplayers, creates the room `room` or joins it when
    /// it is listed, waits for the second player and plays in "MultiPlayers"; back at the
    /// start-up scene after that, it ends the run. Empty: the single-player level.
    void SetOnlineRoom(std::string room) { room_ = std::move(room); }
    /// Logs kills, health and time of play so far.
    void Report() const;
    int kills() const { return kills_; }

  private:
    // The finger ids it uses.
    static constexpr int kMoveFinger = 1, kLookFinger = 2, kTapFinger = 3, kFireFinger = 4;

    void Think(UIControl& hub, GameObject& player);
    void ThroughTheMenu();
    /// The online way in: the menu's Multiplayers button, then the lobby's room.
    void ThroughTheLobby();
    /// The object of the hub this peer plays with: online, the one of its own player.
    GameObject* OwnHubObject() const;
    void CountKills();
    /// The nearest live monster, leaving out those given up on a while ago.
    HeathController* NearestMonster(const GameObject& player) const;
    /// The nearest dropped box (ammunition or coins) worth the detour, if any.
    GameObject* NearestPickup(const GameObject& player);
    /// Rounds in the magazine and in reserve of the weapon (or pair) in hand.
    int RoundsLeft(const UIControl& hub) const;
    /// True once a dozen rounds have gone at `monster` without the crosshair showing a
    /// hit: something stands in the way of the shots.
    bool ShotAtInVain(const UIControl& hub, const HeathController& monster);
    /// How far, in degrees (`pitch` down positive), the crosshair sits from `monster`'s
    /// chest, as the player sees it on the screen; false without a gun in hand.
    bool CrosshairOff(const UIControl& hub, const GameObject& monster, float& yaw,
                      float& pitch) const;
    /// True when nothing stands between the view and the monster's chest, as the player
    /// sees it on the screen: a wall, a shed or a squad mate in the way would take the shots.
    bool InSight(const UIControl& hub, const GameObject& player, const GameObject& monster) const;
    void Turn(float degrees);
    /// The story's next step: a generator to restore, the radio point, the pad.
    void FollowStory(UIControl& hub, GameObject& player, const StoryGoal& goal);
    /// Walks toward `to`, turning on the way, sprinting when it may, stepping aside when
    /// something stops it.
    void Travel(GameObject& player, Vector3 to);
    /// The first corner more than a few steps off on the walkable way from `from` to `to`
    /// (`to` itself when the ground gives no way).
    Vector3 PathStep(Vector3 from, Vector3 to);
    /// A look drag that turns the view while the stick stays pushed.
    void Steer(float degrees);
    void Walk(bool on);
    /// Keeps the movement finger down with the stick nudged ahead, so that a monster's
    /// blow does not throw the player back out of its reach.
    void Brace(bool on);
    /// A look drag turning by `yaw` degrees and tilting by `pitch` (down positive).
    void Aim(float yaw, float pitch);
    void Tap(const Ref<GameObject>& button);
    /// The errand with the inventory before the fight: takes the camp's container key,
    /// opens the container with it, takes the casket inside and reads the journal's first
    /// record; true while it acts this frame.
    bool Errand(UIControl& hub, GameObject& player);
    /// Turns to `thing`, walks up to it and taps the action button once it shows.
    bool Approach(GameObject& player, GameObject& thing, GameObject* action);
    void Next(int step);
    /// The weapon page: reads the coin balance and every list's cards, buys (or takes, if
    /// owned) the hardest-hitting weapon it can and leaves it in hand; true while it acts.
    bool Shop(Scene& scene);
    void ReadShopList(Scene& scene, int list);
    /// What to buy or take with `coins`, in the order of the taps.
    void PlanShopping(int coins);
    void HoldFire(UIControl& hub, bool on);
    Vector2 Screen(float fx, float fy) const;

    Engine& engine_;
    InputBackend* window_;
    ScriptedInput script_;
    int difficulty_;
    int width_ = 1280, height_ = 720;
    bool started_ = false;
    bool died_ = false;
    int kills_ = 0;
    std::set<std::uint64_t> counted_;  // monsters whose death was counted
    int lookStep_ = 0;                 // 0 free; 1 pressed, 2 dragged: release next
    float lookTravel_ = 0;
    float pitchTravel_ = 0;
    bool walking_ = false;
    int walkStep_ = 0;  // 1: pressed, pushed ahead next frame
    bool bracing_ = false;
    int braceStep_ = 0;  // 1: pressed, nudged ahead next frame
    bool tapped_ = false;
    bool firing_ = false;
    float firingSince_ = 0;        // level time the fire button went down
    int wait_ = 0;                 // frames to let an action settle before the next decision
    int errand_ = 0;               // the inventory errand's step
    int errandTries_ = 0;          // decisions spent on the step
    Ref<GameObject> errandThing_;  // what the step goes for
    // A weapon card as the shop shows it.
    struct ShopCard {
        int list = 0;  // 0 pistols, 1 rifles, 2 shotguns
        Ref<GameObject> card;
        std::string name;
        int price = 0;  // 0 once owned
        float damagePerSecond = 0;
        float interval = 0;  // seconds between shots
    };
    int shopStep_ = 0;  // 0-2: reading the lists; then per pick 3: its tab, 4: its card, 5: check
    std::vector<ShopCard> shopCards_;
    std::vector<ShopCard> shopPlan_;  // the picks still to make, the one for the hand last
    Ref<GameObject> target_;
    Ref<GameObject> ui_;  // the hub's object, as last found
    float levelTime_ = 0;
    float clock_ = 0;  // seconds in the level by frame time (the online hub keeps no level time)
    float health_ = 100;
    std::string room_;
    bool playedOnline_ = false;
    int lobbyFrames_ = 0;    // frames in the lobby with the connection up, toward the next try
    bool finished_ = false;  // the end screen's button was pressed
    std::string goalName_;   // the story step last logged
    float progressAt_ = 0;   // level time of the last progress check
    Vector3 progressFrom_;   // where the player stood then
    float unstickUntil_ = 0;
    float sidestep_ = 70;
    Vector3 detour_;  // a corner of the way round what stopped the player
    float detourUntil_ = 0;
    int stuck_ = 0;                            // stops in a row without getting on
    float nextStatus_ = 0;                     // level time of the next status line
    std::map<std::uint64_t, float> ignored_;   // monsters given up on, until a level time
    std::map<std::uint64_t, float> boxUntil_;  // boxes seen, fetched until a level time
    std::uint64_t firedAt_ = 0;                // the monster last told to be fired at
    std::uint64_t engagedKey_ = 0;             // the monster being shot at
    int engagedRounds_ = 0;                    // rounds left when last looked at
    int missedRounds_ = 0;                     // rounds spent on it since the last hit marker
    float blockedSince_ = -1;                  // level time the target went behind cover
    Vector3 camp_;                             // where the player came into the level
    bool homeward_ = false;                    // online, walking back there between fights
};

}  // namespace drav::app
