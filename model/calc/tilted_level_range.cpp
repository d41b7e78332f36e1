#include "model/calc/tilted_level_range.h"

#include "grid/number_arrays.h"
#include "model/calc/operation_grid_inputs.h"
#include "model/calc/tilted_grid_area.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

WorldLevelRange tiltedWorldLevelRange(const DoubleArray2D& tips, const AreaNodeRange& nodes,
                                      const ToolTiltTransform& tilt, const TiltedGridFrame& frame)
{
    constexpr double kNoHeight = 1e300; // grid values at or beyond it mark nodes without a height
    WorldLevelRange range;
    const int i1 = std::min(nodes.i1, tips.getNumRows() - 1), j1 = std::min(nodes.j1, tips.getNumColumns() - 1);
    for (int i = std::max(nodes.i0, 0); i <= i1; ++i) {
        // the node's own X, not one summed from the area's corner: the row limits were mapped there
        const double x = i * frame.dX - frame.originX;
        for (int j = std::max(nodes.j0, 0); j <= j1; ++j) {
            const double z = tips.get(i, j);
            if (!(std::fabs(z) < kNoHeight))
                continue;
            const double level = worldLevelOfTilted(tilt, x, z);
            range.low = std::min(range.low, level);
            range.high = std::max(range.high, level);
        }
    }
    return range;
}

} // namespace kelvora
