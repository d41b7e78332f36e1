#pragma once
// Checks of what the grid strategies lay and make, shared by the tests on synthetic grids and
// the tests through an operation's calculation: the tours of a pattern, the rays and rings of
// the round strategies, and the chains and levels of the movements.

#include "toolpath/core/tc_movement_base_data.h"
#include "toolpath/strategies/grid3d/type_base_round_grid.h"
#include "toolpath/strategies/toolpath_strategy_pattern.h"

#include "grid/twister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kelvora::test {

using Cells = std::vector<std::pair<int, int>>;

// Every tour's points (row, column), its lines joined.
inline std::vector<Cells> toursOf(const toolpath::ToolpathStrategyPattern& pattern)
{
    std::vector<Cells> tours;
    for (const auto* node : pattern.children()) {
        Cells cells;
        for (const auto& line : static_cast<const toolpath::ToolpathStrategyPatternTour*>(node)->lines())
            for (const auto& p : line)
                cells.emplace_back(p.cell.row, p.cell.column);
        tours.push_back(cells);
    }
    return tours;
}

// The column of every line of a one-way parallel pattern along X, in machining order.
inline std::vector<int> parallelLineColumns(const toolpath::ToolpathStrategyPattern& pattern)
{
    std::vector<int> lines;
    for (const Cells& tour : toursOf(pattern)) {
        EXPECT_EQ(tour.size(), 2u);
        if (tour.size() != 2u)
            continue;
        EXPECT_EQ(tour[0].second, tour[1].second);
        lines.push_back(tour[0].second);
    }
    return lines;
}

// Lines on every multiple of step, and the last column whatever the step.
inline std::vector<int> stepLines(int lastColumn, int step)
{
    std::vector<int> lines;
    for (int c = 0; c < lastColumn; c += step)
        lines.push_back(c);
    lines.push_back(lastColumn);
    return lines;
}

// A radial pattern on a full circle: one ray per angle index but the closing one, in the angle
// order, alternately outward and inward (Meander) from the first ray's sense.
inline void expectOneRayPerAngle(const toolpath::ToolpathStrategyPattern& pattern, const Twister& twister,
                                 bool forward = true, bool firstOutward = true)
{
    ASSERT_TRUE(twister.isFullCircle());
    const auto tours = toursOf(pattern);
    const int last = twister.count() - 1;
    ASSERT_EQ(int(tours.size()), last);
    for (int j = 0; j < last; ++j) {
        SCOPED_TRACE(j);
        const Cells& ray = tours[std::size_t(j)];
        const int angle = forward ? j : last - j;
        EXPECT_EQ(ray.front().second, angle);
        EXPECT_EQ(ray.back().second, angle);
        EXPECT_EQ(ray.front().first < ray.back().first, (j % 2 == 0) == firstOutward);
    }
}

// A circular pattern on a full circle, rings from the first: each ring whose angle range is
// whole ends where it starts (no gap at the seam) and runs the other way round than the one
// before (Meander); ring ends are never thinned away.
inline void expectRingsCloseAtTheSeam(const toolpath::TypeBaseRoundGrid& strategy,
                                      const toolpath::ToolpathStrategyPattern& pattern, const Twister& twister)
{
    ASSERT_TRUE(twister.isFullCircle());
    const auto tours = toursOf(pattern);
    ASSERT_EQ(int(tours.size()), twister.ringCount());
    int whole = 0;
    for (std::size_t i = 0; i < tours.size(); ++i) {
        SCOPED_TRACE(i);
        const auto [ring, first] = tours[i].front();
        const auto [sameRing, last] = tours[i].back();
        EXPECT_EQ(ring, int(i));
        EXPECT_EQ(sameRing, ring);
        EXPECT_FALSE(strategy.isThinnedCell(ring, first));
        EXPECT_FALSE(strategy.isThinnedCell(ring, last));
        if (twister.firstAngleOf(ring) != 0 || twister.lastAngleOf(ring) != twister.count() - 1)
            continue;
        ++whole;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        strategy.gridXY(ring, first, x0, y0);
        strategy.gridXY(ring, last, x1, y1);
        EXPECT_NEAR(x0, x1, 1e-9);
        EXPECT_NEAR(y0, y1, 1e-9);
        EXPECT_EQ(first < last, i % 2 == 0);
    }
    EXPECT_GT(whole, 0);
}

struct ChainBox {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    double z0 = 1e300; // the lowest cut
    bool encloses(const ChainBox& o) const { return x0 < o.x0 && y0 < o.y0 && x1 > o.x1 && y1 > o.y1; }
};

// The boxes of the chains in machining order; a chain starts at a movement with the chain-start
// bit.
inline std::vector<ChainBox> chainBoxes(const toolpath::TCMovementBaseDataArray& movements)
{
    std::vector<ChainBox> boxes;
    for (const auto& m : movements.movements()) {
        if (m.isWrapAround())
            boxes.emplace_back();
        if (m.isNonCutting() || boxes.empty())
            continue;
        ChainBox& b = boxes.back();
        b.x0 = std::min(b.x0, m.x());
        b.y0 = std::min(b.y0, m.y());
        b.x1 = std::max(b.x1, m.x());
        b.y1 = std::max(b.y1, m.y());
        b.z0 = std::min(b.z0, m.z());
    }
    return boxes;
}

// Nested contours come first: no chain encloses one machined after it.
inline void expectInnerChainsFirst(const std::vector<ChainBox>& boxes)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].encloses(boxes[j])) << i << " before " << j;
}

// Two islands either side of x = splitX: the order of the chains cut above minZ as a string of
// A (left) and B, and how often it changes from one island to the other.
inline int islandSwitches(const std::vector<ChainBox>& boxes, double splitX, std::string& order, double minZ = -1e300)
{
    order.clear();
    for (const ChainBox& b : boxes)
        if (b.z0 > minZ)
            order += b.x1 < splitX ? 'A' : 'B';
    int switches = 0;
    for (std::size_t i = 1; i < order.size(); ++i)
        switches += order[i] != order[i - 1] ? 1 : 0;
    return switches;
}

// The heights of the cutting movements, one entry per run at one height, in machining order.
inline std::vector<double> cuttingLevels(const toolpath::TCMovementBaseDataArray& movements)
{
    std::vector<double> zs;
    for (const auto& m : movements.movements())
        if (!m.isNonCutting() && (zs.empty() || zs.back() != m.z()))
            zs.push_back(m.z());
    return zs;
}

} // namespace kelvora::test
