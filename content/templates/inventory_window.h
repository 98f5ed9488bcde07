#pragma once

namespace drav {
class AudioSource;
class Camera;
class GameObject;
class InventoryControl;
class Scene;
class Text;
}  // namespace drav

namespace drav::content {

/// The parts of the inventory window that the level's objects refer to.
struct InventoryWindow {
    GameObject* window = nullptr;         ///< "Inventory": the panel, tagged "Inventory"
    InventoryControl* control = nullptr;  ///< its inventory
    GameObject* journal = nullptr;        ///< the journal page, the panel's child 2
    GameObject* notice = nullptr;         ///< "Text_book": the new-entry notice
    Text* noticeText = nullptr;           ///< its label
    AudioSource* voice = nullptr;         ///< what plays the book sound
};

/// Builds the inventory window under the HUD canvas `ui`, hidden: the inventory page
/// (twelve icon slots, the selection ring, help and combine lines), the journal page (the
/// header list, the descriptions with their scroll bar, the on-screen log) and the tabs and
/// close button; and the new-entry notice. Tapping `bagButton` opens it. Its fixed words are
/// in the language the inventory's resources use.
InventoryWindow BuildInventoryWindow(Scene& scene, GameObject& ui, GameObject& bagButton);

/// Gives `player` its aim at small objects (`PointerController`) through `camera`, taking
/// into `window`'s inventory; `actionBtn` takes or uses what is aimed at.
void AddItemPointer(GameObject& player, Camera& camera, const InventoryWindow& window,
                    GameObject& actionBtn);

}  // namespace drav::content
