/*
 * Turns what the scene shows each frame into tallies, then writes them out as JSON. The tracked
 * conditions, such as being dead, last for many frames, so sets of object keys make a tally go up
 * just when a condition begins. A scene-load listener closes the play time of the level left
 * behind and spots the return to the menu, relying on the completed flag that the per-frame pass
 * sets. Network values are copied while the client is in a room, so they can still be written
 * after it has left.
 */
#include "app/run_stats.h"

#include "combat/heath_controller.h"
#include "content/templates/monster.h"
#include "core/ui_control.h"
#include "missions/generate.h"
#include "missions/mission.h"
#include "platform/log/log.h"
#include "platform/net/net_view.h"
#include "platform/net/network_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>

namespace drav::app {

namespace {
// Puts the index in the high 32 bits and the generation below it: index 5, generation 2 gives
// 0x0000000500000002. Objects with the same index but different generations therefore get
// different keys.
std::uint64_t Key(const Object& o) {
    return static_cast<std::uint64_t>(o.id().index) << 32 | o.id().generation;
}
}  // namespace

// Counts the error lines of the log.
struct RunStats::ErrorSink : spdlog::sinks::base_sink<std::mutex> {
    int count = 0;
    // The base sink holds its mutex around this call, so a plain int is enough for lines logged
    // from several threads. Critical lines count too, warnings do not.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (msg.level >= spdlog::level::err) ++count;
    }
    void flush_() override {}
};

RunStats::RunStats(Engine& engine) : engine_(engine), errors_(std::make_shared<ErrorSink>()) {
    spdlog::default_logger()->sinks().push_back(errors_);
    engine_.scenes().AddLoadedListener([this](Scene& s) {
        scenes_.push_back(s.name());
        // Frame keeps a maximum for the running level, so it must restart at 0 here, or a shorter
        // level would vanish behind a longer one. With 90 seconds in one level and 30 in the next,
        // Write reports 120.
        secondsBefore_ += secondsNow_;
        secondsNow_ = 0;
        // The menu-and-level scene again after the end screen: back at the menu.
        if (levelCompleted_ && s.buildIndex() == 1) returnedToMenu_ = true;
    });
}

RunStats::~RunStats() {
    auto& sinks = spdlog::default_logger()->sinks();
    // Matches by pointer, so just this object's sink leaves the logger and the others stay.
    std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(errors_));
}

void RunStats::Frame() {
    Scene& scene = engine_.scene();
    for (HeathController* h : scene.FindObjectsOfType<HeathController>(true)) {
        // The insert succeeds on the first frame a monster is found dead. Its key is not taken out
        // again, so one object adds at most one kill.
        if (!h->dead() || !deadSeen_.insert(Key(*h)).second) continue;
        ++kills_;
        if (NetView* view = h->gameObject().GetComponent<NetView>(); view && h->Online)
            monsterDeaths_.push_back(view->viewID);
    }
    // A generator that goes complete, incomplete and complete again counts twice, because its key
    // is dropped in between.
    for (generate* g : scene.FindObjectsOfType<generate>(true)) {
        if (!g->complite)
            restoredSeen_.erase(Key(*g));  // the countdown ran out: it counts again
        else if (restoredSeen_.insert(Key(*g)).second)
            ++generatorsRestored_;
    }
    // The boss: out once the radio point's countdown ended off "Easy", and whether it fell.
    for (Mission* m : scene.FindObjectsOfType<Mission>(true)) {
        GameObject* boss = m->boss.get();
        if (!boss || !boss->activeInHierarchy()) continue;
        auto* h = boss->GetComponent<HeathController>();
        if (!h) continue;
        // The starting health is taken on the first sighting, so this must come before the flag is
        // set. A boss seen first at 500 and later at 480 counts as hurt.
        if (!bossAppeared_) bossHealth_ = h->health;
        bossAppeared_ = true;
        if (h->health < bossHealth_) bossHurt_ = true;
        if (h->dead()) bossKilled_ = true;
    }
    // A "Complite" value left in the preferences by an earlier run is not enough, as the end
    // screen must be up too.
    if (GameObject* end = scene.Find("End_UI");
        end && end->activeInHierarchy() && Prefs::GetInt("Complite") >= 1)
        levelCompleted_ = true;
    for (UIControl* hub : scene.FindObjectsOfType<UIControl>(true)) {
        if (!hub->LocallyOwned()) continue;
        // The maximum keeps the longest reading if the hub's clock falls back within a level.
        if (!hub->online) secondsNow_ = std::max<double>(secondsNow_, hub->time_game);
        // Down by its health, or drowned (the death panel shows with health left).
        GameObject* panel = hub->online ? nullptr : hub->btnDie.get();
        // Being up again drops the key, so the next fall counts as a new death. Online the panel
        // is null and health alone decides.
        if (hub->heath > 0 && !(panel && panel->activeInHierarchy())) {
            downSeen_.erase(Key(*hub));
        } else if (downSeen_.insert(Key(*hub)).second) {
            ++playerDeaths_;
        }
    }
    // Everything below applies to a room alone. Returning early leaves the values last copied in
    // place for Write.
    NetworkService* service = engine_.FindService<NetworkService>();
    if (!service) return;
    net::NetClient& client = service->client();
    if (!client.InRoom()) return;
    online_ = true;
    room_ = client.CurrentRoom()->name;
    actor_ = client.LocalActor();
    name_ = client.LocalPlayerName();
    // If the client's counter starts over, the larger earlier figure stays.
    bytesSent_ = std::max<std::uint64_t>(bytesSent_, client.BytesSent());
    bytesReceived_ = std::max<std::uint64_t>(bytesReceived_, client.BytesReceived());
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (scene.name() == "MultiPlayers") {
        master_ = client.IsMasterClient();
        // A mark of -1 means there is no earlier frame to measure from, so the first frame only
        // sets it. Frames at 10.00, 10.02 and 10.05 add 0.05 seconds.
        if (lastFrame_ >= 0) onlineSeconds_ += now - lastFrame_;
        lastFrame_ = now;
    } else {
        lastFrame_ = -1;
    }
    // Kept by name and not removed when a player leaves; two players with one name make one entry.
    for (const net::NetPlayer& p : client.PlayerList())
        if (!p.isLocal) peers_.insert(p.name);
}

bool RunStats::Write(const std::string& path, int frames) const {
    nlohmann::json out;
    out["scenes"] = scenes_;
    out["kills"] = kills_;
    out["player_deaths"] = playerDeaths_;
    out["generators_restored"] = generatorsRestored_;
    out["level_completed"] = levelCompleted_;
    out["returned_to_menu"] = returnedToMenu_;
    out["boss_appeared"] = bossAppeared_;
    out["boss_hurt"] = bossHurt_;
    out["boss_killed"] = bossKilled_;
    out["game_seconds"] = secondsBefore_ + secondsNow_;
    out["frames"] = frames;
    out["errors"] = errors_->count;
    if (online_) {
        nlohmann::json online;
        online["room"] = room_;
        online["actor"] = actor_;
        online["name"] = name_;
        online["master"] = master_;
        online["peers_seen"] = peers_;
        // Without the service the call and byte figures are left out, but the room and the monster
        // deaths are still written.
        if (NetworkService* service = engine_.FindService<NetworkService>()) {
            online["calls_sent"] = service->callsSent();
            online["calls_received"] = service->callsReceived();
            auto own = service->ownCreated().find(std::string(kMonsterOnlineTemplate));
            online["monsters_spawned"] = own == service->ownCreated().end() ? 0 : own->second;
            online["bytes_sent"] = bytesSent_;
            online["bytes_received"] = bytesReceived_;
            online["online_seconds"] = onlineSeconds_;
            online["call_names"] = service->callNames();
            // Starts as an object so that a run without calls gives {} and not null.
            nlohmann::json trails = nlohmann::json::object();
            for (const auto& [view, bySender] : service->callTrails())
                for (const auto& [sender, calls] : bySender)
                    trails[std::to_string(view)][std::to_string(sender)] = calls;
            online["call_trails"] = trails;
        }
        online["monster_deaths"] = monsterDeaths_;
        out["online"] = online;
    }
    std::ofstream file(path);
    file << out.dump(2) << "\n";
    if (!file) {
        Log::Error("stats: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace drav::app
