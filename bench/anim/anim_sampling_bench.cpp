// One frame of the level's characters being posed: 120 monsters and the 3 squad mates,
// each with the nodes its clips key (13 a monster, 8 a mate), all playing their states.
// Three variants in one run: the clocks alone (the same states without motion), every
// character posed from one state, and every character in a cross-fade all the time (a
// new state every 0.2 s with a 0.15 s blend). The differences are the cost of sampling.

#include "content/motions/mate_motions.h"
#include "content/motions/monster_motions.h"
#include "platform/anim/animation_player.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace drav {
namespace {

constexpr int kMonsters = 120;
constexpr int kMates = 3;
constexpr float kFrame = 1.0f / 30;

const std::vector<std::string> kMonsterStates = {"N_walk_01", "N_walk_02", "N_attack",
                                                 "N_pain_01", "N_pain_03", "N_pain_04"};
const std::vector<std::string> kMateStates = {"Avtomat_run_go", "Avtomat_ready_fire",
                                              "Avtomat_run_go_02", "Avtomat_ready_reload"};

// Makes every node a state of `anim` keys, along its path below `owner`.
void MakeNodes(Scene& scene, GameObject& owner, const AnimationPlayer& anim,
               const std::vector<std::string>& states) {
    for (const std::string& state : states)
        for (const NodeTrack& t : anim.MotionOf(state)->tracks) {
            GameObject* at = &owner;
            std::size_t from = 0;
            while (from < t.node.size()) {
                std::size_t slash = t.node.find('/', from);
                std::string name = t.node.substr(
                    from, slash == std::string::npos ? std::string::npos : slash - from);
                Transform* child = at->transform().Find(name);
                at = child ? &child->gameObject() : &scene.CreateObject(name, at);
                if (slash == std::string::npos) break;
                from = slash + 1;
            }
        }
}

/// Switches its player to the next state of its list every `period` seconds.
class Director : public Component {
  public:
    std::vector<std::string> states;
    float period = 0;
    float clock = 0;
    std::size_t next = 0;
    void Update() override {
        if (period <= 0) return;
        clock += Time::deltaTime();
        if (clock < period) return;
        clock = 0;
        gameObject().GetComponent<AnimationPlayer>()->Play(states[next++ % states.size()]);
    }
};

struct Crowd {
    Engine engine;
    long objects = 0;
    Crowd(bool motion, float switchEvery) {
        Scene& scene = engine.scene();
        auto add = [&](int i, bool monster) {
            GameObject& body = scene.CreateObject(monster ? "monster_v3" : "Chris");
            body.transform().SetPosition(
                {static_cast<float>(i % 12) * 3, 0, static_cast<float>(i / 12) * 3});
            auto& anim = body.AddComponent<AnimationPlayer>();
            const auto& states = monster ? kMonsterStates : kMateStates;
            if (monster)
                content::AddMonsterMotions(anim);
            else
                content::AddMateMotions(anim);
            MakeNodes(scene, body, anim, states);
            if (!motion)  // the same states, keeping time only
                for (const std::string& s : states) anim.AddState(s, {1, true, ""});
            anim.Play(states[static_cast<std::size_t>(i) % states.size()]);
            auto& d = body.AddComponent<Director>();
            d.states = states;
            d.period = switchEvery;
            d.next = static_cast<std::size_t>(i);
            d.clock = switchEvery * static_cast<float>(i % 7) / 7;
        };
        for (int i = 0; i < kMonsters; ++i) add(i, true);
        for (int i = 0; i < kMates; ++i) add(i, false);
        objects = static_cast<long>(scene.objects().size());
        engine.Run(30, kFrame);  // settle: every player bound its nodes
    }
};

void Run(benchmark::State& state, bool motion, float switchEvery) {
    Crowd crowd(motion, switchEvery);
    for (auto _ : state) crowd.engine.Step(kFrame);
    state.counters["characters"] = kMonsters + kMates;
    state.counters["objects"] = static_cast<double>(crowd.objects);
}

void BM_ClocksOnly(benchmark::State& s) { Run(s, false, 0.2f); }
void BM_PosedOneState(benchmark::State& s) { Run(s, true, 0); }
void BM_PosedAlwaysFading(benchmark::State& s) { Run(s, true, 0.2f); }
BENCHMARK(BM_ClocksOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PosedOneState)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PosedAlwaysFading)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace drav

BENCHMARK_MAIN();
