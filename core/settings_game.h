#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <optional>

namespace drav {

/// The numbers of one difficulty as the menu and the online scene write them.
struct DifficultyRow {
    std::optional<float> level_now;  ///< The hub's `level_now`; none leaves it as it was.
    int min_timer_create;
    int max_timer_create;
    int min_monster_hp;
    int max_monster_hp;
    int limit_monster;
    int LevelNow;
};

/// The level settings on "Settings": the wave numbers of the chosen difficulty that the
/// spawners copy, and the count of live monsters that spawners raise and deaths lower.
class SettingsGame : public Component {
  public:
    int min_timer_create = 0;   ///< Lower bound of the interval between spawns, seconds.
    int max_timer_create = 0;   ///< Upper bound of the interval between spawns, seconds.
    int min_monster_hp = 0;     ///< Lower bound of a new monster's health.
    int max_monster_hp = 0;     ///< Upper bound of a new monster's health.
    int limit_monster = 0;      ///< Cap of live monsters shared by all spawners.
    int CountMonster = 0;       ///< Live monsters; never written by a row.
    int LevelNow = 0;           ///< Difficulty + 1, as coin boxes and damage read it.
    Ref<GameObject> UIControl;  ///< The hub's object "UI".
    bool online = false;        ///< This is the online scene's copy.

    /// The row of difficulty 0 ("Easy"), 1 ("Normal") or 2 ("Survivor"); null otherwise.
    static const DifficultyRow* Row(int difficulty);
    /// The row the online scene writes for itself.
    static const DifficultyRow& OnlineRow();

    /// Creation step: the online copy writes the online row.
    void Awake() override;
    /// Writes a row: the hub's `level_now` when the row sets it, then the six numbers.
    void WriteRow(const DifficultyRow& row);
};

}  // namespace drav
