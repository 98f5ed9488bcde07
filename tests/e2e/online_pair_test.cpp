// Two whole games in one online room, as two players on one machine would play: a real
// room server and web service on free loopback ports, and two headless drav617 processes
// whose scripted players go through the menu and the lobby (one creates the room, the other
// joins it from the list) and fight together in "MultiPlayers". The second leaves first;
// the first then goes back to the start-up scene. Run over a clean loopback link and over
// a proxy that drops a tenth of the datagrams and delays each by 50 to 150 ms.
#include "tests/net/server_process.h"
#include "tests/support/service_process.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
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
    void Stop() {
        if (pid_ > 0 && !done_) kill(pid_, SIGTERM);
        Wait(10);
    }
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

// The scripted player's lines of a log, for a failure's message.
std::string AutoplayLines(const std::string& log) {
    std::istringstream in(log);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find("autoplay:") != std::string::npos) out += line + "\n";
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

std::set<int> Deaths(const Json& stats) {
    std::set<int> out;
    for (const Json& v : stats["online"]["monster_deaths"]) out.insert(v.get<int>());
    return out;
}

int Received(const Json& stats, const char* call) {
    const Json& r = stats["online"]["calls_received"];
    return r.contains(call) ? r[call].get<int>() : 0;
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
    auto game = [&](const std::string& who, int frames) {
        return std::make_unique<Child>(
            std::vector<std::string>{DRAV617_BIN, "--headless", "--autoplay", "--online", "Pair",
                                     "--frames", std::to_string(frames), "--fixed-dt", "0.033",
                                     "--data-dir", dir.Path(who), "--stats",
                                     dir.Path(who + ".json")},
            env, dir.Path(who + ".log"));
    };
    // The first creates the room; the second comes once it is listed, and leaves first
    // (it has fewer frames); the first plays until then and goes back to the start.
    auto first = game("first", 8500);
    ASSERT_FALSE(first->WaitForLine("autoplay: creates the room", 60).empty()) << first->Log();
    auto second = game("second", 5400);
    const int secondExit = second->Wait(360);
    const int firstExit = first->Wait(90);
    if (proxy) proxy->Stop();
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
    }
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
    // The monsters that die die on both, under the same view ids.
    std::set<int> both, deathsA = Deaths(a), deathsB = Deaths(b);
    std::set_intersection(deathsA.begin(), deathsA.end(), deathsB.begin(), deathsB.end(),
                          std::inserter(both, both.begin()));
    // (Whether the scripted players get a kill in the time given depends on the monsters'
    // walks and grabs; when either peer saw one die, both saw it, under the same id.)
    const std::string kills = AutoplayLines(first->Log()) + AutoplayLines(second->Log());
    EXPECT_EQ(deathsA.empty(), deathsB.empty()) << kills;
    if (!deathsA.empty() || !deathsB.empty()) {
        EXPECT_FALSE(both.empty())
            << a["online"]["monster_deaths"] << " / " << b["online"]["monster_deaths"] << "\n"
            << kills;
    }
    // The one left behind went back to the start-up scene.
    EXPECT_EQ(a["scenes"].back(), "Startup");
}

INSTANTIATE_TEST_SUITE_P(Links, OnlinePair,
                         ::testing::Values(Link{"clean", false}, Link{"lossy", true}),
                         [](const ::testing::TestParamInfo<Link>& link) {
                             return std::string(link.param.name);
                         });

}  // namespace
