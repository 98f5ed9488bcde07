// The web service as a process: settings from the command line and a config file, rate
// limits per client, user lists that expire, durability across SIGKILL, clean stop.
#include "tests/support/http_client.h"
#include "tests/support/service_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>

namespace drav::webservice::testing {
namespace {

TEST(WebServiceProcess, AcknowledgedMessageSurvivesSigkill) {
    TempDir dir;
    const std::vector<std::string> args = {"--db", dir.Path("chat.db")};
    {
        ServiceProcess first(args);
        ASSERT_TRUE(first.Running());
        EXPECT_EQ(Post(first.Url("?howlike_vk3=2")).body, "1");
        ASSERT_EQ(Post(first.Url("?chat=9&nick=Ivan&ava=4&message=last")).body, "4;Ivan: last;");
        const int status = first.SignalAndWait(SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    ServiceProcess second(args);
    ASSERT_TRUE(second.Running());
    EXPECT_EQ(Post(second.Url("?chat=7")).body, "4;Ivan: last;");
    EXPECT_EQ(Post(second.Url("?howlike_vk3=2")).body, "2");
}

TEST(WebServiceProcess, ChannelKeepsItsMostRecentMessages) {
    TempDir dir;
    const std::vector<std::string> args = {"--db", dir.Path("chat.db"), "--history", "3"};
    {
        ServiceProcess service(args);
        ASSERT_TRUE(service.Running());
        for (int i = 1; i <= 5; ++i) {
            Post(service.Url("?chat=3&nick=a&ava=0&message=m" + std::to_string(i)));
        }
        EXPECT_EQ(Post(service.Url("?chat=1")).body, "0;a: m3;0;a: m4;0;a: m5;");
        EXPECT_EQ(service.SignalAndWait(SIGTERM), 0);  // a clean stop exits with 0
    }
    ServiceProcess again(args);
    ASSERT_TRUE(again.Running());
    EXPECT_EQ(Post(again.Url("?chat=1")).body, "0;a: m3;0;a: m4;0;a: m5;");
}

TEST(WebServiceProcess, StopsCleanlyOnSigintAndSigterm) {
    for (const int sig : {SIGINT, SIGTERM}) {
        TempDir dir;
        ServiceProcess service({"--db", dir.Path("chat.db")});
        ASSERT_TRUE(service.Running());
        ASSERT_EQ(Post(service.Url("?version=1")).status, 200);
        const int status = service.SignalAndWait(sig);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "signal " << sig;
    }
}

TEST(WebServiceProcess, UserListForgetsSilentNicknames) {
    TempDir dir;
    ServiceProcess service({"--db", dir.Path("chat.db"), "--user-window", "1"});
    ASSERT_TRUE(service.Running());
    EXPECT_EQ(Post(service.Url("?chat=2&nick=Ann")).body, "Ann;");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(Post(service.Url("?chat=2&nick=Bob")).body, "Bob;");
}

TEST(WebServiceProcess, RateLimitRefusesAFloodAndRecovers) {
    TempDir dir;
    ServiceProcess service({"--db", dir.Path("chat.db"), "--rate", "1", "--burst", "3"});
    ASSERT_TRUE(service.Running());
    const std::string url = service.Url("?version=1");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Post(url).status, 200) << "burst request " << i;
    HttpReply refused;
    for (int i = 0; i < 20 && refused.status != 429; ++i) refused = Post(url);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.body, "too many requests");
    EXPECT_EQ(refused.retryAfter, "1");
    EXPECT_EQ(Post(url, "127.0.0.2").status, 200);  // another client is not affected
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(Post(url).status, 200);
}

// Behind nginx every connection comes from nginx: the player it names counts only when the
// connection comes from a proxy the service was told to trust.
TEST(WebServiceProcess, ChatLimitFollowsThePlayerNamedByATrustedProxyOnly) {
    struct Case {
        const char* what;
        std::vector<std::string> extra;
        long secondPlayer;  ///< status of another named player's message after the first's limit
    };
    const std::vector<Case> cases = {
        {"from a trusted proxy", {"--trusted-proxy", "127.0.0.1"}, 200},
        {"from anyone else", {}, 429},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::vector<std::string> args = {"--db",  dir.Path("chat.db"), "--rate", "0", "--send-rate",
                                         "0.001", "--send-burst",      "2"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ServiceProcess service(args);
        ASSERT_TRUE(service.Running());
        const std::string send = service.Url("?chat=3&nick=Ann&ava=1&message=hi");
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(PostWithHeader(send, "X-Real-IP: 10.0.0.1").status, 200) << i;
        EXPECT_EQ(PostWithHeader(send, "X-Real-IP: 10.0.0.1").status, 429);
        EXPECT_EQ(PostWithHeader(send, "X-Real-IP: 10.0.0.2").status, c.secondPlayer);
    }
}

TEST(WebServiceProcess, SettingsComeFromConfigFileAndCommandLine) {
    TempDir dir;
    const std::string config = dir.Path("webservice.conf");
    std::ofstream(config) << "version=4\nmaster-address=10.0.0.7\nbase-path=/game/chat.php\n";
    struct Case {
        std::vector<std::string> extra;
        std::string version, address;
    };
    const std::vector<Case> cases = {
        {{}, "4", "10.0.0.7"},
        {{"--version", "5"}, "5", "10.0.0.7"},  // the command line wins over the file
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--db", dir.Path("chat.db"), "--config", config};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ServiceProcess service(args);
        ASSERT_TRUE(service.Running());
        EXPECT_EQ(Post(service.Url("?version=1", "/game/chat.php")).body, c.version);
        EXPECT_EQ(Post(service.Url("?ipadress=1", "/game/chat.php")).body, c.address);
        EXPECT_EQ(Post(service.Url("?version=1")).status, 404);
    }
}

TEST(WebServiceProcess, CommandLineHelpAndMistakes) {
    TempDir dir;
    const std::string badConfig = dir.Path("bad.conf");
    std::ofstream(badConfig) << "prot=8080\n";
    struct Case {
        std::vector<std::string> args;
        bool succeeds;
        std::string said;
    };
    const std::vector<Case> cases = {
        {{"--help"}, true, "--port"},
        {{"--help"}, true, "--db"},
        {{"--config", badConfig}, false, "prot"},
        {{"--port", "70000"}, false, "--port"},
        {{"--db", dir.Path("no/such/dir/chat.db"), "--port", "0"}, false, "cannot open"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunToCompletion(c.args);
        EXPECT_EQ(r.exitCode == 0, c.succeeds) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
    }
}

TEST(WebServiceProcess, SecondServiceOnATakenPortFails) {
    TempDir dir;
    ServiceProcess first({"--db", dir.Path("a.db")});
    ASSERT_TRUE(first.Running());
    const RunResult r =
        RunToCompletion({"--db", dir.Path("b.db"), "--port", std::to_string(first.Port())});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("cannot listen"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace drav::webservice::testing
