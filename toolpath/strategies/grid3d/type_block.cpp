/*
 * Builds the block pattern as nested rectangular tours. buildPattern takes the number of rings
 * from ringCount, lets addRing fill one tour per ring while the rectangle shrinks by a line step
 * on each side, and finally reorders the tours unless the strategy runs outside-in.
 */
#include "toolpath/strategies/grid3d/type_block.h"

#include "model/operation/operation.h"

#include <algorithm>

namespace kelvora::toolpath {

int TypeBlock::ringCount(int countX, int countY, int sx, int sy)
{
    sx = std::max(sx, 1);
    sy = std::max(sy, 1);
    // The shorter side decides: 11 x 21 cells at steps of 2 give min(2, 5) + 1 = 3 rings.
    return std::min(std::max(0, (countX + sx - 2) / (2 * sx)), std::max(0, (countY + sy - 2) / (2 * sy))) + 1;
}

void TypeBlock::buildPattern()
{
    const int rings = ringCount(countX(), countY(), lineStepX(), lineStepY());
    int x0 = 0, y0 = 0, x1 = lastX(), y1 = lastY();
    for (int i = 0; i < rings; ++i) {
        ToolpathStrategyPatternTour& tour = pattern().addTour(0);
        addRing(tour, x0, y0, x1, y1, i == 0, isConventional());
        if (tour.pointCount() == 0)
            pattern().eraseAt(pattern().lastNode());
        x0 += lineStepX();
        y0 += lineStepY();
        // The far edges stop at the near ones, so the rectangle narrows to a line instead of
        // turning over.
        x1 = std::max(x0, x1 - lineStepX());
        y1 = std::max(y0, y1 - lineStepY());
    }
    if (strategyByte() != BlockOutsideIn)
        pattern().orderForDirection(false, false);
}

void TypeBlock::addRing(ToolpathStrategyPatternTour& tour, int x0, int y0, int x1, int y1, bool firstRing,
                        bool transposed)
{
    // The axes are swapped here and back in segment, so one sequence serves both directions.
    const int a = transposed ? y0 : x0;
    const int b = transposed ? x0 : y0;
    const int c = transposed ? y1 : x1;
    const int d = transposed ? x1 : y1;
    const int L = transposed ? lineStepX() : lineStepY();
    const int H = transposed ? sampleStepY() : sampleStepX();
    const int G = transposed ? sampleStepX() : sampleStepY();
    auto segment = [&](int u1, int v1, int u2, int v2) {
        if (transposed)
            tour.addSegment(v1, u1, v2, u2);
        else
            tour.addSegment(u1, v1, u2, v2);
    };
    // start one sample step above the previous ring's lower edge, so the spiral joins the rings
    const int m = !firstRing && G < L ? b + G - L : b;
    // Stops a sample step before the corner, which the next side adds.
    const int side1End = std::max(b, d - G);
    if (m <= side1End)
        segment(a, m, a, side1End);
    segment(a, d, b == d ? c : std::max(a, c - H), d);
    if (a < c)
        segment(c, d, c, std::min(b + G, d));
    if (a < c && b < d)
        segment(c, b, a == c ? a : std::min(c, a + H), b);
}

} // namespace kelvora::toolpath
