/*
 * Loads scene 1 and then scene 0 in one harness and compares the JSON from menuReport after each,
 * so the lists of opened and shared addresses are seen empty first and then with one entry each.
 */
#include "app/menu_report.h"

#include <gtest/gtest.h>

#include "tests/support/game/game_harness.h"

namespace app {
namespace {

TEST(MenuReport, TellsThePageTheOpenEntriesTheSpinnerAndWhatLeftTheGame) {
    zf::test::GameHarness h;
    // Stored before scene 1 loads: entry 3 is then expected beside entry 1, while entry 2 stays
    // out.
    h.prefs().setString("level2cleared", "true");
    h.load(1);
    h.step();
    nlohmann::json m = menuReport(h.engine());
    EXPECT_EQ(m["page"], nullptr) << "no carousel in the level select";
    EXPECT_EQ(m["open_entries"], nlohmann::json::array({1, 3}));
    EXPECT_EQ(m["spinner"], false);
    EXPECT_EQ(m["opened"], nlohmann::json::array());
    EXPECT_EQ(m["shares"], nlohmann::json::array());

    h.load(0);
    h.step();
    h.tapButton("RateButton");
    h.step();
    h.tapButton("ShareButton");
    h.step();
    h.runtime().busySpinner().start();
    m = menuReport(h.engine());
    EXPECT_EQ(m["page"], 0);
    EXPECT_EQ(m["open_entries"], nlohmann::json::array());
    EXPECT_EQ(m["spinner"], true);
    const std::string address = h.runtime().gameSettings().menuStoreAddress;
    EXPECT_EQ(m["opened"], nlohmann::json::array({address}));
    EXPECT_EQ(m["shares"], nlohmann::json::array({address}));
}

}  // namespace
}  // namespace app
