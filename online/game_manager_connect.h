#pragma once

#include "platform/net/net_listener.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template_library.h"

#include <map>
#include <string>
#include <vector>

namespace drav {

/// The online scene's start: creates this peer's networked player and monster spawner,
/// names the two player objects once both are there, and sends this peer back to the
/// start-up scene when the other player leaves. It receives the networking events while
/// it is enabled.
class GameManagerConnect : public Component, public net::NetListener {
  public:
    TemplateRef PlayerTemplate;                       ///< The networked player.
    Ref<GameObject> PL;                               ///< This peer's copy of the player.
    TemplateRef EnemyCreator;                         ///< The networked monster spawner.
    bool start_game = false;                          ///< Not used.
    float timer_net = 0;                              ///< Not used.
    std::vector<Ref<GameObject>> Players;             ///< Not used.
    double timer = 15;                                ///< Not used.
    std::map<std::string, std::string> CustomeValue;  ///< Not used.
    float timer_nicks = 0;  ///< Seconds until the player objects are named.

    /// Creation, with every object of the scene in place: the spawner and the player.
    void Start() override;
    /// Names the two player objects once, a little over 4 s after the start.
    void Update() override;
    /// Starts receiving the networking events.
    void OnEnable() override;
    /// Stops receiving them.
    void OnDisable() override;

    /// This peer joined a room while the scene runs: it gets its player.
    void OnJoinedRoom() override;
    /// Another player entered: a diagnostic line.
    void OnPlayerEnteredRoom(const net::NetPlayer& player) override;
    /// The other player left: normal time, back to the start-up scene, and disconnected.
    void OnPlayerLeftRoom(const net::NetPlayer& player) override;

  private:
    /// Creates this peer's networked player into PL and names it.
    void CreatePlayer();
    bool listening_ = false;
};

}  // namespace drav
