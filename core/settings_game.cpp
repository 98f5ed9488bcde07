/*
 * Keeps the difficulty numbers in constant rows and copies a chosen one into the live settings;
 * the online copy does this by itself in Awake.
 */
#include "core/settings_game.h"

#include "core/level_hub.h"

#include <array>

namespace drav {
namespace {

const std::array<DifficultyRow, 3> kRows = {{
    {std::nullopt, 35, 100, 40, 70, 50, 1},  // "Easy": the hub keeps its level_now
    {1.0f, 30, 60, 100, 250, 100, 2},        // "Normal"
    {2.0f, 5, 20, 150, 400, 120, 3},         // "Survivor"
}};
const DifficultyRow kOnlineRow = {1.0f, 30, 60, 100, 250, 100, 2};

}  // namespace

const DifficultyRow* SettingsGame::Row(int difficulty) {
    // Both bounds are checked before the cast, since -1 as size_t would become a huge index.
    if (difficulty < 0 || difficulty >= static_cast<int>(kRows.size())) return nullptr;
    return &kRows[static_cast<std::size_t>(difficulty)];
}

const DifficultyRow& SettingsGame::OnlineRow() { return kOnlineRow; }

void SettingsGame::Awake() {
    if (online) WriteRow(kOnlineRow);
}

void SettingsGame::WriteRow(const DifficultyRow& row) {
    // With a hub present, writing row 2 and then row 0 leaves its level_now at 2, while LevelNow
    // here goes from 3 to 1.
    if (row.level_now) {
        GameObject* hubObject = UIControl.get();
        if (auto* hub = hubObject ? hubObject->GetComponent<LevelHub>() : nullptr)
            hub->level_now = *row.level_now;
        else
            ReportNullRef("drav::LevelHub");
    }
    min_timer_create = row.min_timer_create;
    max_timer_create = row.max_timer_create;
    min_monster_hp = row.min_monster_hp;
    max_monster_hp = row.max_monster_hp;
    limit_monster = row.limit_monster;
    LevelNow = row.LevelNow;
}

}  // namespace drav
