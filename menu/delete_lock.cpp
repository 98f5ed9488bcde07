/*
 * Destroys the lock's object at start if the stored kill count has reached the required number.
 */
#include "menu/delete_lock.h"

#include "menu/saved_keys.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"

namespace drav {

void DeleteLock::Start() {
    if (Prefs::GetInt(SavedKeys::Kill) >= kill) gameObject().scene().Destroy(gameObject());
}

}  // namespace drav
