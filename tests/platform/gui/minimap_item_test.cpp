/*
 * Checks that removing a minimap marker counts as removed at once, while the marker itself
 * vanishes immediately or stays until its fade ends.
 */
#include "platform/gui/minimap_item.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace zf {
namespace {

TEST(MinimapItem, TheMarkerGoesAtOnceOrAfterItsFade) {
    struct Case {
        bool immediate;
        bool shownRightAfter;
    };
    for (Case c : std::vector<Case>{{true, false}, {false, true}}) {
        test::TestWorld world;
        auto& item = world.object("Zombie").add<MinimapItem>();
        item.fadeTime = 0.5f;
        item.removeMarker(c.immediate);
        EXPECT_TRUE(item.markerRemoved());
        EXPECT_EQ(item.markerShown(), c.shownRightAfter);
        // 0.6 s outlasts the 0.5 s fade, so both cases end hidden.
        world.run(0.6);
        EXPECT_FALSE(item.markerShown());
    }
}

TEST(MinimapItem, AnImmediateRemovalCutsAFadeShort) {
    test::TestWorld world;
    auto& item = world.object("Zombie").add<MinimapItem>();
    item.removeMarker(false);
    // No step runs in between, so the fade cannot have ended by itself.
    item.removeMarker(true);
    EXPECT_FALSE(item.markerShown());
}

}  // namespace
}  // namespace zf
