// The bot in a real level, with its surroundings arranged: it climbs a ladder when what it needs
// lies up on the ladder's deck.
#include "app/bot/level_pilot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/autoplay_bot.h"
#include "game/enemies/creeper.h"
#include "game/enemies/creeper1.h"
#include "game/enemies/health_trigger.h"
#include "game/flow/game_play.h"
#include "game/player/playercontroller.h"
#include "platform/kits/ladder_volume.h"
#include "tests/support/game/game_harness.h"

namespace app {
namespace {

using zf::test::GameHarness;

constexpr int kLevelThree = 4;

TEST(LevelPilotTest, ClimbsTheLadderToAMedkitOnItsDeck) {
    GameHarness h;
    AutoplayBot bot(h.input(), {});
    h.engine().addObserver(bot);
    // Off the engine before it goes, however the test ends.
    const std::unique_ptr<AutoplayBot, std::function<void(AutoplayBot*)>> seat(&bot, [&](AutoplayBot* b) { h.engine().removeObserver(*b); });
    h.load(kLevelThree);
    h.step(2);
    zf::Scene& s = h.scene();
    // No zombies to distract it, one medkit, up on the ladder's deck, and health to fetch.
    for (game::creeper* z : s.findAllComponents<game::creeper>()) s.destroy(z->object());
    for (game::creeper1* c : s.findAllComponents<game::creeper1>()) s.destroy(c->object());
    const auto ladders = s.findAllComponents<zf::LadderVolume>();
    ASSERT_FALSE(ladders.empty());
    const zf::SceneObject& ladder = ladders.front()->object();
    const zf::Vec3 deck = ladder.position() + ladder.rotation() * zf::Vec3(0.0f, 4.6f, -1.8f);
    const auto medkits = s.findAllComponents<game::HealthTrigger>();
    ASSERT_FALSE(medkits.empty());
    for (std::size_t i = 1; i < medkits.size(); ++i) s.destroy(medkits[i]->object());
    medkits.front()->object().setPosition(deck);
    game::GamePlay::playerHealth = 30.0f;

    const auto* pc = s.findComponent<game::playercontroller>();
    bool climbed = false;
    const bool healed = h.runUntil(
        [&] {
            climbed = climbed || pc->climbing();
            return game::GamePlay::playerHealth > 30.0f;
        },
        60.0);
    EXPECT_TRUE(climbed);
    EXPECT_TRUE(healed) << "stuck at " << pc->object().position().x << " " << pc->object().position().y << " "
                        << pc->object().position().z << ", " << bot.botReport().dump();
}

}  // namespace
}  // namespace app
