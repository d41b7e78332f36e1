// The profiling tabs a vector operation places automatically along its curves.

#include "model/vector/profiling_tabs.h"
#include "model/vector/vector_operation.h"

#include "model/vector/vector_operation_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace kelvora {
namespace {

// Checks where automatic tabs land and which piece of a curve a tab covers. The settings turn the
// cutter's diameter into a tab length and a distance, placeAutomaticTabs spreads the tabs by that
// distance, and the operation must arrive at the same count through its own selection. Tabs near
// the start of a closed curve must run across it.
TEST_F(VectorOperationTest, AutomaticTabsSpreadOverTheCurve)
{
    const auto curves = addCurves({{circle(300.0, 360), true, "A"}, {{{0, 100}, {100, 100}}, false, "A"}});
    ProfilingTabSettings s;
    EXPECT_DOUBLE_EQ(s.tabLength(6.0, false), 12.0);
    EXPECT_DOUBLE_EQ(s.tabDistance(6.0), 120.0);

    struct Case {
        const char* name;
        bool useMinimum;
        int minimum;
        std::vector<double> at; // positions along the curve
    };
    // The circle is 300 long and holds two whole distances of 120, so two tabs stand 150 apart,
    // the first half a spacing in at 75. A minimum of four shortens the spacing to 75 and the
    // first position to 37.5.
    const Case cases[] = {
        {"defaults", false, 0, {75.0, 225.0}},
        {"at least four", true, 4, {37.5, 112.5, 187.5, 262.5}},
    };
    for (const Case& c : cases) {
        s.useMinimumCount = c.useMinimum;
        s.minimumCount = c.minimum;
        std::vector<TabRecord> tabs;
        placeAutomaticTabs(s, 6.0, *curves[0], curves[0], tabs);
        ASSERT_EQ(tabs.size(), c.at.size()) << c.name;
        // The sides of the polygon are equal, so segment index plus fraction, times one side, is
        // the position along the curve.
        const double side = curves[0]->segmentLength(0);
        for (std::size_t i = 0; i < tabs.size(); ++i)
            EXPECT_NEAR((tabs[i].segmentIndex + tabs[i].fraction) * side, c.at[i], 1e-6) << c.name;
    }
    // An open curve shorter than the distance gets none.
    std::vector<TabRecord> none;
    EXPECT_EQ(placeAutomaticTabs(ProfilingTabSettings(), 6.0, *curves[1], curves[1], none), 0);

    // The operation finds the same two on its profiling curves.
    vop->setProfilingSelection(VectorOperation::kSelectCustom, {curves[0]}, "");
    vop->setProfilingTabsMethod(1, nullptr);
    std::vector<TabRecord> effective;
    vop->effectiveTabs(effective);
    EXPECT_EQ(effective.size(), 2U);
}

TEST_F(VectorOperationTest, TabAtTheStartCoversBothSidesOfTheStart)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"}});
    TabRecord tab;
    tab.set(curves[0], 0, 0.0);
    Polyline piece;
    tab.tabPiece(12.0, piece);
    ASSERT_EQ(piece.count(), 3);
    EXPECT_NEAR(piece.getPoint(0)->x, 0.0, 1e-9);
    EXPECT_NEAR(piece.getPoint(0)->y, 6.0, 1e-9); // back over the closing segment
    EXPECT_NEAR(piece.getPoint(1)->x, 0.0, 1e-9);
    EXPECT_NEAR(piece.getPoint(2)->x, 6.0, 1e-9);

    // Segment 3 runs from (0, 20) down to (0, 0), so 0.9 lies at y = 2. Six back reaches y = 8;
    // six forward takes 2 up to the start and 4 along segment 0.
    TabRecord nearEnd;
    nearEnd.set(curves[0], 3, 0.9);
    Polyline wrapped;
    nearEnd.tabPiece(12.0, wrapped);
    ASSERT_EQ(wrapped.count(), 4);
    EXPECT_NEAR(wrapped.getPoint(0)->y, 8.0, 1e-9);
    EXPECT_NEAR(wrapped.getPoint(2)->y, 0.0, 1e-9); // through the start
    EXPECT_NEAR(wrapped.getPoint(3)->x, 4.0, 1e-9); // and on along segment 0
}

} // namespace
} // namespace kelvora
