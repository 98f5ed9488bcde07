// Receivers by (component class, method) with typed arguments, and the state stream's
// write-then-read-in-order contract.
#include "tests/net/test_scene.h"

#include <gtest/gtest.h>

namespace drav::net::test {
namespace {

// Two components of different classes that record their calls in one scene. Both keep a pointer to
// the `scene` member, so a copied Fixture would still report to the original.
struct Fixture {
    TestScene scene;
    Mover mover;
    Hub hub;
    Fixture() {
        mover.scene = &scene;
        hub.scene = &scene;
        mover.view = hub.view = 7;
    }
    // Offers both components to the registry and returns how many receivers ran.
    int Dispatch(const std::string& method, const NetValues& args) {
        const RpcRegistry<TestComponent>::Target targets[] = {{&mover}, {&hub}};
        return TestScene::Registry().Dispatch(targets, method, args, 7);
    }
};

TEST(RpcRegistry, RunsOnlyReceiversWhoseNameAndArgumentKindsMatch) {
    struct Case {
        const char* method;
        NetValues args;
        // How many receivers should run, which is also the number of calls the scene should
        // record.
        int ran;
    };
    const std::vector<Case> cases = {
        {"interes", NetArgs(Vec3{1, 2, 3}), 1},
        {"animatedP", NetArgs(2), 1},
        {"FIRE_Online", NetArgs(3), 1},
        {"PauseGameOnline", NetArgs("Friends"), 1},
        {"interes", NetArgs(1.0f, 2.0f, 3.0f), 0},  // three floats are not a 3-vector
        {"animatedP", NetArgs(2.0f), 0},            // float for int
        {"animatedP", NetArgs(true), 0},            // bool for int
        {"animatedP", {}, 0},                       // too few
        {"FIRE_Online", NetArgs(1, 2), 0},          // too many
        {"PauseGameOnline", NetArgs(5), 0},         // int for text
        {"fire_online", NetArgs(3), 0},             // names are case-sensitive
        {"Unknown", NetArgs(1), 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.method) + DescribeTypes(test.args));
        // A new fixture for each case, so calls recorded by an earlier one cannot be counted here.
        Fixture f;
        EXPECT_EQ(f.Dispatch(test.method, test.args), test.ran);
        EXPECT_EQ(f.scene.Calls().size(), static_cast<std::size_t>(test.ran));
        if (test.ran == 1) {
            // Read only when one call is expected, because the list is empty in the other cases.
            EXPECT_EQ(f.scene.Calls()[0].args, test.args);
        }
    }
}

// The same method with one int does run in the table above, where the Hub is offered too. With the
// Mover alone the class is the one thing that fails to match.
TEST(RpcRegistry, AReceiverOfAnotherClassIsNotCalledOnTheComponent) {
    Fixture f;
    const RpcRegistry<TestComponent>::Target wrong[] = {{&f.mover}};
    EXPECT_EQ(TestScene::Registry().Dispatch(wrong, "FIRE_Online", NetArgs(1), 7), 0);
    EXPECT_TRUE(f.scene.Calls().empty());
}

TEST(StateStream, ReadsBackWhatWasWrittenInTheSameOrder) {
    Mover owner;
    Hub ownerHub;
    owner.moveSpeed = 14;
    ownerHub.online = true;
    StateStream out = StateStream::ForWriting();
    owner.SerializeState(out);
    ownerHub.SerializeState(out);
    // The stream carries no field names, just values in call order: the Mover's int, then the
    // Hub's bool. Readers have to serialize in that order.
    EXPECT_EQ(DescribeTypes(out.Values()), "(int, bool)");

    Mover copy;
    Hub copyHub;
    // TakeValues hands the written values over to the reader, so `out` is finished with from here
    // on.
    StateStream in = StateStream::ForReading(out.TakeValues());
    copy.SerializeState(in);
    copyHub.SerializeState(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(copy.moveSpeed, 14);
    EXPECT_TRUE(copyHub.online);
}

TEST(StateStream, AMismatchedValueLeavesTheFieldAndMarksTheStream) {
    struct Case {
        const char* what;
        NetValues values;
        // Surplus values do not count as failure: {3, true} sets the speed to 3 and leaves one
        // value remaining.
        bool failed;
        std::size_t remaining;
    };
    const std::vector<Case> cases = {
        {"kind differs", {true}, true, 0},
        {"no value", {}, true, 0},
        {"one too many", {std::int32_t{3}, true}, false, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        Mover copy;
        StateStream in = StateStream::ForReading(test.values);
        copy.SerializeState(in);
        EXPECT_EQ(in.Failed(), test.failed);
        EXPECT_EQ(in.Remaining(), test.remaining);
        // A fresh Mover holds 8, so 8 after a failed read shows that the field was not touched.
        EXPECT_EQ(copy.moveSpeed, test.failed ? 8 : 3);
    }
}

}  // namespace
}  // namespace drav::net::test
