// A game routine awaiting a form post on a real local server resumes between frames with
// the body or the error text.
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"
#include "platform/web/web_service.h"
#include "tests/web/local_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace drav {
namespace {

// Records what its routine sees on resuming. resumedFrame stays at -1 until then, which makes it
// the signal StepUntil waits for.
struct Asker : Component {
    std::string body, error;
    int resumedFrame = -1;
    // The address is taken by value so the coroutine owns its text; a reference could be left
    // pointing at the caller's destroyed temporary.
    Routine Ask(std::string url) {
        auto req = Web::Post(url, "myField=myData");
        co_await req;
        resumedFrame = Time::frameCount();
        error = req->error();
        body = req->text();
    }
};

/// Steps frames until the routine has resumed, waiting a little between them; bounded.
void StepUntil(Engine& engine, const Asker& a) {
    // The sleeps give the server real time to answer, as 500 steps alone could pass too quickly.
    // Together they allow at least 2.5 s.
    for (int i = 0; i < 500 && a.resumedFrame < 0; ++i) {
        engine.Step(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(WebRoutine, ResumesWithTheBodyOrTheErrorText) {
    test::LocalHttpServer server;
    server.Routes().Post("/drav617.php", [](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("myField") != "myData") res.status = 400;
        // The version comes from the query string and myField from the body, so a reply of "3"
        // with no error shows that both arrived.
        res.set_content(req.get_param_value("version") == "1" ? "3" : "", "text/plain");
    });
    server.Routes().Post("/missing",
                         [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.Start();

    Engine engine;
    Asker& ok = engine.scene().CreateObject("ok").AddComponent<Asker>();
    Asker& bad = engine.scene().CreateObject("bad").AddComponent<Asker>();
    // Both routines start before the first step, so the second StepUntil returns at once if its
    // routine resumed during the first.
    ok.StartCoroutine(ok.Ask(server.Url("/drav617.php?version=1")));
    bad.StartCoroutine(bad.Ask(server.Url("/missing")));
    EXPECT_EQ(ok.resumedFrame, -1);  // never inside the call
    StepUntil(engine, ok);
    StepUntil(engine, bad);
    EXPECT_EQ(ok.body, "3");
    EXPECT_EQ(ok.error, "");
    EXPECT_GT(ok.resumedFrame, 0);
    EXPECT_NE(bad.error.find("404"), std::string::npos);
}

TEST(WebRoutine, ARefusedConnectionGivesErrorText) {
    Engine engine;
    Asker& a = engine.scene().CreateObject("a").AddComponent<Asker>();
    // Relies on nothing listening on port 1. If the routine never resumed, the error would stay
    // empty and the first check would fail.
    a.StartCoroutine(a.Ask("http://127.0.0.1:1/drav617.php"));
    StepUntil(engine, a);
    EXPECT_FALSE(a.error.empty());
    EXPECT_EQ(a.body, "");
}

}  // namespace
}  // namespace drav
