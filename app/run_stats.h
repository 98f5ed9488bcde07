#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace drav {
class Engine;
}

namespace drav::app {

/// What a run of the game did, gathered each frame and written as one JSON object at the
/// exit (`--stats FILE`): the scenes loaded in order, kills, the player's deaths, frames,
/// error lines logged, the generators restored, whether the level was completed (its end
/// screen shown and "Complite" stored) and the menu came back after it, whether the boss
/// came out, was hurt and fell, the seconds of
/// play, and for online play the room, this peer's actor and master flag,
/// the other players seen, the remote calls sent and received by name, the monsters this
/// peer spawned and the view ids of the online monsters seen to die.
class RunStats {
  public:
    explicit RunStats(Engine& engine);
    ~RunStats();
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;

    /// Looks at the scene once (kills, deaths, the room); called at the end of each frame.
    void Frame();
    /// Writes the JSON object to `path`; false (with a log line) when it cannot.
    bool Write(const std::string& path, int frames) const;

  private:
    struct ErrorSink;
    Engine& engine_;
    std::shared_ptr<ErrorSink> errors_;
    std::vector<std::string> scenes_;
    std::set<std::uint64_t> deadSeen_;  // monsters counted already, by object
    std::set<std::uint64_t> downSeen_;  // player hubs that are down, by object
    int kills_ = 0;
    int playerDeaths_ = 0;
    std::set<std::uint64_t> restoredSeen_;  // generators counted as restored, by object
    int generatorsRestored_ = 0;
    bool levelCompleted_ = false;
    bool returnedToMenu_ = false;
    bool bossAppeared_ = false;
    bool bossHurt_ = false;  // its health went below what it came out with
    float bossHealth_ = 0;
    bool bossKilled_ = false;
    double secondsBefore_ = 0;  // seconds of play of the levels left already
    double secondsNow_ = 0;     // of the level that runs
    bool online_ = false;
    std::string room_;
    int actor_ = 0;
    std::string name_;  // this peer's player name in the room
    bool master_ = false;
    std::set<std::string> peers_;
    std::vector<unsigned> monsterDeaths_;
    std::uint64_t bytesSent_ = 0, bytesReceived_ = 0;  // the most the connection counted
    double onlineSeconds_ = 0;  // wall-clock time in the online scene while in the room
    double lastFrame_ = -1;
};

}  // namespace drav::app
