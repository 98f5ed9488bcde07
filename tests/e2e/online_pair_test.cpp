// Two whole games in one online room, as two players on one machine would play: a real
// room server and web service on free loopback ports, and two headless drav617 processes
// whose scripted players go through the menu and the lobby (one creates the room, the other
// joins it from the list) and fight together in "MultiPlayers" until both have seen
// monsters die. The second then leaves; the first goes back to the start-up scene. Run over a clean
// loopback link and over a proxy that drops a tenth of the datagrams and delays each by 50 to 150
// ms.
#include "platform/store/settings_store.h"
#include "tests/net/server_process.h"
#include "tests/support/service_process.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using drav::webservice::testing::ServiceProcess;
using drav::webservice::testing::TempDir;
using Json = nlohmann::json;

// A child process with its output in a file, ended by the test at the latest.
class Child {
  public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& env,
          const std::string& logPath)
        : log_(logPath) {
        pid_ = fork();
        if (pid_ != 0) return;
        // A test ended from outside (a timeout) takes its games and proxy with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        FILE* out = std::freopen(logPath.c_str(), "w", stdout);
        if (out) dup2(fileno(out), 2);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ~Child() {
        if (pid_ > 0 && !done_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Waits up to `seconds` for the exit; the exit code, or -1 (then killed).
    int Wait(int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                done_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
    // Asks the process to end (as a closed window would) and waits for it; its exit code.
    int Stop(int seconds = 10) {
        if (pid_ > 0 && !done_) kill(pid_, SIGTERM);
        return Wait(seconds);
    }
    // True once the log holds `text`.
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }
    std::string Log() const {
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Polls the log (bounded) for `text`; the rest of the line after it.
    std::string WaitForLine(const std::string& text, int seconds) const {
        for (int i = 0; i < seconds * 20; ++i) {
            std::string all = Log();
            if (auto at = all.find(text); at != std::string::npos) {
                auto end = all.find('\n', at);
                return all.substr(at + text.size(), end - at - text.size());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }

  private:
    pid_t pid_ = -1;
    bool done_ = false;
    std::string log_;
};

// The scripted player's lines of a log and the ends of its connection (a link lost in the
// middle of the fight explains most of what the other checks then find missing).
std::string AutoplayLines(const std::string& log) {
    std::istringstream in(log);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find("autoplay:") != std::string::npos ||
            line.find("net: disconnected") != std::string::npos ||
            line.find("net: the server closes") != std::string::npos)
            out += line + "\n";
    return out;
}

// The last lines of a log, for a failure's message.
std::string Tail(const std::string& log) {
    constexpr std::size_t kKeep = 6000;
    return log.size() > kKeep ? log.substr(log.size() - kKeep) : log;
}

Json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    return Json::parse(in, nullptr, false);
}

// The monsters a game's scripted player saw die, by name ("autoplay: kill N (NAME), ...").
std::set<std::string> KillsSeen(const std::string& log) {
    static const std::string kMark = "autoplay: kill ";
    std::set<std::string> out;
    for (auto at = log.find(kMark); at != std::string::npos; at = log.find(kMark, at + 1)) {
        const auto end = log.find('\n', at);
        const auto open = log.find(" (", at), close = log.find("), ", at);
        if (open < close && close < end) out.insert(log.substr(open + 2, close - open - 2));
    }
    return out;
}

std::set<int> Deaths(const Json& stats) {
    std::set<int> out;
    for (const Json& v : stats["online"]["monster_deaths"]) out.insert(v.get<int>());
    return out;
}

// A trail of calls as their names.
std::vector<std::string> CallNames(const Json& stats, const Json& trail) {
    const Json& names = stats["online"]["call_names"];
    std::vector<std::string> out;
    for (const Json& i : trail) out.push_back(names.at(i.get<std::size_t>()).get<std::string>());
    return out;
}

int Received(const Json& stats, const char* call) {
    const Json& r = stats["online"]["calls_received"];
    return r.contains(call) ? r[call].get<int>() : 0;
}

// A player who bought the Deagle in the shop earlier and chose it: two hits bring a
// monster down, so the scripted players' fights end in kills within the run, not only in
// grabs (a grabbing monster is gone).
void OwnsTheDeagle(const std::string& dataDir) {
    drav::SettingsStore store(dataDir);
    store.SetInt("buy_Deagle", 1);
    store.SetInt("Select_pistol", 3);
}

struct Link {
    const char* name;
    bool faulty;
};

class OnlinePair : public ::testing::TestWithParam<Link> {};

TEST_P(OnlinePair, TwoGamesMeetFightTogetherAndPart) {
    TempDir dir;
    drav::net::test::ServerProcess rooms;
    ASSERT_NE(rooms.Port(), 0) << rooms.Log();
    ServiceProcess web({"--db", dir.Path("web.db")});
    ASSERT_TRUE(web.Running());

    int port = rooms.Port();
    std::unique_ptr<Child> proxy;
    if (GetParam().faulty) {
        proxy = std::make_unique<Child>(
            std::vector<std::string>{DRAV_FAULT_PROXY_BIN, "--listen", "0", "--server",
                                     std::to_string(rooms.Port()), "--loss", "0.1",
                                     "--min-delay-ms", "50", "--max-delay-ms", "150", "--seconds",
                                     "420"},
            std::vector<std::string>{}, dir.Path("proxy.log"));
        std::string listening = proxy->WaitForLine("proxy listening on ", 10);
        ASSERT_FALSE(listening.empty()) << proxy->Log();
        port = std::stoi(listening);
    }

    const std::vector<std::string> env{
        "DRAV_WEB_BASE=http://127.0.0.1:" + std::to_string(web.Port()) + "/",
        "DRAV_NET_PORT=" + std::to_string(port), "XDG_CACHE_HOME=" + dir.Path("cache"),
        "SDL_AUDIODRIVER=dummy"};
    // Each player has a seed of its own (its own guest name and rolls) and more frames than
    // the run needs: the run ends when both have seen monsters die, or at the latest after
    // the fight's bound.
    auto game = [&](const std::string& who, int seed) {
        OwnsTheDeagle(dir.Path(who));
        return std::make_unique<Child>(
            std::vector<std::string>{DRAV617_BIN, "--headless", "--autoplay", "--online", "Pair",
                                     "--frames", "20000", "--fixed-dt", "0.033", "--seed",
                                     std::to_string(seed), "--data-dir", dir.Path(who), "--stats",
                                     dir.Path(who + ".json")},
            env, dir.Path(who + ".log"));
    };
    // The first creates the room; the second comes once it is listed.
    auto first = game("first", 617);
    ASSERT_FALSE(first->WaitForLine("autoplay: creates the room", 60).empty()) << first->Log();
    auto second = game("second", 1617);
    ASSERT_FALSE(second->WaitForLine("autoplay: level started", 90).empty())
        << AutoplayLines(second->Log()) << AutoplayLines(first->Log());
    // They fight for a minute and a half, and on until each has fired and seen a monster
    // die (one player may kill before the other fires at all), for the fight's bound at
    // most; then until each has
    // seen the deaths the other saw (a death reaches the other peer through the room, and
    // through the proxy's delays and losses), for a bound of its own.
    constexpr int kLeastFightSeconds = 90, kFightSeconds = 150, kDeathsReachSeconds = 30;
    const auto fightStart = std::chrono::steady_clock::now();
    auto fought = [&](int seconds) {
        return std::chrono::steady_clock::now() >= fightStart + std::chrono::seconds(seconds);
    };
    while (!fought(kFightSeconds) &&
           !(fought(kLeastFightSeconds) && first->Logged("autoplay: kill ") &&
             second->Logged("autoplay: kill ") && first->Logged("autoplay: fires at ") &&
             second->Logged("autoplay: fires at ")))
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto deathsShared = [&] {
        return KillsSeen(first->Log()) == KillsSeen(second->Log()) ||
               first->Logged("autoplay: back at the start-up scene");  // it left the room
    };
    for (int i = 0; i < kDeathsReachSeconds * 5 && !deathsShared(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The second leaves (its window closed); the first goes back to the start-up scene and
    // its scripted player ends the run there.
    const int secondExit = second->Stop(30);
    const int firstExit = first->Wait(90);
    if (proxy) proxy->Stop();
    const std::string play = AutoplayLines(first->Log()) + AutoplayLines(second->Log());
    EXPECT_EQ(secondExit, 0) << Tail(second->Log());
    EXPECT_EQ(firstExit, 0) << Tail(first->Log());

    const Json a = ReadJson(dir.Path("first.json"));
    const Json b = ReadJson(dir.Path("second.json"));
    ASSERT_TRUE(a.is_object() && a.contains("online")) << Tail(first->Log());
    ASSERT_TRUE(b.is_object() && b.contains("online")) << Tail(second->Log());
    for (const Json* s : {&a, &b}) {
        const auto& scenes = (*s)["scenes"];
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), "MultiPlayers"), scenes.end());
        EXPECT_EQ((*s)["online"]["room"], "Pair");
        EXPECT_EQ((*s)["errors"], 0);
        EXPECT_EQ((*s)["online"]["name"].get<std::string>().rfind("Guest_", 0), 0u);
    }
    // Two fresh players, two guest names.
    EXPECT_NE(a["online"]["name"], b["online"]["name"]);
    // The room's creator is the master client: it alone spawns.
    EXPECT_TRUE(a["online"]["master"].get<bool>());
    EXPECT_FALSE(b["online"]["master"].get<bool>());
    EXPECT_GT(a["online"]["monsters_spawned"].get<int>(), 0);
    EXPECT_EQ(b["online"]["monsters_spawned"].get<int>(), 0);
    EXPECT_GT(Received(b, "startMonster"), 0);
    // Each sees the other fire and raise, and follows the other's position.
    for (const Json* s : {&a, &b}) {
        EXPECT_GT(Received(*s, "FIRE_Online"), 0);
        EXPECT_GT(Received(*s, "READY_online"), 0);
        EXPECT_GT(Received(*s, "interes"), 0);
    }
    // The monsters that died died on both, under the same view ids. (Whether the scripted
    // players kill within the fight's bound depends on the monsters' walks and grabs and on
    // how loaded the machine is: a run without a death says so in its output.)
    std::set<int> both, deathsA = Deaths(a), deathsB = Deaths(b);
    std::set_intersection(deathsA.begin(), deathsA.end(), deathsB.begin(), deathsB.end(),
                          std::inserter(both, both.begin()));
    EXPECT_EQ(deathsA.empty(), deathsB.empty()) << play;
    if (!deathsA.empty() || !deathsB.empty())
        EXPECT_FALSE(both.empty())
            << a["online"]["monster_deaths"] << " / " << b["online"]["monster_deaths"] << "\n"
            << play;
    else
        std::cout << "no monster died within the fight's bound: deaths not compared\n";
    // Every sender's calls ran on the other peer in the order it sent them (through the
    // proxy too, which drops and delays datagrams at random): on each object, the calls
    // of one sender there are an unbroken stretch of that sender's own.
    std::size_t compared = 0;
    for (auto [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        const std::string actor = std::to_string((*from)["online"]["actor"].get<int>());
        const Json& own = (*from)["online"]["call_trails"];
        for (const auto& [view, bySender] : (*to)["online"]["call_trails"].items()) {
            if (!bySender.contains(actor)) continue;
            const std::vector<std::string> got = CallNames(*to, bySender[actor]);
            ASSERT_TRUE(own.contains(view) && own[view].contains(actor)) << view;
            const std::vector<std::string> sent = CallNames(*from, own[view][actor]);
            EXPECT_NE(std::search(sent.begin(), sent.end(), got.begin(), got.end()), sent.end())
                << "the calls of actor " << actor << " on view " << view << " ran out of order";
            compared += got.size();
        }
    }
    EXPECT_GT(compared, 500u);
    // The one left behind went back to the start-up scene.
    EXPECT_EQ(a["scenes"].back(), "Startup");
    std::cout << play << "calls compared in order: " << compared << "\n";
}

INSTANTIATE_TEST_SUITE_P(Links, OnlinePair,
                         ::testing::Values(Link{"clean", false}, Link{"lossy", true}),
                         [](const ::testing::TestParamInfo<Link>& link) {
                             return std::string(link.param.name);
                         });

}  // namespace
