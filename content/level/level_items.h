#pragma once

namespace drav {
class GameObject;
}  // namespace drav

namespace drav::content {
struct InventoryWindow;
}

namespace drav::content::level {

struct LevelGround;
struct Scenery;

/// The level's objects the inventory and journal are about, along the Alpha team's trail:
/// at the camp their field telephone (a journal record), the container key on a post and
/// their supply container whose door it opens, with a locked casket by it; in the
/// abandoned village a casket key on the well, a note in a house (a record), the big
/// chest that the key opens with the school key and a second casket key in it (a record),
/// and the school whose double door the school key opens, with chalk, the codebook and
/// the chalk arrows inside (a record); at the observation post a padlock the casket's note
/// opens, the radio cabinet's seal the codebook lifts, the duty board chalk writes on and
/// the door panel (a record). Pick-up objects and usable objects are on the aim's layer.
struct LevelItems {
    GameObject* containerKey = nullptr;   ///< "Key_Container", the camp's key on its post
    GameObject* containerLock = nullptr;  ///< "Container_Lock", on the container's door
    GameObject* containerDoor = nullptr;  ///< "Container_Door", the door's hinge
    GameObject* casket = nullptr;         ///< "Alpha_Casket", on a crate by the container
    GameObject* telephone = nullptr;      ///< the camp's record volume
};

/// Places every object above; the record volumes show `window`'s notice.
LevelItems BuildLevelItems(const Scenery& s, const InventoryWindow& window);

}  // namespace drav::content::level
