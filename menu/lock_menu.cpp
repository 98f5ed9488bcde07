/*
 * Removes a difficulty lock at start according to stored progress: level 1 opens from progress 1,
 * level 2 from progress 2.
 */
#include "menu/lock_menu.h"

#include "menu/saved_keys.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"

namespace drav {

void LockMenu::Start() {
    const int complite = Prefs::GetInt(SavedKeys::Complite);
    if ((complite > 0 && level == 1) || (complite > 1 && level == 2))
        gameObject().scene().Destroy(gameObject());
}

}  // namespace drav
