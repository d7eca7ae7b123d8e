/*
 * Pins down the table of nations: its first and last entries, the range of its ratings, lookup by
 * name and the order the picker walks through.
 */
#include <gtest/gtest.h>

#include <set>

#include "tournament/catalogue.hpp"

namespace aircup {
namespace {

TEST(CatalogueTest, OrdersAndRatings) {
    EXPECT_EQ(kCatalogue.front().name, "Brazil");
    EXPECT_EQ(kCatalogue.back().name, "South Korea");
    std::set<int> orders;
    for (const Nation& n : kCatalogue) {
        orders.insert(n.paddleOrder);
        EXPECT_GE(n.skilllevel2, 523);
        EXPECT_LE(n.skilllevel2, 1470);
        // Iran alone may differ between the two ratings; its pair, 633 and 908, is checked below.
        if (n.name != "Iran") {
            EXPECT_EQ(n.skilllevel, n.skilllevel2) << n.name;
        }
    }
    // The set drops duplicates, so a shared paddleOrder would lower this count.
    EXPECT_EQ(orders.size(), 32u);
    EXPECT_EQ(findNation("Iran")->skilllevel2, 908);
    EXPECT_EQ(findNation("Iran")->skilllevel, 633);
    EXPECT_EQ(findNation("iran"), nullptr);
    EXPECT_EQ(findNation("Bosnia and Herzegovina")->name.size(), 22u);
}

TEST(CatalogueTest, PickerOrderIsAlphabeticalWithTheUnitedStatesLastAndWraps) {
    EXPECT_EQ(nationAtPaddleOrder(0).name, "Algeria");
    EXPECT_EQ(nationAtPaddleOrder(30).name, "Uruguay");
    EXPECT_EQ(nationAtPaddleOrder(31).name, "United States");
    EXPECT_EQ(nationAtPaddleOrder(32).name, "Algeria");
    EXPECT_EQ(nationAtPaddleOrder(-1).name, "United States");
    // Stops at 30, because "United States" at 31 sorts before "Uruguay" and would break the
    // comparison.
    for (int i = 1; i < 31; ++i)
        EXPECT_LT(nationAtPaddleOrder(i - 1).name, nationAtPaddleOrder(i).name);
}

}  // namespace
}  // namespace aircup
