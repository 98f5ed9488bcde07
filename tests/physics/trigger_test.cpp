#include "physics_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace drav::test {
namespace {

/// Writes every trigger event it receives into a shared journal.
class Recorder : public Component {
  public:
    std::vector<std::string>* journal = nullptr;
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        journal->push_back(gameObject().name + " enter " + other.gameObject().name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        journal->push_back(gameObject().name + " exit " + other.gameObject().name);
    }
};

class Triggers : public PhysicsFixture {
  protected:
    std::vector<std::string> journal;

    GameObject& Volume(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& g = scene().CreateObject(name);
        g.transform().SetPosition(position);
        auto& box = g.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        g.AddComponent<Recorder>().journal = &journal;
        return g;
    }
    GameObject& Walker(const std::string& name, Vector3 position) {
        GameObject& g = scene().CreateObject(name);
        g.transform().SetPosition(position);
        auto& cc = g.AddComponent<CharacterController>();
        cc.center = {0, 1, 0};
        g.AddComponent<Recorder>().journal = &journal;
        return g;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(Triggers, CharacterWalksThroughAVolume) {
    Floor();
    Volume("Zone", {0, 1, 0}, {4, 2, 4});
    GameObject& player = Walker("Player", {-10, 0.1f, 0});
    auto* cc = player.GetComponent<CharacterController>();
    int enters = 0, exits = 0;
    for (int i = 0; i < 120; ++i) {
        cc->Move({0.2f, -0.1f, 0});
        Frame();
        for (const std::string& line : Take()) {
            if (line == "Zone enter Player") ++enters;
            if (line == "Zone exit Player") ++exits;
            if (line == "Player enter Zone") {
                EXPECT_EQ(enters, exits + 1);
            }
            if (line == "Player exit Zone") {
                EXPECT_EQ(enters, exits);
            }
        }
        // Capsule radius 0.5 against a 4 m box: inside for |x| < 2.5.
        float x = player.transform().position().x;
        if (x < -2.6f) {
            EXPECT_EQ(enters, 0) << x;
        }
        if (x > -2.4f && x < 2.4f) {
            EXPECT_TRUE(enters == 1 && exits == 0) << x;
        }
        if (x > 2.6f) {
            EXPECT_TRUE(enters == 1 && exits == 1) << x;
        }
    }
    EXPECT_GT(player.transform().position().x, 10);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(world().triggerPairCount(), 0);
}

TEST_F(Triggers, HiddenVolumeSendsTheLeave) {
    Floor();
    GameObject& zone = Volume("Zone", {0, 1, 0}, {4, 2, 4});
    Walker("Player", {0, 0, 0});
    Frame();
    EXPECT_EQ(Take(), (Lines{"Zone enter Player", "Player enter Zone"}));
    zone.SetActive(false);  // the leave goes at once, to the side that remains
    EXPECT_EQ(Take(), (Lines{"Player exit Zone"}));
    Frame(3);
    EXPECT_TRUE(Take().empty());
    zone.SetActive(true);  // shown again around the character: one enter
    Frame();
    EXPECT_EQ(Take(), (Lines{"Zone enter Player", "Player enter Zone"}));
    Frame(3);
    EXPECT_TRUE(Take().empty());
    // Disabling only the trigger component: both objects stay and both hear the leave.
    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Take(), (Lines{"Zone exit Player", "Player exit Zone"}));
}

TEST_F(Triggers, DestroyedSidesSendTheLeave) {
    struct Case {
        const char* destroyed;
        Lines leave;
    };
    const Case cases[] = {
        {"Player", {"Zone exit Player"}},
        {"Zone", {"Player exit Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destroyed);
        GameObject& zone = Volume("Zone", {0, 1, 0}, {4, 2, 4});
        GameObject& player = Walker("Player", {0, 0, 0});
        Frame();
        EXPECT_EQ(Take().size(), 2u);
        GameObject& gone = std::string(c.destroyed) == "Zone" ? zone : player;
        GameObject& stays = &gone == &zone ? player : zone;
        scene().Destroy(gone);
        Frame();
        EXPECT_EQ(Take(), c.leave);
        Frame();
        EXPECT_TRUE(Take().empty());
        scene().Destroy(stays);
        Frame();
        EXPECT_TRUE(Take().empty());
    }
    EXPECT_EQ(world().triggerPairCount(), 0);
}

TEST_F(Triggers, PairRules) {
    // Nothing moves: a trigger inside a static box makes no pair.
    Volume("Zone", {0, 1, 0}, {4, 2, 4});
    Box("Crate", {0, 1, 0}, {1, 1, 1});
    Frame();
    EXPECT_TRUE(Take().empty());
    // A rigid body placed inside, a kinematic one too, each sets it off once.
    GameObject& crate = *scene().Find("Crate");
    crate.AddComponent<Rigidbody>().isKinematic = true;
    Frame();
    EXPECT_EQ(Take(), (Lines{"Zone enter Crate"}));
    Frame(2);
    EXPECT_TRUE(Take().empty());
    // Colliders of one body never pair with each other.
    GameObject& part = scene().CreateObject("Part", &crate);
    auto& sensor = part.AddComponent<SphereCollider>();
    sensor.isTrigger = true;
    part.AddComponent<Recorder>().journal = &journal;
    Frame();
    EXPECT_EQ(Take(), (Lines{"Zone enter Part", "Part enter Zone"}));
    // A kinematic body kept for triggers alone sets them off as any body does.
    GameObject& head = Sphere("Head", {10, 1, 0}, 0.2f);
    auto& body = head.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.triggersOnly = true;
    Volume("Far", {30, 1, 0}, {2, 2, 2});
    Frame();
    EXPECT_TRUE(Take().empty());
    head.transform().SetPosition({30, 1, 0});
    Frame();
    EXPECT_EQ(Take(), (Lines{"Far enter Head"}));
}

TEST_F(Triggers, HandlersMayHideEitherSide) {
    Floor();
    GameObject& zone = Volume("Zone", {0, 1, 0}, {4, 2, 4});
    GameObject& player = Walker("Player", {0, 0, 0});
    Walker("Mate", {1, 0, 0});
    // The zone's handler hides whoever comes in.
    zone.GetComponent<Recorder>()->onEnter = [](Collider& other) {
        other.gameObject().SetActive(false);
    };
    Frame();
    Lines lines = Take();
    // Each walker: the zone hears the enter, the walker is hidden before its own handler,
    // and the zone hears the matching leave after its handler returned.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Zone enter Player"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Zone enter Mate"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Player enter Zone"), 0);
    auto enter = std::find(lines.begin(), lines.end(), "Zone enter Player");
    auto exit = std::find(lines.begin(), lines.end(), "Zone exit Player");
    ASSERT_NE(exit, lines.end());
    EXPECT_LT(enter, exit);
    EXPECT_EQ(world().triggerPairCount(), 0);
    EXPECT_FALSE(player.activeSelf());
}

}  // namespace
}  // namespace drav::test
