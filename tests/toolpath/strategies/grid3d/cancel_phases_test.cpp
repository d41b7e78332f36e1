// A user's Cancel at any point of a 3D operation's calculation over a real mesh: in the triangle
// fill, the drop-cutter, the strategy's layers and tracing, and at its end. From the press on,
// every report is refused and every poll answers cancelled, as the calculation dialog does. The
// calculation must end with the cancel result soon after (no later phase runs), leave no partial
// toolpath or grid, and hand back the heap it took.

#include "mesh_fixture.h"
#include "operation_fixture.h"

#include "model/calc/operation_calc_state.h"
#include "model/operation/operation.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/cancel_press.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace kelvora::toolpath {
namespace {

using test::heapInUse;
using test::PressesCancel;

class CancelPhases : public ::testing::Test {
protected:
    CancelPhases() { test::installStrategies(); }
    ~CancelPhases() override { test::removeStrategies(); }
};

TEST_F(CancelPhases, ACancelInEveryPhaseEndsSoonLeavesNothingAndFreesItsMemory)
{
    struct Case {
        const char* name;
        StrategyType strategy;
        int direction;
    };
    const Case cases[] = {
        {"parallel", ParallelX, 0},
        {"waterline layers", WaterlineTopDown, 2},
        {"offset", OffsetOutsideIn, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MeshOperation run(test::MeshFixture::hemisphereFacets(), c.strategy, c.direction);
        ASSERT_NE(run.op, nullptr);
        // A whole run first: its reports and polls place the presses, its heap shows what a
        // calculation takes.
        const std::size_t before = heapInUse();
        PressesCancel whole;
        ASSERT_EQ(run.op->calculate(&whole, false), TypeRoot::kDone);
        const int movements = run.op->toolpathMovementCount();
        ASSERT_GT(movements, 10);
        // what the calculation works in: the grids, the tree while it grows
        const std::size_t working = whole.peakHeap - std::min(whole.peakHeap, before);
        const ProgressShares& shares = run.op->calculationState().shares;
        const int gridEnd = shares.grid, interEnd = shares.grid + shares.inter;
        const std::vector<int> reports = whole.percents;
        ASSERT_GE(reports.size(), 6u);

        // The first report of each phase, one in its middle, and the last before the closing 100;
        // the reports come at about the same percentages in every run.
        struct Press {
            std::string where;
            int atPercent = -1;
            int atPoll = -1;
        };
        std::vector<Press> presses;
        const std::pair<int, int> phases[] = {{0, gridEnd}, {gridEnd, interEnd}, {interEnd, 100}};
        const char* names[] = {"grids", "drop-cutter", "strategy"};
        for (int p = 0; p < 3; ++p) {
            std::vector<int> in;
            std::copy_if(reports.begin(), reports.end(), std::back_inserter(in),
                         [&](int r) { return r >= phases[p].first && r < phases[p].second; });
            if (in.empty())
                continue;
            presses.push_back({std::string(names[p]) + " start", in.front(), -1});
            presses.push_back({std::string(names[p]) + " middle", in[in.size() / 2], -1});
            presses.push_back({std::string(names[p]) + " end", in.back(), -1});
        }
        // Polls without reports, as the loops on many threads ask; how many come depends on the
        // threads' timing, so a press at a later poll may not come at all.
        for (int poll = 1; poll <= whole.polls; ++poll)
            presses.push_back({"poll " + std::to_string(poll), -1, poll});
        ASSERT_GE(presses.size(), 7u) << "every phase reports";

        for (const Press& press : presses) {
            SCOPED_TRACE(press.where);
            run.op->invalidateGrids(true);
            run.op->resetCalculation(false, false);
            const std::size_t start = heapInUse();
            PressesCancel cancelling;
            cancelling.atPercent = press.atPercent;
            cancelling.atPoll = press.atPoll;
            const int result = run.op->calculate(&cancelling, false);
            if (!cancelling.pressed && press.atPoll > 1) {
                EXPECT_EQ(result, TypeRoot::kDone);
                continue;
            }
            ASSERT_TRUE(cancelling.pressed);
            EXPECT_EQ(result, TypeRoot::kCancelled) << "pressed at " << cancelling.pressedAt << "%";
            EXPECT_EQ(run.op->lastCalculationResult(), TypeRoot::kCancelled);
            EXPECT_EQ(run.op->toolpathMovementCount(), 0);
            EXPECT_FALSE(run.op->isToolpathCalculated(false));
            EXPECT_FALSE(run.op->isZGridCalculated());
            // Soon: a refused report ends the phase, so no later phase reports its steps.
            EXPECT_LE(cancelling.reportsAfter, 2) << "pressed at " << cancelling.pressedAt << "%";
            const std::size_t now = heapInUse();
            const std::size_t kept = now > start ? now - start : 0;
            EXPECT_LE(kept, working / 10)
                << "kept " << kept << " of " << working << " bytes, pressed at " << cancelling.pressedAt << "%";
        }
        // And the next run makes the whole toolpath again.
        run.op->invalidateGrids(true);
        ASSERT_EQ(run.op->calculate(nullptr, false), TypeRoot::kDone);
        EXPECT_EQ(run.op->toolpathMovementCount(), movements);
    }
}

} // namespace
} // namespace kelvora::toolpath
