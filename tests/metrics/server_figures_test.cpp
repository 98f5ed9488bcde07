// Both servers serve their figures at /metrics on a loopback port, and refuse to serve them
// anywhere else.
#include "tests/net/server_process.h"
#include "tests/support/http_client.h"
#include "tests/support/service_process.h"

#include <gtest/gtest.h>

namespace drav::webservice::testing {
namespace {

std::string FiguresUrl(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/metrics"; }

TEST(ServerFigures, WebServiceCountsRequestsByKindAndStatus) {
    TempDir dir;
    // Port 0 lets the system pick a free port, so runs side by side do not collide. The real
    // number is asked for below.
    ServiceProcess service({"--db", dir.Path("chat.db"), "--metrics-port", "0"});
    ASSERT_TRUE(service.Running());
    const int figures = service.FiguresPort();
    ASSERT_NE(figures, 0);
    ASSERT_EQ(Post(service.Url("?version=1")).status, 200);
    ASSERT_EQ(Post(service.Url("?chat=3&nick=a&ava=1&message=hi")).status, 200);
    // An unknown chat number still gets counted, under the kind "unknown".
    ASSERT_EQ(Post(service.Url("?chat=99")).status, 400);
    // Refused before it reaches the service: a path that is not the game's.
    ASSERT_EQ(Post(service.Url("", "/index.php")).status, 404);
    const HttpReply text = Get(FiguresUrl(figures));
    ASSERT_EQ(text.status, 200);
    // One request of each sort was sent, so each count must be 1. The line break ends the match,
    // or "1" would also accept 10. The connections gauge is checked by type only, because its
    // value depends on what is open at that moment.
    for (const char* line : {
             "webservice_requests_total{kind=\"version\",status=\"200\"} 1\n",
             "webservice_requests_total{kind=\"send_message\",status=\"200\"} 1\n",
             "webservice_requests_total{kind=\"unknown\",status=\"400\"} 1\n",
             "webservice_requests_total{kind=\"unknown\",status=\"404\"} 1\n",
             "webservice_connections_refused_total 0\n",
             "webservice_store_seconds_count{kind=\"send_message\"} 1\n",
             "# TYPE webservice_connections gauge\n",
         }) {
        EXPECT_NE(text.body.find(line), std::string::npos) << line << text.body;
    }
    EXPECT_EQ(Get("http://127.0.0.1:" + std::to_string(figures) + "/other").status, 404);
}

TEST(ServerFigures, RoomServerReportsItsFigures) {
    net::test::ServerProcess server({"--metrics-port", "0"});
    ASSERT_GT(server.Port(), 0);
    const int figures = server.FiguresPort();
    ASSERT_NE(figures, 0) << server.Log();
    const HttpReply text = Get(FiguresUrl(figures));
    ASSERT_EQ(text.status, 200);
    // Nobody has connected, so the counts must be present at 0 and not appear only after a first
    // event. The tick line is matched without its value, which varies from run to run.
    for (const char* line :
         {"netserver_connections 0\n", "netserver_rooms 0\n",
          "netserver_messages_received_total 0\n", "netserver_tick_seconds{quantile=\"0.99\"}"}) {
        EXPECT_NE(text.body.find(line), std::string::npos) << line << text.body;
    }
}

TEST(ServerFigures, FiguresAreServedOnLoopbackOnly) {
    TempDir dir;
    const RunResult web = RunToCompletion({"--db", dir.Path("chat.db"), "--port", "0",
                                           "--metrics-port", "0", "--metrics-bind", "0.0.0.0"});
    EXPECT_NE(web.exitCode, 0);
    // The message is checked too, so that a start failing for another reason does not pass.
    EXPECT_NE(web.output.find("loopback only"), std::string::npos) << web.output;
}

}  // namespace
}  // namespace drav::webservice::testing
