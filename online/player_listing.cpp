/*
 * Turns a pick in the room list into a join: the lobby's in-room page is shown first, then the
 * local player is named and the join request goes out.
 */
#include "online/player_listing.h"

#include "online/main_menu_multuplayeers.h"
#include "platform/log/log.h"
#include "platform/net/network_service.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace drav {

void PlayerListing::EnterRoom() {
    Text* label = text.get();
    if (!label) {
        ReportNullRef("Text");
        return;
    }
    // A copy, so the join below uses the name read here whatever the lobby does with the label.
    const std::string room = label->text;
    if (GameObject* lobbyObject = gameObject().scene().Find("/UI_MENU/Display_Online"))
        if (auto* lobby = lobbyObject->GetComponent<MainMenuMultuplayeers>())
            lobby->WindowConnectRoom(room);
    Log::Info("ENTER ROOM " + room);
    NickName = Prefs::GetString("NickName");
    if (NickName.empty()) NickName = "Friend";
    net::NetClient& client = Network::client();
    client.SetLocalPlayerName(NickName);
    client.JoinRoom(room);
}

}  // namespace drav
