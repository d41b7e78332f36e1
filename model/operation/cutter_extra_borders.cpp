#include "model/operation/cutter_extra_borders.h"

#include "foundation/math/angles.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

CutterExtraBorders cutterExtraBorders(const CutterExtraInputs& in)
{
    double k = 1.0, g = 0.0, h = 0.0;
    if (in.parallelAngleDeg != 0.0) {
        // A turned grid reaches further along each axis: the cutter by cos + sin, plus one cell.
        const double a = in.parallelAngleDeg * DEG_TO_RAD;
        k = std::cos(a) + std::sin(a);
        g = std::fabs(std::max(std::sin(a) * in.gridYMm, std::cos(a) * in.gridXMm));
        h = std::fabs(std::max(std::sin(a) * in.gridXMm, std::cos(a) * in.gridYMm));
    }
    return {(in.cutterXMm / 2.0 + in.skinMm) * k + g, (in.cutterYMm / 2.0 + in.skinMm) * k + h};
}

bool parallelAngleUsed(double angleDeg, bool squareStrategy, bool rotaryPart, bool tiltedPart, bool specialCutter)
{
    return angleDeg != 0.0 && squareStrategy && !rotaryPart && !tiltedPart && !specialCutter;
}

} // namespace kelvora
