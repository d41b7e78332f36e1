// The grid frame the calculation works in: spacing, cutter and grid counts, border cells, origin
// and the angle rows of a rotary part, and the polar grid of the round strategies. These are
// the plain forms of the rules (cells never wider than the requested distance, odd cutter
// counts, border cells that hold half a cutter beyond the machined region); the calculation
// reads them through this one record only.

#include "model/operation_calculation.h"

#include "drivers/cutter.h"
#include "foundation/math/angles.h"
#include "model/operation.h"
#include "model/part.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// Round when within eps of an integer, else up.
int roundUpUnlessNear(double x, double eps)
{
    const double r = std::round(x);
    return std::fabs(x - r) <= eps ? int(r) : int(std::ceil(x));
}

int oddCount(double width, double step)
{
    const int n = std::max(1, int(width / step + 0.5));
    return n % 2 == 1 ? n : n + 1;
}

} // namespace

GridFrame Operation::interimGridFrame() const
{
    GridFrame f;
    const int k = std::max(toolpathSubsampling(), 1);
    const double distance = m_strategy == ContourOnly ? m_toolpathStepsize : m_effectiveToolpathDistance;
    switch (m_strategy) {
    case ParallelY:
    case ParallelYReversed:
    case CircularOutsideIn:
    case CircularInsideOut:
        f.dX = cutterOffsetDistance(distance / k);
        f.dY = outerDistance(m_toolpathStepsize / k);
        break;
    case ParallelX:
    case ParallelXReversed:
    case RadialClockwise:
    case RadialCounterClockwise:
        f.dX = outerDistance(m_toolpathStepsize / k);
        f.dY = cutterOffsetDistance(distance / k);
        break;
    default:
        f.dX = f.dY = fluteDistance(fluteDistance(std::min(distance, m_toolpathStepsize)) / k);
        break;
    }
    if (!(f.dX > 0.0))
        f.dX = 1.0;
    if (!(f.dY > 0.0))
        f.dY = 1.0;

    const double width = cuttingWidth(false) + 2.0 * std::max(totalSkin(), 0.0);
    f.cutterNx = oddCount(width, f.dX);
    f.cutterNy = oddCount(width, f.dY);
    const int hx = (f.cutterNx + 1) / 2;
    const int hy = (f.cutterNy + 1) / 2;

    const OperationCalcState& st = calcState();
    if (st.round) {
        const Twister& t = st.twister;
        f.areaNx = t.count() > 0 ? t.ringCount() : 0;
        f.areaNy = t.count();
        f.gridNx = f.areaNx;
        f.gridNy = f.areaNy;
        return f;
    }

    Box3D area;
    m_area.machiningBox(area);
    double length = area.sizeX();
    double breadth = area.sizeY();
    double minX = area.minX, minY = area.minY;
    if (st.parallelAngle) {
        // The grid runs along the angle: the area's extent in the turned frame.
        const double c = st.parallelCos, s = st.parallelSin;
        double lo[2] = {DBL_MAX, DBL_MAX}, hi[2] = {-DBL_MAX, -DBL_MAX};
        for (double x : {area.minX, area.maxX})
            for (double y : {area.minY, area.maxY}) {
                const double u = x * c + y * s, v = -x * s + y * c;
                lo[0] = std::min(lo[0], u);
                hi[0] = std::max(hi[0], u);
                lo[1] = std::min(lo[1], v);
                hi[1] = std::max(hi[1], v);
            }
        minX = lo[0];
        minY = lo[1];
        length = hi[0] - lo[0];
        breadth = hi[1] - lo[1];
    }
    f.areaNx = int(std::ceil(length / f.dX - 1e-9));
    f.borderSx = hx + roundUpUnlessNear(m_borderStartX / f.dX + 0.5, 1e-4);
    f.borderEx = roundUpUnlessNear((m_borderEndX + length) / f.dX + 0.5, 1e-6) + hx - f.areaNx;
    if (st.rotary) {
        // One column per angle step; the row grid spans the cutter across the angle.
        const double circumference = m_area.circumference();
        const double span = m_area.angleSpan();
        const double raw = circumference > 0.0 ? 360.0 * f.dY / circumference : 0.0;
        const int steps = raw > 0.0 && span > 0.0 ? int(span / raw + 0.999999) : 0;
        f.angleStep = steps > 0 ? span / steps : 0.0;
        f.minA = m_area.minA();
        f.areaNy = steps + 1;
        f.borderSy = f.borderEy = -(f.cutterNy / 2);
        f.gridNy = f.areaNy;
    } else {
        f.areaNy = int(std::ceil(breadth / f.dY - 1e-9));
        f.borderSy = hy + roundUpUnlessNear(m_borderStartY / f.dY + 0.5, 1e-4);
        f.borderEy = hy + roundUpUnlessNear((m_borderEndY + breadth) / f.dY + 0.5, 1e-6) - f.areaNy;
        f.gridNy = std::max(f.borderSy, 0) + f.areaNy + std::max(f.borderEy, 0);
        f.originY = -(minY - std::max(f.borderSy, 0) * f.dY);
    }
    f.gridNx = std::max(f.borderSx, 0) + f.areaNx + std::max(f.borderEx, 0);
    f.originX = -(minX - std::max(f.borderSx, 0) * f.dX);
    return f;
}

bool Operation::setupInterimTwister()
{
    OperationCalcState& st = calcState();
    const GridFrame f = interimGridFrame();
    TwisterSetup setup;
    setup.radialStep = f.dX;
    setup.tangentialStep = f.dY;
    setup.cutterHalf = f.cutterNx * f.dX / 2.0;
    m_area.machiningBox(setup.areaBox);
    setup.box = setup.areaBox;
    setup.box.minX -= m_borderStartX;
    setup.box.minY -= m_borderStartY;
    setup.box.maxX += m_borderEndX;
    setup.box.maxY += m_borderEndY;
    if (!setup.box.isValid())
        setup.box = setup.areaBox;
    setup.centre = Point2D(roundStrategyCentreX(), roundStrategyCentreY());
    setup.wholeArea = roundStrategyMachineCorners();
    setup.radial = m_strategy == RadialClockwise || m_strategy == RadialCounterClockwise;
    setup.angleOrderForward = m_strategy == RadialClockwise || (m_strategy == CircularOutsideIn && m_direction != 1)
                              || (m_strategy == CircularInsideOut && m_direction != 2);
    setup.startInside = m_strategy == CircularInsideOut || (m_strategy == RadialClockwise && m_direction == 2)
                        || (m_strategy == RadialCounterClockwise && m_direction == 1);
    setup.spiral = circularSpiral();
    setup.meander = m_direction == 0;
    setup.linesPerDistance = m_linesPerDistance;
    return st.twister.setup(setup) && st.twister.count() > 0;
}

} // namespace kelvora
