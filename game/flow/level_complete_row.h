#pragma once
#include <string_view>

namespace game {

// The two orders in which a next-level control asks for ads.
enum class NextLevelAds {
    HideBannerThenInterstitial,
    InterstitialThenHideBanner,
};

// What sets one level-complete screen apart from the others.
struct LevelCompleteRow {
    int level;                // the level it clears (1 to 5)
    std::string_view flag;    // the stored key written as "true"
    int nextScene;            // build index its next-level control loads
    NextLevelAds adOrder;
};

// One row per member: playerfire2, playerfire3, PlayerFire4, PlayerFire5, LevelFiveCleared.
inline constexpr LevelCompleteRow kLevelCompleteRows[] = {
    {1, "level1cleared", 3, NextLevelAds::HideBannerThenInterstitial},
    {2, "level2cleared", 4, NextLevelAds::HideBannerThenInterstitial},
    {3, "level3cleared", 5, NextLevelAds::HideBannerThenInterstitial},
    {4, "level4cleared", 6, NextLevelAds::InterstitialThenHideBanner},
    // The last level leads back to the main menu.
    {5, "level5cleared", 0, NextLevelAds::HideBannerThenInterstitial},
};

}  // namespace game
