// Two web services over one PostgreSQL database answer the lobby as one: likes, messages,
// history caps and user lists are shared, and what one acknowledged outlives its SIGKILL.
#include "tests/support/http_client.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/service_process.h"

#include <gtest/gtest.h>

#include <memory>

#include <signal.h>
#include <sys/wait.h>

namespace drav::webservice::testing {
namespace {

class SharedDatabase : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { cluster_ = std::make_unique<PgCluster>(); }
    static void TearDownTestSuite() { cluster_.reset(); }

    void SetUp() override {
        if (!cluster_->Available()) {
            GTEST_SKIP() << "PostgreSQL server binaries not installed (no "
                            "/usr/lib/postgresql/*/bin/initdb); install the postgresql package";
        }
        ASSERT_EQ(cluster_->Error(), "");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        url_ = cluster_->CreateDatabase(std::string("t_") + info->name());
    }

    std::vector<std::string> Args(std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"--db", url_, "--threads", "2"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    static std::unique_ptr<PgCluster> cluster_;
    std::string url_;
};

std::unique_ptr<PgCluster> SharedDatabase::cluster_;

TEST_F(SharedDatabase, TwoServicesGiveTheSameAnswers) {
    ServiceProcess a(Args({"--history", "3"}));
    ServiceProcess b(Args({"--history", "3"}));
    ASSERT_TRUE(a.Running() && b.Running());

    EXPECT_EQ(Post(a.Url("?howlike_vk3=2")).body, "1");
    EXPECT_EQ(Post(b.Url("?howlike_vk3=2")).body, "2");
    EXPECT_EQ(Post(a.Url("?howlike_vk3=2")).body, "3");

    // Sends alternate between the services; both keep the same three most recent.
    for (int i = 1; i <= 5; ++i) {
        ServiceProcess& via = i % 2 ? a : b;
        ASSERT_EQ(Post(via.Url("?chat=3&nick=a&ava=1&message=m" + std::to_string(i))).status, 200);
    }
    EXPECT_EQ(Post(a.Url("?chat=1")).body, "1;a: m3;1;a: m4;1;a: m5;");
    EXPECT_EQ(Post(b.Url("?chat=1")).body, "1;a: m3;1;a: m4;1;a: m5;");
    EXPECT_EQ(Post(b.Url("?chat=4")).body, "");  // another channel is untouched

    // A send's answer through one service is the channel as the other reads it.
    const HttpReply sent = Post(b.Url("?chat=6&nick=Bob&ava=2&message=hi"));
    EXPECT_EQ(sent.body, "2;Bob: hi;");
    EXPECT_EQ(Post(a.Url("?chat=4")).body, sent.body);

    // Whoever asked through either service is in both services' user lists, in byte order.
    EXPECT_EQ(Post(a.Url("?chat=2&nick=Zed")).body, "Zed;");
    EXPECT_EQ(Post(b.Url("?chat=2&nick=Ann")).body, "Ann;Zed;");
    EXPECT_EQ(Post(a.Url("?chat=2&nick=")).body, "Ann;Zed;");
    EXPECT_EQ(Post(b.Url("?chat=5&nick=Ann")).body, "Ann;");  // lists are per channel
}

TEST_F(SharedDatabase, PlayerTextTravelsIntactAsText) {
    ServiceProcess a(Args({"--history", "1"}));
    ServiceProcess b(Args({"--history", "1"}));
    ASSERT_TRUE(a.Running() && b.Running());
    struct Case {
        std::string nick, message, row;
    };
    const std::vector<Case> cases = {
        {"Иван", "привет, отряд", "0;Иван: привет, отряд;"},
        {"x'); DROP TABLE messages;--", "' OR '1'='1",
         "0;x')\xCD\xBE DROP TABLE messages\xCD\xBE--: ' OR '1'='1;"},
        {"", "$1 \\ %", "0;guest: $1 \\ %;"},
    };
    for (const Case& c : cases) {
        const std::string query =
            "?chat=15&nick=" + Encode(c.nick) + "&ava=0&message=" + Encode(c.message);
        ASSERT_EQ(Post(a.Url(query)).status, 200) << c.nick;
        EXPECT_EQ(Post(b.Url("?chat=13")).body, c.row) << c.nick;
        EXPECT_EQ(Post(b.Url("?chat=14&nick=" + Encode(c.nick))).status, 200);
    }
    EXPECT_EQ(Post(a.Url("?chat=14&nick=")).body,
              "x')\xCD\xBE DROP TABLE messages\xCD\xBE--;Иван;");
}

TEST_F(SharedDatabase, AcknowledgedSendSurvivesSigkillOfItsService) {
    ServiceProcess reader(Args());
    ASSERT_TRUE(reader.Running());
    {
        ServiceProcess writer(Args());
        ASSERT_TRUE(writer.Running());
        ASSERT_EQ(Post(writer.Url("?howlike_vk3=2")).body, "1");
        ASSERT_EQ(Post(writer.Url("?chat=9&nick=Ivan&ava=4&message=last")).body, "4;Ivan: last;");
        const int status = writer.SignalAndWait(SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    EXPECT_EQ(Post(reader.Url("?chat=7")).body, "4;Ivan: last;");
    ServiceProcess restarted(Args());
    ASSERT_TRUE(restarted.Running());
    EXPECT_EQ(Post(restarted.Url("?chat=7")).body, "4;Ivan: last;");
    EXPECT_EQ(Post(restarted.Url("?howlike_vk3=2")).body, "2");
}

TEST_F(SharedDatabase, UnreachableDatabaseStopsTheStart) {
    // Port 1 on loopback: nothing listens there.
    const RunResult r =
        RunToCompletion({"--db", "postgresql://drav:secret@127.0.0.1:1/none", "--port", "0"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("storage"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("secret"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace drav::webservice::testing
