/*
 * Builds a straight tour for each angle column between the first and last ring that column
 * reaches, with rings and columns counted from the grid's first ones.
 */
#include "toolpath/strategies/grid3d/type_radial.h"

#include <cstdlib>

namespace kelvora::toolpath {

void TypeRadial::buildPattern()
{
    const bool forward = angleOrderForward();
    const int step = forward ? 1 : -1;
    const int start = forward ? firstColumnIndex() : lastColumnIndex();
    int end = forward ? lastColumnIndex() : firstColumnIndex();
    // With columns 0 to 36 the forward run ends at 35, and the backward run, which starts at 36,
    // ends at 1.
    if (wrapColumns() && end != start)
        end -= step;
    const int lines = std::max(1, std::abs(end - start) + 1);
    bool outward = startInside();
    for (int n = 0; n < lines; ++n) {
        const int j = start + n * step;
        const int r0 = firstRowOfColumn(j) - firstRingIndex();
        const int r1 = lastRowOfColumn(j) - firstRingIndex();
        const int y = j - firstColumnIndex();
        ToolpathStrategyPatternTour& tour = pattern().addTour(0);
        if (r0 >= 0 && r1 >= r0) {
            if (outward)
                tour.addSegment(r0, y, r1, y);
            else
                tour.addSegment(r1, y, r0, y);
        }
        if (tour.pointCount() == 0)
            pattern().eraseAt(pattern().lastNode());
        // The flip also follows an erased ray, so a ray's direction depends on its column's place
        // in the sequence.
        if (isMeander())
            outward = !outward;
    }
}

} // namespace kelvora::toolpath
