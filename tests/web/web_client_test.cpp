/*
 * Runs a WebClient against a real HTTP server on loopback and checks the body, error text, status
 * code and callbacks its requests end with. The fixture registers the routes, then starts the
 * server, whose handlers run on other threads and share the log of posts and a gate with the test
 * under one mutex. A test starts requests with Get or Post and then pumps Poll on its own thread
 * through PollUntilDone, because requests complete only there. The gate holds back one route's
 * answer, which gives tests a request that stays pending while others finish.
 */
#include "platform/web/web_client.h"

#include "platform/web/url_encoding.h"
#include "tests/support/loopback_port.h"
#include "tests/web/local_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace drav {
namespace {

using namespace std::chrono_literals;
using Requests = std::vector<std::shared_ptr<WebRequest>>;

// The routes size their bodies from this limit, but the expected refusal message spells out 1000,
// so the two must change together.
constexpr std::size_t kLimit = 1000;

// What the server saw of one form post.
struct Posted {
    // The raw body is kept beside the decoded fields, so a test can tell a transport error from an
    // encoding error. A field missing from the form is stored as an empty string.
    std::string body;
    std::string contentType;
    std::string myField;
    std::string nick;
};

// Polls the way the frame loop does until every request is done; bounded (about 30 s).
bool PollUntilDone(WebClient& client, const Requests& requests) {
    for (int i = 0; i < 3000; ++i) {
        // Polling comes before the check, so a request that completes in this round ends the loop
        // without another wait. The bound is 3000 rounds of up to 10 ms each.
        client.Poll();
        bool all = true;
        for (const auto& r : requests) all = all && r->isDone();
        if (all) return true;
        client.WaitForActivity(10ms);
    }
    return false;
}

// Streams 4 * kLimit bytes in small chunks, with no length announced up front.
bool StreamChunks(std::size_t offset, httplib::DataSink& sink) {
    // offset counts the bytes already written. With chunks of 100 bytes the provider is called 40
    // times for 4000 bytes, and the next call ends the body through done().
    if (offset >= 4 * kLimit) {
        sink.done();
        return true;
    }
    const std::string chunk(100, 'c');
    return sink.write(chunk.data(), chunk.size());
}

class WebClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        httplib::Server& routes = server.Routes();
        routes.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("snow over the radio tower", "text/plain");
        });
        routes.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            posted.push_back({req.body, req.get_header_value("Content-Type"),
                              req.get_param_value("myField"), req.get_param_value("nick")});
            res.set_content(req.body, "text/plain");
        });
        routes.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body " + std::string(req.matches[1]), "text/plain");
        });
        routes.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kLimit, 'e'), "text/plain");
        });
        routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kLimit + 1, 'b'), "text/plain");
        });
        routes.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", StreamChunks);
        });
        routes.Get("/wait", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex);
            // The wait releases the mutex, so OpenGate and the echo handler can still take it. The
            // predicate covers a gate that was opened before the request arrived, and the time
            // limit keeps a closed gate from blocking the handler forever.
            gate.wait_for(lock, 20s, [this] { return gateOpen; });
            res.set_content("waited", "text/plain");
        });
        server.Start();
    }

    // Releases a handler still waiting at the gate before the server is destroyed; otherwise
    // stopping the server could take until that handler's 20 s wait runs out.
    void TearDown() override { OpenGate(); }

    void OpenGate() {
        // The flag changes under the mutex, so a handler cannot miss the notification between
        // testing the flag and going to sleep.
        std::lock_guard<std::mutex> lock(mutex);
        gateOpen = true;
        gate.notify_all();
    }

    std::mutex mutex;
    std::condition_variable gate;
    bool gateOpen = false;
    std::vector<Posted> posted;
    // Declared last so that it is destroyed first: its destructor joins the serving thread while
    // the mutex, gate and log used by the handlers still exist.
    test::LocalHttpServer server;
};

TEST_F(WebClientTest, GetGivesTheBodyText) {
    WebClient client;
    auto request = client.Get(server.Url("/text"));
    EXPECT_FALSE(request->isDone()) << "nothing completes outside Poll";
    ASSERT_TRUE(PollUntilDone(client, {request}));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "snow over the radio tower");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(WebClientTest, FormBodyArrivesAsPosted) {
    // Besides Cyrillic text, the nick holds a space and the characters with a meaning in forms.
    // Left unescaped, its & would end the field early and its + would be read as a space.
    const std::string nick = "Гость 1;&=+%";
    const std::vector<std::string> bodies = {
        "myField=myData",
        "myField=myData&nick=" + UrlEncode(nick),
        "",
    };
    WebClient client;
    for (const std::string& body : bodies) {
        auto request = client.Post(server.Url("/echo"), body);
        ASSERT_TRUE(PollUntilDone(client, {request}));
        EXPECT_EQ(request->error(), "");
        EXPECT_EQ(request->text(), body);
    }
    // Handlers write the log on server threads, so reading it needs the lock too. Each post
    // finished before the next began, so posted[i] belongs to bodies[i].
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(posted.size(), bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(posted[i].body, bodies[i]);
        EXPECT_EQ(posted[i].contentType, "application/x-www-form-urlencoded");
    }
    EXPECT_EQ(posted[0].myField, "myData");
    EXPECT_EQ(posted[1].nick, nick) << "the server decodes what UrlEncode wrote";
}

TEST_F(WebClientTest, ErrorStatusGivesItsStatusLineAndKeepsTheBody) {
    struct Case {
        int status;
        std::string error;
    };
    // The boundary lies between 399 and 400: below it error() stays empty, from 400 on it holds
    // the status line. The body is readable on both sides.
    const std::vector<Case> cases = {
        {200, ""},
        {302, ""},
        {399, ""},
        {400, "HTTP/1.1 400 Bad Request"},
        {404, "HTTP/1.1 404 Not Found"},
        {500, "HTTP/1.1 500 Internal Server Error"},
        {503, "HTTP/1.1 503 Service Unavailable"},
    };
    WebClient client;
    for (const Case& c : cases) {
        auto request = client.Get(server.Url("/status/" + std::to_string(c.status)));
        ASSERT_TRUE(PollUntilDone(client, {request}));
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->error(), c.error) << "status " << c.status;
        EXPECT_EQ(request->text(), "status body " + std::to_string(c.status));
    }
}

TEST_F(WebClientTest, TransportFailuresGiveTheirMessage) {
    struct Case {
        std::string url;
        std::string errorPart;
    };
    // None of these addresses yields an HTTP answer, so the response code stays 0. The first one
    // uses a free port, where the connection is refused; the others fail on their scheme or
    // format.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + std::to_string(test::FreeLoopbackPort()) + "/x",
         "Failed to connect"},
        {"ftp://127.0.0.1/file", "Protocol \"ftp\" not supported"},
        {"file:///etc/hostname", "Protocol \"file\" not supported"},
        {"no address at all", "bad/illegal format"},
    };
    WebClient client;
    for (const Case& c : cases) {
        auto request = client.Get(c.url);
        ASSERT_TRUE(PollUntilDone(client, {request}));
        EXPECT_NE(request->error().find(c.errorPart), std::string::npos)
            << c.url << " gave: " << request->error();
        EXPECT_EQ(request->responseCode(), 0);
        EXPECT_EQ(request->text(), "");
    }
}

TEST_F(WebClientTest, OversizedResponsesAreRefused) {
    struct Case {
        std::string path;
        bool accepted;
    };
    // The limit is inclusive: 1000 bytes pass and 1001 are refused. The chunked answer announces
    // no length, so its refusal has to come from counting the bytes as they arrive.
    const std::vector<Case> cases = {{"/exact", true}, {"/big", false}, {"/chunked", false}};
    WebClientSettings settings;
    settings.maxResponseBytes = kLimit;
    WebClient client(settings);
    for (const Case& c : cases) {
        auto request = client.Get(server.Url(c.path));
        ASSERT_TRUE(PollUntilDone(client, {request}));
        if (c.accepted) {
            EXPECT_EQ(request->error(), "") << c.path;
            EXPECT_EQ(request->text().size(), kLimit) << c.path;
        } else {
            EXPECT_EQ(request->error(), "Response larger than 1000 bytes refused") << c.path;
            EXPECT_EQ(request->text(), "") << c.path;
        }
    }
}

TEST_F(WebClientTest, SlowAnswerTimesOut) {
    WebClientSettings settings;
    // Far shorter than the 20 s the closed gate can hold the answer, so the client's timeout is
    // what ends the request.
    settings.totalTimeout = 200ms;
    WebClient client(settings);
    auto request = client.Get(server.Url("/wait"));
    ASSERT_TRUE(PollUntilDone(client, {request}));
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
    EXPECT_EQ(request->text(), "");
}

TEST_F(WebClientTest, ManyRequestsEachGetTheirOwnBody) {
    WebClient client;
    Requests requests;
    std::vector<int> calls(8, 0);
    for (int i = 0; i < 8; ++i) {
        requests.push_back(client.Post(server.Url("/echo"), "myField=" + std::to_string(i)));
        // Adding the callback after the request has started loses nothing, since completion waits
        // for Poll. The index is captured by value because the callback runs after the loop has
        // moved on.
        requests.back()->OnComplete([&calls, i](WebRequest&) { ++calls[i]; });
    }
    EXPECT_EQ(client.PendingCount(), 8u);
    ASSERT_TRUE(PollUntilDone(client, requests));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(requests[i]->text(), "myField=" + std::to_string(i));
        EXPECT_EQ(calls[i], 1) << "callback of request " << i;
    }
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(WebClientTest, CallbacksRunInsidePollInCompletionOrder) {
    WebClient client;
    std::vector<std::string> order;
    // The held request starts first but finishes last, which tells completion order apart from
    // start order. Callbacks on the same request run in the order they were added.
    auto held = client.Get(server.Url("/wait"));
    auto quick = client.Get(server.Url("/text"));
    held->OnComplete([&](WebRequest& r) { order.push_back("held:" + r.text()); });
    quick->OnComplete([&](WebRequest& r) { order.push_back("quick:" + r.text()); });
    quick->OnComplete([&](WebRequest&) { order.push_back("quick again"); });
    EXPECT_TRUE(order.empty());

    ASSERT_TRUE(PollUntilDone(client, {quick}));
    EXPECT_FALSE(held->isDone()) << "a held answer does not hold up the others";
    OpenGate();
    ASSERT_TRUE(PollUntilDone(client, {held}));
    EXPECT_EQ(order, (std::vector<std::string>{"quick:snow over the radio tower", "quick again",
                                               "held:waited"}));

    bool late = false;
    quick->OnComplete([&](WebRequest& r) { late = r.isDone(); });
    EXPECT_TRUE(late) << "a callback added after completion runs at once";
}

TEST_F(WebClientTest, CallbackMayStartTheNextRequest) {
    WebClient client;
    std::shared_ptr<WebRequest> second;
    auto first = client.Post(server.Url("/echo"), "myField=first");
    first->OnComplete([&](WebRequest& r) {
        // This calls Post while the client is still inside Poll, so the client must accept new
        // requests during its own callbacks. The echoed "myField=first" becomes part of the second
        // body, giving "myField=after-myField=first".
        second = client.Post(server.Url("/echo"), "myField=after-" + r.text());
    });
    ASSERT_TRUE(PollUntilDone(client, {first}));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(PollUntilDone(client, {second}));
    EXPECT_EQ(second->text(), "myField=after-myField=first");
}

TEST_F(WebClientTest, ShutdownEndsPendingRequestsWithoutCallbacks) {
    std::shared_ptr<WebRequest> request;
    bool called = false;
    {
        // The inner scope destroys the client while the gate is still closed. The shared pointer
        // outside keeps the request readable afterwards, with an error text in place of an answer.
        WebClient client;
        request = client.Get(server.Url("/wait"));
        request->OnComplete([&](WebRequest&) { called = true; });
        client.Poll();
    }
    EXPECT_TRUE(request->isDone());
    EXPECT_NE(request->error(), "");
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace drav
