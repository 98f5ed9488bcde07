#include "platform/scene/scene.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sliced_build.h"
#include "platform/scene/transform_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace drav {
namespace {

std::vector<std::string> g_calls;

/// Records every lifecycle call as "name:Handler".
struct Recorder : Component {
    std::string label;
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    void Awake() override { g_calls.push_back(label + ":Awake"); }
    void OnEnable() override { g_calls.push_back(label + ":OnEnable"); }
    void Start() override { g_calls.push_back(label + ":Start"); }
    void Update() override { g_calls.push_back(label + ":Update"); }
    void LateUpdate() override { g_calls.push_back(label + ":LateUpdate"); }
    void OnDisable() override { g_calls.push_back(label + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ":OnDestroy"); }
};

/// Adds a recorder to another object during its own first Update.
struct Spawner : Component {
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        g_calls.push_back("spawner:Update");
        gameObject().scene().CreateObject("late").AddComponent<Recorder>("late");
    }
};

class SceneTest : public testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    Engine engine;
    Scene& scene() { return engine.scene(); }
};

TEST_F(SceneTest, LifecycleOrderAcrossFrames) {
    GameObject& go = scene().CreateObject("a");
    go.AddComponent<Recorder>("a");
    engine.Step(0.02f);
    engine.Step(0.02f);
    scene().Destroy(go);
    engine.Step(0.02f);
    const std::vector<std::string> expected = {
        "a:Awake",     "a:OnEnable",                    // at creation
        "a:Start",     "a:Update",     "a:LateUpdate",  // frame 1: Start before the first Update
        "a:Update",    "a:LateUpdate",                  // frame 2
        "a:Update",    "a:LateUpdate",  // frame 3 still runs, then the end-of-frame removal
        "a:OnDisable", "a:OnDestroy",
    };
    EXPECT_EQ(g_calls, expected);
}

TEST_F(SceneTest, ComponentCreatedDuringAFrameStartsInTheNextOne) {
    scene().CreateObject("s").AddComponent<Spawner>();
    engine.Step(0.02f);
    engine.Step(0.02f);
    const std::vector<std::string> expected = {
        "spawner:Update", "late:Awake",  "late:OnEnable",    // frame 1
        "late:Start",     "late:Update", "late:LateUpdate",  // frame 2
    };
    EXPECT_EQ(g_calls, expected);
}

TEST_F(SceneTest, BuildScopeAwakensAfterTheWholeTreeExists) {
    struct Reader : Component {
        int seen = -1;
        int configured = 0;
        void Awake() override { seen = configured; }
    };
    Reader* r = nullptr;
    {
        Scene::BuildScope scope(scene());
        r = &scene().CreateObject("x").AddComponent<Reader>();
        r->configured = 7;
        EXPECT_EQ(r->seen, -1);
    }
    EXPECT_EQ(r->seen, 7);
}

TEST_F(SceneTest, DestructionHappensAtTheEndOfTheFrameAndHandlesGoNull) {
    GameObject& parent = scene().CreateObject("p");
    GameObject& child = scene().CreateObject("c", &parent);
    Recorder& rc = child.AddComponent<Recorder>("c");
    Ref<GameObject> hp(parent), hc(child);
    Ref<Recorder> hr(rc);

    scene().Destroy(parent);
    EXPECT_TRUE(hp);  // still there until the frame ends
    EXPECT_TRUE(parent.destroyRequested());
    engine.Step(0.02f);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_TRUE(hr == nullptr);
    EXPECT_EQ(scene().objectCount(), 0u);

    // Calls through a dead handle do nothing, give a default and log once.
    Log::Capture log;
    EXPECT_FALSE(hr.Call(&Recorder::isActiveAndEnabled));
    hr.Call(&Recorder::SetEnabled, true);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SceneTest, MemberAccessThroughADeadHandleFailsLoudlyNamingTheType) {
    struct Raised {
        std::string typeName;
    };
    DeadRefHandler previous =
        SetDeadRefHandler([](const std::string& typeName) { throw Raised{typeName}; });
    GameObject& go = scene().CreateObject("gone");
    Ref<Recorder> live(go.AddComponent<Recorder>("r"));
    EXPECT_NO_THROW(live->SetEnabled(true));
    scene().Destroy(go);
    engine.Step(0.02f);
    std::string named;
    try {
        live->SetEnabled(false);
    } catch (const Raised& raised) {
        named = raised.typeName;
    }
    SetDeadRefHandler(previous);
    EXPECT_NE(named.find("Recorder"), std::string::npos) << named;
}

TEST_F(SceneTest, DelayedDestroyCountsGameTime) {
    GameObject& go = scene().CreateObject("corpse");
    Ref<GameObject> h(go);
    scene().Destroy(go, 1.0f);
    engine.Run(9, 0.1f);  // 0.9 s
    EXPECT_TRUE(h);
    Time::SetTimeScale(0);
    engine.Run(50, 0.1f);  // paused: no game time passes
    EXPECT_TRUE(h);
    Time::SetTimeScale(1);
    engine.Run(2, 0.1f);
    EXPECT_FALSE(h);
}

TEST_F(SceneTest, RemovingOneComponentKeepsTheObject) {
    GameObject& go = scene().CreateObject("o");
    Recorder& a = go.AddComponent<Recorder>("a");
    go.AddComponent<Recorder>("b");
    engine.Step(0.02f);
    g_calls.clear();
    scene().Destroy(a);
    engine.Step(0.02f);
    EXPECT_EQ(go.GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(go.GetComponent<Recorder>()->label, "b");
    const std::vector<std::string> expected = {"a:Update",     "b:Update",    "a:LateUpdate",
                                               "b:LateUpdate", "a:OnDisable", "a:OnDestroy"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(SceneTest, FindByNamePathAndTag) {
    GameObject& ui = scene().CreateObject("UI");
    GameObject& gen = scene().CreateObject("Generate_Time", &ui);
    GameObject& other = scene().CreateObject("Generate_Time");  // a root of the same name
    GameObject& menu = scene().CreateObject("UI_MENU");
    GameObject& online = scene().CreateObject("Display_Online", &menu);
    GameObject& deep = scene().CreateObject("X");
    GameObject& nestedMenu = scene().CreateObject("UI_MENU", &deep);
    scene().CreateObject("Display_Online", &nestedMenu);

    EXPECT_EQ(scene().Find("UI/Generate_Time"), &gen);
    EXPECT_EQ(scene().Find("Generate_Time"), &gen);  // creation order decides
    EXPECT_EQ(scene().Find("/UI_MENU/Display_Online"), &online);
    EXPECT_EQ(scene().Find("/Generate_Time"), &other);
    EXPECT_EQ(scene().Find("UI/Missing"), nullptr);
    EXPECT_EQ(ui.transform().Find("Generate_Time"), &gen.transform());

    const char* tags[] = {"monster", "Player", "monster", "monster"};
    std::vector<GameObject*> made;
    for (const char* t : tags) {
        GameObject& g = scene().CreateObject(std::string("t") + t);
        g.tag = t;
        made.push_back(&g);
    }
    made[2]->SetActive(false);
    EXPECT_EQ(scene().FindWithTag("monster"), made[0]);
    EXPECT_EQ(scene().FindGameObjectsWithTag("monster"),
              (std::vector<GameObject*>{made[0], made[3]}));
    gen.SetActive(false);
    EXPECT_EQ(scene().Find("UI/Generate_Time"), nullptr);  // hidden objects are not found
    EXPECT_EQ(ui.transform().Find("Generate_Time"), &gen.transform());  // but children are
}

/// A recorder of a derived kind, and a component with nothing to do each frame.
struct LoudRecorder : Recorder {
    using Recorder::Recorder;
};
struct Quiet : Component {};

TEST_F(SceneTest, LookupsByTypeFollowTheSceneAsItChanges) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    GameObject& c = scene().CreateObject("c");
    Recorder& rb = b.AddComponent<Recorder>("b");
    a.AddComponent<Quiet>();
    Recorder& rc = c.AddComponent<LoudRecorder>("c");
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&rb, &rc}));
    EXPECT_EQ(scene().FindObjectOfType<Quiet>(), a.GetComponent<Quiet>());

    // After the first lookup: added to an older object, a later one, a new object.
    Recorder& ra = a.AddComponent<Recorder>("a");
    Recorder& rb2 = b.AddComponent<LoudRecorder>("b2");
    GameObject& d = scene().CreateObject("d");
    Recorder& rd = d.AddComponent<Recorder>("d");
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>(),
              (std::vector<Recorder*>{&ra, &rb, &rb2, &rc, &rd}));
    EXPECT_EQ(scene().FindObjectsOfType<LoudRecorder>(),
              (std::vector<LoudRecorder*>{static_cast<LoudRecorder*>(&rb2),
                                          static_cast<LoudRecorder*>(&rc)}));

    // Hidden objects only with includeInactive; doomed ones at once, not at the frame's end.
    b.SetActive(false);
    scene().Destroy(rc);
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&ra, &rd}));
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>(true),
              (std::vector<Recorder*>{&ra, &rb, &rb2, &rd}));
    scene().Destroy(a);
    engine.Step(0.02f);
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{&rb, &rb2, &rd}));
    EXPECT_EQ(scene().FindObjectOfType<Quiet>(true), nullptr);
}

TEST_F(SceneTest, FramePassesRunInTheOrderComponentsWereAdded) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    b.AddComponent<Recorder>("b");
    a.AddComponent<Quiet>();
    a.AddComponent<Recorder>("a");  // attached later, to the older object: updates after b
    engine.Step(0.02f);
    g_calls.clear();
    a.GetComponent<Recorder>()->SetEnabled(false);
    a.GetComponent<Recorder>()->SetEnabled(true);
    engine.Step(0.02f);
    const std::vector<std::string> expected = {"a:OnDisable", "a:OnEnable",   "b:Update",
                                               "a:Update",    "b:LateUpdate", "a:LateUpdate"};
    EXPECT_EQ(g_calls, expected);
}

/// Counts the changes it is told of.
struct CountingWatch : TransformWatch {
    int changes = 0;
    void TransformChanged() override { ++changes; }
};

TEST_F(SceneTest, WatchesHearOfChangesThroughEveryParent) {
    GameObject& root = scene().CreateObject("root");
    GameObject& mid = scene().CreateObject("mid", &root);
    GameObject& leaf = scene().CreateObject("leaf", &mid);
    GameObject& other = scene().CreateObject("other");
    CountingWatch w;
    w.Watch(leaf.transform());
    struct Step {
        std::function<void()> change;
        int heard;  // changes heard after it, in all
    };
    const Step steps[] = {
        {[&] {
             leaf.transform().SetLocalPosition({1, 0, 0});
         },
         1},
        {[&] {
             root.transform().SetEulerAngles({0, 90, 0});
         },
         2},
        {[&] {
             mid.transform().SetLocalScale({2, 2, 2});
         },
         3},
        {[&] {
             mid.transform().SetLocalPose({0, 0, 0}, Quaternion::identity(), {2, 2, 2});
         },
         3},  // the pose it has: no change
        {[&] {
             leaf.transform().SetLocalPose({1, 0, 0}, {0, 0, 0, 2}, Vector3::one());
         },
         3},  // a rotation normalised to the one it has
        {[&] {
             leaf.transform().SetLocalPose({1, 0, 0}, Quaternion::identity(), {1, 2, 1});
         },
         4},  // one value of the three differs
        {[&] {
             leaf.transform().SetLocalPose({-0.0f, 0, 0}, Quaternion::identity(), {1, 2, 1});
         },
         5},
        {[&] {
             leaf.transform().SetLocalPose({0, 0, 0}, Quaternion::identity(), {1, 2, 1});
         },
         6},  // -0 and +0 are told apart: a stored pose is exactly what was written
        {[&] {
             other.transform().SetPosition({5, 0, 0});
         },
         6},  // not a parent
        {[&] { mid.transform().SetParent(&other.transform(), false); }, 7},
        {[&] {
             other.transform().SetPosition({6, 0, 0});
         },
         8},  // now a parent
        {[&] {
             root.transform().SetPosition({7, 0, 0});
         },
         8},  // no longer one
        {[&] { w.StopWatching(); }, 8},
        {[&] {
             leaf.transform().SetLocalPosition({2, 0, 0});
         },
         8},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        EXPECT_EQ(w.changes, steps[i].heard) << "step " << i;
        w.Rearm();
    }
    // Not re-armed, a watch is told once however often its tree changes.
    w.Watch(leaf.transform());
    int heard = w.changes;
    root.transform().SetPosition({1, 1, 1});
    other.transform().SetPosition({1, 1, 1});
    mid.transform().SetPosition({2, 2, 2});
    EXPECT_EQ(w.changes, heard + 1);
    w.Rearm();
    leaf.transform().SetPosition({3, 3, 3});
    EXPECT_EQ(w.changes, heard + 2);
    // A watch outlives the object it watched.
    w.Watch(leaf.transform());
    scene().Destroy(root);
    scene().Destroy(other);
    engine.Step(0.02f);
    EXPECT_EQ(w.watched(), nullptr);
}

TEST_F(SceneTest, HiddenParentsHideChildrenAndStopTheirUpdates) {
    GameObject& parent = scene().CreateObject("p");
    GameObject& child = scene().CreateObject("c", &parent);
    child.AddComponent<Recorder>("c");
    engine.Step(0.02f);
    g_calls.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    engine.Step(0.02f);
    child.SetActive(false);
    parent.SetActive(true);  // the child stays hidden by its own flag
    engine.Step(0.02f);
    child.SetActive(true);
    engine.Step(0.02f);
    const std::vector<std::string> expected = {"c:OnDisable", "c:OnEnable", "c:Update",
                                               "c:LateUpdate"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(SceneTest, ComponentsOfAHiddenObjectAwakeWhenFirstShown) {
    GameObject& go = scene().CreateObject("hidden");
    go.SetActive(false);
    go.AddComponent<Recorder>("h");
    EXPECT_TRUE(g_calls.empty());
    go.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
}

TEST_F(SceneTest, TransformsComposeThroughParents) {
    GameObject& p = scene().CreateObject("p");
    GameObject& c = scene().CreateObject("c", &p);
    p.transform().SetPosition({10, 0, 0});
    p.transform().SetEulerAngles({0, 90, 0});
    c.transform().SetLocalPosition({0, 0, 2});
    Vector3 w = c.transform().position();
    EXPECT_NEAR(w.x, 12, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    c.transform().SetParent(nullptr);  // world pose kept
    EXPECT_NEAR(c.transform().position().x, 12, 1e-4);
    EXPECT_NEAR(c.transform().eulerAngles().y, 90, 1e-3);
    c.transform().LookAt({12, 0, 5});
    EXPECT_NEAR(c.transform().forward().z, 1, 1e-4);
}

TEST_F(SceneTest, TemplatesInstantiateAtAPose) {
    engine.templates().Register("Box", [](Scene& s) -> GameObject& {
        GameObject& root = s.CreateObject("Box");
        root.tag = "Ammo";
        s.CreateObject("Lid", &root).transform().SetLocalPosition({0, 1, 0});
        return root;
    });
    GameObject* a = Instantiate("Box", {5, 0, 5});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag, "Ammo");
    EXPECT_NEAR(a->transform().Find("Lid")->position().y, 1, 1e-5);
    EXPECT_EQ(Instantiate("Nope"), nullptr);
}

TEST_F(SceneTest, SceneLoadsReplaceTheSceneAtTheEndOfTheFrame) {
    engine.scenes().Register(
        0, "Boot", [](Scene& s) { s.CreateObject("boot").AddComponent<Recorder>("boot"); });
    engine.scenes().Register(
        1, "Level", [](Scene& s) { s.CreateObject("level").AddComponent<Recorder>("level"); });
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    engine.Step(0.02f);
    g_calls.clear();
    EXPECT_TRUE(engine.scenes().LoadScene("Level"));
    EXPECT_EQ(engine.scene().name(), "Boot");
    engine.Step(0.02f);
    EXPECT_EQ(engine.scene().name(), "Level");
    EXPECT_EQ(engine.scene().buildIndex(), 1);
    const std::vector<std::string> expected = {"boot:Update",    "boot:LateUpdate",
                                               "boot:OnDisable", "boot:OnDestroy",
                                               "level:Awake",    "level:OnEnable"};
    EXPECT_EQ(g_calls, expected);
    EXPECT_FALSE(engine.scenes().LoadScene(7));
}

// A scene prepared behind the one that plays is built in slices at the ends of frames,
// each slice seeing the prepared scene as the active one; its load awakens it after the
// old scene is gone, exactly as a plain load would, and a load that comes before the
// slices are through builds the rest at once.
TEST_F(SceneTest, APreparedSceneIsBuiltBetweenFramesAndAwakenedByItsLoad) {
    int builds = 0;
    std::vector<std::string> activeWhileBuilding;
    engine.scenes().Register(
        0, "Boot", [](Scene& s) { s.CreateObject("boot").AddComponent<Recorder>("boot"); });
    engine.scenes().Register(1, "Level", [&](Scene& s) {
        ++builds;
        for (int i = 0; i < 30; ++i) {
            s.CreateObject("level" + std::to_string(i)).AddComponent<Recorder>("level");
            // Far more than a slice in all: the build needs several frames' slices.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            activeWhileBuilding.push_back(Engine::Current().scene().name());
        }
    });
    for (bool loadEarly : {false, true}) {
        SCOPED_TRACE(loadEarly ? "loaded before the slices are through" : "loaded when built");
        builds = 0;
        activeWhileBuilding.clear();
        ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
        ASSERT_TRUE(engine.scenes().Prepare(1));
        engine.Step(0.02f);
        EXPECT_TRUE(engine.scenes().preparing());
        EXPECT_EQ(engine.scene().name(), "Boot");
        EXPECT_EQ(engine.scene().Find("level0"), nullptr);
        for (int frame = 0; frame < 1000 && !loadEarly && engine.scenes().preparing(); ++frame)
            engine.Step(0.02f);
        EXPECT_FALSE(!loadEarly && engine.scenes().preparing());
        g_calls.clear();
        engine.scenes().LoadScene(1);
        engine.Step(0.02f);
        EXPECT_EQ(builds, 1);
        EXPECT_EQ(activeWhileBuilding, std::vector<std::string>(30, "Level"));
        EXPECT_EQ(engine.scene().name(), "Level");
        EXPECT_NE(engine.scene().Find("level29"), nullptr);
        std::vector<std::string> expected = {"boot:Update", "boot:LateUpdate", "boot:OnDisable",
                                             "boot:OnDestroy"};
        for (int i = 0; i < 30; ++i) {
            expected.push_back("level:Awake");
            expected.push_back("level:OnEnable");
        }
        EXPECT_EQ(g_calls, expected);
    }
}

// Loading another scene drops the prepared one unawoken; its own load later builds anew.
TEST_F(SceneTest, LoadingAnotherSceneDropsThePreparedOneUnawoken) {
    int builds = 0;
    engine.scenes().Register(
        0, "Boot", [](Scene& s) { s.CreateObject("boot").AddComponent<Recorder>("boot"); });
    engine.scenes().Register(1, "Level", [&](Scene& s) {
        ++builds;
        s.CreateObject("level").AddComponent<Recorder>("level");
    });
    engine.scenes().Register(2, "Shop", [](Scene& s) { s.CreateObject("shop"); });
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    ASSERT_TRUE(engine.scenes().Prepare(1));
    // A build this small is through in its first slice on a quiet machine; a loaded one
    // may hand the builder less than a slice, so frames go on until it is through.
    for (int frame = 0; frame < 1000 && engine.scenes().preparing(); ++frame) engine.Step(0.02f);
    EXPECT_FALSE(engine.scenes().preparing());
    EXPECT_EQ(builds, 1);
    g_calls.clear();
    ASSERT_TRUE(engine.scenes().LoadSceneNow(2));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"boot:OnDisable", "boot:OnDestroy"}));
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"boot:OnDisable", "boot:OnDestroy", "level:Awake",
                                                 "level:OnEnable"}));
    EXPECT_FALSE(engine.scenes().Prepare(9));
}

// Work run in slices carries on where its last slice paused, and what it throws comes out
// of the slice it was thrown in.
TEST(SlicedBuildTest, SlicesResumeWhereTheyPausedAndPassOnWhatTheWorkThrows) {
    std::vector<int> steps;
    SlicedBuild* self = nullptr;
    SlicedBuild build([&] {
        for (int i = 0; i < 3; ++i) {
            steps.push_back(i);
            self->Pause();
        }
        throw std::runtime_error("builder failed");
    });
    self = &build;
    auto past = SlicedBuild::Clock::now();  // every pause point ends its slice
    EXPECT_FALSE(build.RunUntil(past));
    EXPECT_EQ(steps, (std::vector<int>{0}));
    EXPECT_FALSE(build.RunUntil(past));
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    EXPECT_THROW(build.Finish(), std::runtime_error);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(build.done());
    build.Pause();  // outside the work: nothing happens
}

}  // namespace
}  // namespace drav

namespace drav {
namespace {

TEST(EngineHooks, AHookMayAddAndRemoveHooksWhileItRuns) {
    Engine engine;
    std::vector<std::string> ran;
    Engine::HookId first = 0;
    first = engine.AddHook(FramePhase::Network, [&] {
        ran.push_back("first");
        // Many additions: a container that moved its elements would pull this hook's own
        // function out from under it.
        for (int i = 0; i < 64; ++i) engine.AddHook(FramePhase::Render, [] {});
        engine.AddHook(FramePhase::Network, [&] { ran.push_back("added"); });
        engine.RemoveHook(first);
        ran.push_back("first still safe");
    });
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first still safe", "added", "added"}));
}

}  // namespace
}  // namespace drav
