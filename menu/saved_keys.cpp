/*
 * Builds the table of persisted keys and kinds on the first call and returns that same array
 * afterwards.
 */
#include "menu/saved_keys.h"

namespace drav::SavedKeys {

const std::array<SavedKey, 32>& All() {
    static const std::array<SavedKey, 32> keys = [] {
        std::array<SavedKey, 32> out{{
            {Coins, SavedKind::Int},
            {Complite, SavedKind::Int},
            {Kill, SavedKind::Int},
            {Lang, SavedKind::Text},
            {Language, SavedKind::Int},
            {Level, SavedKind::Int},
            {NickName, SavedKind::Text},
            {Quality, SavedKind::Int},
            {RenderDistance, SavedKind::Float},
            {SaveGame, SavedKind::Int},
            {SelectPistol, SavedKind::Int},
            {SelectAvtomat, SavedKind::Int},
            {SelectShotgun, SavedKind::Int},
            {ShowSnow, SavedKind::Int},
            {SpeedViews, SavedKind::Float},
            {Ava, SavedKind::Int},
        }};
        // The 16 rows above fill indices 0 to 15, so Ownership[0] lands at 16 and the last at 31;
        // another row above means raising both the offset and the array size.
        for (std::size_t i = 0; i < Ownership.size(); ++i)
            out[16 + i] = {Ownership[i], SavedKind::Int};
        return out;
    }();
    return keys;
}

}  // namespace drav::SavedKeys
