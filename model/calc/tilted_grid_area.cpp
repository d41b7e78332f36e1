#include "model/calc/tilted_grid_area.h"

#include "grid/number_arrays.h"
#include "grid/tilt_transform.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kelvora {

double worldLevelOfTilted(const ToolTiltTransform& tilt, double x, double z)
{
    double angle = 0.0, pivotXr = 0.0, pivotZr = 0.0;
    tilt.parameters(angle, pivotXr, pivotZr);
    return (z - (x - pivotXr) * tilt.tanAngle() - pivotZr) / tilt.secAngle();
}

std::function<AreaStretch(double, double)>
tiltedGridToWorld(const TiltedGridHeights& heights, const ToolTiltTransform& tilt, const TiltedGridFrame& frame)
{
    return [heights, &tilt, frame](double x, double y) {
        const DoubleArray2D& tips = *heights.tips;
        const int rows = tips.getNumRows(), columns = tips.getNumColumns();
        if (rows < 1 || columns < 1)
            return AreaStretch{x, x, y};
        const int j = int(std::lround((y + frame.originY) / frame.dY));
        // The cut between the nodes on either side runs anywhere between their lowest and highest
        // cutting heights; turned back, it spans the world X of those corners (X is linear in Z).
        // The point frees the nodes of the column before as well, so their heights count too.
        const int i = int(std::floor((x + frame.originX) / frame.dX));
        double low = DBL_MAX, high = -DBL_MAX;
        for (int n = 0; n < 4; ++n) {
            const int k = i + n % 2;
            const double nodeX = k * frame.dX - frame.originX;
            const double tip = tips.get(std::clamp(k, 0, rows - 1), std::clamp(j - n / 2, 0, columns - 1));
            auto level = [&](double z) { return z > -DBL_MAX ? tilt.tiltedZ(nodeX, z) + heights.rise : -DBL_MAX; };
            double bottom = std::max(tip, level(heights.bottomLevel));
            double top = std::max(bottom, level(heights.upperLevel));
            // a node without a height nor a level: the grid's own zero
            if (bottom == -DBL_MAX)
                bottom = top = 0.0;
            for (double z : {bottom, top}) {
                double wx = nodeX;
                tilt.rotateXZBack(wx, z);
                low = std::min(low, wx);
                high = std::max(high, wx);
            }
        }
        return AreaStretch{low, high, y};
    };
}

} // namespace kelvora
