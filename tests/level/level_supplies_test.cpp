#include "combat/add_ammo.h"
#include "combat/weapon.h"
#include "content/level/level_map.h"
#include "content/level/level_places.h"
#include "core/weapon_actions.h"
#include "monsters/enemu_create.h"
#include "tests/level/level_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace drav::test {
namespace {

using content::LevelStart;
using content::level::kGenerators;
using content::level::RouteThroughLevel;

Vector2 Flat(const GameObject& o) {
    const Vector3 p = o.transform().position();
    return {p.x, p.z};
}

float DistanceToTheWay(Vector2 p) {
    const auto& route = RouteThroughLevel();
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const Vector2 a = route[i], ab = route[i + 1] - route[i];
        const float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, (a + ab * t - p).magnitude());
    }
    return best;
}

class LevelSupplies : public ::testing::Test {
  protected:
    LevelSupplies()
        : level(LevelStart{.menu = false, .difficulty = 2, .weapons = {8}, .skipIntro = true}) {
        level.Run(0.2f);
        level.At("Enemy")->SetActive(false);
    }
    std::vector<GameObject*> Crates() {
        std::vector<GameObject*> out;
        for (AddAmmo* box : level.scene().FindObjectsOfType<AddAmmo>())
            if (box->gameObject().name.starts_with("Ammo_Supply_"))
                out.push_back(&box->gameObject());
        return out;
    }
    LevelFixture level;
};

// The crates stand beside the way, each under a name of its own, and clear of the
// generators: a crate in a repair's reach would take the take button from it.
TEST_F(LevelSupplies, CratesStandAlongTheWayClearOfTheGenerators) {
    const std::vector<GameObject*> crates = Crates();
    ASSERT_FALSE(crates.empty());
    std::set<std::string> names;
    for (GameObject* crate : crates) {
        EXPECT_TRUE(names.insert(crate->name).second) << crate->name << " twice";
        EXPECT_TRUE(crate->GetComponent<AddAmmo>()->NoDestroy) << crate->name;
        EXPECT_LT(DistanceToTheWay(Flat(*crate)), 30) << crate->name;
        for (Vector2 generator : kGenerators)
            EXPECT_GT((Flat(*crate) - generator).magnitude(), 10) << crate->name;
    }
    // The pad, where the boss is fought, has crates of its own.
    const Vector2 pad = RouteThroughLevel().back();
    EXPECT_TRUE(std::any_of(crates.begin(), crates.end(),
                            [&](GameObject* c) { return (Flat(*c) - pad).magnitude() < 15; }));
}

// A crate outlasts the dropped boxes' 30 s; walked up to, it grants rounds to the weapon in
// hand and goes, and the others stay where they are.
TEST_F(LevelSupplies, ACrateWaitsForThePlayerAndIsTakenOnce) {
    level.Run(31);
    std::vector<GameObject*> crates = Crates();
    const std::size_t placed = crates.size();
    ASSERT_GT(placed, 1u);
    UIControl& h = level.hub();
    const Weapon& gun = *hub::RightWeapon(h);
    const int before = gun.bulletsLeft;
    // One that stands alone, out of the reach of the others.
    auto alone = std::find_if(crates.begin(), crates.end(), [&crates](GameObject* c) {
        return std::none_of(crates.begin(), crates.end(), [c](GameObject* o) {
            return o != c && (Flat(*o) - Flat(*c)).magnitude() < 12;
        });
    });
    ASSERT_NE(alone, crates.end());
    const std::string taken = (*alone)->name;
    h.player.get()->transform().SetPosition((*alone)->transform().position() + Vector3{1, 1, 0});
    level.Run(0.5f);
    EXPECT_GT(gun.bulletsLeft, before);
    crates = Crates();
    EXPECT_EQ(crates.size(), placed - 1);
    for (GameObject* c : crates) EXPECT_NE(c->name, taken);
}

// Each generator shed lies in the spawning band of one spawner at most: the four repairs
// are fought through, not swamped.
TEST_F(LevelSupplies, TheGeneratorsAreFedByOneSpawner) {
    std::vector<EnemuCreate*> spawners;
    for (EnemuCreate* s : level.scene().FindObjectsOfType<EnemuCreate>(true))
        if (s->gameObject().name.starts_with("EnemyCreator_")) spawners.push_back(s);
    ASSERT_EQ(spawners.size(), 7u);
    auto feeding = [&spawners](Vector2 p) {
        int n = 0;
        for (EnemuCreate* s : spawners) {
            const float d = (Flat(s->gameObject()) - p).magnitude();
            n += d > s->distance_create_min && d < s->distance_create_max;
        }
        return n;
    };
    for (Vector2 generator : kGenerators) EXPECT_LE(feeding(generator), 1) << generator.x;
    // The other spawners stand on the map, beside the rest of the way.
    for (EnemuCreate* s : spawners) {
        const Vector2 at = Flat(s->gameObject());
        EXPECT_GT(std::min(at.x, at.y), content::level::kMapMin) << s->gameObject().name;
        EXPECT_LT(std::max(at.x, at.y), content::level::kMapMax) << s->gameObject().name;
    }
}

}  // namespace
}  // namespace drav::test
