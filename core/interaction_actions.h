#pragma once

// The interaction actions of the level hub: the take action (ammunition and coin boxes,
// generator repairs, squad revivals), the start of the attention sequence and the fight
// back, the return of the controls, the squad command and radar buttons, pause and
// continue, and the restart actions. Both hub classes compose their handlers from these
// steps; UIControl's online branches sit in its own members and the steps never send.

#include "core/level_hub.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drav {
class Scene;
}

namespace drav::hub {

/// Interaction codes of `take_now` with a fixed meaning.
inline constexpr int kTakeAmmo = 1;     ///< An ammunition box.
inline constexpr int kTakeCoins = 100;  ///< A coin box.

/// The settings-store key of the coin wallet.
inline constexpr std::string_view kCoinsKey = "CoinsDRAV";
/// Seconds a "+" pop-up stays on the screen.
inline constexpr float kPopupLife = 5;

/// What one roll of an ammunition box serves.
struct AmmoGrant {
    int kind;         ///< Kind served: 0 pistol (single or pair), 2 automatic, 3 shotgun.
    int minAmount;    ///< Lower bound of the amount, included.
    int maxAmount;    ///< Upper bound of the amount, excluded.
    int code;         ///< Pickup code handed to Weapon::AddAmmo.
    int suffixEntry;  ///< Text-table entry that follows "+amount" in the pop-up.
};
/// The grant of roll `roll`: 1 to 32 pistol, 33 to 65 automatic, 66 to 100 shotgun; null
/// for any other roll.
const AmmoGrant* AmmoGrantFor(int roll);
/// Coins of a coin box on level `levelNow` for the coin roll `roll`: by the thresholds
/// 32 and 66, 50/100/150 on level 1, 100/150/200 on level 2, always 300 on level 3, and
/// 0 on any other level.
int CoinAmount(int levelNow, int roll);
/// The wait state of weapon kind `kind` that plays when the controls come back; empty
/// for a kind outside 0 to 3.
std::string_view WaitState(int kind);
/// Removes the object named `name` at the end of the frame (`handedOver` when it is that
/// object, else the one the scene finds by the name); nothing when none has it.
void RemoveNamed(Scene& scene, const Ref<GameObject>& handedOver, const std::string& name);
/// Copies pop-up template `index` of `templates` under `parent`, writes `text` into its
/// child "Text" and removes the copy `kPopupLife` seconds later.
void ShowPopup(const Ref<GameObject>& parent, const std::vector<TemplateRef>& templates,
               std::size_t index, std::string text);
/// The mate's child "DIE" (the revive point shown while the mate is down) is hidden.
void HideRevivePoint(const Ref<GameObject>& mate);
/// Sets `ready` of the generator whose repair the code 2 to 9 starts or ends (2 and 3 the
/// first, 4 and 7 the second, 5 and 8 the third, 6 and 9 the fourth); a missing generator
/// logs once.
void SetRepairRunning(Scene& scene, int code, bool running);
/// Holds (`holding`) or frees the squad's formation anchor, AIPos on "AIP".
void SetFormationHeld(Scene& scene, bool holding);

/// True when a roll of the ammunition box can serve `kind` (paired pistols serve the
/// pistol kind).
bool OwnsKindServed(const LevelHub& h, int kind);
/// The rounds of a grant go to the kind's weapon: the right-hand pistol's for the pistol
/// kind (also for a pair), the automatic's or the shotgun's. The box goes, the ammunition
/// sound plays and the "+" pop-up shows the amount with the kind's suffix.
void GrantAmmo(LevelHub& h, const AmmoGrant& grant, int amount);
/// The ammunition box granted here: a roll picks the kind, rolled again until it is one
/// the player owns; the amount is rolled in the kind's range. A player who owns no kind at
/// all is granted nothing and the box stays.
void RollAmmoGrant(LevelHub& h);
/// The end of an ammunition box's take: the counter, the pending code cleared, take gone
/// and ready back.
void AmmoBoxTaken(LevelHub& h);
/// The whole ammunition box of the take action.
void AmmoBoxAction(LevelHub& h);
/// A coin box with the coin roll `roll`: the coin sound, the box goes, the coins of the
/// level are added to the wallet and shown in the "+" pop-up.
void CoinBoxGrant(LevelHub& h, int roll);
/// The start of a generator repair: the repair pose, the player frozen in place, only the
/// cancel button left.
void BeginRepair(LevelHub& h);
/// The end of a generator repair, on leaving the generator or when it is restored.
void EndRepair(LevelHub& h);
/// A downed squad mate gets up: its revival pose, its heartbeat indicator beats again and
/// its revive point goes.
void WakeMate(LevelHub& h, const Ref<GameObject>& mate, const Ref<GameObject>& heartbeat);
/// Performs the pending interaction in `take_now` the single-player way; any other code
/// does nothing.
void TakeAction(LevelHub& h);

/// A monster holds the player: its clock starts at 1, the monster shows, movement and
/// look stop, the weapon is lowered and put away, only the cancel button is left and the
/// follow camera comes back.
void AttentionAction(LevelHub& h);
/// Fighting back: the attention clock jumps to 3, where the golden pistol comes out.
void CancelMonsterAction(LevelHub& h);
/// Movement and look come back with the ready button, the switch button when two kinds
/// can be switched between, and the wait pose of the kind in hand.
void CancelAction(LevelHub& h);
/// The squad command toggles between following (picture `AI_01`) and holding position
/// (picture `AI_02`).
void SquadCommandAction(LevelHub& h);
/// The radar button shows the display of the next mode: 1 squad heartbeats, 2 nothing,
/// 0 the radar.
void SwitchRadarAction(LevelHub& h);
/// The pause panel comes, movement and look let go, and the game clock stops.
void PauseAction(LevelHub& h);
/// The pause panel goes and the game clock runs.
void ContinueAction(LevelHub& h);
/// Loads the start-up scene at the end of the frame.
void LoadStartScene();

}  // namespace drav::hub
