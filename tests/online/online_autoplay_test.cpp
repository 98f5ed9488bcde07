// The scripted player in "MultiPlayers", as a run's log tells it: a monster felled there is
// logged with the time the player has played so far (the online hub keeps no level clock
// of its own).
#include "app/autoplay_input.h"
#include "combat/heath_controller.h"
#include "content/templates/monster.h"
#include "monsters/enemu_create_online.h"
#include "monsters/monster_online.h"
#include "platform/log/log.h"
#include "platform/net/net_view.h"
#include "platform/net/network_service.h"
#include "platform/scene/time.h"
#include "tests/online/online_room.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace drav::test {
namespace {

// The first peer plays with the scripted player.
class OnlineAutoplay : public OnlineRoom {
  protected:
    app::AutoplayInput player{*a.engine};
};

// The seconds of play of the first kill line ("autoplay: kill 1 (NAME), health H, S s of
// play"), or a negative number without one.
float FirstKillSeconds(const Log::Capture& log) {
    for (const std::string& line : log.lines()) {
        const auto at = line.find("autoplay: kill 1 (");
        if (at == std::string::npos) continue;
        const auto health = line.find("), health ", at);
        float hp = 0, seconds = -1;
        if (health != std::string::npos &&
            std::sscanf(line.c_str() + health, "), health %f, %f s of play", &hp, &seconds) == 2)
            return seconds;
    }
    return -1;
}

TEST_F(OnlineAutoplay, AKillIsLoggedWithTheTimePlayedSoFar) {
    a.engine->MakeCurrent();
    for (auto* spawner : a.scene().FindObjectsOfType<EnemuCreateOnline>())
        spawner->SetEnabled(false);
    Log::Capture log;
    player.SetOnlineRoom("Room");
    a.engine->SetInputBackend(&player);
    const float startedAt = a.engine->time().time;
    Run(150);  // five seconds of play

    // A monster comes in some way off and falls to one blow of a shot.
    a.engine->MakeCurrent();
    const Vector3 at = a.Mine()->transform().position() + Vector3{30, 1, 30};
    GameObject* monster = Network::Instantiate(kMonsterOnlineTemplate, at, Quaternion::identity());
    ASSERT_NE(monster, nullptr);
    monster->GetComponent<MonsterOnline>()->nowstartm(20, 1, 100, "A_Monster_1");
    Run(3);
    a.engine->MakeCurrent();
    monster->GetComponent<HeathController>()->ApplyDamage(1000);
    ASSERT_TRUE(RunUntil([&] { return FirstKillSeconds(log) >= 0; }, 300));
    a.engine->MakeCurrent();
    const float played = a.engine->time().time - startedAt;
    EXPECT_GT(FirstKillSeconds(log), 5);
    EXPECT_NEAR(FirstKillSeconds(log), played, 0.2f);
}

}  // namespace
}  // namespace drav::test
