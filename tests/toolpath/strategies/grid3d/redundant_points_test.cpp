// The clean-up of collinear movements after the parallel strategy has traced its lines: over a
// slope that bends down a little at one row, every movement is no more than 0.001 mm from the
// line between its neighbours, yet dropped one after another (in the chains' completion and
// again in the layer's own pass) the straight moves left would sink further under the heights.
// The cuts stay within the program's printed resolution of every node they pass over.

#include "grid_inputs_fixture.h"
#include "toolpath_checks.h"

#include "toolpath/strategies/grid3d/type_parallel.h"

#include "grid/number_arrays.h"
#include "model/operation/operation.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvora::toolpath {
namespace {

// mm: the program prints its positions to this
constexpr double kPrinted = 0.001;

TEST(RedundantPoints, CutsOverASlopeThatBendsDownStayOnItsHeights)
{
    // Rows 1 mm apart falling 0.01 mm a row, 0.0119 mm a row past the bend: the node at the
    // bend stands 0.00095 mm above the line between its neighbours. Where the bend lies
    // decides which movements the passes take together.
    for (const int bend : {3, 5, 7, 9, 11, 13, 21}) {
        SCOPED_TRACE(bend);
        const int rows = 41, columns = 3;
        auto height = [bend](int row) { return -0.01 * row - 0.0019 * std::max(0, row - bend); };
        DoubleArray2D grid;
        grid.resizeAndFill(rows, columns, 0.0);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j)
                grid.set(i, j, height(i));
        auto inputs = test::gridInputs(grid, ParallelX, Operation::Parallel, 0, 1.0);
        inputs->grid.gridMinZ = height(rows - 1);
        inputs->grid.areaTopZ = 0.01;
        TypeParallel s;
        s.setInputs(inputs);
        test::FakeProgress progress;
        ASSERT_EQ(s.calculate(&progress), TypeRoot::kDone);

        // every node under a cut along its line (rows lie 1 mm apart along X)
        const auto& m = s.movements().movements();
        int crossed = 0;
        double deepest = 0.0;
        for (std::size_t k = 1; k < m.size(); ++k) {
            const TCMovementBaseData& p = m[k - 1];
            const TCMovementBaseData& q = m[k];
            if (!isCut(q) || std::fabs(q.y() - p.y()) > 1e-9 || std::fabs(q.x() - p.x()) <= 1e-9)
                continue;
            const double x0 = std::min(p.x(), q.x()), x1 = std::max(p.x(), q.x());
            for (int i = int(std::ceil(x0 - 1e-9)); i <= int(std::floor(x1 + 1e-9)); ++i) {
                const double z = p.z() + (i - p.x()) / (q.x() - p.x()) * (q.z() - p.z());
                deepest = std::max(deepest, height(i) - z);
                ++crossed;
            }
        }
        EXPECT_GE(crossed, rows * columns);
        EXPECT_LE(deepest, kPrinted + 1e-9);
    }
}

} // namespace
} // namespace kelvora::toolpath
