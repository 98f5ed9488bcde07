/*
 * Polls the settings store each frame, so the badge goes soon after a purchase is written.
 */
#include "menu/shop_weapon.h"

#include "menu/weapon_catalogue.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"

namespace drav {

void ShopWeapon::Update() {
    // Within this range CatalogueEntry cannot return null, so its result is used unchecked.
    if (type_weapon < 1 || type_weapon > 16) return;
    if (Prefs::GetInt(CatalogueEntry(type_weapon)->ownershipKey) == 1)
        gameObject().scene().Destroy(gameObject());
}

}  // namespace drav
