#include "toolpath/strategies/grid3d/type_offset.h"

#include "toolpath/strategies/grid/grid_kernel.h"
#include "toolpath/strategies/grid/grid_kernel_region.h"
#include "toolpath/strategies/grid/grid_kernel_stamper.h"

#include "grid/grid_contourer.h"
#include "model/operation/operation.h"

#include <algorithm>
#include <cmath>

namespace kelvora::toolpath {

void TypeOffset::initCalculation(const PipelineSettings& settings)
{
    TypeBaseSquareGridTiltable::initCalculation(settings);
    m_fillGaps = options().fillGaps && pathStep() > 1;
}

void TypeOffset::buildPattern()
{
    const int S = pathStep();
    BitBooleanArray2D maskA;
    if (const BitBooleanArray2D* skip = options().skipMasks[0];
        skip && skip->getNumRows() == countX() && skip->getNumColumns() == countY())
        maskA.copyFrom(*skip);
    else
        maskA.resize(countX(), countY(), false);
    BitBooleanArray2D maskB;
    if (m_fillGaps)
        maskB.copyFrom(maskA);

    GridContourer tracer(0, false, sampleStepX(), 3);
    tracer.setAllBorders(true);
    tracer.setAngleRule(2, false, false);
    // eroder A shrinks the region by one toolpath distance per pass; eroder B by about half of
    // it, so that what it leaves behind are the strips between the concentric passes
    GridKernel kernelA;
    kernelA.makeCircle(2 * S - 1, true, 0);
    GridKernel kernelB;
    if (m_fillGaps) {
        const GridKernelSpec gap = secondRegionKernelSpec(S);
        kernelB.makeCircle(gap.diameter, true, gap.type);
    }
    GridStamper eroderA(&maskA, &kernelA);
    GridStamper eroderB(&maskB, &kernelB);
    GridFillProgress filled(&maskA);
    filled.start(true);
    CalcProgressor steps(progress(), 100);

    tracer.trace(maskA);
    // every pass sets at least the traced cells, so the loop ends; the cap guards the grid size
    long long passes = (long long)countX() * countY() + 1;
    while (tracer.innerCount() > 0 && passes-- > 0) {
        eroderA.stampContours(tracer, 0, true);
        if (m_fillGaps)
            eroderB.stampContours(tracer, 0, true);
        steps.setStepOrThrow(std::clamp(filled.update(true), 0, 100));
        tracer.smooth();
        ToolpathStrategyPatternTour& tour = pattern().addTour(0);
        for (int i = 0; i < tracer.innerCount(); ++i)
            tour.newLine().assignContour(*tracer.innerCurve(i));
        tracer.trace(maskA);
    }
    if (m_fillGaps) {
        tracer.trace(maskB);
        if (tracer.innerCount() > 0) {
            tracer.smooth();
            ToolpathStrategyPatternTour& tour = pattern().addTour(0);
            tour.setGapFill(true);
            for (int i = 0; i < tracer.innerCount(); ++i)
                tour.newLine().assignContour(*tracer.innerCurve(i));
        }
    }
    const bool outsideIn = strategyByte() != OffsetInsideOut;
    if (!(outsideIn && !isConventional()))
        pattern().orderForDirection(outsideIn, isConventional());
    if (m_fillGaps && !outsideIn && pattern().childCount() > 1) {
        // the gap tour, first after the reversal, is machined last
        pattern().moveNode(pattern().begin(), pattern().end());
    }
}

} // namespace kelvora::toolpath
