/*
 * Supplies the builders for the two kinds of row in the lobby's left column. Both go through
 * LabelledRow for the image, tag and label; the room row then adds a listing and a button, while
 * the player row stays passive. The builders are handed to the template library by name and are
 * not run here.
 */
#include "content/lobby/lobby_rows.h"

#include "content/templates/widget_parts.h"
#include "online/player_listing.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_library.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace drav::content {

namespace {

// Rows are laid out by their list's VerticalLayoutGroup, which keeps the height and
// stretches them to the list's width.
constexpr float kRoomRowHeight = 44;
constexpr float kPlayerRowHeight = 34;

// A row image of `colour` tagged `tag` with a child "Text" label, left aligned.
GameObject& LabelledRow(Scene& scene, const char* name, const char* tag, float height, Color colour,
                        Text*& label) {
    // A row is built without a parent, as it belongs to no list yet.
    Image& back = ImageWidget(scene, name, nullptr, {0, 0}, {480, height}, colour);
    GameObject& row = back.gameObject();
    row.tag = tag;
    // The zero size is only a start: the stretch on the next line ties the label to the row's
    // size.
    label = &LabelWidget(scene, "Text", row, {0, 0}, {0, 0}, "", 18);
    StretchWithMargins(label->gameObject(), 12, 12, 0, 0);
    label->alignment = TextAnchor::MiddleLeft;
    label->color = Color::Bytes(235, 235, 235);
    return row;
}

GameObject& BuildRoom(Scene& scene) {
    Text* label = nullptr;
    GameObject& row =
        LabelledRow(scene, "Room", "RoomList", kRoomRowHeight, Color::Bytes(52, 70, 96), label);
    // The listing gets the row's own label, and the button calls EnterRoom on this same listing.
    auto& listing = row.AddComponent<PlayerListing>();
    listing.text = label;
    auto& button = row.AddComponent<Button>();
    button.targetGraphic = row.GetComponent<Image>();
    button.onClick.AddListener(Ref<PlayerListing>(listing), &PlayerListing::EnterRoom);
    return row;
}

// The label starts empty and its pointer is dropped here, so later code has to reach it through
// the row's "Text" child.
GameObject& BuildInRoomPlayer(Scene& scene) {
    Text* label = nullptr;
    return LabelledRow(scene, "INRoomPlayer", "PlayerName", kPlayerRowHeight,
                       Color::Bytes(40, 60, 44), label);
}

}  // namespace

// These names must equal the ones BuildLobbyChatCanvas stores in the lobby's Room and INRoomPlayer
// fields.
void RegisterLobbyRowTemplates(TemplateLibrary& library) {
    library.Register("Room", BuildRoom);
    library.Register("INRoomPlayer", BuildInRoomPlayer);
}

}  // namespace drav::content
