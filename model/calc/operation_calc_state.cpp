/*
 * Splits a calculation's 100 percent among its phases, and defines the state's constructor and
 * destructor where the grid types are included.
 */
#include "model/calc/operation_calc_state.h"

#include "grid/operation_zgrid.h"

#include <algorithm>

namespace kelvora {

ProgressShares computeProgressShares(const ProgressShareInputs& in)
{
    ProgressShares s;
    if (in.zGridOnly) {
        s.grid = 100;
    } else {
        if (in.roundOrRotary) {
            s.inter = (in.strategy == 4 ? 30 : 50) + (in.helix ? 20 : 0);
        } else if (in.strategy == 5 || in.strategy == 6) {
            s.grid = 1;
            s.inter = 9;
        } else if (in.strategy == 9) {
            s.grid = 6;
            s.inter = 54;
        } else {
            s.grid = 2;
            s.inter = 18;
        }
        // The inter grid's growth belongs to a full calculation only: a grid-only run has no
        // inter grid, and its grid share already takes the whole 100.
        if (!in.roughingLayers)
            s.inter += 10;
        // Tabs lengthen the intermediate grid by a factor that shrinks as its share grows, so it
        // stays below 100: 28 becomes int(28 * 1.72) = 48.
        if (in.supportTabs)
            s.inter = int(s.inter * ((100.0 - s.inter) / 100.0 + 1.0));
    }
    // The toolpath takes the remainder, and the freeform mask is then cut out of it, so the four
    // phases still add up to 100.
    s.toolpath = 100 - s.grid - s.inter;
    if (!in.zGridOnly && in.freeformPoints > 50) {
        // Whole-number division from left to right: 1000 points or more take half the toolpath
        // share, or a fifth for waterline.
        s.freeform = std::min(in.freeformPoints, 1000) / (in.waterline ? 50 : 20) * s.toolpath / 100;
        s.toolpath -= s.freeform;
    }
    const int m = int(in.triangleGrid) + int(in.bitmapOperation) + int(in.supportTabs);
    if (m > 0) {
        // Tabs count as a source of their own but are filled from triangles: a grid share of 6
        // with all three splits into 4 and 2.
        if (in.triangleGrid)
            s.triangleGrid = s.grid / m * (in.supportTabs ? 2 : 1);
        if (in.bitmapOperation)
            s.bitmapGrid = s.grid / m;
    }
    return s;
}

OperationCalcState::OperationCalcState() = default;
// Deleting the helix grids' unique_ptrs needs complete types, which the header only
// forward-declares.
OperationCalcState::~OperationCalcState() = default;

} // namespace kelvora
