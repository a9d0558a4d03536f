/*
 * Checks that a house ad swaps pictures on a timer and that a press opens the address with the
 * same index as the picture on show. The tests build a one-object scene through HouseAd, move game
 * time with the harness, press by calling AddBtnCall directly and read back what the address
 * opener recorded. Lists and interval are filled in before endConstruction, so the component is
 * complete when the scene goes live.
 */
#include "ads/add_native_show_my.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/device/address_opener.h"
#include "platform/gui/image.h"
#include "tests/support/game/game_harness.h"

namespace ads {
namespace {

struct HouseAd {
    explicit HouseAd(int pictures, float interval = 1.0f) {
        zf::Scene& s = harness.emptyScene("menu", 0);
        s.beginConstruction();
        zf::SceneObject& o = s.createObject("HouseAd");
        image = &o.add<zf::Image>();
        ad = &o.add<AddNativeShowMy>();
        for (int i = 0; i < pictures; ++i) {
            // Picture i and address i are added in the same pass, which keeps both lists equally
            // long; 0 pictures leaves both empty.
            ad->sprites.push_back({"picture" + std::to_string(i)});
            ad->URLs.push_back("https://example.com/" + std::to_string(i));
        }
        ad->time = interval;
        s.endConstruction();
    }
    const std::vector<std::string>& opened() { return harness.runtime().addressOpener().opened(); }

    zf::test::GameHarness harness;
    zf::Image* image{};
    AddNativeShowMy* ad{};
};

TEST(HouseAdTest, OnePictureShowsFromTheStartAndAlwaysOpensTheFirstAddress) {
    HouseAd h(1);
    h.harness.step();
    EXPECT_EQ(h.image->sprite.name, "picture0");
    for (int i = 0; i < 3; ++i) {
        h.ad->AddBtnCall();
        h.harness.run(1.0);
    }
    EXPECT_EQ(h.opened(), std::vector<std::string>(3, "https://example.com/0"));
}

TEST(HouseAdTest, PictureAndAddressComeFromTheSameIndex) {
    HouseAd h(3, 0.5f);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        // One run lasts exactly one interval, and forty of them give each of the three pictures
        // ample chances to be drawn.
        h.harness.run(0.5);
        seen.insert(h.ad->rand);
        ASSERT_EQ(h.image->sprite.name, "picture" + std::to_string(h.ad->rand));
        h.ad->AddBtnCall();
        ASSERT_EQ(h.opened().back(), "https://example.com/" + std::to_string(h.ad->rand));
    }
    EXPECT_EQ(seen.size(), 3u) << "every picture comes up";
}

TEST(HouseAdTest, AStalePressOpensNothing) {
    HouseAd h(3);
    h.harness.step();
    h.image->sprite = {"something else"};
    // No frame runs between the swap and the press, so the ad has no chance to put its own picture
    // back.
    h.ad->AddBtnCall();
    EXPECT_TRUE(h.opened().empty());
}

TEST(HouseAdTest, MissingPicturesAreReportedAndNothingBreaks) {
    HouseAd h(0);
    h.harness.run(2.0);
    h.ad->AddBtnCall();
    EXPECT_TRUE(h.opened().empty());
    ASSERT_FALSE(h.harness.logs().errors().empty());
    EXPECT_EQ(h.harness.logs().errors().front(),
              "house ad on \"HouseAd\": needs at least one picture and an address for each (0 pictures, 0 addresses)");
}

}  // namespace
}  // namespace ads
