// What every level scene file must give the zombies and the level-complete screen.
#include <gtest/gtest.h>

#include "game/enemies/creeper.h"
#include "game/enemies/creeper1.h"
#include "game/enemies/deactive_pat.h"
#include "game/enemies/marine_troop_hit_down_to_run.h"
#include "game/enemies/patrol_behavior.h"
#include "game/flow/game_play.h"
#include "game/flow/level_complete_screen.h"
#include "platform/gui/button.h"
#include "platform/physics/terrain.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/game/game_harness.h"

namespace game {
namespace {

using zf::test::GameHarness;

// Loads each level's real scene file in a fresh harness, checks the references that winning and
// losing depend on, then wins by writing the kill count and leaves through the cleared canvas.
// Checks that later lines dereference are ASSERTs, so a broken scene stops the test instead of
// crashing it.
TEST(LevelContent, EveryLevelCanBeWonAndLost) {
    struct Case {
        // The build index, one above the level number, because the main menu and the level select
        // take 0 and 1.
        int scene;
        int level;
        const char* member;
        int next;
        int other;  // where the cleared canvas's other button goes: the menu, or the last level again
    };
    const std::vector<Case> cases{
        {2, 1, "playerfire2", 3, 0}, {3, 2, "playerfire3", 4, 0}, {4, 3, "PlayerFire4", 5, 0},
        {5, 4, "PlayerFire5", 6, 0}, {6, 5, "LevelFiveCleared", 0, 6},
    };
    // A failed ASSERT leaves the whole test, so the levels after a broken one are not checked in
    // that run.
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameHarness h;
        h.load(c.scene);
        zf::Scene& s = h.scene();
        zf::SceneObject* player = s.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        ASSERT_NE(zf::Terrain::active(s), nullptr);

        const auto zombies = s.findAllComponents<MarineTroopHitDownToRun>();
        ASSERT_FALSE(zombies.empty());
        for (MarineTroopHitDownToRun* ai : zombies) {
            SCOPED_TRACE(ai->object().name());
            EXPECT_FALSE(ai->isEnabled()) << "off until the switch sees the player";
            // A bite that cost nothing would leave the player unable to lose to this zombie.
            EXPECT_GT(ai->healthDecrease, 0.0f);
            EXPECT_EQ(ai->player.get(), player);
            EXPECT_EQ(ai->playerForDist.get(), player);
            EXPECT_EQ(ai->object().tag(), "flesh");
            const DeactivePat* sw = ai->object().get<DeactivePat>();
            ASSERT_NE(sw, nullptr);
            EXPECT_EQ(sw->Player.get(), player);
            const PatrolBehavior* walker = ai->object().get<PatrolBehavior>();
            ASSERT_NE(walker, nullptr);
            ASSERT_FALSE(walker->patrolPoints.empty());
            // A reference can outlive its object, so a list that is not empty may still hold dead
            // entries.
            for (const auto& p : walker->patrolPoints) EXPECT_TRUE(p) << "a patrol point that is gone";
            // Out of the switch's reach at the start: a level never opens with a chase.
            EXPECT_GT(zf::distance(ai->object().position(), player->position()), static_cast<float>(sw->activation_Distance));
        }

        const GamePlay* level = s.findComponent<GamePlay>();
        ASSERT_NE(level, nullptr);
        // Both kinds of body count towards the target, so they are added up before the comparison.
        const auto bodies = s.findAllComponents<creeper>().size() + s.findAllComponents<creeper1>().size();
        // A target of 0 would be met before the first kill.
        EXPECT_GT(level->total, 0);
        EXPECT_GE(static_cast<int>(bodies), level->total) << "the kill target can be reached";

        // Searched by the base type, so it finds whichever member the level uses and catches a
        // second one; the class name then tells which it is.
        const auto screens = s.findAllComponents<LevelCompleteScreen>();
        ASSERT_EQ(screens.size(), 1u);
        const LevelCompleteScreen* screen = screens.front();
        EXPECT_EQ(screen->classInfo().name, c.member);
        EXPECT_EQ(screen->row().level, c.level);
        EXPECT_EQ(screen->row().nextScene, c.next);
        EXPECT_EQ(screen->totalCounter.get(), level);
        ASSERT_TRUE(screen->ClearCanvas);
        EXPECT_FALSE(screen->ClearCanvas->activeSelf());
        // The controller and this screen must hold the same canvases, or one would hide controls
        // that the other does not know of.
        EXPECT_EQ(screen->ControllerCanvas.get(), level->ControllerCanvas.get());
        EXPECT_EQ(screen->RadarCanvas.get(), level->RadarCanvas.get());
        zf::SceneObject* next = s.findAny("NextLevelButton");
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->isDescendantOf(*screen->ClearCanvas));
        const zf::Button* button = next->get<zf::Button>();
        ASSERT_NE(button, nullptr);
        // The button reaches its operation by name, so a misspelling in a scene file would show up
        // only at run time.
        EXPECT_EQ(button->target.get(), screen);
        EXPECT_EQ(button->operation, "NextLevel");

        // One second of play must log no error. The message calls front() only when the check
        // fails, and then the list has an entry.
        h.run(1.0);
        EXPECT_TRUE(h.logs().errors().empty()) << h.logs().errors().front();

        // A player who has won may leave by either button of the cleared canvas.
        h.prefs().setInt("creeper", level->total);
        h.step();
        ASSERT_TRUE(screen->ClearCanvas->activeInScene());
        zf::SceneObject* other = s.findAny("ClearMenuButton");
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(other->isDescendantOf(*screen->ClearCanvas));
        h.tapButton("ClearMenuButton");
        h.step();
        EXPECT_EQ(h.engine().sceneIndex(), c.other);
        // The menu may have no such canvas, hence the null test. Level 5 reloads itself, so there
        // the canvas exists and must be hidden again.
        const zf::SceneObject* shown = h.scene().findAny("ClearCanvas");
        EXPECT_FALSE(shown && shown->activeInScene()) << "a new start, not the won level";
    }
}

}  // namespace
}  // namespace game
