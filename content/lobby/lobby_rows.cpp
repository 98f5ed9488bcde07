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

GameObject& BuildRoom(Scene& scene) {
    Image& back = ImageWidget(scene, "Room", nullptr, {0, 0}, {480, kRoomRowHeight},
                              Color::Bytes(52, 70, 96));
    GameObject& row = back.gameObject();
    row.tag = "RoomList";
    Text& label = LabelWidget(scene, "Text", row, {0, 0}, {0, 0}, "", 18);
    StretchWithMargins(label.gameObject(), 12, 12, 0, 0);
    label.alignment = TextAnchor::MiddleLeft;
    label.color = Color::Bytes(235, 235, 235);
    auto& listing = row.AddComponent<PlayerListing>();
    listing.text = &label;
    auto& button = row.AddComponent<Button>();
    button.targetGraphic = &back;
    button.onClick.AddListener(Ref<PlayerListing>(listing), &PlayerListing::EnterRoom);
    return row;
}

GameObject& BuildInRoomPlayer(Scene& scene) {
    Image& back = ImageWidget(scene, "INRoomPlayer", nullptr, {0, 0}, {480, kPlayerRowHeight},
                              Color::Bytes(40, 60, 44));
    GameObject& row = back.gameObject();
    row.tag = "PlayerName";
    Text& label = LabelWidget(scene, "Text", row, {0, 0}, {0, 0}, "", 18);
    StretchWithMargins(label.gameObject(), 12, 12, 0, 0);
    label.alignment = TextAnchor::MiddleLeft;
    label.color = Color::Bytes(235, 235, 235);
    return row;
}

}  // namespace

void RegisterLobbyRowTemplates(TemplateLibrary& library) {
    library.Register("Room", BuildRoom);
    library.Register("INRoomPlayer", BuildInRoomPlayer);
}

}  // namespace drav::content
